// The delay windows driven by keys and the mouse: typed delays in every unit,
// the track bars' sample steps, when an edit commits, link groups, reloads
// and texts.
#include <QApplication>
#include <QLabel>
#include <QMenu>

#include "delay_window_fixture.h"
#include "device/unit_control.h"

namespace {

constexpr DelayUnit kMs = DelayUnit::Milliseconds;
constexpr DelayUnit kM = DelayUnit::Metres;
constexpr DelayUnit kFt = DelayUnit::Feet;
// The column the typed cases use; both sides of both programs have it.
constexpr int kRow = 1;

struct TypedCase {
  const char* name;
  Side side;
  DelayUnit unit;
  int before;  // the code the column holds
  const char16_t* typed;
  bool accepted;
  int code;           // the code afterwards, on the track bar and in the model
  const char* shown;  // the edit afterwards
  int sends;
};

const TypedCase kTypedCases[] = {
    // Inputs count 1/96 ms.
    {"InMsTen", Side::Inputs, kMs, 0, u"10", true, 960, "10.000", 1},
    {"InMsAboveTheMost", Side::Inputs, kMs, 0, u"1000", true, 65280, "680.000", 1},
    {"InMsNegativeIsZero", Side::Inputs, kMs, 960, u"-3", true, 0, "0.000", 1},
    {"InMsNegativeAtZero", Side::Inputs, kMs, 0, u"-3", false, 0, "0.000", 0},
    {"InMsUnchanged", Side::Inputs, kMs, 960, u"10", false, 960, "10.000", 0},
    {"InMsSameStep", Side::Inputs, kMs, 960, u"10.004", false, 960, "10.000", 0},
    {"InMsDb", Side::Inputs, kMs, 0, u"10dB", true, 960, "10.000", 1},
    {"InMsMsRefused", Side::Inputs, kMs, 960, u"12ms", false, 960, "10.000", 0},
    {"InMsTwoPoints", Side::Inputs, kMs, 960, u"1.2.3", false, 960, "10.000", 0},
    {"InMsLonePoint", Side::Inputs, kMs, 960, u".", false, 960, "10.000", 0},
    {"InMsEmpty", Side::Inputs, kMs, 960, u"", false, 960, "10.000", 0},
    {"InMsHalfStepDown", Side::Inputs, kMs, 0, u"0.015625", true, 1, "0.010", 1},
    {"InMsAboveHalfUp", Side::Inputs, kMs, 0, u"0.00525", true, 1, "0.010", 1},
    {"InMsBelowHalfDown", Side::Inputs, kMs, 5, u"0.0052", true, 0, "0.000", 1},
    {"InMetres", Side::Inputs, kM, 0, u"3.435", true, 960, "3.435", 1},
    {"InMetresMost", Side::Inputs, kM, 0, u"233.580", true, 65280, "233.580", 1},
    {"InMetresAbove", Side::Inputs, kM, 0, u"300", true, 65280, "233.580", 1},
    {"InMetresComma", Side::Inputs, kM, 960, u"3,435", false, 960, "3.435", 0},
    {"InFeet200", Side::Inputs, kFt, 0, u"200", true, 17037, "199.999", 1},
    {"InFeetMost", Side::Inputs, kFt, 0, u"766.329", true, 65280, "766.329", 1},
    {"InFeetAbove", Side::Inputs, kFt, 0, u"800", true, 65280, "766.329", 1},
    {"InMetresPlus", Side::Inputs, kM, 0, u"+3.435", true, 960, "3.435", 1},
    {"InFeetLonePlus", Side::Inputs, kFt, 960, u"+", false, 960, "11.270", 0},
    // Outputs count samples (1/48 ms).
    {"OutMsTen", Side::Outputs, kMs, 0, u"10", true, 480, "10.000", 1},
    {"OutMsMost", Side::Outputs, kMs, 0, u"680", true, 32640, "680.000", 1},
    {"OutMsAboveTheMost", Side::Outputs, kMs, 0, u"681", true, 32640, "680.000", 1},
    {"OutMsAboveHalfUp", Side::Outputs, kMs, 0, u"0.0105", true, 1, "0.021", 1},
    {"OutMsBelowHalfDown", Side::Outputs, kMs, 5, u"0.0104", true, 0, "0.000", 1},
    {"OutMsHalfStepDown", Side::Outputs, kMs, 0, u"0.03125", true, 1, "0.021", 1},
    {"OutMsDb", Side::Outputs, kMs, 0, u"12dB", true, 576, "12.000", 1},
    {"OutMsMsRefused", Side::Outputs, kMs, 480, u"12ms", false, 480, "10.000", 0},
    {"OutMsUnchanged", Side::Outputs, kMs, 480, u"10.000", false, 480, "10.000", 0},
    {"OutMsSignAfterDigit", Side::Outputs, kMs, 480, u"1-2", false, 480, "10.000", 0},
    {"OutMetres", Side::Outputs, kM, 0, u"3.435", true, 480, "3.435", 1},
    {"OutMetresMost", Side::Outputs, kM, 0, u"233.580", true, 32640, "233.580", 1},
    {"OutFeet100", Side::Outputs, kFt, 0, u"100", true, 4259, "99.994", 1},
    {"OutFeetMost", Side::Outputs, kFt, 0, u"766.329", true, 32640, "766.329", 1},
    {"OutFeetTwoMinus", Side::Outputs, kFt, 480, u"--5", false, 480, "11.270", 0},
    {"OutMetresNegativeIsZero", Side::Outputs, kM, 480, u"-1", true, 0, "0.000", 1},
};

class DelayTypedTest : public ::testing::TestWithParam<TypedCase>, public DelayWindowFixture {};

TEST_P(DelayTypedTest, EnterTakesTheTypedDelay) {
  const TypedCase& c = GetParam();
  DelayWindow& window = Window(c.side);
  const int ch = window.RowChannel(kRow);
  Hold(ch, c.before);
  QLineEdit* edit = window.Edit(kRow, c.unit);
  Type(edit, QString::fromUtf16(c.typed));

  EXPECT_EQ(window.Bar(kRow)->position(), c.code);
  EXPECT_EQ(services.model.GetDelay(ch), c.code);
  EXPECT_EQ(edit->text(), c.shown);
  EXPECT_EQ(edit->cursorPosition(), edit->text().size());
  ASSERT_EQ(static_cast<int>(services.sent.size()), c.sends);
  if (c.accepted) {
    EXPECT_EQ(DelaysSent(), (std::vector<std::pair<int, int>>{{ch, c.code}}));
    // The other units follow.
    for (DelayUnit other : {kMs, kM, kFt})
      EXPECT_EQ(window.Edit(kRow, other)->text(), DelayValueText(c.code, other, window.Scale()));
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, DelayTypedTest, ::testing::ValuesIn(kTypedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The track bar holds the code itself: on the outputs one step is one sample.
struct BarKeyCase {
  const char* name;
  Side side;
  int before;
  Qt::Key key;
  int code;
  const char* ms;
  int sends;
};

const BarKeyCase kBarKeyCases[] = {
    {"OutOneSampleUp", Side::Outputs, 480, Qt::Key_Up, 481, "10.021", 1},
    {"OutOneSampleDown", Side::Outputs, 480, Qt::Key_Down, 479, "9.979", 1},
    {"OutPageUp", Side::Outputs, 480, Qt::Key_PageUp, 580, "12.083", 1},
    {"OutToTheMost", Side::Outputs, 480, Qt::Key_End, 32640, "680.000", 1},
    {"OutToZero", Side::Outputs, 480, Qt::Key_Home, 0, "0.000", 1},
    {"OutDownAtZero", Side::Outputs, 0, Qt::Key_Down, 0, "0.000", 0},
    {"OutUpAtTheMost", Side::Outputs, 32640, Qt::Key_Up, 32640, "680.000", 0},
    {"InOneStepUp", Side::Inputs, 960, Qt::Key_Up, 961, "10.010", 1},
    {"InToTheMost", Side::Inputs, 0, Qt::Key_End, 65280, "680.000", 1},
};

class DelayBarKeyTest : public ::testing::TestWithParam<BarKeyCase>, public DelayWindowFixture {};

TEST_P(DelayBarKeyTest, KeysStepTheCode) {
  const BarKeyCase& c = GetParam();
  DelayWindow& window = Window(c.side);
  const int ch = window.RowChannel(kRow);
  Hold(ch, c.before);
  QTest::keyClick(window.Bar(kRow), c.key);
  EXPECT_EQ(window.Bar(kRow)->position(), c.code);
  EXPECT_EQ(services.model.GetDelay(ch), c.code);
  EXPECT_EQ(window.DelayText(kRow, 0), c.ms);
  EXPECT_EQ(static_cast<int>(services.sent.size()), c.sends);
}

INSTANTIATE_TEST_SUITE_P(Keys, DelayBarKeyTest, ::testing::ValuesIn(kBarKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

class DelayWindowTest : public ::testing::Test, public DelayWindowFixture {};

// Each edit of each column is bound to its own column and unit, the last
// input's millisecond edit included.
TEST_F(DelayWindowTest, EveryEditCommitsOnEnterForItsOwnColumn) {
  for (Side side : {Side::Inputs, Side::Outputs}) {
    DelayWindow& window = Window(side);
    for (int row = 0; row < window.RowCount(); ++row) {
      for (DelayUnit unit : {kMs, kM, kFt}) {
        SCOPED_TRACE(testing::Message()
                     << SideName(side) << " row " << row << " unit " << static_cast<int>(unit));
        services.sent.clear();
        Type(window.Edit(row, unit), "1");
        const int code = NearestDelayStep(DelaySteps(1.0, unit, window.Scale()));
        EXPECT_EQ(DelaysSent(), (std::vector<std::pair<int, int>>{{window.RowChannel(row), code}}));
        Hold(window.RowChannel(row), 0);
      }
    }
  }
  EXPECT_EQ(Window(Side::Inputs).RowCount(), model::kInputCount);
  EXPECT_EQ(Window(Side::Outputs).RowCount(), model::kOutputCount);
}

// Moving to another control commits; switching windows or opening a popup
// keeps the half-typed text and stores nothing.
TEST_F(DelayWindowTest, LeavingTheEditCommitsButSwitchingWindowsDoesNot) {
  for (Side side : {Side::Inputs, Side::Outputs}) {
    SCOPED_TRACE(SideName(side));
    DelayWindow& window = Window(side);
    QWidget other;
    window.show();
    other.show();
    QApplication::setActiveWindow(&window);
    QLineEdit* edit = window.Edit(0, kMs);
    edit->setFocus();
    ASSERT_TRUE(waitUntil([&] { return edit->hasFocus(); }));
    Type(edit, "25", Qt::Key_unknown);

    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(waitUntil([&] { return !edit->hasFocus(); }));
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(waitUntil([&] { return edit->hasFocus(); }));
    QMenu menu;
    menu.addAction("popup");
    menu.popup(window.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(waitUntil([&] { return menu.isVisible(); }));
    menu.close();
    ASSERT_TRUE(waitUntil([&] { return edit->hasFocus(); }));
    EXPECT_EQ(edit->text(), "25");
    EXPECT_TRUE(services.sent.empty());

    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(edit->text(), "25.000");
    EXPECT_EQ(
        DelaysSent(),
        (std::vector<std::pair<int, int>>{{window.RowChannel(0), 25 * window.Scale().stepsPerMs}}));
    window.hide();
    Hold(window.RowChannel(0), 0);
  }
}

// Closing the program with a half-typed delay tears the edit down with the
// focus in it: that is no commit, and nothing is sent.
TEST_F(DelayWindowTest, DestroyingTheWindowWithAHalfTypedDelaySendsNothing) {
  out->show();
  QApplication::setActiveWindow(out.get());
  QLineEdit* edit = out->Edit(0, kMs);
  edit->setFocus();
  ASSERT_TRUE(waitUntil([&] { return edit->hasFocus(); }));
  Type(edit, "25", Qt::Key_unknown);
  out.reset();
  EXPECT_TRUE(services.sent.empty());
}

// Enter and then leaving the edit commits twice; the second finds the delay
// unchanged and sends nothing.
TEST_F(DelayWindowTest, EnterThenLeavingSendsOnce) {
  DelayWindow& window = Window(Side::Outputs);
  window.show();
  QApplication::setActiveWindow(&window);
  QLineEdit* edit = window.Edit(2, kFt);
  edit->setFocus();
  ASSERT_TRUE(waitUntil([&] { return edit->hasFocus(); }));
  Type(edit, "100");
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_EQ(DelaysSent(), (std::vector<std::pair<int, int>>{{window.RowChannel(2), 4259}}));
  EXPECT_EQ(edit->text(), "99.994");
}

// One link case: masks per column (of the side), the column edited, the
// columns that follow it.
struct LinkCase {
  const char* name;
  std::vector<uint16_t> masks;  // column 0, 1, ...; the rest keep their own bit
  int edited;
  int followers;  // bit per column; -1: every column of the side
};

const LinkCase kLinkCases[] = {
    {"Unlinked", {}, 1, 0b10},
    {"PairFromTheFirst", {0b11, 0b11}, 0, 0b11},
    {"PairFromTheSecond", {0b11, 0b11}, 1, 0b11},
    // A member's own mask need not hold its group: the group comes from the
    // first column that holds it, and the model stores the delay there too.
    {"MemberUnderItsHead", {0b11, 0}, 1, 0b11},
    {"MaskBeyondTheSide", {0xFFFF}, 0, -1},
    // No column holds the second one's bit: the model takes the first
    // column's mask as its group, and the window shows what the model stored.
    {"EmptyMaskWithoutAHead", {0b01, 0}, 1, 0b11},
};

class DelayLinkTest : public ::testing::TestWithParam<std::tuple<Side, LinkCase>>,
                      public DelayWindowFixture {};

TEST_P(DelayLinkTest, AChangeShowsOnTheGroupAndSendsOnce) {
  const auto& [side, c] = GetParam();
  DelayWindow& window = Window(side);
  for (std::size_t row = 0; row < c.masks.size(); ++row)
    SetLinkMask(window.RowChannel(static_cast<int>(row)), c.masks[row]);
  const int followers = c.followers < 0 ? (1 << window.RowCount()) - 1 : c.followers;

  Type(window.Edit(c.edited, kMs), "10");

  const int code = 10 * window.Scale().stepsPerMs;
  EXPECT_EQ(DelaysSent(), (std::vector<std::pair<int, int>>{{window.RowChannel(c.edited), code}}));
  for (int row = 0; row < window.RowCount(); ++row) {
    SCOPED_TRACE(row);
    const bool follows = followers >> row & 1;
    EXPECT_EQ(window.Bar(row)->position(), follows ? code : 0);
    EXPECT_EQ(window.DelayText(row, 0), follows ? "10.000" : "0.000");
    EXPECT_EQ(window.DelayText(row, 2), follows ? "11.270" : "0.000");
    EXPECT_EQ(services.model.GetDelay(window.RowChannel(row)), follows ? code : 0);
  }
  // The other side is untouched.
  const DelayWindow& otherSide = Window(side == Side::Inputs ? Side::Outputs : Side::Inputs);
  for (int row = 0; row < otherSide.RowCount(); ++row)
    EXPECT_EQ(services.model.GetDelay(otherSide.RowChannel(row)), 0);
}

INSTANTIATE_TEST_SUITE_P(Groups, DelayLinkTest,
                         ::testing::Combine(::testing::Values(Side::Inputs, Side::Outputs),
                                            ::testing::ValuesIn(kLinkCases)),
                         [](const auto& info) {
                           return std::string(SideName(std::get<0>(info.param))) +
                                  std::get<1>(info.param).name;
                         });

// Outputs 1 to 3 linked: dragging output 2's track bar moves all three, and
// only output 2's records go out.
TEST_F(DelayWindowTest, DraggingALinkedTrackBarMovesTheGroup) {
  DelayWindow& window = Window(Side::Outputs);
  for (int row : {0, 1, 2}) SetLinkMask(window.RowChannel(row), 0b111);
  window.show();
  TrackBar* bar = window.Bar(1);
  QTest::mousePress(bar, Qt::LeftButton, {},
                    {bar->width() / 2, bar->pixelOfPosition(bar->position())});
  QTest::mouseMove(bar, {bar->width() / 2, bar->height() / 2});
  QTest::mouseMove(bar, {bar->width() / 2, 0});
  QTest::mouseRelease(bar, Qt::LeftButton, {}, {bar->width() / 2, 0});

  for (int row : {0, 1, 2}) {
    EXPECT_EQ(window.Bar(row)->position(), 32640) << row;
    EXPECT_EQ(window.DelayText(row, 1), "233.580") << row;
    EXPECT_EQ(services.model.GetDelay(window.RowChannel(row)), 32640) << row;
  }
  EXPECT_EQ(window.Bar(3)->position(), 0);
  const auto sent = DelaysSent();
  ASSERT_FALSE(sent.empty());
  for (const auto& [ch, code] : sent) EXPECT_EQ(ch, window.RowChannel(1));
  EXPECT_EQ(sent.back().second, 32640);
}

// A reload shows the model and neither stores nor sends, also when the main
// window's send-suppress flag is clear; a code beyond the range shows as the
// range's end and stays in the model as it was.
TEST_F(DelayWindowTest, ReloadShowsTheModelAndSendsNothing) {
  services.uiSyncFlag = true;
  for (int ch = 0; ch < model::kChannelCount; ++ch)
    services.model.SetDelay(ch, static_cast<uint16_t>(100 + ch));
  services.model.SetDelay(0, 65535);
  services.model.SetDelay(model::kInputCount, 40000);
  services.uiSyncFlag = false;
  services.sent.clear();
  const auto image = services.model.GetImage().Data();

  for (Side side : {Side::Inputs, Side::Outputs}) {
    SCOPED_TRACE(SideName(side));
    DelayWindow& window = Window(side);
    window.LoadFromUnitControl(services.model);
    EXPECT_EQ(window.Bar(0)->position(), window.Scale().maxCode);
    EXPECT_EQ(window.DelayText(0, 0), "680.000");
    EXPECT_EQ(window.DelayText(0, 1), "233.580");
    EXPECT_EQ(window.LineView()->Marker(0)->x(), window.LineView()->Line(0)->width() - 50);
    EXPECT_EQ(window.LineView()->TimeLabel(0)->text(), "680.000ms");
    const int ch = window.RowChannel(1);
    EXPECT_EQ(window.Bar(1)->position(), 100 + ch);
    EXPECT_EQ(window.DelayText(1, 0), DelayValueText(100 + ch, kMs, window.Scale()));
    window.LoadFromUnitControl(services.model);  // again: nothing moves
  }
  EXPECT_TRUE(services.sent.empty());
  EXPECT_EQ(services.model.GetImage().Data(), image);
}

TEST_F(DelayWindowTest, OnlyTheOutputWindowFollowsTheLanguage) {
  DelayWindow& input = Window(Side::Inputs);
  DelayWindow& output = Window(Side::Outputs);
  EXPECT_EQ(input.windowTitle(), "Input Delay");
  EXPECT_EQ(output.windowTitle(), "Output Delay");
  const QString english[] = {"ms", "m", "ft"};
  for (int unit = 0; unit < kDelayUnitCount; ++unit) {
    EXPECT_EQ(input.UnitText(0, unit), english[unit]);
    EXPECT_EQ(output.UnitText(model::kOutputCount - 1, unit), english[unit]);
  }

  services.language.SetLanguage(Language::ChineseGB);
  input.UpdateLanguage();
  output.show();  // showing applies the current language
  EXPECT_EQ(output.windowTitle(), services.languageText("SID_OUT_DELAY"));
  EXPECT_NE(output.windowTitle(), "Output Delay");
  const char* keys[] = {"SID_UNIT_MS", "SID_UNIT_M", "SID_UNIT_FT"};
  for (int unit = 0; unit < kDelayUnitCount; ++unit) {
    EXPECT_EQ(output.UnitText(0, unit), services.languageText(keys[unit]));
    EXPECT_EQ(input.UnitText(0, unit), english[unit]);
  }
  EXPECT_EQ(input.windowTitle(), "Input Delay");
  // Column captions are fixed.
  EXPECT_EQ(output.findChild<QLabel*>("lbGainOut1")->text(), "Out 1");
  EXPECT_EQ(input.findChild<QLabel*>("lbGainInA")->text(), "In A");
  EXPECT_TRUE(services.sent.empty());
}

}  // namespace
