// Replies garbled on the way, through the main window: one that carries
// another page or slot than the one asked for, or another code, counts as no
// reply and is asked for again, and a garbled length byte costs one reply
// time-out. Either way the read ends with the model equal to the processor
// and the link up.
#include <filesystem>
#include <functional>

#include "app/dialogs/edit_dialogs.h"
#include "app/dialogs/fm_preset_list.h"
#include "app/main_menu.h"
#include "app/main_panel.h"
#include "app/file_workflows.h"
#include "device/command_codes.h"
#include "device/file_format.h"
#include "device/link_transport.h"
#include "garble_rig.h"
#include "temp_folder.h"

namespace {

constexpr int kStoredPresets = 12;

struct GarbleCase {
  const char* name;
  uint8_t replyCode;  // the reply garbled (once)
  unsigned which;     // the how-manieth reply of that code
  std::size_t offset;
  uint8_t flip;
  std::size_t extraRequests;  // requests of that kind beyond one per item
};

// Reply codes: a program page comes back under CMD_SELECT_PRESET.
const GarbleCase kCases[] = {
    {"ProgramPageNumber7ReadAs248", CMD_SELECT_PRESET, 8, kPayload0, 0xFF, 1},
    {"ProgramPageNumberOneLower", CMD_SELECT_PRESET, 5, kPayload0, 0x01, 1},
    {"ProgramPageLengthByte", CMD_SELECT_PRESET, 3, kLengthByte, 0xF0, 1},
    {"PresetNameSlotAbove30", CMD_GET_PRESET_NAME, 6, kPayload0, 0xE0, 1},
    {"PresetNameSlotOfAnotherPreset", CMD_GET_PRESET_NAME, 10, kPayload0, 0x02, 1},
    {"PresetNameLengthByte", CMD_GET_PRESET_NAME, 4, kLengthByte, 0xF0, 1},
    // A reply nothing can use (here: an unknown code) is asked for again:
    // the transport took it as the answer.
    {"ProgramPageCode", CMD_SELECT_PRESET, 6, kCodeByte, 0x80, 1},
    {"PresetNameCode", CMD_GET_PRESET_NAME, 9, kCodeByte, 0x80, 1},
};

uint8_t RequestOf(uint8_t replyCode) {
  return replyCode == CMD_SELECT_PRESET ? CMD_READ_PROGRAM_PAGE : replyCode;
}

std::string SimPresetName(const SimulatedProcessor& sim, int number) {
  const Bytes image = sim.Preset(number);
  std::string name(image.begin() + SimModel::kNameOffset,
                   image.begin() + SimModel::kNameOffset + SimModel::kPresetNameSize);
  for (char& c : name)
    if (c == '\0') c = ' ';
  return name;
}

class GarbledStateRead : public ::testing::TestWithParam<GarbleCase> {};

TEST_P(GarbledStateRead, EndsWithTheModelEqualToTheProcessor) {
  const GarbleCase& c = GetParam();
  SimOverTcp processor;
  ASSERT_TRUE(processor.Start());
  processor.sim.FillPresets(kStoredPresets);
  processor.sim.SetCurrentPreset(4);
  processor.sim.SetImage(processor.sim.Preset(4));
  processor.sim.SetFaults(GarbleReplies(c.replyCode, c.which, Garble::Once, c.offset, c.flip));
  EditorRig rig;
  ASSERT_TRUE(rig.StartOnTcp(processor));

  ASSERT_TRUE(rig.WaitReadSettled(processor.sim));
  EXPECT_EQ(processor.sim.GarbledReplies(), 1u);
  EXPECT_EQ(rig.ModelProgram(), Program(processor.sim.Image()));
  const std::size_t items = c.replyCode == CMD_GET_PRESET_NAME ? LUnitControl::kPresetCount
                                                                : model::kStateLastPage + 1;
  EXPECT_EQ(CountCode(processor.sim, RequestOf(c.replyCode)), items + c.extraRequests);
  for (int n = 1; n <= kStoredPresets; ++n)
    EXPECT_EQ(rig.main->Edits().recallList()->Name(n), SimPresetName(processor.sim, n))
        << "U" << n;
  EXPECT_TRUE(rig.main->IsConnected());
  EXPECT_FALSE(rig.main->ConnectDialog().isVisible());
}

INSTANTIATE_TEST_SUITE_P(Replies, GarbledStateRead, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GarbleCase>& info) {
                           return std::string(info.param.name);
                         });

// A processor that keeps answering with the wrong page is given up like one
// that does not answer: the chain neither stalls nor asks for ever.
TEST(GarbledReplies, APageNumberWrongEveryTimeEndsTheLink) {
  SimOverTcp processor;
  ASSERT_TRUE(processor.Start());
  processor.sim.SetFaults(GarbleReplies(CMD_SELECT_PRESET, 1, Garble::EveryTime, kPayload0, 0x40));
  EditorRig rig;
  ASSERT_TRUE(rig.StartOnTcp(processor));
  ASSERT_TRUE(rig.WaitScanOver());
  EXPECT_FALSE(rig.main->IsConnected());
  EXPECT_FALSE(rig.dialogs->progress().visible || rig.dialogs->progress().pending);
  // Page 0 asked once and re-asked as often as the transport re-sends.
  EXPECT_EQ(CountCode(processor.sim, CMD_READ_PROGRAM_PAGE),
            std::size_t(1 + LinkTransport::kDefaultRetryCount));
}

// The connection's own requests and the unlock's: a reply whose code comes
// back garbled answers nothing, yet the transport took it as the answer, so
// the request goes again. Before, such a reply left a window that read
// "Connected" and had read nothing.
struct GarbledConnectCase {
  const char* name;
  uint8_t replyCode;  // the reply garbled
  bool locked;        // the processor asks for its password, "AB12"
};

const GarbledConnectCase kConnectCases[] = {
    {"Hello", CMD_HELLO, false},
    {"Identify", CMD_IDENTIFY, false},
    {"LockStatus", CMD_GET_LOCK_STATUS, false},
    {"LockStatusOfALockedProcessor", CMD_GET_LOCK_STATUS, true},
    {"PasswordVerdict", CMD_PASS_SUBMIT, true},
    {"PresetFlagsAfterTheUnlock", CMD_GET_PRESET_FLAGS, true},
};

class GarbledConnection : public ::testing::TestWithParam<GarbledConnectCase> {};

TEST_P(GarbledConnection, OneGarbledReplyIsAskedForAgainAndTheReadEnds) {
  const GarbledConnectCase& c = GetParam();
  SimOverTcp processor;
  ASSERT_TRUE(processor.Start());
  processor.sim.FillPresets(3);
  processor.sim.SetCurrentPreset(2);
  processor.sim.SetImage(processor.sim.Preset(2));
  if (c.locked) processor.sim.SetLock("AB12");
  processor.sim.SetFaults(GarbleReplies(c.replyCode, 1, Garble::Once, kCodeByte, 0x80));
  EditorRig rig;
  ASSERT_TRUE(rig.StartOnTcp(processor));
  if (c.locked) rig.dialogs->queueUnlockAnswers({ScriptedDialogService::PasswordAnswer("AB12")});

  ASSERT_TRUE(rig.WaitReadSettled(processor.sim));
  EXPECT_EQ(processor.sim.GarbledReplies(), 1u);
  EXPECT_EQ(CountCode(processor.sim, c.replyCode), 2u);
  EXPECT_EQ(rig.ModelProgram(), Program(processor.sim.Image()));
  EXPECT_EQ(rig.main->GetCurrentPreset(), 2);
  EXPECT_EQ(rig.dialogs->count(ScriptedDialogService::Kind::Unlock), c.locked ? 1 : 0);
  EXPECT_TRUE(rig.main->IsConnected());
  EXPECT_FALSE(rig.main->ConnectDialog().isVisible());
}

INSTANTIATE_TEST_SUITE_P(Replies, GarbledConnection, ::testing::ValuesIn(kConnectCases),
                         [](const ::testing::TestParamInfo<GarbledConnectCase>& info) {
                           return std::string(info.param.name);
                         });

// The same reply garbled every time: after the usual re-sends the link counts
// as lost, with the usual "Link Broken" in the connect dialog.
class GarbledEveryTime : public ::testing::TestWithParam<GarbledConnectCase> {};

TEST_P(GarbledEveryTime, EndsTheLink) {
  const GarbledConnectCase& c = GetParam();
  SimOverTcp processor;
  ASSERT_TRUE(processor.Start());
  if (c.locked) processor.sim.SetLock("AB12");
  processor.sim.SetFaults(GarbleReplies(c.replyCode, 1, Garble::EveryTime, kCodeByte, 0x80));
  EditorRig rig;
  ASSERT_TRUE(rig.StartOnTcp(processor));
  if (c.locked) rig.dialogs->queueUnlockAnswers({ScriptedDialogService::PasswordAnswer("AB12")});

  ASSERT_TRUE(rig.WaitScanOver());
  EXPECT_EQ(rig.main->ConnectDialog().scanLabel()->text(), "Link Broken");
  EXPECT_FALSE(rig.main->IsConnected());
  EXPECT_FALSE(rig.main->IsIdentified());
  EXPECT_EQ(rig.main->ActiveLinkKind(), TfmMain::LinkKind::None);
  EXPECT_EQ(CountCode(processor.sim, c.replyCode), std::size_t(1 + LinkTransport::kDefaultRetryCount));
  EXPECT_EQ(CountCode(processor.sim, CMD_READ_PROGRAM_PAGE), 0u);
}

INSTANTIATE_TEST_SUITE_P(Replies, GarbledEveryTime,
                         ::testing::Values(kConnectCases[2], kConnectCases[5]),
                         [](const ::testing::TestParamInfo<GarbledConnectCase>& info) {
                           return std::string(info.param.name);
                         });

// The stored-preset read of a unit upload: a preset page carrying another
// page number is asked for again, and the file holds the processor's presets.
TEST(GarbledReplies, AStoredPresetPageWithAnotherNumberIsAskedForAgain) {
  TempFolder folder;
  SimOverTcp processor;
  ASSERT_TRUE(processor.Start());
  processor.sim.SetPreset(3, SimulatedProcessor::SamplePresetImage(ThisModel(), 3));
  processor.sim.SetPreset(7, SimulatedProcessor::SamplePresetImage(ThisModel(), 7));
  EditorRig rig;
  ASSERT_TRUE(rig.StartOnTcp(processor));
  ASSERT_TRUE(rig.WaitReadSettled(processor.sim));
  processor.sim.ClearRequests();
  // Page 1 of the second preset.
  processor.sim.SetFaults(GarbleReplies(CMD_READ_PRESET_PAGE, model::kPresetLastPage + 3,
                                        Garble::Once, kPayload0, 0x80));

  rig.files->queueAnswer(QString::fromStdString((folder / "rack").string()));
  rig.main->Menu().Item("Upload")->trigger();
  ASSERT_TRUE(waitUntil([&] { return std::filesystem::exists(folder / "rack.unt"); }, kLongWaitMs));
  ASSERT_TRUE(rig.WaitTransferDone());
  EXPECT_EQ(processor.sim.GarbledReplies(), 1u);
  EXPECT_EQ(CountCode(processor.sim, CMD_READ_PRESET_PAGE), std::size_t(2 * (model::kPresetLastPage + 1) + 1));
  const std::size_t covered =
      std::min(PresetImage::kSize, LUnitControl::kPageSize * (model::kPresetLastPage + 1));
  for (const int number : {3, 7}) {
    const auto& stored = rig.main->UnitControl().GetStoredPresets()[static_cast<std::size_t>(number - 1)];
    const Bytes expected = processor.sim.Preset(number);
    ASSERT_EQ(stored.number, number);
    EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(covered),
                           stored.image.View().begin()))
        << "U" << number;
  }
  EXPECT_TRUE(rig.main->IsConnected());
}

// The file transfers' own requests: the unit information that starts an
// upload, the sync that ends a preset-file load and each page of a download.
// A reply that comes back garbled is asked for again, and the transfer ends
// as it would have; before, each left its progress window up for good (and a
// download the main window disabled).

TEST(GarbledFileTransfers, TheUnitInformationOfAnUploadIsAskedForAgain) {
  TempFolder folder;
  SimOverTcp processor;
  ASSERT_TRUE(processor.Start());
  StorePresetsForFiles(processor.sim);
  EditorRig rig;
  ASSERT_NO_FATAL_FAILURE(StartOnline(rig, processor));
  processor.sim.SetFaults(GarbleReplies(CMD_READ_EEPROM, 1, Garble::Once, kCodeByte, 0x80));

  ChooseFromMenu(rig, "Upload", folder / "rack");
  ASSERT_TRUE(waitUntil([&] { return std::filesystem::exists(folder / "rack.unt"); }, kLongWaitMs));
  ASSERT_TRUE(rig.WaitTransferDone());
  EXPECT_EQ(processor.sim.GarbledReplies(), 1u);
  EXPECT_EQ(CountCode(processor.sim, CMD_READ_EEPROM), 2u);
  EXPECT_EQ(CountCode(processor.sim, CMD_READ_PRESET_PAGE),
            std::size_t(2 * (model::kPresetLastPage + 1)));
  EXPECT_TRUE(rig.main->IsConnected());
}

TEST(GarbledFileTransfers, TheSyncThatEndsAPresetFileLoadIsAskedForAgain) {
  TempFolder folder;
  SimOverTcp processor;
  ASSERT_TRUE(processor.Start());
  EditorRig rig;
  ASSERT_NO_FATAL_FAILURE(StartOnline(rig, processor));
  ChooseFromMenu(rig, "Save", folder / "club");
  ASSERT_TRUE(waitUntil([&] { return std::filesystem::exists(folder / "club.prs"); }, kLongWaitMs));
  processor.sim.SetFaults(GarbleReplies(CMD_SYNC, 1, Garble::Once, kCodeByte, 0x80));

  ChooseFromMenu(rig, "Open", folder / "club.prs");
  ASSERT_TRUE(waitUntil([&] { return processor.sim.GarbledReplies() == 1; }, kLongWaitMs));
  ASSERT_TRUE(waitUntil([&] { return !rig.main->Files().isPresetLoadPending(); }, kLongWaitMs));
  ASSERT_TRUE(rig.WaitTransferDone());
  EXPECT_EQ(rig.main->GetTransferMode(), 0);
  // The load's sync, the same again, and the one after the refresh, which
  // may still be on its way when the transfer counts as done.
  EXPECT_TRUE(waitUntil([&] { return CountCode(processor.sim, CMD_SYNC) >= 3u; }, kLongWaitMs));
  EXPECT_EQ(CountCode(processor.sim, CMD_SYNC), 3u);
  EXPECT_TRUE(WaitProcessorHoldsTheModel(rig, processor.sim));
  EXPECT_TRUE(rig.main->IsConnected());
}

struct GarbledPageCase {
  const char* name;
  std::size_t offset;  // the reply's code, or the page number it carries
  uint8_t flip;
};

class GarbledDownloadPage : public ::testing::TestWithParam<GarbledPageCase> {};

TEST_P(GarbledDownloadPage, IsSentAgainAndEveryPresetArrivesWhole) {
  const GarbledPageCase& c = GetParam();
  TempFolder folder;
  SimOverTcp first;
  ASSERT_TRUE(first.Start());
  StorePresetsForFiles(first.sim);
  {
    EditorRig rig;
    ASSERT_NO_FATAL_FAILURE(StartOnline(rig, first));
    ChooseFromMenu(rig, "Upload", folder / "rack");
    ASSERT_TRUE(waitUntil([&] { return std::filesystem::exists(folder / "rack.unt"); }, kLongWaitMs));
    ASSERT_TRUE(rig.WaitTransferDone());
  }

  SimOverTcp second;
  ASSERT_TRUE(second.Start());
  EditorRig rig;
  ASSERT_NO_FATAL_FAILURE(StartOnline(rig, second));
  second.sim.SetFaults(GarbleReplies(CMD_DOWNLOAD, 2, Garble::Once, c.offset, c.flip));
  ChooseFromMenu(rig, "Download", folder / "rack.unt");
  // The processor restarts and the editor lets the link go.
  ASSERT_TRUE(waitUntil([&] { return CountCode(second.sim, CMD_MCU_RESET) == 1; }, kLongWaitMs));
  ASSERT_TRUE(waitUntil([&] { return rig.main->ActiveLinkKind() == TfmMain::LinkKind::None; },
                        kLongWaitMs));
  EXPECT_TRUE(rig.main->isEnabled());
  EXPECT_EQ(second.sim.GarbledReplies(), 1u);
  EXPECT_EQ(CountCode(second.sim, CMD_DOWNLOAD),
            std::size_t(std::size(kStoredForFiles) * kFileFormat.DownloadPageCount() + 1));
  const std::size_t part = ThisModel().PresetPartSize();
  for (const int number : kStoredForFiles) {
    const Bytes from = first.sim.Preset(number);
    const Bytes to = second.sim.Preset(number);
    EXPECT_TRUE(std::equal(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(part), to.begin()))
        << "U" << number;
  }
}

INSTANTIATE_TEST_SUITE_P(Replies, GarbledDownloadPage,
                         ::testing::Values(GarbledPageCase{"Code", kCodeByte, 0x80},
                                           GarbledPageCase{"PageNumber", kPayload0, 0x03}),
                         [](const ::testing::TestParamInfo<GarbledPageCase>& info) {
                           return std::string(info.param.name);
                         });

// An acknowledgement that comes back garbled (its code unknown) leaves the
// transfer waiting for it: the request it answers is sent again, not
// whatever went out before it, and the transfer ends as it would have.
struct GarbledAckCase {
  const char* name;
  unsigned which;    // the how-manieth acknowledgement after the action is garbled
  uint8_t request;   // the request that acknowledgement answers
  std::function<void(TfmMain&)> act;
};

class GarbledAcknowledgement : public ::testing::TestWithParam<GarbledAckCase> {};

TEST_P(GarbledAcknowledgement, SendsItsRequestAgainAndTheTransferEnds) {
  const GarbledAckCase& c = GetParam();
  SimOverTcp processor;
  ASSERT_TRUE(processor.Start());
  processor.sim.FillPresets(3);
  EditorRig rig;
  ASSERT_TRUE(rig.StartOnTcp(processor));
  ASSERT_TRUE(rig.WaitReadSettled(processor.sim));
  processor.sim.ClearRequests();
  processor.sim.SetFaults(GarbleReplies(CMD_ACK, c.which, Garble::Once, kCodeByte, 0x80));

  c.act(*rig.main);
  ASSERT_TRUE(waitUntil([&] { return processor.sim.GarbledReplies() == 1; }, kLongWaitMs));
  ASSERT_TRUE(rig.WaitTransferDone());
  EXPECT_EQ(CountCode(processor.sim, c.request), 2u);
  EXPECT_EQ(rig.ModelProgram(), Program(processor.sim.Image()));
  EXPECT_TRUE(rig.main->IsConnected());
}

const GarbledAckCase kAckCases[] = {
    {"CopyChannel", 1, CMD_COPY_CHANNEL,
     [](TfmMain& main) { main.Panel().Links().CopyChannel(0, 1, 1); }},
    {"RecallPreset", 1, CMD_RECALL_PRESET, [](TfmMain& main) { main.RecallPreset(2); }},
    {"StoreIntoSlot", 2, CMD_STORE_PRESET, [](TfmMain& main) { main.StorePreset(5, "Garbled Ack"); }},
};

INSTANTIATE_TEST_SUITE_P(Transfers, GarbledAcknowledgement, ::testing::ValuesIn(kAckCases),
                         [](const ::testing::TestParamInfo<GarbledAckCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
