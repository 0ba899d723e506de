// The main window's strips and block diagram driven through their widgets
// (mouse and keys) while a simulated processor is connected over TCP: every
// edit reaches the processor's program, linked strips follow each other,
// channel copies online and offline, and the level meters.
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "app/channel_strips.h"
#include "app/editor_windows.h"
#include "app/main_panel.h"
#include "app/strip_layout.h"
#include "controls/bitmap_button.h"
#include "controls/level_bar.h"
#include "controls/track_bar.h"
#include "editor_rig.h"
#include "editors/input/gate_editor_window.h"
#include "editors/output/comp_editor_window.h"
#include "tests/sim/sim_image.h"
#include "tests/sim/sim_parameters.h"

namespace {

constexpr int kIn = model::kInputCount;
constexpr int Out(int n) { return kIn + n - 1; }
constexpr int kPages = model::kStateLastPage + 1;
constexpr int kCompRows = 5;  // attack, release, ratio, knee, threshold
constexpr int kGateRows = 4;  // attack, release, hold, threshold

// A program whose channels differ where a copy carries settings: In A and
// Out 1 hold their own gain, polarity, mute, dynamics, PEQ band and delay;
// Out 3 leads a group with Out 4; Out 1's compressor can limit (ratio not
// 1.0), Out 2's cannot.
Bytes DistinctProgram(const SimModel& m) {
  Bytes image = SimFactoryImage(m);
  SimPutWord(image, m.Gain(0), 250);  // -3.0 dB
  SimPutWord(image, m.Polarity(0), 1);
  SimPutWord(image, m.Gate(0), 9);         // attack 10 ms
  SimPutWord(image, m.Gate(0) + 6, 100);   // threshold -40 dB
  SimPutWord(image, m.PeqBand(0, 0), 150);
  SimPutWord(image, m.Delay(0), 960);
  SimPutWord(image, m.InputMuteMask(), 0x01);
  SimPutWord(image, m.Gain(Out(1)), 330);  // +5.0 dB
  SimPutWord(image, m.Polarity(Out(1)), 1);
  image[m.Comp(Out(1))] = 5;                    // ratio
  image[m.Comp(Out(1)) + 1] = 6;                // knee
  SimPutWord(image, m.Comp(Out(1)) + 2, 19);    // attack 20 ms
  SimPutWord(image, m.Comp(Out(1)) + 6, 160);   // threshold -10 dB
  SimPutWord(image, m.PeqBand(Out(1), 2), 90);
  SimPutWord(image, m.Delay(Out(1)), 480);
  SimPutWord(image, m.OutputMuteMask(), 0x01);
  SimPutWord(image, m.LinkMask(Out(3)), 0x0C);  // Out 3 leads Out 3 and Out 4
  SimPutWord(image, m.LinkMask(Out(4)), 0);
  return image;
}

// Parameter commands (gain, mute, ...) a refresh must never send.
bool IsParameterCode(uint8_t code) { return code >= CMD_COMP && code <= CMD_GATE; }

class MainWindowEdits : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(processor.Start());
    processor.sim.SetImage(DistinctProgram(M()));
    ASSERT_TRUE(rig.ListenForDiscovery());
    rig.Start(processor.server.Port());
    ASSERT_TRUE(rig.WaitReadSettled(processor.sim));
    ASSERT_EQ(rig.ModelProgram(), Program(processor.sim.Image()));
    // Focus moves (leaving a gain edit) happen only in the active window.
    QApplication::setActiveWindow(rig.main.get());
  }

  const SimModel& M() const { return processor.sim.Model(); }
  ChannelStrip& Strip(int ch) const { return rig.main->Panel().Strips().Strip(ch); }
  uint16_t ProcessorWord(std::size_t offset) const {
    return SimGetWord(processor.sim.Image(), offset);
  }
  // Edits reach the processor after the model has them.
  bool WaitProcessorHoldsTheModel() {
    return waitUntil([&] { return Program(processor.sim.Image()) == rig.ModelProgram(); },
                     kLongWaitMs);
  }
  void TypeGain(int ch, const char* text, Qt::Key done) {
    QLineEdit* edit = Strip(ch).gainEdit;
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, done);
  }
  // Serves the event loop meanwhile: replies are taken on this thread.
  bool WaitRequests(uint8_t code, std::size_t count) {
    return waitUntil([&] { return CountCode(processor.sim, code) >= count; }, kLongWaitMs);
  }
  std::size_t ParameterRequests() const {
    std::size_t n = 0;
    for (const SimRequest& r : processor.sim.Requests()) n += IsParameterCode(r.code);
    return n;
  }

  SimOverTcp processor;
  EditorRig rig;
};

// One edit on the main window and the processor word it must change.
struct StripEdit {
  const char* what;
  std::function<void(MainWindowEdits&, ChannelStrip&)> act;
  int ch;
  std::size_t (SimModel::*field)(int) const;
  uint16_t word;
  const char* shown;  // the strip's gain edit afterwards (null: not checked)
};

TEST_F(MainWindowEdits, EveryStripEditReachesTheProcessor) {
  const StripEdit kEdits[] = {
      {"fader dragged past the top",
       [](MainWindowEdits&, ChannelStrip& s) {
         TrackBar* fader = s.fader;
         QTest::mousePress(fader, Qt::LeftButton, {},
                           {fader->width() / 2, fader->pixelOfPosition(fader->position())});
         QTest::mouseMove(fader, {fader->width() / 2, fader->height() / 2});
         QTest::mouseMove(fader, {fader->width() / 2, 0});
         QTest::mouseRelease(fader, Qt::LeftButton, {}, {fader->width() / 2, 0});
       },
       Out(2), &SimModel::Gain, 400, "+12.0dB"},
      {"fader down a page",
       [](MainWindowEdits&, ChannelStrip& s) { QTest::keyClick(s.fader, Qt::Key_PageDown); },
       1, &SimModel::Gain, 270, "-1.0dB"},
      {"gain typed, Enter",
       [](MainWindowEdits& t, ChannelStrip& s) { t.TypeGain(s.channel(), "-6.5", Qt::Key_Return); },
       Out(3), &SimModel::Gain, 215, "-6.5dB"},
      {"gain typed below -20 dB, Enter",
       [](MainWindowEdits& t, ChannelStrip& s) { t.TypeGain(s.channel(), "-25.7dB", Qt::Key_Return); },
       1, &SimModel::Gain, 69, "-25.5dB"},
      {"gain typed, Tab leaves the edit",
       [](MainWindowEdits& t, ChannelStrip& s) { t.TypeGain(s.channel(), "2.37", Qt::Key_Tab); },
       0, &SimModel::Gain, 303, "+2.3dB"},
      {"mute clicked on",
       [](MainWindowEdits&, ChannelStrip& s) { QTest::mouseClick(s.mute, Qt::LeftButton); },
       Out(2), &SimModel::MuteMask, 0x03, nullptr},
      {"mute clicked off",
       [](MainWindowEdits&, ChannelStrip& s) { QTest::mouseClick(s.mute, Qt::LeftButton); },
       0, &SimModel::MuteMask, 0x00, nullptr},
      {"polarity clicked",
       [](MainWindowEdits&, ChannelStrip& s) { QTest::mouseClick(s.phase, Qt::LeftButton); },
       Out(2), &SimModel::Polarity, 1, nullptr},
      {"input A selected",
       [](MainWindowEdits& t, ChannelStrip& s) {
         QTest::mouseClick(t.rig.main->Panel().Diagram().SelectButton(s.channel(), 0),
                           Qt::LeftButton);
       },
       Out(2), &SimModel::Matrix, 0x03, nullptr},
      {"input B deselected",
       [](MainWindowEdits& t, ChannelStrip& s) {
         QTest::mouseClick(t.rig.main->Panel().Diagram().SelectButton(s.channel(), 1),
                           Qt::LeftButton);
       },
       Out(2), &SimModel::Matrix, 0x01, nullptr},
  };
  for (const StripEdit& e : kEdits) {
    SCOPED_TRACE(e.what);
    ChannelStrip& strip = Strip(e.ch);
    e.act(*this, strip);
    if (e.shown) {
      EXPECT_EQ(strip.gainEdit->text(), e.shown);
    }
    const std::size_t at = (M().*e.field)(e.ch);
    EXPECT_TRUE(waitUntil([&] { return ProcessorWord(at) == e.word; }, kLongWaitMs))
        << "processor holds " << ProcessorWord(at);
    EXPECT_TRUE(WaitProcessorHoldsTheModel());
  }
  // What the buttons show follows what was clicked.
  EXPECT_TRUE(Strip(Out(2)).mute->isDown());
  EXPECT_FALSE(Strip(0).mute->isDown());
  EXPECT_TRUE(Strip(Out(2)).phase->isDown());
  EXPECT_EQ(Strip(Out(2)).phaseLabel->text(), "Inverse");
  EXPECT_TRUE(rig.main->Panel().Diagram().SelectButton(Out(2), 0)->isDown());
  EXPECT_FALSE(rig.main->Panel().Diagram().SelectButton(Out(2), 1)->isDown());
}

// A click on a GAIN, POL or MUTE block lights the strip and clicks where the
// pointer jumps to: in this window that must be the strip's meter, so the
// click moves no fader and presses no button.
TEST_F(MainWindowEdits, BlockClicksLightTheStripAndChangeNothing) {
  processor.sim.ClearRequests();
  const Bytes before = rig.ModelProgram();
  TfmMain& main = *rig.main;
  for (int ch = 0; ch < model::kChannelCount; ++ch) {
    SCOPED_TRACE(ch);
    const QPoint target = main.frameGeometry().topLeft() + FaderJumpPoint(ch);
    EXPECT_EQ(main.childAt(main.mapFromGlobal(target)), Strip(ch).level);
    const std::vector<Block> blocks = IsInputChannel(ch)
                                          ? std::vector<Block>{Block::Gain, Block::Polarity}
                                          : std::vector<Block>{Block::Gain, Block::Polarity, Block::Mute};
    for (Block block : blocks) {
      QTest::mouseClick(main.Panel().Diagram().Find(block, ch), Qt::LeftButton);
      EXPECT_EQ(main.Panel().Strips().HighlightChannel(), ch);
      EXPECT_TRUE(Strip(ch).isHighlighted());
    }
  }
  serveEvents(400);
  EXPECT_EQ(rig.ModelProgram(), before);
  EXPECT_EQ(ParameterRequests(), 0u);
}

TEST_F(MainWindowEdits, LinkedStripsMirrorOnScreenInTheModelAndOnTheProcessor) {
  // Out 1 leads Out 1..3, In A leads In A and In B; the read that follows
  // brings every window in line with the processor.
  LinkOperations& links = rig.main->Panel().Links();
  links.SetLinkMask(Out(1), 0x07);
  links.SetLinkMask(Out(2), 0);
  links.SetLinkMask(Out(3), 0);
  links.SetLinkMask(0, 0x03);
  links.SetLinkMask(1, 0);
  links.ReloadAfterLink();
  EXPECT_FALSE(rig.main->IsLevelPolling());
  ASSERT_TRUE(rig.WaitTransferDone());
  ASSERT_TRUE(WaitProcessorHoldsTheModel());
  EXPECT_EQ(ProcessorWord(M().LinkMask(Out(1))), 0x07);
  processor.sim.ClearRequests();

  QTest::keyClick(Strip(Out(2)).fader, Qt::Key_PageUp);
  for (int n : {1, 2, 3}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Strip(Out(n)).fader->position(), 10);
    EXPECT_EQ(Strip(Out(n)).gainEdit->text(), "+1.0dB");
    EXPECT_EQ(rig.main->UnitControl().GetGain(Out(n)), 290);
  }
  EXPECT_NE(Strip(Out(4)).fader->position(), 10);
  QTest::mouseClick(Strip(Out(3)).mute, Qt::LeftButton);
  for (int n : {1, 2, 3}) EXPECT_TRUE(Strip(Out(n)).mute->isDown()) << n;
  EXPECT_FALSE(Strip(Out(4)).mute->isDown());
  EXPECT_EQ(Strip(Out(1)).muteLabel->text(), "Mute");
  QTest::mouseClick(Strip(1).phase, Qt::LeftButton);  // In B inverted, and In A with it
  for (int ch : {0, 1}) {
    EXPECT_TRUE(Strip(ch).phase->isDown()) << ch;
    EXPECT_EQ(Strip(ch).phaseLabel->text(), "Inverse") << ch;
    EXPECT_TRUE(rig.main->UnitControl().GetPolarity(ch)) << ch;
  }
  QTest::mouseClick(Strip(0).phase, Qt::LeftButton);  // and back, from the leader
  for (int ch : {0, 1}) {
    EXPECT_FALSE(Strip(ch).phase->isDown()) << ch;
    EXPECT_EQ(Strip(ch).phaseLabel->text(), "Normal") << ch;
  }

  ASSERT_TRUE(WaitProcessorHoldsTheModel());
  for (int n : {1, 2, 3}) EXPECT_EQ(ProcessorWord(M().Gain(Out(n))), 290) << n;
  EXPECT_EQ(ProcessorWord(M().OutputMuteMask()), 0x07);
  EXPECT_EQ(ProcessorWord(M().Polarity(1)), 0);
  // One record per edit, for the channel edited: the processor applies it to
  // the group itself.
  std::vector<std::pair<uint8_t, uint8_t>> edits;
  for (const SimRequest& r : processor.sim.Requests())
    if (IsParameterCode(r.code)) edits.emplace_back(r.code, r.payload.at(0));
  EXPECT_EQ(edits, (std::vector<std::pair<uint8_t, uint8_t>>{
                       {CMD_GAIN, Out(2)}, {CMD_MUTE, Out(3)}, {CMD_POLARITY, 1}, {CMD_POLARITY, 0}}));
}

TEST_F(MainWindowEdits, CopyOnlineReadsTheProcessorsResultBackAndSendsNothingElse) {
  processor.sim.ClearRequests();
  // Out 1 onto Out 3, which leads Out 3 and Out 4; then In A onto In B.
  rig.main->Panel().Links().CopyChannel(Out(1), Out(3), 1);
  ASSERT_TRUE(WaitRequests(CMD_READ_PROGRAM_PAGE, kPages));
  ASSERT_TRUE(rig.WaitTransferDone());
  rig.main->Panel().Links().CopyChannel(0, 1, 1);
  ASSERT_TRUE(WaitRequests(CMD_READ_PROGRAM_PAGE, 2 * kPages));
  ASSERT_TRUE(rig.WaitTransferDone());

  EXPECT_EQ(rig.ModelProgram(), Program(processor.sim.Image()));
  std::vector<Bytes> copies;
  for (const SimRequest& r : processor.sim.Requests())
    if (r.code == CMD_COPY_CHANNEL) copies.push_back(r.payload);
  EXPECT_EQ(copies, (std::vector<Bytes>{{uint8_t(Out(1)), uint8_t(Out(3))}, {0, 1}}));
  EXPECT_EQ(ParameterRequests(), 0u) << "the refresh after the read sent edits";
  EXPECT_EQ(CountCode(processor.sim, CMD_GET_PRESET_FLAGS), 2u);

  // The windows show the copies.
  const LUnitControl& unit = rig.main->UnitControl();
  for (int n : {3, 4}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(unit.GetGain(Out(n)), 330);
    EXPECT_EQ(Strip(Out(n)).gainEdit->text(), "+5.0dB");
    EXPECT_TRUE(Strip(Out(n)).phase->isDown());
    EXPECT_TRUE(Strip(Out(n)).mute->isDown());
    for (int row = 0; row < kCompRows; ++row)
      EXPECT_EQ(rig.main->Editors().Comp(Out(n))->ValueText(row),
                rig.main->Editors().Comp(Out(1))->ValueText(row));
  }
  EXPECT_EQ(Strip(1).gainEdit->text(), "-3.0dB");
  EXPECT_EQ(Strip(1).phaseLabel->text(), "Inverse");
  for (int row = 0; row < kGateRows; ++row)
    EXPECT_EQ(rig.main->Editors().Gate(1)->ValueText(row), rig.main->Editors().Gate(0)->ValueText(row));
}

TEST_F(MainWindowEdits, CopyOfflineChangesTheModelAndTheWindowsAndSendsNothing) {
  const Bytes before = processor.sim.Image();
  const QString compBefore = rig.main->Editors().Comp(Out(4))->ValueText(0);
  rig.main->MenuLinkButton()->click();  // offline
  ASSERT_TRUE(waitUntil([&] { return rig.main->ActiveLinkKind() == TfmMain::LinkKind::None; },
                        kLongWaitMs));
  const std::size_t requests = processor.sim.RequestCount();

  rig.main->Panel().Links().CopyChannel(Out(1), Out(3), 1);
  // The model now holds what the processor's own copy would have made.
  Bytes expected = before;
  ASSERT_TRUE(SimCopyChannel(M(), expected, Out(1), Out(3)));
  EXPECT_EQ(rig.ModelProgram(), Program(expected));
  EXPECT_NE(rig.ModelProgram(), Program(before));
  for (int n : {3, 4}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Strip(Out(n)).fader->position(), 50);
    EXPECT_EQ(Strip(Out(n)).gainEdit->text(), "+5.0dB");
    EXPECT_TRUE(Strip(Out(n)).phase->isDown());
    EXPECT_EQ(Strip(Out(n)).phaseLabel->text(), "Inverse");
    EXPECT_TRUE(Strip(Out(n)).mute->isDown());
    for (int row = 0; row < kCompRows; ++row)
      EXPECT_EQ(rig.main->Editors().Comp(Out(n))->ValueText(row),
                rig.main->Editors().Comp(Out(1))->ValueText(row));
  }
  EXPECT_NE(rig.main->Editors().Comp(Out(4))->ValueText(0), compBefore);

  serveEvents(700);  // two level-poll intervals: nothing may go out
  EXPECT_EQ(processor.sim.RequestCount(), requests);
  EXPECT_EQ(processor.sim.Image(), before);
}

TEST_F(MainWindowEdits, LevelPollingFeedsTheMetersAndTheLimiterLamps) {
  EXPECT_EQ(rig.main->LevelTimer().interval(), 300);
  struct Level {
    uint8_t b0, b1, b2;
    int bar;
  };
  const Level kLevels[] = {{0x80, 0x00, 0x00, 87}, {0x10, 0x00, 0x00, 51}, {0x01, 0x00, 0x00, 3},
                           {0x00, 0x01, 0x00, 99}, {0x00, 0x08, 0x00, 100}, {0xFF, 0xFF, 0xFF, 0}};
  constexpr int kLevelCount = sizeof kLevels / sizeof kLevels[0];
  auto levelOf = [&](int ch, int shift) { return kLevels[(ch + shift) % kLevelCount]; };
  auto metersShow = [&](int shift) {
    for (int ch = 0; ch < model::kChannelCount; ++ch)
      if (Strip(ch).level->position() != levelOf(ch, shift).bar) return false;
    return true;
  };

  // Out 1 (ratio 5) and Out 2 (ratio 1.0) report limiting: only Out 1's
  // lamp lights.
  for (int ch = 0; ch < model::kChannelCount; ++ch) {
    const Level l = levelOf(ch, 0);
    processor.sim.SetChannelLevel(ch, l.b0, l.b1, l.b2);
  }
  processor.sim.SetLimiterMask(0x03);
  ASSERT_TRUE(waitUntil([&] { return metersShow(0); }, kLongWaitMs));
  ASSERT_TRUE(waitUntil([&] { return Strip(Out(1)).limit->position() == 100; }, kLongWaitMs));
  for (int n = 2; n <= model::kOutputCount; ++n) EXPECT_EQ(Strip(Out(n)).limit->position(), 0) << n;
  EXPECT_EQ(rig.main->Editors().Comp(Out(1))->LimitPosition(), 100);
  EXPECT_EQ(rig.main->Editors().Comp(Out(2))->LimitPosition(), 0);
  // The gate and compressor windows' meters show the same levels.
  for (int ch = 0; ch < model::kChannelCount; ++ch) {
    const int shown = IsInputChannel(ch) ? rig.main->Editors().Gate(ch)->LevelPosition()
                                         : rig.main->Editors().Comp(ch)->LevelPosition();
    EXPECT_EQ(shown, levelOf(ch, 0).bar) << ch;
  }

  // The meters go on following the processor.
  for (int ch = 0; ch < model::kChannelCount; ++ch) {
    const Level l = levelOf(ch, 1);
    processor.sim.SetChannelLevel(ch, l.b0, l.b1, l.b2);
  }
  processor.sim.SetLimiterMask(0x00);
  ASSERT_TRUE(waitUntil([&] { return metersShow(1) && Strip(Out(1)).limit->position() == 0; },
                        kLongWaitMs));

  // Going offline empties every meter.
  rig.main->MenuLinkButton()->click();
  ASSERT_TRUE(waitUntil([&] { return rig.main->ActiveLinkKind() == TfmMain::LinkKind::None; },
                        kLongWaitMs));
  for (int ch = 0; ch < model::kChannelCount; ++ch) EXPECT_EQ(Strip(ch).level->position(), 0) << ch;
  EXPECT_EQ(rig.main->Editors().Gate(0)->LevelPosition(), 0);
}

}  // namespace
