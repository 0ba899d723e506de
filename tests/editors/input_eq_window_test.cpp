// The EQ windows of the inputs: five bands, the input side's caption, the
// inputs' EQ-bypass word and link group, the inputs' reload marks at every
// place a change is stored, and the reset to the inputs' factory bands.
#include <algorithm>
#include <functional>
#include <string>

#include "device/preset_image.h"
#include "editors/input/input_editor_windows.h"
#include "eq_window_fixture.h"

namespace {

constexpr int kLastInput = model::kInputCount - 1;
// Input C, or the last input of a build that has no C.
constexpr int kInputC = std::min(2, kLastInput);
// Where the two EQ-bypass words lie in the image.
constexpr std::size_t kInputWord = model::kInputCount == 4 ? 882 : 606;
constexpr std::size_t kOutputWord = kInputWord + 2;
constexpr uint16_t kAllInputs = (1u << model::kInputCount) - 1;

using Fix = EqWindowFixture;

// The window of input `Input` as the program names it; none for an input
// the build lacks.
template <int Input>
std::unique_ptr<EqWindow> MakeInputWindow(MainWindowServices& services) {
  if constexpr (Input < model::kInputCount)
    return std::make_unique<InputPeqWindow<Input>>(services);
  else
    return nullptr;
}

// Every input's EQ window, loaded and shown, on a stand-in for the main
// window that marks the windows of a link group as the main window does.
class InputEqWindowTest : public ::testing::Test {
 protected:
  InputEqWindowTest() {
    testApp();
    windows.push_back(MakeInputWindow<0>(services));
    windows.push_back(MakeInputWindow<1>(services));
    windows.push_back(MakeInputWindow<2>(services));
    windows.push_back(MakeInputWindow<3>(services));
    std::erase(windows, nullptr);
    for (auto& window : windows) {
      services.windows.push_back(window.get());
      window->LoadFromUnitControl(services.model);
      window->show();
    }
    serveEvents(20);
    Forget();
  }

  EqWindow& In(int input) { return *windows[static_cast<std::size_t>(input)]; }
  template <typename T>
  static T* Child(EqWindow& window, const char* name) {
    T* child = window.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  static QLineEdit* Edit(EqWindow& w, const char* name) { return Child<QLineEdit>(w, name); }
  static QComboBox* List(EqWindow& w, const char* name) { return Child<QComboBox>(w, name); }
  static BitmapButton* Button(EqWindow& w, const char* name) { return Child<BitmapButton>(w, name); }
  static UpDown* Steps(EqWindow& w, const char* name) { return Child<UpDown>(w, name); }

  static void Activate(EqWindow& window) {
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(&window, &activation);
  }
  // A press on a handle's marker, one move by `by` and the release.
  static void Drag(EqWindow& window, int handle, QPoint by) {
    LMyFFTDrawPhase& view = *window.ResponseView();
    const QPoint from = view.GetBlockPos(handle) + view.PlotOrigin();
    auto send = [&](QEvent::Type type, QPoint at) {
      const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
      QMouseEvent event(type, QPointF(at), view.mapToGlobal(QPointF(at)),
                        type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                        Qt::NoModifier);
      QApplication::sendEvent(&view, &event);
    };
    send(QEvent::MouseButtonPress, from);
    send(QEvent::MouseMove, from + by);
    send(QEvent::MouseButtonRelease, from + by);
  }

  uint16_t Word(std::size_t at) const { return services.model.GetImage().Word(at); }
  // Puts words into the image as a preset or the device would.
  void PutWords(std::initializer_list<std::pair<std::size_t, uint16_t>> words) {
    PresetImage image = services.model.GetImage();
    for (const auto& [at, value] : words) image.SetWord(at, value);
    services.model.ReplaceImage(image);
  }
  // Input A's link mask; every other input follows A when the mask holds
  // its bit and stands alone otherwise.
  void LinkInputs(uint16_t maskOfA) {
    PutWords({{kImageLayout.LinkMask(0), maskOfA}});
    for (int input = 1; input < model::kInputCount; ++input) {
      const uint16_t bit = uint16_t(1u << input);
      PutWords({{kImageLayout.LinkMask(input), (maskOfA & bit) ? uint16_t(0) : bit}});
    }
  }
  // The main window's refresh of every window, with sending suppressed.
  void RefreshAll() {
    services.uiSyncFlag = true;
    for (auto& window : windows) window->LoadFromUnitControl(services.model);
    services.uiSyncFlag = false;
  }
  void Forget() {
    services.sent.clear();
    services.flags.clear();
  }
  static void DrawPending(EqWindow& w) { Fix::DrawPending(w); }

  GroupFlaggingServices services;
  std::vector<std::unique_ptr<EqWindow>> windows;
};

TEST_F(InputEqWindowTest, FiveBandsCaptionedForTheirInputInEitherLanguage) {
  ASSERT_EQ(static_cast<int>(windows.size()), model::kInputCount);
  for (int input = 0; input < model::kInputCount; ++input) {
    EqWindow& w = In(input);
    SCOPED_TRACE(input);
    EXPECT_EQ(w.ChannelIndex(), input);
    EXPECT_EQ(w.BandCount(), 5);
    EXPECT_EQ(w.BandStore()->GetChannelNumber(), 5);
    QComboBox* bands = List(w, "cbPeqBand");
    ASSERT_EQ(bands->count(), 5);
    EXPECT_EQ(bands->itemText(4), " 5");
    const QString suffix = QString(" : In") + QChar('A' + input);
    EXPECT_EQ(w.windowTitle(), "Parametric EQ & Highpass/Lowpass Filter" + suffix);
  }
  services.language.SetLanguage(Language::ChineseGB);
  for (auto& window : windows) window->UpdateLanguage();
  EXPECT_EQ(In(0).windowTitle(), QString::fromUtf8("均衡器 & 高低切 : InA"));
  EXPECT_EQ(List(In(kLastInput), "cbPeqType")->itemText(1), services.languageText("SID_EQ_TYPE1"));
  services.language.SetLanguage(Language::English);
  In(0).hide();
  In(0).show();  // every showing renews the texts
  EXPECT_EQ(In(0).windowTitle(), "Parametric EQ & Highpass/Lowpass Filter : InA");
  EXPECT_TRUE(services.sent.empty());
}

// A refresh shows each input's own bit of the inputs' word, whatever the
// outputs' word and the bits beyond the inputs hold, and sends nothing.
TEST_F(InputEqWindowTest, ARefreshShowsEachInputsOwnBypassBitAndSendsNothing) {
  ASSERT_EQ(kImageLayout.EqBypassMask(0), kInputWord);
  ASSERT_EQ(kImageLayout.EqBypassMask(model::kInputCount), kOutputWord);
  const struct {
    const char* name;
    uint16_t inputWord;
    uint16_t outputWord;
    uint16_t shown;  // the inputs that show "BYPASS"
  } cases[] = {
      {"input C's bit", uint16_t(1u << kInputC), 0, uint16_t(1u << kInputC)},
      {"every output bypassed", 0, 0xFFFF, 0},
      {"bits beyond the inputs", uint16_t(~kAllInputs), 0, 0},
      {"every input", kAllInputs, 0, kAllInputs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutWords({{kInputWord, c.inputWord}, {kOutputWord, c.outputWord}});
    const PresetImage before = services.model.GetImage();
    RefreshAll();
    for (int input = 0; input < model::kInputCount; ++input)
      EXPECT_EQ(In(input).ResponseView()->Text(), (c.shown >> input) & 1 ? "BYPASS" : "") << input;
    EXPECT_TRUE(services.sent.empty());
    EXPECT_EQ(services.model.GetImage().Data(), before.Data());
  }
  // In the middle of the 595 x 301 plot.
  ASSERT_EQ(In(0).ResponseView()->size(), QSize(595, 301));
  EXPECT_EQ(In(0).ResponseView()->TextPosition(), QPoint(117, 90));
}

TEST_F(InputEqWindowTest, EqBypassOfLinkedInputsSetsBothBitsAndSendsForItsOwnInputOnly) {
  LinkInputs(0x03);  // A and B
  ASSERT_EQ(services.linkGroupMask(1), 0x03);
  // Bits no input window owns, and the outputs' word, stay as they are.
  const uint16_t foreign = 0x8000;
  PutWords({{kInputWord, foreign}, {kOutputWord, 0x0005}});
  RefreshAll();
  for (auto& window : windows) Activate(*window);
  Forget();

  Button(In(1), "vrbEqBypass")->click();
  EXPECT_EQ(Word(kInputWord), foreign | 0x03);
  EXPECT_EQ(Word(kOutputWord), 0x0005);
  ASSERT_EQ(services.sent.size(), 1u);
  EXPECT_EQ(services.sent[0].code, CMD_EQ_BYPASS);
  EXPECT_EQ(services.sent[0].payload, (Bytes{1, 1}));
  EXPECT_EQ(services.sent[0].queueFlag, 0);
  EXPECT_EQ(In(1).ResponseView()->Text(), "BYPASS");
  EXPECT_EQ(In(1).ResponseView()->TextPosition(), QPoint(117, 90));
  EXPECT_EQ(services.flags, (std::vector<std::pair<std::string, int>>{{"InputPeq", 1}}));
  EXPECT_TRUE(In(0).NeedsReload());
  EXPECT_FALSE(In(1).NeedsReload());
  for (int input = 2; input < model::kInputCount; ++input) EXPECT_FALSE(In(input).NeedsReload());

  // A shows it once activated, without sending.
  Forget();
  EXPECT_EQ(In(0).ResponseView()->Text(), "");
  Activate(In(0));
  EXPECT_EQ(In(0).ResponseView()->Text(), "BYPASS");
  EXPECT_TRUE(services.sent.empty());

  // The same button in A's window restores both.
  Button(In(0), "vrbEqBypass")->click();
  EXPECT_EQ(Word(kInputWord), foreign);
  EXPECT_EQ(Word(kOutputWord), 0x0005);
  ASSERT_EQ(services.sent.size(), 1u);
  EXPECT_EQ(services.sent[0].payload, (Bytes{0, 0}));
  EXPECT_EQ(In(0).ResponseView()->Text(), "");
  EXPECT_TRUE(In(1).NeedsReload());
}

// The inputs whose bits one click sets: the own input and the inputs of its
// group, never a bit beyond the build's inputs.
TEST_F(InputEqWindowTest, EqBypassWalksOnlyTheInputsOfTheGroup) {
  const struct {
    const char* name;
    uint16_t linkOfA;  // input A's link mask (LinkInputs)
    int input;         // whose button is clicked
    uint16_t word;     // the inputs' word afterwards
  } cases[] = {
      {"unlinked last input", 0x0001, kLastInput, uint16_t(1u << kLastInput)},
      {"input A with an empty mask", 0x0000, 0, 0x0001},
      {"A and B linked, from A", 0x0003, 0, 0x0003},
      // A mask from a file with bits for inputs the build lacks.
      {"every bit of A's mask set", 0xFFFF, 0, kAllInputs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LinkInputs(c.linkOfA);
    PutWords({{kInputWord, 0}, {kOutputWord, 0}});
    Forget();
    Button(In(c.input), "vrbEqBypass")->click();
    EXPECT_EQ(Word(kInputWord), c.word);
    EXPECT_EQ(Word(kOutputWord), 0);
    ASSERT_EQ(services.sent.size(), 1u);
    EXPECT_EQ(services.sent[0].payload, (Bytes{uint8_t(c.input), 1}));
    Button(In(c.input), "vrbEqBypass")->click();
    EXPECT_EQ(Word(kInputWord), 0);
  }
}

TEST_F(InputEqWindowTest, ConfirmedResetOfInputCSendsItsFactoryBandsFromBandFiveDown) {
  const int ch = kInputC;
  EqWindow& w = In(ch);
  PresetImage image = services.model.GetImage();
  for (int band = 0; band < 5; ++band)
    image.WritePeqBand(kImageLayout.PeqBand(ch, band), PeqBand{200, 10, 90, 2});
  image.SetWord(kImageLayout.BandBypassMask(ch), 0x1F);
  image.SetWord(kInputWord, uint16_t(1u << ch));
  image.WriteCrossover(kImageLayout.Crossover(ch), CrossoverParams{40, 280, 8, 10});
  services.model.ReplaceImage(image);
  w.LoadFromUnitControl(services.model);
  Fix::Pick(List(w, "cbPeqBand"), 3);
  Button(w, "vrbEqReset")->click();
  EXPECT_EQ(services.eqResetRequests, std::vector<int>{ch});
  EXPECT_TRUE(services.sent.empty());  // the button only asks

  services.id = 9;
  w.ResetAllBands();  // what the confirmation's OK calls

  const int frequencies[] = {255, 200, 148, 101, 49};  // bands 5 down to 1
  ASSERT_EQ(services.sent.size(), 10u);
  for (int i = 0; i < 5; ++i) {
    const int band = 4 - i;
    const Bytes payload{uint8_t(ch), uint8_t(band), 120, 0, uint8_t(frequencies[i]), 0, 25, 0, 0};
    SCOPED_TRACE(band);
    for (int k : {0, 1}) {
      const SentRecord& r = services.sent[static_cast<std::size_t>(2 * i + k)];
      EXPECT_EQ(r.deviceId, 9);
      EXPECT_EQ(r.code, CMD_PEQ);
      EXPECT_EQ(r.queueFlag, k == 0 ? 1 : 0);  // the window's own record, then the model's
      EXPECT_EQ(r.payload, payload);
    }
    EXPECT_EQ(services.model.GetPeqBand(ch, band),
              (PeqBand{120, uint16_t(frequencies[i]), 25, 0}));
    EXPECT_EQ(services.model.GetDefaultPeqBand(ch, band), services.model.GetPeqBand(ch, band));
  }
  EXPECT_EQ(Word(kImageLayout.BandBypassMask(ch)), 0);
  EXPECT_EQ(w.SelectedBand(), 0);
  EXPECT_EQ(List(w, "cbPeqBand")->currentText(), " 1");
  EXPECT_EQ(Edit(w, "edPeqFrequency")->text(), "61.1");
  // Crossover and EQ bypass stay.
  EXPECT_EQ(services.model.GetCrossover(ch), (CrossoverParams{40, 280, 8, 10}));
  EXPECT_EQ(Word(kInputWord), 1u << ch);
  EXPECT_EQ(w.ResponseView()->Text(), "BYPASS");
  services.id = 1;
  DrawPending(w);
}

// What one user action in an input window sends, and for which channel; a
// reload sends nothing. Input B, so that the channel byte is not 0.
TEST_F(InputEqWindowTest, AnEditSendsOneRecordForItsInputAndAReloadSendsNone) {
  EqWindow& w = In(1);
  const struct {
    const char* name;
    std::function<void(EqWindow&)> act;
    std::vector<uint8_t> codes;
  } cases[] = {
      {"band gain typed", [](EqWindow& w) { Fix::Enter(Edit(w, "edPeqGain"), "-6"); }, {CMD_PEQ}},
      {"band 5 frequency stepped",
       [](EqWindow& w) {
         Fix::Pick(List(w, "cbPeqBand"), 4);
         Steps(w, "udPeqFrequency")->Click(+1);
       },
       {CMD_PEQ}},
      {"band bypass", [](EqWindow& w) { Button(w, "rzbBypass")->click(); }, {CMD_PEQ}},
      {"band dragged one step", [](EqWindow& w) { Drag(w, 2, QPoint(6, -6)); }, {CMD_PEQ}},
      {"high-pass typed", [](EqWindow& w) { Fix::Enter(Edit(w, "edLowFrequency"), "80"); },
       {CMD_HIGH_PASS}},
      {"low-pass slope", [](EqWindow& w) { Fix::Pick(List(w, "cbUpType"), 5); }, {CMD_LOW_PASS}},
      {"EQ bypass", [](EqWindow& w) { Button(w, "vrbEqBypass")->click(); }, {CMD_EQ_BYPASS}},
      {"band selected", [](EqWindow& w) { Fix::Pick(List(w, "cbPeqBand"), 3); }, {}},
      {"reload", [this](EqWindow& w) { w.LoadFromUnitControl(services.model); }, {}},
      {"reload by activation",
       [](EqWindow& w) {
         w.SetNeedsReload();
         Activate(w);
       },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    w.LoadFromUnitControl(services.model);
    Forget();
    c.act(w);
    EXPECT_EQ(services.sentCodes(), c.codes);
    for (const SentRecord& r : services.sent) EXPECT_EQ(r.payload[0], 1);
    DrawPending(w);
  }
  EXPECT_EQ(services.model.GetPeqBand(1, 4).freqIndex, 256);
  EXPECT_EQ(services.model.GetPeqBand(1, 0).gainIndex, 60);
}

// Every place that stores a change has the main window mark the input EQ
// windows of the group, and the window then takes its own mark off or keeps
// it as the output windows do at that place.
TEST_F(InputEqWindowTest, EveryStoredChangeMarksTheInputGroup) {
  LinkInputs(0x03);
  EqWindow& a = In(0);
  EqWindow& b = In(1);
  const struct {
    const char* name;
    std::function<void(EqWindow&)> act;
    bool ownMarkStays;
  } cases[] = {
      {"band edit", [](EqWindow& w) { Fix::Enter(Edit(w, "edPeqGain"), "2"); }, false},
      {"band drag", [](EqWindow& w) { Drag(w, 1, QPoint(10, 10)); }, false},
      {"high-pass drag", [](EqWindow& w) { Drag(w, kHighPassBlock, QPoint(20, 0)); }, true},
      {"low-pass drag", [](EqWindow& w) { Drag(w, kLowPassBlock, QPoint(-20, 0)); }, true},
      {"EQ bypass", [](EqWindow& w) { Button(w, "vrbEqBypass")->click(); }, false},
      {"high-pass left",
       [](EqWindow& w) {
         Edit(w, "edLowFrequency")->setText("90");
         Fix::Leave(Edit(w, "edLowFrequency"));
       },
       true},
      {"high-pass Enter", [](EqWindow& w) { Fix::Enter(Edit(w, "edLowFrequency"), "100"); }, true},
      {"high-pass step", [](EqWindow& w) { Steps(w, "udLowFrequency")->Click(+1); }, true},
      {"high-pass slope", [](EqWindow& w) { Fix::Pick(List(w, "cbLowType"), 3); }, true},
      {"low-pass left",
       [](EqWindow& w) {
         Edit(w, "edUpFrequency")->setText("12k");
         Fix::Leave(Edit(w, "edUpFrequency"));
       },
       true},
      {"low-pass Enter", [](EqWindow& w) { Fix::Enter(Edit(w, "edUpFrequency"), "10k"); }, true},
      {"low-pass step", [](EqWindow& w) { Steps(w, "udUpFrequency")->Click(-1); }, true},
      {"low-pass slope", [](EqWindow& w) { Fix::Pick(List(w, "cbUpType"), 8); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The crossover away from the bands, so that each handle stands alone.
    services.model.SetHighPass(0, CrossoverParams{20, 260, 3, 3});
    services.model.SetLowPass(0, CrossoverParams{20, 260, 3, 3});
    RefreshAll();
    Activate(a);
    Activate(b);
    Forget();
    c.act(a);
    EXPECT_EQ(a.NeedsReload(), c.ownMarkStays);
    EXPECT_TRUE(b.NeedsReload());
    for (int input = 2; input < model::kInputCount; ++input) EXPECT_FALSE(In(input).NeedsReload());
    ASSERT_FALSE(services.flags.empty());
    for (const auto& flag : services.flags)
      EXPECT_EQ(flag, (std::pair<std::string, int>{"InputPeq", 0}));
    ASSERT_FALSE(services.sent.empty());
    EXPECT_EQ(services.sent.back().payload[0], 0);
    DrawPending(a);
  }
  // The group took the changes.
  EXPECT_EQ(services.model.GetCrossover(1), services.model.GetCrossover(0));
  EXPECT_EQ(services.model.GetPeqBand(1, 1), services.model.GetPeqBand(0, 1));
}

// An input window draws its five bands and leaves the plot's other band
// blocks as the calculator made them.
TEST_F(InputEqWindowTest, OnlyTheFiveBandsAreDrawn) {
  EqWindow& w = In(kLastInput);
  services.uiSyncFlag = true;
  for (int band = 0; band < 5; ++band)
    services.model.SetPeqBand(kLastInput, band, PeqBand{180, uint16_t(60 + 40 * band), 30, 0}, 0);
  services.uiSyncFlag = false;
  w.LoadFromUnitControl(services.model);
  Fix::Enter(Edit(w, "edPeqGain"), "+4");
  DrawPending(w);
  Plot& plot = w.ResponsePlot();
  for (int band = 0; band < 5; ++band)
    EXPECT_NE(*std::max_element(plot.Block(band)->Response.begin(), plot.Block(band)->Response.end()),
              0.0)
        << band;
  for (int block = 5; block < 10; ++block)
    for (double v : plot.Block(block)->Response) ASSERT_EQ(v, 0.0) << block;
}

}  // namespace
