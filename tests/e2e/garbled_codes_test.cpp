// A reply whose code a line fault turned into another code that the main
// window also handles: it answers nothing. Read by its new code it would
// stall the flow (the handler finds nothing to do), ask for a password on a
// processor that is not locked, or read the whole program again and drop an
// upload. The request goes again; with the same flip on every try the link
// counts as lost after the usual tries.
#include <QLabel>
#include <string>

#include "app/dialogs/edit_dialogs.h"
#include "app/dialogs/fm_preset_list.h"
#include "app/file_workflows.h"
#include "device/command_codes.h"
#include "garble_rig.h"
#include "temp_folder.h"

namespace {

using Kind = ScriptedDialogService::Kind;

constexpr int kStatePages = model::kStateLastPage + 1;
constexpr int kPresetPages = model::kPresetLastPage + 1;
constexpr char kPassword[] = "AB12";

enum class Flow {
  Connect,        // connect and read the processor
  ConnectLocked,  // the same, through the unlock
  Recall,         // recall a stored preset, which reads the program again
  Upload,         // the unit upload: every stored preset into a file
  Download,       // the unit download: a file into the processor
};

struct CodeCase {
  const char* name;
  Flow flow;
  uint8_t replyCode;  // the reply whose code byte changes
  unsigned which;     // the how-manieth reply of that code once the flow starts
  uint8_t flip;       // the code byte's change
  uint8_t request;    // the request it answers
  std::size_t asked;  // that request, sent as often as the flow needs it
};

const CodeCase kCases[] = {
    {"LockStatusInto45", Flow::Connect, CMD_GET_LOCK_STATUS, 1, 0x01, CMD_GET_LOCK_STATUS, 1},
    {"LockStatusInto40", Flow::Connect, CMD_GET_LOCK_STATUS, 1, 0x04, CMD_GET_LOCK_STATUS, 1},
    {"LockStatusInto36", Flow::Connect, CMD_GET_LOCK_STATUS, 1, 0x08, CMD_GET_LOCK_STATUS, 1},
    {"PresetFlagsInto36", Flow::Connect, CMD_GET_PRESET_FLAGS, 1, 0x06, CMD_GET_PRESET_FLAGS, 1},
    {"PresetFlagsAfterTheUnlockInto36", Flow::ConnectLocked, CMD_GET_PRESET_FLAGS, 1, 0x06,
     CMD_GET_PRESET_FLAGS, 1},
    {"ProgramPageInto37", Flow::Connect, CMD_SELECT_PRESET, 4, 0x01, CMD_READ_PROGRAM_PAGE, kStatePages},
    {"ProgramPageInto44", Flow::Connect, CMD_SELECT_PRESET, 4, 0x08, CMD_READ_PROGRAM_PAGE, kStatePages},
    {"RecalledProgramPageInto37", Flow::Recall, CMD_SELECT_PRESET, 2, 0x01, CMD_READ_PROGRAM_PAGE,
     kStatePages},
    {"RecalledProgramPageInto44", Flow::Recall, CMD_SELECT_PRESET, 2, 0x08, CMD_READ_PROGRAM_PAGE,
     kStatePages},
    {"PresetNameInto40", Flow::Connect, CMD_GET_PRESET_NAME, 5, 0x01, CMD_GET_PRESET_NAME,
     LUnitControl::kPresetCount},
    {"PresetNameInto45", Flow::Connect, CMD_GET_PRESET_NAME, 5, 0x04, CMD_GET_PRESET_NAME,
     LUnitControl::kPresetCount},
    {"StoredPresetPageInto41", Flow::Upload, CMD_READ_PRESET_PAGE, 3, 0x01, CMD_READ_PRESET_PAGE,
     std::size(kStoredForFiles) * kPresetPages},
    {"StoredPresetPageInto44", Flow::Upload, CMD_READ_PRESET_PAGE, 3, 0x04, CMD_READ_PRESET_PAGE,
     std::size(kStoredForFiles) * kPresetPages},
    {"DownloadPageInto36", Flow::Download, CMD_DOWNLOAD, 2, 0x01, CMD_DOWNLOAD,
     std::size(kStoredForFiles) * kFileFormat.DownloadPageCount()},
};

std::string CaseName(const ::testing::TestParamInfo<CodeCase>& info) { return info.param.name; }

bool ConnectsAtStart(Flow flow) { return flow == Flow::Connect || flow == Flow::ConnectLocked; }

// A processor with stored presets, a current preset and a program of its
// own, so a read that left anything out shows.
void PrepareProcessor(SimOverTcp& processor, Flow flow) {
  if (flow == Flow::Upload || flow == Flow::Download)
    StorePresetsForFiles(processor.sim);
  else
    processor.sim.FillPresets(4);
  processor.sim.SetCurrentPreset(3);
  processor.sim.SetImage(processor.sim.Preset(3));
  if (flow == Flow::ConnectLocked) processor.sim.SetLock(kPassword);
}

// The faults set, the flow is run up to where it ends or stalls.
class GarbledCodes : public ::testing::TestWithParam<CodeCase> {
 protected:
  void SetUp() override {
    const CodeCase& c = GetParam();
    ASSERT_TRUE(processor.Start());
    PrepareProcessor(processor, c.flow);
    if (c.flow == Flow::Download) {
      // The file of a processor that stores other presets than this one.
      StorePresetsForFiles(source);
      Bytes image = source.Preset(kStoredForFiles[0]);
      image[SimModel::kNameOffset] = 'D';
      source.SetPreset(kStoredForFiles[0], image);
      WriteFile(folder / "rack.unt", UnitFileOf(source));
    }
  }

  void Run(const SimFaults& faults) {
    const CodeCase& c = GetParam();
    if (ConnectsAtStart(c.flow)) {
      processor.sim.SetFaults(faults);
      ASSERT_TRUE(rig.StartOnTcp(processor));
      if (c.flow == Flow::ConnectLocked) rig.dialogs->queueUnlockAnswers({QString(kPassword)});
      return;
    }
    ASSERT_NO_FATAL_FAILURE(StartOnline(rig, processor));
    processor.sim.SetFaults(faults);
    switch (c.flow) {
      case Flow::Recall: rig.main->RecallPreset(2); break;
      case Flow::Upload: ChooseFromMenu(rig, "Upload", folder / "rack"); break;
      case Flow::Download: ChooseFromMenu(rig, "Download", folder / "rack.unt"); break;
      default: break;
    }
  }

  TempFolder folder;
  SimOverTcp processor;
  EditorRig rig;
  SimulatedProcessor source{ThisModel()};  // whose presets the download's file holds
};

TEST_P(GarbledCodes, OneChangedCodeIsAskedForAgainAndTheFlowEnds) {
  const CodeCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Run(GarbleReplies(c.replyCode, c.which, Garble::Once, kCodeByte, c.flip)));
  switch (c.flow) {
    case Flow::Connect:
    case Flow::ConnectLocked:
    case Flow::Recall:
      if (c.flow == Flow::Recall) {
        ASSERT_TRUE(waitUntil([&] { return processor.sim.GarbledReplies() == 1; }, kLongWaitMs));
        ASSERT_TRUE(rig.WaitTransferDone());
      } else {
        ASSERT_TRUE(rig.WaitReadSettled(processor.sim));
      }
      EXPECT_EQ(rig.ModelProgram(), Program(processor.sim.Image()));
      EXPECT_EQ(rig.main->GetCurrentPreset(), c.flow == Flow::Recall ? 2 : 3);
      for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(rig.main->Edits().recallList()->Name(n), SimPresetNameText(processor.sim.Preset(n)));
      break;
    case Flow::Upload:
      ASSERT_TRUE(UploadInto(rig, folder / "rack"));
      EXPECT_TRUE(FileHoldsThePresetsOf(folder / "rack.unt", processor.sim));
      break;
    case Flow::Download:
      ASSERT_TRUE(waitUntil([&] { return CountCode(processor.sim, CMD_MCU_RESET) == 1; }, kLongWaitMs));
      ASSERT_TRUE(waitUntil([&] { return rig.main->ActiveLinkKind() == TfmMain::LinkKind::None; },
                            kLongWaitMs));
      EXPECT_TRUE(rig.main->isEnabled());
      EXPECT_TRUE(HoldsThePresetsOf(processor.sim, source));
      break;
  }
  EXPECT_EQ(processor.sim.GarbledReplies(), 1u);
  EXPECT_EQ(CountCode(processor.sim, c.request), c.asked + 1);
  EXPECT_EQ(rig.dialogs->count(Kind::Unlock), c.flow == Flow::ConnectLocked ? 1 : 0);
  EXPECT_FALSE(rig.dialogs->progress().visible || rig.dialogs->progress().pending);
  if (c.flow != Flow::Download) {
    EXPECT_TRUE(rig.main->IsConnected());
    EXPECT_FALSE(rig.main->ConnectDialog().isVisible());
  }
}

TEST_P(GarbledCodes, TheSameChangeOnEveryTryEndsTheLink) {
  const CodeCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Run(GarbleReplies(c.replyCode, 1, Garble::EveryTime, kCodeByte, c.flip)));
  ASSERT_TRUE(rig.WaitScanOver());
  EXPECT_EQ(rig.main->ConnectDialog().scanLabel()->text(), "Link Broken");
  EXPECT_FALSE(rig.main->IsConnected());
  EXPECT_EQ(rig.main->ActiveLinkKind(), TfmMain::LinkKind::None);
  EXPECT_TRUE(rig.main->isEnabled());
  EXPECT_FALSE(rig.dialogs->progress().visible || rig.dialogs->progress().pending);
  EXPECT_EQ(rig.dialogs->count(Kind::Unlock), c.flow == Flow::ConnectLocked ? 1 : 0);
  // The first request of that kind, then its usual re-sends.
  EXPECT_EQ(CountCode(processor.sim, c.request), kTriesBeforeLoss);
}

INSTANTIATE_TEST_SUITE_P(Replies, GarbledCodes, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
