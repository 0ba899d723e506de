// A soak through the main window over TCP and a pseudo-terminal: random edits
// of the program while the simulated processor drops 5 % of its replies and
// garbles 1 % at any byte. While the link holds, the model and the processor
// end byte-equal; then read chains (channel copies, each followed by the
// whole state read) run under the same faults and none may stall.
//
// EDITOR_SOAK_EDITS sets the number of edits (the suite runs a short soak;
// the full one, 10,000, is run by hand on a Release build) and
// EDITOR_SOAK_COPIES the number of copies.
#include <cstdio>
#include <cstdlib>
#include <random>

#include "app/link_operations.h"
#include "app/main_panel.h"
#include "editor_rig.h"

namespace {

int FromEnvironment(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

SimFaults SoakFaults(uint32_t seed) {
  SimFaults faults;
  faults.dropProbability = 0.05;
  faults.garbleProbability = 0.01;
  faults.garbleAnyByte = true;
  faults.dropSeed = seed;
  return faults;
}

// One random edit through the main window's model, which sends it.
class Editor {
 public:
  Editor(LUnitControl& unit, const SimModel& model, uint32_t seed)
      : unit_(unit), model_(model), rng_(seed) {}

  void Next() {
    const int in = Below(model_.inputs);
    const int out = model_.inputs + Below(model_.outputs);
    const int ch = Below(model_.Channels());
    switch (Below(11)) {
      case 0: unit_.SetGain(ch, Word(401)); break;
      case 1: unit_.SetMute(ch, Byte(2)); break;
      case 2: unit_.SetPolarity(ch, Byte(2)); break;
      case 3: unit_.SetDelay(ch, Word(32641)); break;
      case 4:
        unit_.SetPeqBand(ch, Below(model_.BandCount(ch)), PeqBand{Word(241), Word(301), Byte(101), Byte(7)},
                         Byte(2));
        break;
      case 5: unit_.SetLowPass(ch, CrossoverParams{0, Word(301), 0, Byte(21)}); break;
      case 6: unit_.SetHighPass(ch, CrossoverParams{Word(301), 0, Byte(21), 0}); break;
      case 7: unit_.SetGate(in, GateParams{Word(200), Word(3000), Word(1000), Word(200)}); break;
      case 8: unit_.SetComp(out, CompParams{Byte(16), Byte(13), Word(200), Word(3000), Word(200)}); break;
      case 9: unit_.SetMatrix(out, static_cast<uint16_t>(1 + Below((1 << model_.inputs) - 1))); break;
      default: {
        std::string name(8, ' ');
        for (char& c : name) c = static_cast<char>('A' + Below(26));
        unit_.SetChannelName(ch, name);
      }
    }
  }

  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

 private:
  uint8_t Byte(int n) { return static_cast<uint8_t>(Below(n)); }
  uint16_t Word(int n) { return static_cast<uint16_t>(Below(n)); }

  LUnitControl& unit_;
  const SimModel& model_;
  std::mt19937 rng_;
};

class MainWindowSoak : public ::testing::TestWithParam<bool> {
 protected:
  bool OverTcp() const { return GetParam(); }
  SimulatedProcessor& Sim() { return OverTcp() ? network_.sim : serial_.sim; }

  bool Start() {
    if (!(OverTcp() ? network_.Start() : serial_.Start())) return false;
    if (!(OverTcp() ? rig_.StartOnTcp(network_) : rig_.StartOnSerial(serial_))) return false;
    return rig_.WaitReadSettled(Sim());
  }
  bool LinkLost() { return rig_.main->ConnectDialog().isVisible() || !rig_.main->IsIdentified(); }
  // After a lost link: connect again (the faults off meanwhile, so that the
  // state read is not garbled), which makes the model the processor's again.
  // The faults go on with another seed: the same one would repeat the run of
  // drops that broke the link.
  bool Reconnect(SimFaults& faults) {
    Sim().ClearFaults();
    if (!rig_.WaitScanOver()) return false;
    rig_.main->ConnectDialog().okButton()->click();
    const bool online = rig_.WaitReadSettled(Sim());
    ++faults.dropSeed;
    Sim().SetFaults(faults);
    return online;
  }

  SimOverTcp network_;
  SimOverPty serial_;
  EditorRig rig_;
};

TEST_P(MainWindowSoak, RandomEditsUnderDroppedAndGarbledRepliesEndByteEqual) {
  const int edits = FromEnvironment("EDITOR_SOAK_EDITS", 150);
  const int copies = FromEnvironment("EDITOR_SOAK_COPIES", 2);
  ASSERT_TRUE(Start());
  SimFaults faults = SoakFaults(OverTcp() ? 0x50A4 : 0x50A5);
  Sim().SetFaults(faults);
  Editor editor(rig_.main->UnitControl(), Sim().Model(), OverTcp() ? 11 : 12);
  QElapsedTimer clock;
  clock.start();

  int losses = 0;
  unsigned dropped = 0;
  unsigned garbled = 0;
  const auto countFaults = [&] {
    dropped += Sim().DroppedReplies();
    garbled += Sim().GarbledReplies();
  };
  for (int i = 0; i < edits; ++i) {
    if (LinkLost()) {
      ++losses;
      countFaults();
      ASSERT_TRUE(Reconnect(faults)) << "edit " << i;
    }
    const std::size_t before = Sim().RequestCount();
    editor.Next();
    // At the pace of the line: the next edit once a request has arrived.
    waitUntil([&] { return Sim().RequestCount() > before || LinkLost(); }, kLongWaitMs);
  }
  // Every edit still queued goes out, then the model and the processor agree.
  const bool equal = waitUntil(
      [&] { return LinkLost() || rig_.ModelProgram() == Program(Sim().Image()); }, 60000);
  if (LinkLost()) {
    ++losses;
  } else {
    EXPECT_TRUE(equal) << "the processor's program differs from the model's";
  }
  const double editSeconds = clock.elapsed() / 1000.0;

  // Read chains: each copy ends in the whole state read; none may stall.
  int stalls = 0;
  int readsDone = 0;
  for (int i = 0; i < copies; ++i) {
    if (LinkLost()) {
      ++losses;
      countFaults();
      ASSERT_TRUE(Reconnect(faults));
    }
    const std::size_t flagsBefore = CountCode(Sim(), CMD_GET_PRESET_FLAGS);
    const int side = editor.Below(2);
    const int first = side == 0 ? 0 : model::kInputCount;
    const int count = side == 0 ? model::kInputCount : model::kOutputCount;
    rig_.main->Panel().Links().CopyChannel(first, first + 1 + editor.Below(count - 1), 1);
    const bool over = waitUntil(
        [&] {
          return LinkLost() ||
                 (CountCode(Sim(), CMD_GET_PRESET_FLAGS) > flagsBefore && rig_.main->GetAckState() == ack::Idle &&
                  rig_.main->IsLevelPolling() && !rig_.dialogs->progress().visible &&
                  !rig_.dialogs->progress().pending);
        },
        60000);
    if (!over) ++stalls;
    if (over && !LinkLost()) ++readsDone;
  }
  countFaults();
  EXPECT_EQ(stalls, 0);
  std::printf("[ soak    ] %s: %d edits in %.1f s, %u replies dropped, %u garbled, %d links lost; "
              "%d of %d copy reads done, %d stalled; model %s the processor\n",
              OverTcp() ? "tcp" : "serial", edits, editSeconds, dropped, garbled, losses, readsDone,
              copies, stalls, equal ? "equal to" : "differs from");
  RecordProperty("linksLost", losses);
  RecordProperty("stalls", stalls);
}

INSTANTIATE_TEST_SUITE_P(Links, MainWindowSoak, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Tcp" : "Serial");
                         });

}  // namespace
