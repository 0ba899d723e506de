// The compressor window: what each typed text does (stored code, text shown,
// records sent), the up-down steps, reloads from the model, link groups, the
// transfer curve and the meters.
#include <QLabel>
#include <memory>

#include "controls/entry_edit.h"
#include "controls/level_bar.h"
#include "controls/track_bar.h"
#include "controls/xy_plot.h"
#include "device/command_codes.h"
#include "dynamics_fixture.h"
#include "editors/output/output_editor_windows.h"
#include "editors/transfer_curves.h"
#include "eqview/up_down.h"
#include "model_config.h"

namespace {

using Row = CompEditorWindow::Row;
// Channel index of the second output; outputs follow the inputs, so Out1 is kInputCount and the
// tests use kOut2 - 1 and kOut2 + 1 for its neighbours.
constexpr int kOut2 = model::kInputCount + 1;

// ratio 2.0, knee 3, attack 50 ms, release 500 ms, threshold -50 dB
constexpr CompParams kStart{5, 3, 49, 499, 80};

// Drives a compressor window for Out2 against the fixture's services, which record the model, sent
// records and marked flags.
class CompWindow : public DynamicsWindowTest {
 protected:
  void SetUp() override {
    DynamicsWindowTest::SetUp();
    // The window is built after the base SetUp because it takes the services the base prepares.
    comp = std::make_unique<TfmCompOut2>(services);
  }
  // Puts params into the image for Out2 and refreshes the window from it, so each table case
  // starts from its own values.
  void Start(CompParams params) {
    WriteImage([&](PresetImage& image) { image.WriteComp(kImageLayout.Comp(kOut2), params); });
    Refresh(*comp);
  }
  CompParams Model(int ch = kOut2) const { return services.model.GetComp(ch); }
  // Reads the field a row edits; every row not named, which here is only Threshold, falls to the
  // default.
  static int Field(const CompParams& p, Row row) {
    switch (row) {
      case Row::Attack: return p.attack;
      case Row::Release: return p.release;
      case Row::Ratio: return p.ratio;
      case Row::Knee: return p.knee;
      default: return p.threshold;
    }
  }
  // Returns a copy with one field replaced; ratio and knee are narrowed to 8 bits, the other three
  // to 16.
  static CompParams With(CompParams p, Row row, int value) {
    switch (row) {
      case Row::Attack: p.attack = static_cast<uint16_t>(value); break;
      case Row::Release: p.release = static_cast<uint16_t>(value); break;
      case Row::Ratio: p.ratio = static_cast<uint8_t>(value); break;
      case Row::Knee: p.knee = static_cast<uint8_t>(value); break;
      default: p.threshold = static_cast<uint16_t>(value); break;
    }
    return p;
  }

  std::unique_ptr<CompEditorWindow> comp;
};

TEST_F(CompWindow, ThresholdTexts) {
  struct Case {
    int start;  // code held before
    const char* text;
    int code;
    const char* shown;
    int sends;
  };
  // Codes step by half a dB with 180 at 0 dB. The typed value is doubled and cut toward zero:
  // 10.45 gives 20.9, which is cut to 20, so code 200 shows +10.0dB; -3.7 gives -7.4, which is cut
  // to -7, so code 173 shows -3.5dB.
  const Case cases[] = {
      {80, "12", 204, "+12.0dB", 1},
      {80, "10.45", 200, "+10.0dB", 1},
      {80, "10.95", 201, "+10.5dB", 1},
      {80, "-3.7", 173, "-3.5dB", 1},
      {80, "-0.3", 180, "+0.0dB", 1},
      {80, "+7", 194, "+7.0dB", 1},
      {80, ".7", 181, "+0.5dB", 1},
      {80, "3dB", 186, "+3.0dB", 1},
      {80, "3DB", 186, "+3.0dB", 1},
      {80, "3db", 186, "+3.0dB", 1},
      {80, "3Db", 186, "+3.0dB", 1},
      // Held within -90..+20 dB.
      {80, "25", 220, "+20.0dB", 1},
      {80, "-100", 0, "-90.0dB", 1},
      {80, "-90.5", 0, "-90.0dB", 1},
      // The present value is no change; 10.7 asks for the slider's own 10.5.
      {204, "12", 204, "+12.0dB", 0},
      {201, "10.7", 201, "+10.5dB", 0},
      {201, "+10.5dB", 201, "+10.5dB", 0},
      // Refused.
      {80, "3 dB", 80, "-50.0dB", 0},
      {80, "-", 80, "-50.0dB", 0},
      {80, ".", 80, "-50.0dB", 0},
      {80, "1.2.3", 80, "-50.0dB", 0},
      {80, "--3", 80, "-50.0dB", 0},
      {80, "+", 80, "-50.0dB", 0},
      {80, "5-", 80, "-50.0dB", 0},
      {80, "1+2", 80, "-50.0dB", 0},
      {80, "5.", 80, "-50.0dB", 0},
      {80, ".3", 80, "-50.0dB", 0},
      {80, "1,5", 80, "-50.0dB", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Start(With(kStart, Row::Threshold, c.start));
    TypeAndEnter(comp->ThresholdEdit(), QString::fromUtf8(c.text));
    EXPECT_EQ(Model().threshold, c.code);
    // The slider shows the code less 180, so 0 dB sits at position 0 and code 80 (-50 dB) at -100.
    EXPECT_EQ(comp->ThresholdSlider()->position(), c.code - 180);
    EXPECT_EQ(comp->ThresholdEdit()->text(), c.shown);
    // Each accepted change sends exactly one compressor record and nothing else; refused or
    // unchanged text sends none.
    EXPECT_EQ(Sends(CMD_COMP), std::size_t(c.sends));
    EXPECT_EQ(services.sent.size(), std::size_t(c.sends));
  }
}

TEST_F(CompWindow, RatioTexts) {
  struct Case {
    int start;  // index held before
    const char* text;
    int index;
    const char* shown;
    int sends;
  };
  // Ratio indexes run 0 to 15, with 5 meaning 2.0, 9 meaning 4.0, 14 meaning 20.0 and 15 meaning
  // Limit. A typed ratio takes the first index not below it, so 1.2 becomes index 2 (1.3). The
  // form "1:n" is read as n.
  const Case cases[] = {
      {0, "2", 5, "2.0", 1},
      {0, "1.2", 2, "1.3", 1},  // the first ratio not below it
      {5, "0", 0, "1.0", 1},
      {5, "0.5", 0, "1.0", 1},
      {5, "20", 14, "20.0", 1},
      {5, "20.05", 15, "Limit", 1},
      {5, "50", 15, "Limit", 1},
      {15, "50", 15, "Limit", 1},  // past Limit asks for one more: sent again
      {0, "1:4", 9, "4.0", 1},
      {0, "1:2.5", 6, "2.5", 1},
      {0, "4dB", 9, "4.0", 1},
      {5, "2", 5, "2.0", 0},      // the present ratio: nothing moves
      {5, "2.0", 5, "2.0", 0},
      // Refused.
      {5, "2:4", 5, "2.0", 0},
      {5, "12:4", 5, "2.0", 0},
      {5, "1:", 5, "2.0", 0},
      {5, "1:4:2", 5, "2.0", 0},
      {5, "1:4dB", 5, "2.0", 0},
      {5, "2.", 5, "2.0", 0},
      {5, ":", 5, "2.0", 0},
      {5, ".", 5, "2.0", 0},
      {5, "", 5, "2.0", 0},
      {5, "-2", 5, "2.0", 0},
      {15, "Limit", 15, "Limit", 0},
  };
  // A refused text leaves the index and the shown text as they were and sends nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " from index " + std::to_string(c.start));
    Start(With(kStart, Row::Ratio, c.start));
    TypeAndEnter(comp->ValueEdit(Row::Ratio), QString::fromUtf8(c.text));
    EXPECT_EQ(Model().ratio, c.index);
    EXPECT_EQ(comp->ValueHolder(Row::Ratio)->position(), c.index);
    EXPECT_EQ(comp->ValueEdit(Row::Ratio)->text(), c.shown);
    EXPECT_EQ(services.sent.size(), std::size_t(c.sends));
  }
}

TEST_F(CompWindow, KneeAttackAndReleaseTexts) {
  struct Case {
    Row row;
    int start;
    const char* text;
    int code;
    const char* shown;
    int sends;
  };
  // Attack and release codes are the milliseconds less one, so 50 ms is 49. Out-of-range values
  // are held at the ends: attack 0 gives code 0, shown as 1, and 5000 gives 998, shown as 999.
  // 2147483647 is held at the top too, but 2147483648 is refused.
  const Case cases[] = {
      {Row::Attack, 49, "5ms", 4, "5", 1},
      {Row::Attack, 49, "5Ms", 4, "5", 1},
      {Row::Attack, 49, "5mS", 4, "5", 1},
      {Row::Attack, 49, "5MS", 4, "5", 1},
      {Row::Attack, 49, "0", 0, "1", 1},
      {Row::Attack, 49, "5000", 998, "999", 1},
      {Row::Attack, 49, "2147483647", 998, "999", 1},
      {Row::Attack, 9, "0050", 49, "50", 1},
      {Row::Release, 499, "3", 9, "10", 1},
      {Row::Release, 499, "4000", 2999, "3000", 1},
      {Row::Knee, 3, "20", 12, "12", 1},
      {Row::Knee, 3, "6ms", 6, "6", 1},
      {Row::Knee, 3, "0", 0, "0", 1},
      // Unchanged.
      {Row::Attack, 49, "50", 49, "50", 0},
      {Row::Release, 499, "500ms", 499, "500", 0},
      {Row::Knee, 3, "3", 3, "3", 0},
      // Refused.
      {Row::Attack, 49, "5 ms", 49, "50", 0},
      {Row::Attack, 49, "ms5", 49, "50", 0},
      {Row::Attack, 49, "ms", 49, "50", 0},
      {Row::Attack, 49, "2147483648", 49, "50", 0},
      {Row::Attack, 49, " 50", 49, "50", 0},  // a reload's padding
      {Row::Release, 499, "2.5", 499, "500", 0},
      {Row::Knee, 3, "6dB", 3, "3", 0},
      {Row::Knee, 3, "2.5", 3, "3", 0},
      {Row::Knee, 3, "", 3, "3", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in row " + std::to_string(c.row));
    Start(With(kStart, c.row, c.start));
    TypeAndEnter(comp->ValueEdit(c.row), QString::fromUtf8(c.text));
    // Field reads the model row the case names, so one table covers knee, attack and release.
    EXPECT_EQ(Field(Model(), c.row), c.code);
    EXPECT_EQ(comp->ValueHolder(c.row)->position(), c.code);
    EXPECT_EQ(comp->ValueEdit(c.row)->text(), c.shown);
    EXPECT_EQ(services.sent.size(), std::size_t(c.sends));
  }
}

TEST_F(CompWindow, SentRecordCarriesTheWholeCompressorOfTheOutput) {
  Start(kStart);
  TypeAndEnter(comp->ValueEdit(Row::Knee), "7");
  ASSERT_EQ(services.sent.size(), 1u);
  EXPECT_EQ(services.sent[0].code, CMD_COMP);
  // The payload is the channel, then ratio and knee as single bytes, then attack, release and
  // threshold as low-byte-first words. Release 499 is 0x01F3, so it becomes 0xF3, 0x01.
  EXPECT_EQ(services.sent[0].payload, (Bytes{uint8_t(kOut2), 5, 7, 49, 0, 0xF3, 0x01, 80, 0}));
  EXPECT_EQ(services.sent[0].queueFlag, 0);  // replaces a compressor frame still queued
  // The flag marks the Comp section for Out2 only.
  EXPECT_EQ(services.flags, (std::vector<std::pair<std::string, int>>{{"Comp", kOut2}}));
}

TEST_F(CompWindow, UpDownStepsSendOnceAlsoAtTheEnds) {
  struct Case {
    Row row;
    int start;
    int direction;
    int code;
    const char* shown;
  };
  // At an end a step does not move the value but still sends once; ratio 15 stays Limit. Release
  // 499 +1 becomes 500, shown as 501 ms.
  const Case cases[] = {
      {Row::Ratio, 5, +1, 6, "2.5"},     {Row::Ratio, 15, +1, 15, "Limit"},
      {Row::Ratio, 0, -1, 0, "1.0"},     {Row::Knee, 3, -1, 2, "2"},
      {Row::Knee, 12, +1, 12, "12"},     {Row::Attack, 998, +1, 998, "999"},
      {Row::Attack, 49, -1, 48, "49"},   {Row::Release, 9, -1, 9, "10"},
      {Row::Release, 499, +1, 500, "501"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + " from " + std::to_string(c.start));
    Start(With(kStart, c.row, c.start));
    comp->ValueUpDown(c.row)->Click(c.direction);
    EXPECT_EQ(Field(Model(), c.row), c.code);
    EXPECT_EQ(comp->ValueEdit(c.row)->text(), c.shown);
    EXPECT_EQ(services.sent.size(), 1u);
    EXPECT_EQ(services.flags.size(), 1u);
    EXPECT_EQ(comp->ValueUpDown(c.row)->Position(), c.code);
  }
}

// The transfer curve has four points and is redrawn on every ratio or knee entry, even a refused
// one. Attack and release do not redraw it.
TEST_F(CompWindow, RatioAndKneeRedrawTheCurveEvenWhenRefused) {
  Start(kStart);
  XYPlot* plot = comp->TransferPlot();
  const QList<QPointF> drawn = plot->points(0);
  ASSERT_EQ(drawn.size(), 4);
  for (Row row : {Row::Ratio, Row::Knee}) {
    // Clearing the plot first shows the points came from a new redraw, not from the old drawing.
    plot->clearChannel(0);
    TypeAndEnter(comp->ValueEdit(row), "x");
    EXPECT_EQ(plot->points(0), drawn) << row;
  }
  // Attack and release leave the curve alone.
  plot->clearChannel(0);
  TypeAndEnter(comp->ValueEdit(Row::Attack), "20");
  EXPECT_TRUE(plot->points(0).isEmpty());
  // A step redraws from the new values.
  comp->ValueUpDown(Row::Ratio)->Click(+1);  // 2.5:1
  // The arguments match threshold code 80 less 180, knee 3 and ratio index 6 after the step.
  EXPECT_EQ(plot->points(0), CompTransferCurve(-100, 3, 6).curve);
  TypeAndEnter(comp->ValueEdit(Row::Knee), "6");
  EXPECT_EQ(plot->points(0), CompTransferCurve(-100, 6, 6).curve);
  // Three sends: attack 20, the ratio step and knee 6; the refused "x" entries sent nothing.
  EXPECT_EQ(services.sent.size(), 3u);
}

TEST_F(CompWindow, ReloadShowsTheModelAndSendsNothing) {
  struct Case {
    CompParams params;
    const char* threshold;
    const char* ratio;
    const char* knee;
    const char* attack;
    const char* release;
  };
  // Attack and release are padded to three characters, as in "  1" and " 20"; release 3000 needs
  // four.
  const Case cases[] = {
      {{0, 0, 0, 499, 0}, "-90.0dB", "1.0", "0", "  1", "500"},
      {{15, 12, 998, 2999, 220}, "+20.0dB", "Limit", "12", "999", "3000"},
      {{9, 6, 19, 9, 180}, "+0.0dB", "4.0", "6", " 20", " 10"},
      // Beyond the ranges, as a file or a processor may hold them: shown
      // and held at the ends.
      {{200, 99, 5000, 3, 500}, "+20.0dB", "Limit", "12", "999", " 10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratio);
    // The last case holds values out of range: the window shows them at the ends, but the model
    // keeps the raw values.
    Start(c.params);
    EXPECT_TRUE(services.sent.empty());
    EXPECT_EQ(comp->ValueText(Row::Threshold), c.threshold);
    EXPECT_EQ(comp->ValueText(Row::Ratio), c.ratio);
    EXPECT_EQ(comp->ValueText(Row::Knee), c.knee);
    EXPECT_EQ(comp->ValueText(Row::Attack), c.attack);
    EXPECT_EQ(comp->ValueText(Row::Release), c.release);
    EXPECT_EQ(Model(), c.params);  // the refresh wrote nothing back
  }
  // The last case's ratio 200 and attack 5000 leave the controls held at 15 and 998.
  EXPECT_EQ(comp->ValueHolder(Row::Ratio)->position(), 15);
  EXPECT_EQ(comp->ValueHolder(Row::Attack)->position(), 998);

  // Loading what is shown moves nothing: nothing stored, sent or marked.
  services.uiSyncFlag = true;
  comp->LoadFromUnitControl(services.model);
  services.uiSyncFlag = false;
  EXPECT_TRUE(services.flags.empty());
}

// On activation a window marked for reload compares the model with what it shows and sends one
// record for each value that moved. Here ratio, knee and release moved, so three records are sent.
TEST_F(CompWindow, ActivationReloadSendsOncePerMovedValue) {
  Start(kStart);
  comp->SetNeedsReload();
  Activate(comp.get());  // nothing differs
  EXPECT_TRUE(services.sent.empty());

  // Another output of the group changed ratio, knee and release.
  WriteImage([](PresetImage& image) {
    image.WriteComp(kImageLayout.Comp(kOut2), CompParams{9, 6, 49, 99, 80});
  });
  comp->SetNeedsReload();
  Activate(comp.get());
  EXPECT_EQ(Sends(CMD_COMP), 3u);
  EXPECT_EQ(services.sent.size(), 3u);
  EXPECT_EQ(Model(), (CompParams{9, 6, 49, 99, 80}));
  EXPECT_EQ(comp->ValueText(Row::Ratio), "4.0");
  EXPECT_FALSE(comp->NeedsReload());

  // Forget clears what was recorded, so the third activation, with nothing moved, can be checked
  // for no sends.
  Forget();
  comp->SetNeedsReload();
  Activate(comp.get());
  EXPECT_TRUE(services.sent.empty());
}

TEST_F(CompWindow, LinkedOutputsTakeTheChangeSentForTheEditedOneOnly) {
  // Outputs 1 to 3 linked, led by output 1.
  WriteImage([](PresetImage& image) {
    for (int ch : {kOut2 - 1, kOut2, kOut2 + 1}) {
      image.SetWord(kImageLayout.LinkMask(ch), 0x07);
      image.WriteComp(kImageLayout.Comp(ch), kStart);
    }
  });
  // The Out1 window of the same group, refreshed so both windows show the group's start values.
  TfmCompOut1 comp1(services);
  Start(kStart);
  Refresh(comp1);

  // The step changes the model for all three linked outputs, but the one record sent names only
  // Out2.
  comp->ValueUpDown(Row::Ratio)->Click(+1);
  ASSERT_EQ(services.sent.size(), 1u);
  EXPECT_EQ(services.sent[0].payload[0], kOut2);
  for (int ch : {kOut2 - 1, kOut2, kOut2 + 1}) EXPECT_EQ(Model(ch).ratio, 6) << ch;

  Forget();
  comp1.SetNeedsReload();
  // Out1's window then finds its ratio changed and sends one record for its own channel.
  Activate(&comp1);
  EXPECT_EQ(comp1.ValueText(Row::Ratio), "2.5");
  ASSERT_EQ(services.sent.size(), 1u);
  EXPECT_EQ(services.sent[0].payload[0], kOut2 - 1);
}

// While uiSyncFlag is set, edits change only what the window shows: the model keeps kStart and
// nothing is sent. The knee step moves the shown knee from 3 to 4.
TEST_F(CompWindow, WithSendingSuppressedEditsChangeOnlyTheWindow) {
  Start(kStart);
  services.uiSyncFlag = true;
  TypeAndEnter(comp->ValueEdit(Row::Attack), "20");
  comp->ValueUpDown(Row::Knee)->Click(+1);
  TypeAndEnter(comp->ThresholdEdit(), "-10");
  services.uiSyncFlag = false;
  EXPECT_EQ(comp->ValueText(Row::Attack), "20");
  EXPECT_EQ(comp->ValueText(Row::Knee), "4");
  EXPECT_EQ(comp->ValueText(Row::Threshold), "-10.0dB");
  EXPECT_EQ(Model(), kStart);
  EXPECT_TRUE(services.sent.empty());
}

TEST_F(CompWindow, MetersAndLimiterLamp) {
  const struct {
    float db;
    int position;
  } levels[] = {{-69, 0}, {-68, 0}, {-60, 15}, {-55, 25}, {-43, 50}, {-18, 100}, {-17.9f, 100}};
  for (const auto& c : levels) {
    comp->SetLevelMeter(c.db);
    EXPECT_EQ(comp->LevelPosition(), c.position) << c.db;
  }
  const struct {
    float value;
    int position;
  } lamps[] = {{99.9f, 99}, {100, 100}, {0, 0}, {250, 100}, {-1, 0}};
  for (const auto& c : lamps) {
    comp->SetLimitMeter(c.value);
    EXPECT_EQ(comp->LimitPosition(), c.position) << c.value;
  }
  EXPECT_TRUE(services.sent.empty());
}

TEST_F(CompWindow, CaptionsFollowTheLanguage) {
  EXPECT_EQ(comp->windowTitle(), "Compressor : Out2");
  // The window is built before its labels are looked up by object name.
  comp->EnsureBuilt();
  EXPECT_EQ(comp->findChild<QLabel*>("lbCompKnee")->text(), "Knee");
  services.language.SetLanguage(Language::ChineseGB);
  comp->UpdateLanguage();
  // After the language switch, the title and labels come from the language table, and nothing is
  // sent.
  EXPECT_EQ(comp->windowTitle(), services.languageText("SID_COMP") + " : Out2");
  EXPECT_EQ(comp->findChild<QLabel*>("lbCompRatio")->text(), services.languageText("SID_COMP_RATIO"));
  EXPECT_TRUE(services.sent.empty());
}

}  // namespace
