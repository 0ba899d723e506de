// The four sibling band panels against one table: each case lists what every
// panel must do, so a difference between them shows as a column.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <functional>
#include <memory>

#include "eqview/my_peq.h"
#include "eqview/my_peq_gain.h"
#include "eqview/my_peq_hp_lp.h"
#include "eqview/my_peq_type8.h"
#include "eqview/up_down.h"
#include "qt_test_app.h"

namespace {

// Each column indexes the per-panel arrays in the case tables below (`shown[kColumns]`,
// `position[kColumns]`, `changes[kColumns]`), so those arrays list their values in this order:
// Gain, Type8, HpLp, Plain. kColumns is the array size.
enum Column { kGain, kType8, kHpLp, kPlain, kColumns };

// One panel class and everything the shared tests expect of it; the parameterised fixture runs
// every test once per entry of kVariants.
struct Variant {
  Column column;
  const char* name;
  // A panel whose OnChange counts into `changes`.
  std::function<std::unique_ptr<BandPanel>(int& changes)> make;
  // The row count right after construction and the largest count SetChannelNumber keeps; minRows
  // is the smallest it keeps, so 0 or a negative count falls back to it.
  int maxRows;
  int minRows;
  std::vector<const char*> types;  // the list, in order
  const char* startFrequencyText;  // row 0 after construction
  const char* startGainText;
  // Used to turn a dB level into an up-down position as lround(db / gainStep). For example, -11.5
  // dB is position -115 with 0.1 and -23 with 0.5.
  double gainStep;  // dB per up-down step
};

// Returns a factory that builds a Panel and wires its OnChange to increment the caller's counter.
// That counter is captured by reference, so it must outlive the panel.
template <class Panel>
std::function<std::unique_ptr<BandPanel>(int&)> Maker() {
  return [](int& changes) {
    auto panel = std::make_unique<Panel>();
    panel->OnChange = [&changes](Panel*) { ++changes; };
    // Handed out as the common base so one fixture can drive all four classes through BandPanel.
    return std::unique_ptr<BandPanel>(std::move(panel));
  };
}

// Shared by the Gain and HpLp variants. The padding spaces are part of each item's text and are
// compared exactly.
const std::vector<const char*> kFiveTypes = {" Peak       ", " Low Shelf  ", " High Shelf ",
                                             " Low Cut    ", " High Cut   "};

const Variant kVariants[] = {
    {kGain, "Gain", Maker<TMyPEQGain>(), 50, 1, kFiveTypes, "0", "0dB", 0.1},
    {kType8, "Type8", Maker<TMyPEQType8>(), 50, 1,
     {" Peak       ", " Low Shelf  ", " High Shelf ", " HPF -6dB   ", " HPF -12dB  ",
      " LPF -6dB   ", " LPF -12dB  ", " Allpass 1  ", " Allpass 2  "},
     "0", "0.0dB", 0.1},
    {kHpLp, "HpLp", Maker<TMyPEQHpLp>(), 15, 1, kFiveTypes, "1.00KHz", "0dB", 0.5},
    {kPlain, "Plain", Maker<TMyPEQ>(), 15, 0, {"Peak", "Low Shelf", "High Shelf"}, "1.00KHz",
     "0dB", 0.5},
};

// The setter each panel has for a whole band: SetEqParamValue, or the plain
// panel's SetGainValue (it has no SetEqParamValue).
void SetBandGain(BandPanel& panel, Column column, int row, double db) {
  // The static_cast downcasts rely on `column` naming the class that the variant's `make` built.
  switch (column) {
    case kGain: static_cast<TMyPEQGain&>(panel).SetEqParamValue(row, 1000, 20, db, 0, false); break;
    case kType8: static_cast<TMyPEQType8&>(panel).SetEqParamValue(row, 1000, 20, db, 0, false); break;
    case kHpLp: static_cast<TMyPEQHpLp&>(panel).SetEqParamValue(row, 1000, 20, db, 0, false); break;
    // Only the Plain column reaches this branch; it sets the gain alone, leaving frequency and Q
    // as they were.
    default: panel.SetGainValue(row, db); break;
  }
}

class BandPanelFamily : public ::testing::TestWithParam<Variant> {
 protected:
  // The test application has to exist before any widget is constructed, so it comes before `make`.
  void SetUp() override {
    testApp();
    panel = GetParam().make(changes);
  }
  Column column() const { return GetParam().column; }
  // sendEvent delivers the Return press synchronously. The panel's handling of the typed text has
  // therefore finished by the time Type returns, and the caller's checks see its result.
  static void Type(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &press);
  }

  // Declared before `panel`, so it is destroyed after the panel whose OnChange lambda refers to
  // it.
  int changes = 0;
  std::unique_ptr<BandPanel> panel;
};

TEST_P(BandPanelFamily, StartsWithItsTextsAndTypeListOnEntryOne) {
  const Variant& v = GetParam();
  // Construction gives the largest row count.
  EXPECT_EQ(panel->GetChannelNumber(), v.maxRows);
  EXPECT_EQ(panel->FrequencyEdit(0)->text(), v.startFrequencyText);
  EXPECT_EQ(panel->GainEdit(0)->text(), v.startGainText);
  EXPECT_EQ(panel->QEdit(0)->text(), "1.26");
  // The last row is used so that the list contents are checked at the far end of the rows as well
  // as at row 0.
  QComboBox* list = panel->TypeList(v.maxRows - 1);
  ASSERT_EQ(list->count(), static_cast<int>(v.types.size()));
  for (int i = 0; i < list->count(); ++i) EXPECT_EQ(list->itemText(i), v.types[i]) << i;
  for (int row : {0, v.maxRows - 1}) EXPECT_EQ(panel->GetTypeValue(row), 1) << row;
  // One past the last row yields no editor rather than a widget.
  EXPECT_EQ(panel->FrequencyEdit(v.maxRows), nullptr);
}

TEST_P(BandPanelFamily, GainTextsOfTheUpDown) {
  // dB reached with the up-down, then the text each panel shows.
  const struct {
    double db;
    const char* shown[kColumns];
  } cases[] = {
      {0.0, {"0dB", "0.0dB", "0dB", "0dB"}},
      {0.5, {"0.5dB", "0.5dB", "0.5dB", "0.5dB"}},
      {-3.0, {"-3dB", "-3.0dB", "-3dB", "-3dB"}},
      {-11.5, {"-11.5dB", "-11.5dB", "-11.5dB", "-11.5dB"}},
      {12.0, {"12dB", "12.0dB", "12dB", "12dB"}},
  };
  for (const auto& c : cases) {
    const int position = static_cast<int>(std::lround(c.db / GetParam().gainStep));
    // The position is set one step short, and then the click makes the final step. This means the
    // text and value come from the up-down's click path. For example, with step 0.1 and -3.0 dB,
    // the position goes from -31 to -30, the text is "-3dB" or "-3.0dB", and GetGainValue gives
    // -30 × 0.1.
    panel->GainUpDown(0)->SetPosition(position - 1);
    panel->GainUpDown(0)->Click(+1);
    EXPECT_EQ(panel->GainEdit(0)->text(), c.shown[column()]) << c.db;
    EXPECT_DOUBLE_EQ(panel->GetGainValue(0), position * GetParam().gainStep) << c.db;
  }
}

TEST_P(BandPanelFamily, FrequencySetterRoundsTheStepCountByThePanelsRule) {
  // 2865 Hz is 45.556 steps from 1 kHz and 12000 Hz 107.549: three
  // significant digits make 45.6 and 108, so the rounding panels move up
  // where the others truncate.
  const struct {
    double hz;
    int position[kColumns];
    const char* shown[kColumns];
  } cases[] = {
      {2865, {46, 45, 46, 45}, {"2.89KHz", "2.83KHz", "2.89KHz", "2.83KHz"}},
      {12000, {108, 107, 108, 107}, {"12.13KHz", "11.85KHz", "12.13KHz", "11.85KHz"}},
      {1366.04, {13, 13, 13, 13}, {"1.35KHz", "1.35KHz", "1.35KHz", "1.35KHz"}},
      {1369.2, {14, 14, 14, 13}, {"1.38KHz", "1.38KHz", "1.38KHz", "1.35KHz"}},
      {12500, {109, 109, 109, 109}, {"12.41KHz", "12.41KHz", "12.41KHz", "12.41KHz"}},
      {85, {-107, -107, -107, -107}, {"84.4Hz", "84.4Hz", "84.4Hz", "84.4Hz"}},
      {30.86, {-151, -150, -151, -150}, {"30.5Hz", "31.2Hz", "30.5Hz", "31.2Hz"}},
      {19.69, {-170, -170, -170, -170}, {"19.7Hz", "19.7Hz", "19.7Hz", "19.7Hz"}},
      {0.0, {-170, -170, -170, -170}, {"19.7Hz", "19.7Hz", "19.7Hz", "19.7Hz"}},
  };
  for (const auto& c : cases) {
    // The counter is reset per case because each SetFreqValue call must raise exactly one change.
    changes = 0;
    // Every case writes row 1 on the same panel, so a case's result must not depend on the
    // previous case's position.
    panel->SetFreqValue(1, c.hz);
    EXPECT_EQ(panel->GetFreqPosition(1), c.position[column()]) << c.hz;
    EXPECT_EQ(panel->FrequencyEdit(1)->text(), c.shown[column()]) << c.hz;
    EXPECT_EQ(changes, 1) << c.hz;
  }
}

TEST_P(BandPanelFamily, BandGainSetterRoundsBothSignsByThePanelsRule) {
  // The gain panel rounds a hundredths digit of 6..9 away from zero for both
  // signs; the band-store rule truncates negative gains; the half-step
  // panels truncate to 0.5 dB. Every panel shows the value it was given.
  const struct {
    double db;
    int position[kColumns];
    const char* shown[kColumns];
  } cases[] = {
      {3.47, {35, 35, 6, 6}, {"3.47dB", "3.5dB", "3.47dB", "3.47dB"}},
      {-3.47, {-35, -34, -6, -6}, {"-3.47dB", "-3.5dB", "-3.47dB", "-3.47dB"}},
      {3.45, {34, 34, 6, 6}, {"3.45dB", "3.5dB", "3.45dB", "3.45dB"}},
      {-3.45, {-34, -34, -6, -6}, {"-3.45dB", "-3.5dB", "-3.45dB", "-3.45dB"}},
      {-3.875, {-39, -38, -7, -7}, {"-3.875dB", "-3.9dB", "-3.875dB", "-3.875dB"}},
      {3.7, {37, 37, 7, 7}, {"3.7dB", "3.7dB", "3.7dB", "3.7dB"}},
      {-0.2, {-2, -2, 0, 0}, {"-0.2dB", "-0.2dB", "-0.2dB", "-0.2dB"}},
      {40.0, {120, 120, 24, 24}, {"40dB", "40.0dB", "40dB", "40dB"}},
  };
  for (const auto& c : cases) {
    changes = 0;
    // Row 2 is set through each panel's whole-band setter at 1000 Hz, Q 20.
    SetBandGain(*panel, column(), 2, c.db);
    EXPECT_EQ(panel->GetGainPosition(2), c.position[column()]) << c.db;
    EXPECT_EQ(panel->GainEdit(2)->text(), c.shown[column()]) << c.db;
    EXPECT_EQ(changes, 1) << c.db;
  }
}

TEST_P(BandPanelFamily, TypedGainSnapsToThePanelsSteps) {
  // nullptr: refused, the previous text comes back with the caret at its end.
  const struct {
    const char* typed;
    const char* shown[kColumns];
  } cases[] = {
      {"3.7dB", {"3.7dB", "3.7dB", "3.5dB", "3.5dB"}},
      {"-3.7", {"-3.7dB", "-3.7dB", "-3.5dB", "-3.5dB"}},
      {"3.47dB", {"3.4dB", "3.4dB", "3dB", "3dB"}},
      {"13", {"12dB", "12.0dB", "12dB", "12dB"}},
      {"-12.5", {"-12dB", "-12.0dB", "-12dB", "-12dB"}},
      {"0.4", {"0.4dB", "0.4dB", "0dB", "0dB"}},
      {".3", {"0.3dB", "0.3dB", "0dB", "0dB"}},
      {"1,5", {"1dB", "1.0dB", "1dB", nullptr}},
      {"3.", {nullptr, nullptr, nullptr, nullptr}},
      {"--1", {nullptr, nullptr, nullptr, nullptr}},
      {"x", {nullptr, nullptr, nullptr, nullptr}},
  };
  for (const auto& c : cases) {
    // The row is reset to 1.0 dB before each typed text, so a refused text is compared against
    // that known text and value.
    SetBandGain(*panel, column(), 0, 1.0);
    const QString before = panel->GainEdit(0)->text();
    changes = 0;
    Type(panel->GainEdit(0), c.typed);
    const char* shown = c.shown[column()];
    // A refused text must leave the edit showing exactly what it showed before typing.
    EXPECT_EQ(panel->GainEdit(0)->text(), shown ? QString(shown) : before) << c.typed;
    if (!shown) {
      EXPECT_EQ(panel->GainEdit(0)->cursorPosition(), before.size()) << c.typed;
      EXPECT_DOUBLE_EQ(panel->GetGainValue(0), 1.0) << c.typed;
    }
    EXPECT_EQ(changes, 1) << c.typed;  // a refused text still reports the row
  }
}

TEST_P(BandPanelFamily, TypedFrequencyAndQ) {
  const struct {
    QLineEdit* (BandPanel::*edit)(int) const;
    const char* typed;
    const char* shown[kColumns];  // nullptr: refused
  } cases[] = {
      {&BandPanel::FrequencyEdit, "1.5k", {"1.52KHz", "1.52KHz", "1.52KHz", "1.52KHz"}},
      {&BandPanel::FrequencyEdit, "2k", {"2.00KHz", "2.00KHz", "2.00KHz", "2.00KHz"}},
      {&BandPanel::FrequencyEdit, "2,5k", {"2.00KHz", "2.00KHz", "2.00KHz", nullptr}},
      {&BandPanel::FrequencyEdit, "0", {nullptr, nullptr, nullptr, nullptr}},
      {&BandPanel::QEdit, "200", {"128.00", "128.00", "128.00", "128.00"}},
      {&BandPanel::QEdit, "0.1", {"0.40", "0.40", "0.40", "0.40"}},
      {&BandPanel::QEdit, "0", {nullptr, nullptr, nullptr, nullptr}},
  };
  for (const auto& c : cases) {
    // Calls the pointer-to-member stored in the case, so one loop covers both the frequency and Q
    // edits of row 3.
    QLineEdit* edit = (panel.get()->*c.edit)(3);
    // Frequency and Q are reset before each case so that `before` is a known text for the refused
    // cases.
    panel->SetFreqValue(3, 1000);
    panel->SetQValue(3, 20);
    const QString before = edit->text();
    changes = 0;
    Type(edit, c.typed);
    const char* shown = c.shown[column()];
    EXPECT_EQ(edit->text(), shown ? QString(shown) : before) << c.typed;
    EXPECT_EQ(changes, 1) << c.typed;
  }
  // After the loop, typing "1.5k" (shown as "1.52KHz") must leave the stored position at 18, not
  // just change the text.
  Type(panel->FrequencyEdit(3), "1.5k");
  EXPECT_EQ(panel->GetFreqPosition(3), 18);
}

// The steps run in order on one panel, so each expected count depends on the state left by the
// earlier steps. For example, the second SetBypassValue(true) finds the row already bypassed, and
// the last step uses the count of 5 set just before it.
TEST_P(BandPanelFamily, WhichOperationsRaiseOnChange) {
  // OnChange count after each step, in order, on row 0.
  struct Step {
    const char* what;
    std::function<void(BandPanel&)> run;
    int changes[kColumns];
  };
  // The Plain column raises two changes for a bypass that changes state and none for SetQValue.
  // The other three raise one change for each call.
  const Step steps[] = {
      {"SetQValue", [](BandPanel& p) { p.SetQValue(0, 30); }, {1, 1, 1, 0}},
      {"SetBypassValue true on a clear row", [](BandPanel& p) { p.SetBypassValue(0, true); },
       {1, 1, 1, 2}},
      {"SetBypassValue true again", [](BandPanel& p) { p.SetBypassValue(0, true); }, {1, 1, 1, 1}},
      {"SetBypassValue false", [](BandPanel& p) { p.SetBypassValue(0, false); }, {1, 1, 1, 2}},
      {"SetTypeValue", [](BandPanel& p) { p.SetTypeValue(0, 2); }, {1, 1, 1, 1}},
      {"SetTypeValue beyond the list", [](BandPanel& p) { p.SetTypeValue(0, 9); }, {0, 0, 0, 0}},
      {"SetGainValue", [](BandPanel& p) { p.SetGainValue(0, 1); }, {1, 1, 1, 1}},
      {"SetChannelNumber", [](BandPanel& p) { p.SetChannelNumber(5); }, {1, 1, 0, 0}},
      {"SetChannelNumber unchanged", [](BandPanel& p) { p.SetChannelNumber(5); }, {0, 0, 0, 0}},
      {"a row beyond the count", [](BandPanel& p) { p.SetGainValue(5, 1); }, {0, 0, 0, 0}},
  };
  for (const Step& step : steps) {
    changes = 0;
    step.run(*panel);
    EXPECT_EQ(changes, step.changes[column()]) << step.what;
  }
  // The end state after all steps: Q 30 from the first step, bypass off from the fourth, and type
  // 2 because setting type 9 was ignored.
  EXPECT_EQ(panel->GetQPosition(0), 30);
  EXPECT_FALSE(panel->GetBypassValue(0));
  EXPECT_EQ(panel->GetTypeValue(0), 2);
}

TEST_P(BandPanelFamily, RowCountIsKeptWithinThePanelsRows) {
  const Variant& v = GetParam();
  const struct {
    int asked;
    int kept;
  } cases[] = {{20, std::min(20, v.maxRows)}, {60, v.maxRows}, {0, v.minRows},
               {-3, v.minRows},                {4, 4}};
  for (const auto& c : cases) {
    panel->SetChannelNumber(c.asked);
    EXPECT_EQ(panel->GetChannelNumber(), c.kept) << c.asked;
    // The one-pixel resize on each pass makes RePaint lay the rows out at a new size for the count
    // just kept, including a count of 0.
    panel->resize(panel->width() + 1, panel->height());
    panel->RePaint();  // lays out for the kept count without dividing by zero
  }
}

// Names each instance after its variant, so a failure reports which panel class it came from.
std::string VariantName(const ::testing::TestParamInfo<Variant>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Panels, BandPanelFamily, ::testing::ValuesIn(kVariants), VariantName);

}  // namespace
