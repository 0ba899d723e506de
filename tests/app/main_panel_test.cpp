/*
 * Drives the main panel through a PanelFixture, which holds a model, the panel, a record of every
 * command sent (`f.sent`: code, payload, queue flag) and a log of calls made to the editor windows
 * (`f.log`). Each case either moves a control or changes the model. It then checks three things:
 * the model's values, what the controls show, and which commands went out. Channels are numbered
 * inputs first, then outputs, and `Out(n)` turns a one-based output number into a channel index.
 * Link masks in the model make one change spread over a group of strips while a single command is
 * sent for the strip actually touched.
 */
#include "app/main_panel.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "app/level_decoding.h"
#include "app/strip_layout.h"
#include "app/test_source_text.h"
#include "controls/bitmap_button.h"
#include "controls/lamp.h"
#include "controls/level_bar.h"
#include "controls/track_bar.h"
#include "device/command_codes.h"
#include "panel_fixture.h"
#include "qt_test_app.h"

namespace {
constexpr int kIn = model::kInputCount;
// With four inputs, Out(1) is channel 4 and Out(8) is channel 11. With two inputs, Out(1) is
// channel 2.
constexpr int Out(int n) { return kIn + n - 1; }

QString U8(const char* text) { return QString::fromUtf8(text); }

// Both helpers deliver the event straight to the edit, so no real focus is needed. LeaveEdit's
// focus event carries Qt's default reason, which the panel treats as really leaving, unlike the
// popup and window-switch reasons below.
void PressEnter(QLineEdit* edit) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(edit, &press);
}
void LeaveEdit(QLineEdit* edit) {
  QFocusEvent out(QEvent::FocusOut);
  QCoreApplication::sendEvent(edit, &out);
}
// Counts how many records in the fixture carry one command code. The fixture keeps every record,
// so the totals are cumulative unless a case clears `sent` first.
int CountCode(const PanelFixture& f, uint8_t code) {
  int n = 0;
  for (const SentRecord& r : f.sent) n += r.code == code;
  return n;
}

class MainPanelTest : public testing::Test {
 protected:
  void SetUp() override { testApp(); }
};

// The fader position is the gain code minus 280, so position 50 means code 330 (+5.0 dB). Position
// 0 means code 280 (0 dB). Out 4 is outside the group and keeps 280.
TEST_F(MainPanelTest, FaderMoveStoresSendsOnceAndMirrorsTheGroup) {
  PanelFixture f;
  f.model.SetLinkMask(Out(1), 0x07);  // Out 1 leads Out 1..3
  f.model.SetLinkMask(Out(2), 0);
  f.model.SetLinkMask(Out(3), 0);
  f.sent.clear();

  f.Strip(Out(2)).fader->setPosition(50);  // +5.0 dB
  ASSERT_EQ(f.sent.size(), 1u);
  EXPECT_EQ(f.sent[0].code, CMD_GAIN);
  // Only one CMD_GAIN goes out, and its channel byte is the strip that was moved (Out 2), not the
  // group's leader (Out 1).
  EXPECT_EQ(f.sent[0].payload[0], Out(2));
  for (int n : {1, 2, 3}) {
    EXPECT_EQ(f.model.GetGain(Out(n)), 330) << n;
    EXPECT_EQ(f.Strip(Out(n)).fader->position(), 50) << n;
    EXPECT_EQ(f.Strip(Out(n)).gainEdit->text(), "+5.0dB") << n;
  }
  EXPECT_EQ(f.Strip(Out(4)).fader->position(), 0);
  EXPECT_EQ(f.model.GetGain(Out(4)), 280);
  // The UI-sync flag must end cleared after the group is mirrored, or later model changes would be
  // taken as display-only.
  EXPECT_FALSE(f.RecordingHost::uiSync);
}

// The steps run in order on one edit, and each starts from the value the previous one left. An
// unchanged value confirmed with Enter shows the number without its unit ("+5.0", "-3.0", "+12.0"
// for empty text) and sends nothing. Out-of-range entries are clamped: -95 becomes -60.0dB (code
// 0) and 25 becomes +12.0dB (code 400). -25.7 lands on the nearest step, -25.5dB (code 69). Text
// that does not parse, such as "12a", puts back the last value. "Db" is accepted as the unit.
TEST_F(MainPanelTest, TypedGainMovesTheFaderOrShowsTheLastValue) {
  struct Step {
    const char* typed;
    bool enter;
    const char* shown;
    int code;
    int sends;  // CMD_GAIN records so far
  };
  const Step kSteps[] = {
      {"5", true, "+5.0dB", 330, 1},      {"5", true, "+5.0", 330, 1},
      {"+5.0dB", false, "+5.0dB", 330, 1}, {"-25.7", true, "-25.5dB", 69, 2},
      {"-3Db", false, "-3.0dB", 250, 3},  {"-3 dB", true, "-3.0", 250, 3},
      {"12a", false, "-3.0dB", 250, 3},   {"-95", true, "-60.0dB", 0, 4},
      {"25", false, "+12.0dB", 400, 5},   {"", true, "+12.0", 400, 5},
  };
  PanelFixture f;
  QLineEdit* edit = f.Strip(1).gainEdit;
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.typed);
    edit->setText(s.typed);
    s.enter ? PressEnter(edit) : LeaveEdit(edit);
    EXPECT_EQ(edit->text(), s.shown);
    // After every step the cursor must sit at the end of the shown text.
    EXPECT_EQ(edit->cursorPosition(), edit->text().size());
    EXPECT_EQ(f.model.GetGain(1), s.code);
    EXPECT_EQ(CountCode(f, CMD_GAIN), s.sends);
  }
}

// A right-click menu over the gain edit or a switch to another window is not
// leaving it: the half-typed value stays as typed and nothing is applied
// until the focus moves on to another control.
TEST_F(MainPanelTest, TypedGainWaitsThroughAPopupOrAnotherWindow) {
  PanelFixture f;
  QLineEdit* edit = f.Strip(1).gainEdit;
  edit->setText("-6");
  for (const Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
    SCOPED_TRACE(reason);
    QFocusEvent out(QEvent::FocusOut, reason);
    QCoreApplication::sendEvent(edit, &out);
    EXPECT_EQ(edit->text(), "-6");
    EXPECT_EQ(f.model.GetGain(1), 280);
    EXPECT_EQ(CountCode(f, CMD_GAIN), 0);
  }
  // A focus loss for a mouse reason does count as leaving, so "-6" is applied: it shows "-6.0dB",
  // is stored as code 220, and is sent once.
  QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
  QCoreApplication::sendEvent(edit, &out);
  EXPECT_EQ(edit->text(), "-6.0dB");
  EXPECT_EQ(f.model.GetGain(1), 220);
  EXPECT_EQ(CountCode(f, CMD_GAIN), 1);
}

TEST_F(MainPanelTest, MuteAndPolarityFollowTheGroup) {
  PanelFixture f;
  // Mask 0x03 on In A holds bits 0 and 1, grouping In A with In B. Clicking In B's button
  // therefore changes both strips, yet only one command is sent.
  f.model.SetLinkMask(0, 0x03);  // In A leads In A and In B
  f.model.SetLinkMask(1, 0);
  f.sent.clear();
  f.Strip(1).mute->click();
  EXPECT_TRUE(f.Strip(0).mute->isDown());
  EXPECT_TRUE(f.Strip(1).mute->isDown());
  EXPECT_TRUE(f.model.GetMute(0) && f.model.GetMute(1));
  EXPECT_EQ(f.Strip(0).muteLabel->text(), "Mute");
  EXPECT_EQ(CountCode(f, CMD_MUTE), 1);

  f.Strip(0).phase->click();
  for (int ch : {0, 1}) {
    EXPECT_TRUE(f.Strip(ch).phase->isDown());
    EXPECT_EQ(f.Strip(ch).phaseLabel->text(), "Inverse");
    EXPECT_TRUE(f.model.GetPolarity(ch));
  }
  EXPECT_EQ(CountCode(f, CMD_POLARITY), 1);
  // A second polarity click, this time on the other member, turns the whole group back to Normal.
  f.Strip(1).phase->click();
  EXPECT_FALSE(f.Strip(0).phase->isDown());
  EXPECT_EQ(f.Strip(0).phaseLabel->text(), "Normal");
  // Unlinked outputs stay as they were.
  EXPECT_FALSE(f.Strip(Out(1)).mute->isDown());
}

// Select button (Out 2, input 1) toggles bit 1 (value 2) of Out 2's routing word. The expected
// word is worked out from the button's state before the click, so the case holds for any factory
// routing. The payload is the channel byte followed by the word's low byte.
TEST_F(MainPanelTest, InputSelectChangesOneOutputsRouting) {
  PanelFixture f;
  f.panel->RefreshAll();  // the buttons show the factory routing
  f.sent.clear();
  const uint16_t before = f.model.GetMatrix(Out(2));
  const uint16_t neighbour = f.model.GetMatrix(Out(3));
  BitmapButton* b = f.panel->Diagram().SelectButton(Out(2), 1);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->objectName(), "rzbMatrixSelInBOut2");
  const bool wasDown = b->isDown();
  b->click();
  const uint16_t expected = static_cast<uint16_t>(wasDown ? before & ~2u : before | 2u);
  EXPECT_EQ(f.model.GetMatrix(Out(2)), expected);
  ASSERT_EQ(f.sent.size(), 1u);
  EXPECT_EQ(f.sent[0].code, CMD_MATRIX);
  EXPECT_EQ(f.model.GetMatrix(Out(3)), neighbour);
  EXPECT_EQ(f.sent[0].payload, (std::vector<uint8_t>{uint8_t(Out(2)), uint8_t(expected)}));
  b->click();  // and back
  EXPECT_EQ(f.model.GetMatrix(Out(2)), before);
}

TEST_F(MainPanelTest, RefreshShowsTheModelAndSendsNothing) {
  PanelFixture f;
  f.model.SetGain(0, 0);
  f.model.SetGain(1, 400);
  f.model.SetGain(Out(1), 280);
  // Routes Out 1 from In A plus In C when there are more than two inputs, otherwise from In A plus
  // In B. The loop below reads each button's state back from these bits.
  f.model.SetMatrix(Out(1), 0x01 | (kIn > 2 ? 0x04 : 0x02));
  f.model.SetPolarity(Out(2), 1);
  f.model.SetMute(1, 1);
  f.model.SetChannelName(Out(1), std::string("Sub\0\0\0\0\0", 8));
  f.model.SetChannelName(0, "Vocal-L1");
  f.RecordingHost::uiSync = true;
  // 9999 is well above the top code of 400. It is stored while the sync flag is raised, and the
  // refresh must show it clamped as "+12.0dB".
  f.model.SetGain(Out(3), 9999 % 65536);  // outside the fader's range
  f.RecordingHost::uiSync = false;
  f.sent.clear();
  f.log.clear();

  f.panel->RefreshAll();
  EXPECT_TRUE(f.sent.empty());
  EXPECT_FALSE(f.RecordingHost::uiSync);
  EXPECT_EQ(f.Strip(0).gainEdit->text(), "-60.0dB");
  EXPECT_EQ(f.Strip(0).fader->position(), -280);
  EXPECT_EQ(f.Strip(1).gainEdit->text(), "+12.0dB");
  EXPECT_EQ(f.Strip(Out(1)).gainEdit->text(), "+0.0dB");
  EXPECT_EQ(f.Strip(Out(3)).gainEdit->text(), "+12.0dB");
  EXPECT_TRUE(f.Strip(1).mute->isDown());
  EXPECT_TRUE(f.Strip(Out(2)).phase->isDown());
  EXPECT_EQ(f.Strip(Out(2)).phaseLabel->text(), "Inverse");
  for (int input = 0; input < kIn; ++input) {
    const bool down = (f.model.GetMatrix(Out(1)) >> input & 1) != 0;
    EXPECT_EQ(f.panel->Diagram().SelectButton(Out(1), input)->isDown(), down) << input;
  }
  // The trailing NULs of the eight-byte name are dropped. Channel 1 has no name set and shows its
  // default label "InB".
  EXPECT_EQ(f.panel->Diagram().NameBlock(Out(1))->text(), "Sub");
  EXPECT_EQ(f.panel->Diagram().NameBlock(0)->text(), "Vocal-L1");
  EXPECT_EQ(f.panel->Diagram().NameBlock(1)->text(), "InB");

  // The windows in their order, then the link dialog and the test dialog.
  std::vector<std::string> expected = {"presetLabels"};
  for (int i = 0; i < kIn; ++i) expected.push_back("load gate" + std::string(1, char('A' + i)));
  for (int i = 0; i < kIn; ++i) expected.push_back("load peqIn" + std::string(1, char('A' + i)));
  for (int j = 1; j <= model::kOutputCount; ++j) expected.push_back("load peqOut" + std::to_string(j));
  expected.insert(expected.end(), {"load inDelay", "load outDelay", "matrix"});
  for (int j = 1; j <= model::kOutputCount; ++j) expected.push_back("load comp" + std::to_string(j));
  for (int ch = 0; ch < model::kChannelCount; ++ch)
    expected.push_back("link " + std::to_string(ch) + "=" + std::to_string(f.model.GetLinkMask(ch)));
  expected.push_back("test 0/" + std::to_string(f.model.GetTestFreq()));
  EXPECT_EQ(f.log, expected);
}

TEST_F(MainPanelTest, LevelReplyFeedsEveryMeter) {
  PanelFixture f;
  // The payload has three bytes per channel plus one trailing limiter byte, filled with 0xFF
  // elsewhere. Read low byte first, the values are 128, 16 and 2048. Taking 2048 as 0 dB gives
  // 20·log10(128/2048) ≈ -24.08 dB (meter 87) and 20·log10(16/2048) ≈ -42.14 dB (meter 51). In A's
  // bar shows 87 for that value.
  std::vector<uint8_t> payload(3 * model::kChannelCount + 1, 0xFF);
  auto set = [&](int ch, uint8_t b0, uint8_t b1, uint8_t b2) {
    payload[3 * ch] = b0;
    payload[3 * ch + 1] = b1;
    payload[3 * ch + 2] = b2;
  };
  set(0, 0x80, 0, 0);       // -24.08 dB
  set(Out(1), 0x10, 0, 0);  // -42.14 dB
  set(Out(2), 0, 0x08, 0);  // 0 dB
  // Bits 0 and 1 of the limiter byte are Out 1 and Out 2. With ratio 0, Out 1 still shows no
  // limiting even though its bit is set.
  payload.back() = 0x03;    // limiters of Out 1 and Out 2 acting
  CompParams noRatio = f.model.GetComp(Out(1));
  noRatio.ratio = 0;        // 1.0: Out 1's limiter lamps stay dark
  f.model.SetComp(Out(1), noRatio);
  CompParams limiting = f.model.GetComp(Out(2));
  limiting.ratio = 15;
  f.model.SetComp(Out(2), limiting);

  f.panel->LevelReply(payload);
  EXPECT_EQ(f.Strip(0).level->position(), 87);
  EXPECT_EQ(f.Strip(1).level->position(), 0);
  EXPECT_EQ(f.Strip(Out(1)).level->position(), 51);
  EXPECT_EQ(f.Strip(Out(2)).level->position(), 100);
  EXPECT_EQ(f.Strip(Out(1)).limit->position(), 0);
  EXPECT_EQ(f.Strip(Out(2)).limit->position(), 100);
  EXPECT_NEAR(f.Window(EditorKind::Gate, 0)->level, -24.08, 0.01);
  EXPECT_NEAR(f.Window(EditorKind::Comp, Out(1))->level, -42.14, 0.01);
  EXPECT_EQ(f.Window(EditorKind::Comp, Out(1))->limit, 0.0f);
  EXPECT_EQ(f.Window(EditorKind::Comp, Out(2))->limit, 100.0f);
  EXPECT_NEAR(f.matrixLevels.at(Out(2)), 0.0, 0.01);
  // Only output channels reach the matrix window's levels, so channel 0 has no entry.
  EXPECT_EQ(f.matrixLevels.count(0), 0u);

  // A short reply changes nothing.
  std::vector<uint8_t> shortReply(payload.begin(), payload.end() - 1);
  std::fill(shortReply.begin(), shortReply.end(), 0);
  f.panel->LevelReply(shortReply);
  EXPECT_EQ(f.Strip(0).level->position(), 87);

  // The reset empties everything and hides the test-signal indicator.
  f.model.SetTestSource(1);
  f.panel->ShowTestSource();
  EXPECT_FALSE(f.panel->Diagram().TestSourceLabel()->isHidden());
  // After a reset, outputs show kEmptyMeterDb in the matrix window and every editor shows -69 dB
  // with no limiting. The test-source label and lamp are hidden whatever the model's source.
  f.panel->ResetMeters();
  for (int ch = 0; ch < model::kChannelCount; ++ch) {
    EXPECT_EQ(f.Strip(ch).level->position(), 0) << ch;
    if (IsOutputChannel(ch)) {
      EXPECT_EQ(f.Strip(ch).limit->position(), 0);
      EXPECT_EQ(f.matrixLevels.at(ch), kEmptyMeterDb);
      EXPECT_EQ(f.matrixLimits.at(ch), 0);
      EXPECT_EQ(f.Window(EditorKind::Comp, ch)->level, -69.0f);
      EXPECT_EQ(f.Window(EditorKind::Comp, ch)->limit, 0.0f);
    } else {
      EXPECT_EQ(f.Window(EditorKind::Gate, ch)->level, -69.0f);
    }
  }
  EXPECT_TRUE(f.panel->Diagram().TestSourceLabel()->isHidden());
  EXPECT_TRUE(f.panel->Diagram().TestSourceLamp()->isHidden());
}

TEST_F(MainPanelTest, TestSourceIndicator) {
  // For source 3 the frequency is an index: 0 gives 20Hz, 17 gives 1KHz and 30 gives 20KHz. Any
  // index above 30, up to 65535, gives plain "Sine". Only source 0 hides the indicator, and source
  // 4 or above gives no view at all.
  const struct {
    uint16_t source, freq;
    const char* text;
    bool visible;
  } kCases[] = {
      {0, 0, "Analog Input", false}, {1, 0, "Pink Noise", true}, {2, 0, "While Noise", true},
      {3, 17, "Sine 1KHz", true},    {3, 0, "Sine 20Hz", true},  {3, 30, "Sine 20KHz", true},
      {3, 31, "Sine", true},         {3, 65535, "Sine", true},
  };
  for (const auto& c : kCases) {
    const auto view = TestSourceIndicator(c.source, c.freq);
    ASSERT_TRUE(view.has_value()) << c.source;
    EXPECT_EQ(view->text, c.text);
    EXPECT_EQ(view->visible, c.visible);
  }
  EXPECT_FALSE(TestSourceIndicator(4, 0).has_value());

  PanelFixture f;
  f.model.SetTestSource(3);
  f.model.SetTestFreq(17);
  f.panel->ShowTestSource();
  EXPECT_EQ(f.panel->Diagram().TestSourceLabel()->text(), "Sine 1KHz");
  // When the source has no view, ShowTestSource leaves the label's text and visibility as they
  // were.
  f.model.SetTestSource(9);  // unknown: unchanged
  f.panel->ShowTestSource();
  EXPECT_EQ(f.panel->Diagram().TestSourceLabel()->text(), "Sine 1KHz");
  EXPECT_FALSE(f.panel->Diagram().TestSourceLabel()->isHidden());
}

TEST_F(MainPanelTest, LanguageSwitchRecaptionsStripsDiagramAndEditors) {
  PanelFixture f;
  f.Strip(Out(1)).phase->click();
  f.log.clear();
  f.table.SetLanguage(Language::ChineseGB);
  f.panel->ApplyLanguage();
  EXPECT_EQ(f.Strip(Out(1)).phaseLabel->text(), U8("反相"));
  EXPECT_EQ(f.Strip(0).phaseLabel->text(), U8("正相"));
  EXPECT_EQ(f.Strip(0).muteLabel->text(), f.table.GetLanguageText("SID_MUTE"));
  EXPECT_EQ(f.panel->Diagram().Find(Block::HighPass, 0)->text(), U8("高通"));
  EXPECT_EQ(f.panel->Diagram().Find(Block::LowPass, 0)->text(), U8("低通"));

  // On a language change the editors are told in this order: gates, compressors, the output delay,
  // input PEQs, output PEQs. The input delay window is not among them.
  std::vector<std::string> expected;
  for (int i = 0; i < kIn; ++i) expected.push_back("lang gate" + std::string(1, char('A' + i)));
  for (int j = 1; j <= model::kOutputCount; ++j) expected.push_back("lang comp" + std::to_string(j));
  expected.push_back("lang outDelay");
  for (int i = 0; i < kIn; ++i) expected.push_back("lang peqIn" + std::string(1, char('A' + i)));
  for (int j = 1; j <= model::kOutputCount; ++j) expected.push_back("lang peqOut" + std::to_string(j));
  EXPECT_EQ(f.log, expected);

  // The strips' small captions fit their labels in both languages; the
  // Chinese ones keep a size at which two CJK characters read.
  auto expectCaptionsFit = [&](double smallestSize) {
    for (int ch = 0; ch < model::kChannelCount; ++ch) {
      for (QLabel* label : {f.Strip(ch).gainLabel, f.Strip(ch).phaseLabel, f.Strip(ch).muteLabel}) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width());
        EXPECT_GE(label->font().pointSizeF(), smallestSize);
      }
    }
  };
  expectCaptionsFit(8.0);

  f.table.SetLanguage(Language::English);
  f.panel->ApplyLanguage();
  EXPECT_EQ(f.Strip(Out(1)).phaseLabel->text(), "Inverse");
  expectCaptionsFit(6.0);
  EXPECT_EQ(f.panel->Diagram().Find(Block::Polarity, Out(3))->text(), "PHASE");
  EXPECT_EQ(f.panel->Diagram().Find(Block::Gate, 0)->objectName(), "lbMatrixMuteInA");
}

TEST_F(MainPanelTest, BlockClicksOpenEditorsOrLightTheStrip) {
  PanelFixture f;
  BlockDiagram& d = f.panel->Diagram();
  // Emits the block's clicked signal directly, the same path a mouse press would take.
  auto click = [&](Block b, int ch) { emit d.Find(b, ch)->clicked(b, ch); };
  click(Block::Gate, 1);
  click(Block::HighPass, 0);
  click(Block::LowPass, 0);
  click(Block::Peq, Out(2));
  click(Block::Xover, Out(2));
  click(Block::Comp, Out(3));
  click(Block::Delay, Out(4));
  EXPECT_EQ(f.Window(EditorKind::Gate, 1)->shows, 1);
  // The high-pass and low-pass blocks both open the input PEQ editor, hence two shows. In the same
  // way, the PEQ and crossover blocks both open the output PEQ editor. The delay block on Out 4
  // opens the single output delay window, held at index 0.
  EXPECT_EQ(f.Window(EditorKind::InputPeq, 0)->shows, 2);
  EXPECT_EQ(f.Window(EditorKind::OutputPeq, Out(2))->shows, 2);
  EXPECT_EQ(f.Window(EditorKind::Comp, Out(3))->shows, 1);
  EXPECT_EQ(f.Window(EditorKind::OutputDelay, 0)->shows, 1);
  EXPECT_EQ(f.Window(EditorKind::InputDelay, 0)->shows, 0);

  // The polarity and mute blocks open no editor. They light their strip, and the light goes out by
  // itself within three seconds.
  click(Block::Polarity, 1);
  EXPECT_TRUE(f.Strip(1).isHighlighted());
  EXPECT_EQ(f.panel->Strips().HighlightChannel(), 1);
  click(Block::Mute, Out(2));  // within the second: the light moves, the timer runs on
  EXPECT_EQ(f.panel->Strips().HighlightChannel(), Out(2));
  EXPECT_TRUE(f.Strip(Out(2)).isHighlighted());
  EXPECT_FALSE(f.Strip(1).isHighlighted());  // never two strips lit, none left lit
  ASSERT_TRUE(waitUntil([&] { return !f.panel->Strips().IsHighlightRunning(); }, 3000));
  EXPECT_FALSE(f.Strip(Out(2)).isHighlighted());

  f.model.SetChannelName(Out(1), "Sub");
  f.panel->ShowChannelNames();
  // The name block opens the name dialog with the channel and its current name.
  click(Block::Name, Out(1));
  ASSERT_EQ(f.nameDialogs.size(), 1u);
  EXPECT_EQ(f.nameDialogs[0], (std::pair<int, QString>{Out(1), "Sub"}));
}

TEST_F(MainPanelTest, PointerTargetsLandOnTheStripsMeter) {
  if (model::kInputCount == 4) {
    // In the four-input layout, targets lie 90 pixels apart: In A at x 100, In B at 190, and
    // outputs from 475 upward, all at y 625.
    EXPECT_EQ(FaderJumpPoint(1), QPoint(190, 625));
    EXPECT_EQ(FaderJumpPoint(0), QPoint(100, 625));
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(FaderJumpPoint(Out(n)).x(), 475 + 90 * (n - 1));
    EXPECT_EQ(StripLeft(3), 290);
  } else {
    EXPECT_EQ(StripLeft(1), 187);
    EXPECT_EQ(StripLeft(Out(1)), 314);
    EXPECT_EQ(FaderJumpPoint(1), QPoint(247, 625));
    EXPECT_EQ(FaderJumpPoint(Out(1)), QPoint(314 + 60 + Out(1), 625));
  }
  // Every target's x falls on its strip's meter column, never on the fader.
  for (int ch = 0; ch < model::kChannelCount; ++ch) {
    // Subtracting the strip's left edge gives the target's offset within its strip. That offset
    // must fall inside the meter column.
    const int x = FaderJumpPoint(ch).x() - StripLeft(ch);
    EXPECT_GE(x, kStripGeometry.meterLeft) << ch;
    EXPECT_LT(x, kStripGeometry.meterLeft + kStripGeometry.meterWidth) << ch;
  }
}

TEST_F(MainPanelTest, ChannelNameGoesToTheBlockAndTheModel) {
  PanelFixture f;
  f.sent.clear();
  // SetChannelName shows the name, stores it, and queues one CMD_CHANNEL_NAME with queue flag 1.
  f.panel->SetChannelName(Out(2), std::string("Top-Left", 8));
  EXPECT_EQ(f.panel->Diagram().NameBlock(Out(2))->text(), "Top-Left");
  EXPECT_EQ(f.panel->GetChannelName(Out(2)), "Top-Left");
  ASSERT_EQ(f.sent.size(), 1u);
  EXPECT_EQ(f.sent[0].code, CMD_CHANNEL_NAME);
  EXPECT_EQ(f.sent[0].queueFlag, 1);
  f.panel->SetChannelName(Out(2), std::string("Mid\0\0\0\0\0", 8));
  EXPECT_EQ(f.panel->Diagram().NameBlock(Out(2))->text(), "Mid");

  // Eight wide characters still fit their block, unclipped.
  f.panel->SetChannelName(0, "WWWWWWWW");
  QLabel* block = f.panel->Diagram().NameBlock(0);
  EXPECT_EQ(block->text(), "WWWWWWWW");
  EXPECT_LE(QFontMetrics(block->font()).horizontalAdvance(block->text()), block->width());
}

}  // namespace
