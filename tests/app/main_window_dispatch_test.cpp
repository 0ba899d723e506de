// Reply dispatch of the main window without a processor: frames are handed
// to HandleFrame as a transport would, and what they change is checked.
#include <gtest/gtest.h>

#include "app/ack_state_machine.h"
#include "app/dialogs/edit_dialogs.h"
#include "app/dialogs/fm_preset_list.h"
#include "app/fm_main.h"
#include "app/scripted_dialog_service.h"
#include <QLabel>
#include "device/cm_mcs_records.h"
#include "device/command_codes.h"
#include "qt_test_app.h"
#include "scripted_main_window.h"
#include "tests/device/frame_test_util.h"

namespace {

// Replies carry the device ID in byte 2.
Bytes Reply(uint8_t code, const Bytes& payload, uint8_t id = 1) { return MakeFrame(id, 0, code, payload); }

// The request a reply of this code answers, as a transport hands it over
// with the reply.
Bytes RequestFor(uint8_t replyCode) {
  switch (replyCode) {
    case CMD_SELECT_PRESET: return LCmd::Encode(CM_MCS_CMD(1, CMD_READ_PROGRAM_PAGE, 0));
    case CMD_ACK: return LCmd::Encode(CM_MCS_CMD(1, CMD_KEEP_ALIVE));
    default: return LCmd::Encode(CM_MCS_CMD(1, replyCode));
  }
}

class Dispatch : public ::testing::Test {
 protected:
  Dispatch() {
    testApp();
    MainWindowConfig config = LoopbackConfig();
    UseScriptedDialogs(config, scripted);
    main = std::make_unique<TfmMain>(std::move(config));
    dialogs = scripted.dialogs;
  }
  void Handle(uint8_t code, Bytes payload, uint8_t id = 1) {
    main->HandleFrame(Reply(code, payload, id), RequestFor(code), 0);
  }

  ScriptedParts scripted;
  ScriptedDialogService* dialogs = nullptr;
  std::unique_ptr<TfmMain> main;
};

// A reply too short for what its handler reads is ignored; nothing reads past
// its end and nothing changes.
TEST_F(Dispatch, ShortPayloadsChangeNothing) {
  struct Case {
    uint8_t code;
    std::size_t length;
  };
  const Case cases[] = {
      {CMD_GET_CURRENT_PRESET, 0}, {CMD_GET_PRESET_FLAGS, 29}, {CMD_GET_PRESET_NAME, 14},
      {CMD_SELECT_PRESET, 0},      {CMD_READ_PRESET_PAGE, 0},  {CMD_GET_LOCK_STATUS, 5},
      {CMD_PASS_SUBMIT, 1},        {CMD_READ_EEPROM, 18},      {CMD_GET_LEVELS, 3},
  };
  const Bytes imageBefore(main->UnitControl().GetImage().Data().begin(),
                          main->UnitControl().GetImage().Data().end());
  for (const Case& c : cases) {
    Handle(c.code, Bytes(c.length, 0xFF));
    SCOPED_TRACE(int(c.code));
    EXPECT_EQ(main->GetCurrentPreset(), 0);
    EXPECT_EQ(main->GetAckState(), ack::Idle);
    EXPECT_TRUE(dialogs->shown().empty());
    EXPECT_EQ(main->Edits().recallList()->Name(1), LUnitControl::kDefaultPresetName);
    EXPECT_FALSE(main->UnitControl().IsPresetPresent(0));
  }
  const Bytes imageAfter(main->UnitControl().GetImage().Data().begin(),
                         main->UnitControl().GetImage().Data().end());
  EXPECT_EQ(imageAfter, imageBefore);
}

TEST_F(Dispatch, RepliesForAnotherDeviceAreNotActedOn) {
  Handle(CMD_GET_CURRENT_PRESET, {7}, /*id=*/2);
  Handle(CMD_GET_PRESET_FLAGS, Bytes(30, 255), /*id=*/2);
  EXPECT_EQ(main->GetCurrentPreset(), 0);
  EXPECT_TRUE(dialogs->shown().empty());
  Handle(CMD_GET_CURRENT_PRESET, {7}, /*id=*/1);
  EXPECT_EQ(main->GetCurrentPreset(), 7);
}

TEST_F(Dispatch, ALockedProcessorWaitsForTheUnlockWhateverIsAcknowledged) {
  Handle(CMD_GET_LOCK_STATUS, {0, 0, 0, 0, 0, 1});
  EXPECT_EQ(main->GetAckState(), ack::UnlockPending);
  Handle(CMD_ACK, {});  // the keep-alive's acknowledgement
  EXPECT_EQ(main->GetAckState(), ack::UnlockPending);
  ASSERT_TRUE(waitUntil([&] { return dialogs->isOpen(ScriptedDialogService::Kind::Unlock); }, 10000));
  // The state read that follows an accepted password ends the wait.
  Handle(CMD_GET_PRESET_FLAGS, Bytes(30, 0));
  EXPECT_EQ(main->GetAckState(), ack::Idle);
}

TEST_F(Dispatch, PasswordVerdictsOfKindZeroOnlyReachTheUnlockDialog) {
  Handle(CMD_GET_LOCK_STATUS, {0, 0, 0, 0, 0, 1});
  ASSERT_TRUE(waitUntil([&] { return dialogs->isOpen(ScriptedDialogService::Kind::Unlock); }, 10000));
  dialogs->answerUnlock(QString("AB12"));
  Handle(CMD_PASS_SUBMIT, {1, 0});  // another kind: ignored
  Handle(CMD_PASS_SUBMIT, {0, 1});
  ASSERT_TRUE(waitUntil([&] { return !dialogs->isOpen(ScriptedDialogService::Kind::Unlock); }, 10000));
  EXPECT_EQ(dialogs->count(ScriptedDialogService::Kind::Message), 0);
}

// The names are read in slot order after the current preset; a reply for
// another slot than the one asked for (a slot beyond 30 included) is no
// answer and stores nothing.
TEST_F(Dispatch, NameRepliesSetTheCurrentProgramsNameOnlyForTheCurrentPreset) {
  Handle(CMD_GET_CURRENT_PRESET, {7});
  auto name = [](uint8_t slot, const char* text) {
    Bytes payload{slot};
    std::string fixed(text);
    fixed.resize(14, ' ');
    payload.insert(payload.end(), fixed.begin(), fixed.end());
    return payload;
  };
  for (uint8_t slot = 0; slot < 6; ++slot) Handle(CMD_GET_PRESET_NAME, name(slot, "Other"));
  Handle(CMD_GET_PRESET_NAME, name(31, "Beyond"));      // asked for slot 6
  Handle(CMD_GET_PRESET_NAME, name(7, "Slot Eight"));   // asked for slot 6 still
  EXPECT_NE(main->UnitControl().PresetName(), "Slot Eight    ");
  EXPECT_NE(main->Edits().recallList()->Name(8), "Slot Eight    ");
  Handle(CMD_GET_PRESET_NAME, name(6, "Slot Seven"));
  EXPECT_EQ(main->UnitControl().PresetName(), "Slot Seven    ");
  EXPECT_EQ(main->Edits().recallList()->Name(7), "Slot Seven    ");
  EXPECT_EQ(main->Edits().storeList()->Name(6), "Slot Seven    ");
  Handle(CMD_GET_PRESET_NAME, name(7, "Slot Eight"));
  EXPECT_EQ(main->UnitControl().PresetName(), "Slot Seven    ");
  EXPECT_EQ(main->Edits().recallList()->Name(8), "Slot Eight    ");
}

TEST_F(Dispatch, DeviceIdOutsideOneTo254IsIgnored) {
  for (int id : {0, 255, -1}) {
    main->SetDeviceId(id);
    EXPECT_EQ(main->GetDeviceId(), 1);
  }
  main->SetDeviceId(254);
  EXPECT_EQ(main->GetDeviceId(), 254);
  EXPECT_EQ(main->IdNumberLabel()->text(), "ID : 254");
}

}  // namespace
