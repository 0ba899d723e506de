// The noise-gate window: what each typed text does (stored code, text shown,
// records sent), the arrow steps, reloads from the model, link groups, the
// transfer curve and the level meter.
#include <QLabel>
#include <memory>

#include "controls/entry_edit.h"
#include "controls/track_bar.h"
#include "controls/xy_plot.h"
#include "device/command_codes.h"
#include "dynamics_fixture.h"
#include "editors/input/input_editor_windows.h"
#include "eqview/up_down.h"

namespace {

using Row = GateEditorWindow::Row;

class GateWindow : public DynamicsWindowTest {
 protected:
  void SetUp() override {
    DynamicsWindowTest::SetUp();
    gate = std::make_unique<TfmGateInB>(services);
  }
  // Input B's gate record in the model, and the window refreshed from it.
  void Start(GateParams params) {
    WriteImage([&](PresetImage& image) { image.WriteGate(kImageLayout.Gate(1), params); });
    Refresh(*gate);
  }
  GateParams Model(int input = 1) const { return services.model.GetGate(input); }

  std::unique_ptr<GateEditorWindow> gate;
};

// threshold code 80 is -50 dB (slider -100); attack, release, hold 49, 99, 99
constexpr GateParams kStart{49, 99, 99, 80};

uint16_t& TimeCode(GateParams& gate, Row row) {
  return row == Row::Attack ? gate.attack : row == Row::Release ? gate.release : gate.hold;
}
uint16_t TimeOf(GateParams gate, Row row) { return TimeCode(gate, row); }
GateParams WithTime(Row row, int code) {
  GateParams gate = kStart;
  TimeCode(gate, row) = static_cast<uint16_t>(code);
  return gate;
}

TEST_F(GateWindow, ThresholdTexts) {
  struct Case {
    const char* text;
    int code;  // stored afterwards
    const char* shown;
    int sends;
  };
  const Case cases[] = {
      // The first decimal puts the value on the half-decibel grid toward zero.
      {"-20.3dB", 140, "-20.0dB", 1},
      {"-20.4", 140, "-20.0dB", 1},
      {"-20.5", 139, "-20.5dB", 1},
      {"-20.57", 139, "-20.5dB", 1},
      {"-20.8", 139, "-20.5dB", 1},
      {"-89.9", 1, "-89.5dB", 1},
      {"-0.3", 180, "+0.0dB", 1},
      {"-3DB", 174, "-3.0dB", 1},
      {"-3db", 174, "-3.0dB", 1},
      {"-3Db", 174, "-3.0dB", 1},
      // Held within -90..+20 dB by the text, then at 0 dB by the slider.
      {"-95", 0, "-90.0dB", 1},
      {"10", 180, "+0.0dB", 1},
      {"+7", 180, "+0.0dB", 1},
      {".7", 180, "+0.0dB", 1},
      // The present value, however written, is no change.
      {"-50", 80, "-50.0dB", 0},
      {"-50.0dB", 80, "-50.0dB", 0},
      {"-50.4", 80, "-50.0dB", 0},
      // Refused: the edit falls back to the slider's value.
      {"-20,5", 80, "-50.0dB", 0},
      {"-20 dB", 80, "-50.0dB", 0},
      {"- 20", 80, "-50.0dB", 0},
      {"-2.0.5", 80, "-50.0dB", 0},
      {"--20", 80, "-50.0dB", 0},
      {"-20.", 80, "-50.0dB", 0},
      {"-", 80, "-50.0dB", 0},
      {".", 80, "-50.0dB", 0},
      {"", 80, "-50.0dB", 0},
      {"+", 80, "-50.0dB", 0},
      {"1-2", 80, "-50.0dB", 0},
      {"1.-", 80, "-50.0dB", 0},
      {".3", 80, "-50.0dB", 0},
      {"-.3", 80, "-50.0dB", 0},
      {"-99999999999.3", 80, "-50.0dB", 0},
      {"Limit", 80, "-50.0dB", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Start(kStart);
    TypeAndEnter(gate->ThresholdEdit(), QString::fromUtf8(c.text));
    EXPECT_EQ(Model().threshold, c.code);
    EXPECT_EQ(gate->ThresholdSlider()->position(), c.code - 180);
    EXPECT_EQ(gate->ThresholdEdit()->text(), c.shown);
    EXPECT_EQ(Sends(CMD_GATE), std::size_t(c.sends));
    EXPECT_EQ(services.sent.size(), std::size_t(c.sends));
    if (c.sends == 0) {
      EXPECT_EQ(gate->ThresholdEdit()->cursorPosition(), gate->ThresholdEdit()->text().size());
    }
  }
}

TEST_F(GateWindow, AThresholdTypedPastTheTopIsSentAgainAtTheTop) {
  // The slider stands at 0 dB; 10 dB is clamped there, and the record goes
  // out again with code 180.
  Start({0, 99, 99, 180});
  TypeAndEnter(gate->ThresholdEdit(), "10");
  EXPECT_EQ(services.sent.size(), 1u);
  EXPECT_EQ(Model().threshold, 180);
  EXPECT_EQ(gate->ThresholdEdit()->text(), "+0.0dB");
}

TEST_F(GateWindow, TimeTexts) {
  struct Case {
    Row row;
    int start;  // the code held before
    const char* text;
    int code;
    const char* shown;
    int sends;
  };
  const Case cases[] = {
      {Row::Attack, 49, "0", 0, "1", 1},
      {Row::Release, 99, "5", 9, "10", 1},
      {Row::Hold, 99, "5", 9, "10", 1},
      {Row::Attack, 49, "1000", 998, "999", 1},
      {Row::Hold, 99, "1000", 998, "999", 1},
      {Row::Release, 99, "3500", 2999, "3000", 1},
      {Row::Attack, 49, "2147483647", 998, "999", 1},
      {Row::Attack, 99, "0050", 49, "50", 1},
      {Row::Hold, 99, "25ms", 24, "25", 1},
      {Row::Hold, 99, "25MS", 24, "25", 1},
      {Row::Hold, 99, "25Ms", 24, "25", 1},
      {Row::Hold, 99, "25mS", 24, "25", 1},
      // The present value is no change.
      {Row::Release, 99, "100", 99, "100", 0},
      {Row::Release, 99, "100ms", 99, "100", 0},
      // Refused: the edit falls back to the held value.
      {Row::Hold, 99, "25 ms", 99, "100", 0},
      {Row::Hold, 99, "1.5", 99, "100", 0},
      {Row::Hold, 99, "", 99, "100", 0},
      {Row::Hold, 99, "2ms5", 99, "100", 0},  // "2m" once the suffix is cut
      {Row::Hold, 99, "ms", 99, "100", 0},
      {Row::Hold, 99, "-5", 99, "100", 0},
      {Row::Attack, 49, "2147483648", 49, "50", 0},
      {Row::Attack, 49, " 50", 49, "50", 0},  // a reload's padding
      {Row::Attack, 49, ".", 49, "50", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in row " + std::to_string(c.row));
    Start(WithTime(c.row, c.start));
    TypeAndEnter(gate->TimeEdit(c.row), QString::fromUtf8(c.text));
    EXPECT_EQ(TimeOf(Model(), c.row), c.code);
    EXPECT_EQ(gate->TimeHolder(c.row)->position(), c.code);
    EXPECT_EQ(gate->TimeEdit(c.row)->text(), c.shown);
    EXPECT_EQ(services.sent.size(), std::size_t(c.sends));
  }
}

TEST_F(GateWindow, SentRecordCarriesTheWholeGateOfTheInput) {
  services.id = 9;
  Start(kStart);
  TypeAndEnter(gate->TimeEdit(Row::Hold), "25");
  ASSERT_EQ(services.sent.size(), 1u);
  const SentRecord& r = services.sent[0];
  EXPECT_EQ(r.deviceId, 9);
  EXPECT_EQ(r.code, CMD_GATE);
  EXPECT_EQ(r.payload, (Bytes{1, 49, 0, 99, 0, 24, 0, 80, 0}));
  EXPECT_EQ(r.queueFlag, 0);  // replaces a gate frame still queued
  EXPECT_EQ(services.flags, (std::vector<std::pair<std::string, int>>{{"Gate", 1}}));
}

TEST_F(GateWindow, EnterThenLeavingTheEditCommitsOnceAndPopupsDoNotCommit) {
  Start(kStart);
  EntryEdit* attack = gate->TimeEdit(Row::Attack);
  TypeAndEnter(attack, "20");
  LeaveEdit(attack);  // reads back "20": no change
  EXPECT_EQ(services.sent.size(), 1u);
  EXPECT_EQ(Model().attack, 19);

  // A half-typed value survives a context menu and a window switch, and is
  // committed when the focus really moves on.
  attack->setText("30");
  LeaveEdit(attack, Qt::PopupFocusReason);
  LeaveEdit(attack, Qt::ActiveWindowFocusReason);
  EXPECT_EQ(services.sent.size(), 1u);
  EXPECT_EQ(attack->text(), "30");
  LeaveEdit(attack, Qt::MouseFocusReason);
  EXPECT_EQ(services.sent.size(), 2u);
  EXPECT_EQ(Model().attack, 29);

  attack->setText("40");
  QKeyEvent other(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QApplication::sendEvent(attack, &other);  // not Enter
  EXPECT_EQ(Model().attack, 29);
}

TEST_F(GateWindow, AttackAndReleaseRefuseTypedLettersHoldTakesThem) {
  Start(kStart);
  for (Row row : {Row::Attack, Row::Release, Row::Hold}) {
    EntryEdit* edit = gate->TimeEdit(row);
    edit->clear();
    for (QChar c : QStringLiteral("2m5")) {
      QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(edit, &key);
    }
    EXPECT_EQ(edit->text(), row == Row::Hold ? "2m5" : "25") << row;
  }
}

TEST_F(GateWindow, ArrowStepsStoreOnceAlsoAtTheEnds) {
  struct Case {
    Row row;
    int start;
    int direction;
    int code;
    const char* shown;
  };
  const Case cases[] = {
      {Row::Attack, 49, +1, 50, "51"}, {Row::Attack, 49, -1, 48, "49"},
      {Row::Attack, 998, +1, 998, "999"},  // at the top: sent again unchanged
      {Row::Attack, 0, -1, 0, "1"},        {Row::Release, 9, -1, 9, "10"},
      {Row::Release, 2999, +1, 2999, "3000"}, {Row::Hold, 998, +1, 998, "999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + " from " + std::to_string(c.start));
    Start(WithTime(c.row, c.start));
    gate->TimeUpDown(c.row)->Click(c.direction);
    EXPECT_EQ(gate->TimeHolder(c.row)->position(), c.code);
    EXPECT_EQ(gate->TimeEdit(c.row)->text(), c.shown);
    EXPECT_EQ(services.sent.size(), 1u);
    EXPECT_EQ(services.flags.size(), 1u);
    EXPECT_EQ(gate->TimeUpDown(c.row)->Position(), c.code);
    EXPECT_FALSE(gate->Busy());
  }
}

TEST_F(GateWindow, ReloadShowsTheModelPaddedAndSendsNothing) {
  WriteImage([](PresetImage& image) { image.WriteGate(kImageLayout.Gate(1), {0, 9, 998, 140}); });
  services.uiSyncFlag = true;
  gate->LoadFromUnitControl(services.model);
  services.uiSyncFlag = false;
  EXPECT_TRUE(services.sent.empty());
  // Every moved control still marks the group.
  EXPECT_FALSE(services.flags.empty());
  EXPECT_EQ(gate->ValueText(Row::Attack), "  1");
  EXPECT_EQ(gate->ValueText(Row::Release), " 10");
  EXPECT_EQ(gate->ValueText(Row::Hold), "999");
  EXPECT_EQ(gate->ValueText(Row::Threshold), "-20.0dB");
  EXPECT_EQ(gate->TransferPlot()->points(0), (QList<QPointF>{{20, 20}, {-20, -20}, {-20, -100}}));

  // Loading what the window shows moves nothing and marks nothing.
  Refresh(*gate);
  services.uiSyncFlag = true;
  gate->LoadFromUnitControl(services.model);
  services.uiSyncFlag = false;
  EXPECT_TRUE(services.flags.empty());
}

TEST_F(GateWindow, ValuesOutsideTheirRangesAreHeldAtTheEnds) {
  // As a file or a processor could hand them over.
  WriteImage([](PresetImage& image) {
    image.WriteGate(kImageLayout.Gate(1), {5000, 0, 65535, 400});
  });
  Refresh(*gate);
  EXPECT_EQ(gate->ThresholdSlider()->position(), 0);
  EXPECT_EQ(gate->ValueText(Row::Threshold), "+0.0dB");
  EXPECT_EQ(gate->ValueText(Row::Attack), "999");
  EXPECT_EQ(gate->ValueText(Row::Release), " 10");
  EXPECT_EQ(gate->ValueText(Row::Hold), "999");
  EXPECT_EQ(gate->TimeHolder(Row::Release)->position(), 9);
  // The first step works from the held value.
  gate->TimeUpDown(Row::Release)->Click(+1);
  EXPECT_EQ(Model().release, 10);
}

TEST_F(GateWindow, ActivationReloadStoresOnlyWhatMoved) {
  Start(kStart);
  // Another window changed release and threshold in the model.
  WriteImage([](PresetImage& image) { image.WriteGate(kImageLayout.Gate(1), {49, 199, 99, 100}); });
  gate->SetNeedsReload();
  Activate(gate.get());
  EXPECT_EQ(Sends(CMD_GATE), 2u);
  EXPECT_EQ(services.sent.size(), 2u);
  EXPECT_EQ(gate->ValueText(Row::Release), "200");
  EXPECT_EQ(gate->ValueText(Row::Threshold), "-40.0dB");
  Forget();
  gate->SetNeedsReload();
  Activate(gate.get());
  EXPECT_TRUE(services.sent.empty());
}

TEST_F(GateWindow, LinkedInputsTakeTheChangeAndTheOtherWindowReloadsIt) {
  // Inputs A and B linked, their gates alike.
  WriteImage([](PresetImage& image) {
    image.SetWord(kImageLayout.LinkMask(0), 0x03);
    image.SetWord(kImageLayout.LinkMask(1), 0x03);
    image.WriteGate(kImageLayout.Gate(0), kStart);
  });
  TfmGateInA gateA(services);
  Start(kStart);
  Refresh(gateA);

  TypeAndEnter(gate->ThresholdEdit(), "-30");
  ASSERT_EQ(services.sent.size(), 1u);
  EXPECT_EQ(services.sent[0].payload[0], 1);  // sent for input B only
  EXPECT_EQ(Model(0).threshold, 120);         // stored for both
  EXPECT_EQ(Model(1).threshold, 120);
  EXPECT_EQ(services.flags, (std::vector<std::pair<std::string, int>>{{"Gate", 1}}));

  // Input A's window, marked by the main window, shows it when activated;
  // its moved slider stores and sends input A's record once.
  Forget();
  gateA.SetNeedsReload();
  Activate(&gateA);
  EXPECT_EQ(gateA.ValueText(Row::Threshold), "-30.0dB");
  ASSERT_EQ(services.sent.size(), 1u);
  EXPECT_EQ(services.sent[0].payload[0], 0);
}

TEST_F(GateWindow, WithSendingSuppressedTypedValuesChangeOnlyTheWindow) {
  Start(kStart);
  services.uiSyncFlag = true;
  TypeAndEnter(gate->ThresholdEdit(), "-30");
  gate->TimeUpDown(Row::Hold)->Click(+1);
  services.uiSyncFlag = false;
  EXPECT_EQ(gate->ValueText(Row::Threshold), "-30.0dB");
  EXPECT_EQ(gate->ValueText(Row::Hold), "101");
  EXPECT_EQ(Model(), kStart);
  EXPECT_TRUE(services.sent.empty());
}

TEST_F(GateWindow, TransferCurveFollowsTheThreshold) {
  // Before any load: the curve for -90 dB.
  EXPECT_EQ(gate->TransferPlot()->points(0), (QList<QPointF>{{20, 20}, {-90, -90}, {-90, -100}}));
  EXPECT_EQ(gate->TransferPlot()->points(1), (QList<QPointF>{{-89.8, -90.4}}));
  Start(kStart);
  TypeAndEnter(gate->ThresholdEdit(), "-20.5");
  EXPECT_EQ(gate->TransferPlot()->points(0),
            (QList<QPointF>{{20, 20}, {-20.5, -20.5}, {-20.5, -100}}));
  EXPECT_EQ(gate->TransferPlot()->points(1), (QList<QPointF>{{-20.3, -20.9}}));
  // Dragging the slider redraws too and stores at once.
  gate->ThresholdSlider()->setPosition(-60);
  EXPECT_EQ(gate->TransferPlot()->points(0)[1], QPointF(-30, -30));
  EXPECT_EQ(gate->ValueText(Row::Threshold), "-30.0dB");
  EXPECT_EQ(Model().threshold, 120);
}

TEST_F(GateWindow, LevelMeterAnchors) {
  const struct {
    float db;
    int position;
  } cases[] = {{-69, 0}, {-68, 0}, {-60, 15}, {-55, 25}, {-43, 50}, {-18, 100}, {-17.9f, 100}, {0, 100}};
  for (const auto& c : cases) {
    gate->SetLevelMeter(c.db);
    EXPECT_EQ(gate->LevelPosition(), c.position) << c.db;
  }
  EXPECT_TRUE(services.sent.empty());
}

TEST_F(GateWindow, CaptionsFollowTheLanguage) {
  EXPECT_EQ(gate->windowTitle(), "Noise Gate : InB");
  services.language.SetLanguage(Language::ChineseGB);
  gate->UpdateLanguage();
  EXPECT_EQ(gate->windowTitle(), services.languageText("SID_GATE") + " : InB");
  gate->EnsureBuilt();
  EXPECT_EQ(gate->findChild<QLabel*>("lbGateHold")->text(), services.languageText("SID_COMP_HOLD"));
  EXPECT_TRUE(services.sent.empty());
}

}  // namespace
