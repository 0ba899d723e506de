// A reply misread the same way on its re-send, as a byte pattern read at a
// drifting baud clock is: on a processor that writes the XOR, its check
// byte still says it is wrong, so the request goes a third time and only
// the clean answer is kept. Misread alike on every try, the link ends with
// nothing of it stored.
#include <QLabel>
#include <string>

#include "app/dialogs/edit_dialogs.h"
#include "app/dialogs/fm_preset_list.h"
#include "device/command_codes.h"
#include "garble_rig.h"
#include "temp_folder.h"

namespace {

using Kind = ScriptedDialogService::Kind;

constexpr int kStatePages = model::kStateLastPage + 1;
constexpr int kPresetPages = model::kPresetLastPage + 1;

enum class Flow { Connect, Upload };

struct AlikeCase {
  const char* name;
  Flow flow;
  uint8_t replyCode;   // the reply misread
  unsigned which;      // the how-manieth reply of that code once the flow starts
  std::size_t offset;  // its byte misread
  uint8_t flip;
  uint8_t request;     // the request it answers
  std::size_t asked;   // that request, sent as often as the flow needs it
};

// The first reply of a code comes before the link has shown how the
// processor writes that code; a later one after.
const AlikeCase kCases[] = {
    {"FirstPresetName", Flow::Connect, CMD_GET_PRESET_NAME, 1, 7, 0x10, CMD_GET_PRESET_NAME,
     LUnitControl::kPresetCount},
    {"LaterPresetName", Flow::Connect, CMD_GET_PRESET_NAME, 5, 7, 0x10, CMD_GET_PRESET_NAME,
     LUnitControl::kPresetCount},
    {"FirstProgramPage", Flow::Connect, CMD_SELECT_PRESET, 1, 7, 0x04, CMD_READ_PROGRAM_PAGE, kStatePages},
    {"LaterProgramPage", Flow::Connect, CMD_SELECT_PRESET, 4, 7, 0x04, CMD_READ_PROGRAM_PAGE, kStatePages},
    {"LockStatus", Flow::Connect, CMD_GET_LOCK_STATUS, 1, 6, 0x01, CMD_GET_LOCK_STATUS, 1},
    {"PresetFlags", Flow::Connect, CMD_GET_PRESET_FLAGS, 1, 7, 0x01, CMD_GET_PRESET_FLAGS, 1},
    {"Identify", Flow::Connect, CMD_IDENTIFY, 1, 8, 0x02, CMD_IDENTIFY, 1},
    {"FirstStoredPresetPage", Flow::Upload, CMD_READ_PRESET_PAGE, 1, 7, 0x04, CMD_READ_PRESET_PAGE,
     std::size(kStoredForFiles) * kPresetPages},
    {"LaterStoredPresetPage", Flow::Upload, CMD_READ_PRESET_PAGE, 3, 7, 0x04, CMD_READ_PRESET_PAGE,
     std::size(kStoredForFiles) * kPresetPages},
};

std::string CaseName(const ::testing::TestParamInfo<AlikeCase>& info) { return info.param.name; }

// `run` replies in a row misread alike, from the chosen one on.
SimFaults MisreadAlike(const AlikeCase& c, unsigned run) {
  SimFaults faults = GarbleReplies(c.replyCode, c.which, Garble::Once, c.offset, c.flip);
  faults.garbleRun = run;
  return faults;
}

class GarbledAlike : public ::testing::TestWithParam<AlikeCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(processor.Start());
    HoldPresets(processor.sim,
                GetParam().flow == Flow::Upload ? PresetsFor::UnitFiles : PresetsFor::StateRead);
  }

  void Run(const SimFaults& faults) {
    if (GetParam().flow == Flow::Connect) {
      processor.sim.SetFaults(faults);
      ASSERT_TRUE(rig.StartOnTcp(processor));
      return;
    }
    ASSERT_NO_FATAL_FAILURE(StartOnline(rig, processor));
    processor.sim.SetFaults(faults);
    ChooseFromMenu(rig, "Upload", folder / "rack");
  }

  TempFolder folder;
  SimOverTcp processor;
  EditorRig rig;
};

TEST_P(GarbledAlike, TwiceAlikeIsAskedAThirdTimeAndTheCleanAnswerKept) {
  const AlikeCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Run(MisreadAlike(c, 2)));
  if (c.flow == Flow::Upload) {
    ASSERT_TRUE(UploadInto(rig, folder / "rack"));
    EXPECT_TRUE(FileHoldsThePresetsOf(folder / "rack.unt", processor.sim));
  } else {
    ASSERT_TRUE(rig.WaitReadSettled(processor.sim));
    EXPECT_EQ(rig.ModelProgram(), Program(processor.sim.Image()));
    EXPECT_EQ(rig.main->GetCurrentPreset(), 3);
    for (int n = 1; n <= LUnitControl::kPresetCount; ++n)
      EXPECT_EQ(rig.main->Edits().recallList()->Name(n), SimPresetNameText(processor.sim.Preset(n)))
          << "U" << n;
  }
  EXPECT_EQ(processor.sim.GarbledReplies(), 2u);
  EXPECT_EQ(CountCode(processor.sim, c.request), c.asked + 2);
  EXPECT_TRUE(rig.main->IsConnected());
  EXPECT_EQ(rig.dialogs->count(Kind::Information), 0) << rig.dialogs->texts(Kind::Information).join("|").toStdString();
  EXPECT_EQ(rig.dialogs->count(Kind::Unlock), 0);
}

INSTANTIATE_TEST_SUITE_P(Replies, GarbledAlike, ::testing::ValuesIn(kCases), CaseName);

// Misread alike on every try, a page or a name whose code the processor has
// shown it writes with the XOR is never taken: the link ends after the
// usual tries and the misread bytes are nowhere.
class GarbledAlikeEveryTry : public GarbledAlike {};

const AlikeCase kEveryTryCases[] = {kCases[1], kCases[3], kCases[8]};

TEST_P(GarbledAlikeEveryTry, EndsTheLinkWithNothingStored) {
  const AlikeCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Run(MisreadAlike(c, kTriesBeforeLoss)));
  ASSERT_TRUE(rig.WaitScanOver());
  EXPECT_EQ(rig.main->ConnectDialog().scanLabel()->text(), "Link Broken");
  EXPECT_FALSE(rig.main->IsConnected());
  EXPECT_TRUE(rig.main->isEnabled());
  EXPECT_FALSE(rig.dialogs->progress().visible || rig.dialogs->progress().pending);
  EXPECT_EQ(processor.sim.GarbledReplies(), kTriesBeforeLoss);
  // The requests answered before, then the misread one's tries.
  EXPECT_EQ(CountCode(processor.sim, c.request), c.which - 1 + kTriesBeforeLoss);

  switch (c.replyCode) {
    case CMD_GET_PRESET_NAME: {
      std::string misread = SimPresetNameText(processor.sim.Preset(static_cast<int>(c.which)));
      misread[c.offset - kPayload0 - 1] = static_cast<char>(misread[c.offset - kPayload0 - 1] ^ c.flip);
      EXPECT_NE(rig.main->Edits().recallList()->Name(static_cast<int>(c.which)), misread);
      break;
    }
    case CMD_SELECT_PRESET: {
      // The page's first image byte, as the processor holds it and misread.
      const std::size_t at = LUnitControl::kPageSize * (c.which - 1) + (c.offset - kPayload0 - 1);
      const auto& model = rig.main->UnitControl().GetImage().Data();
      ASSERT_LT(at, model.size());
      EXPECT_NE(model[at], processor.sim.Image()[at] ^ c.flip);
      break;
    }
    default:
      EXPECT_FALSE(std::filesystem::exists(folder / "rack.unt"));
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Replies, GarbledAlikeEveryTry, ::testing::ValuesIn(kEveryTryCases), CaseName);

}  // namespace
