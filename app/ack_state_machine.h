// What the next CMD_ACK advances. Every multi-step transfer (store, recall,
// stored-preset read, unit download, the read after a link change) parks its
// state here; the processor's plain acknowledgement carries no payload, so
// the state alone says which request it answers.
#pragma once

namespace ack {
// TfmMain::AckState values.
inline constexpr int Idle = 0;
inline constexpr int Recall = 1;           // CMD_RECALL_PRESET sent
inline constexpr int StoreName = 2;        // CMD_PRESETNAME of a store sent
inline constexpr int SelectPreset = 4;     // CMD_SELECT_PRESET of a unit upload sent
inline constexpr int DownloadInfo = 5;     // CMD_WRITE_EEPROM of the unit information sent
inline constexpr int ReloadAfterLink = 6;  // CMD_COPY_CHANNEL or the keep-alive after a link change
inline constexpr int UnlockPending = 8;    // locked processor: the unlock dialog is due
inline constexpr int StoreSlot = 9;        // CMD_STORE_PRESET sent
inline constexpr int DownloadStart = 10;   // CMD_DOWNLOAD_START sent

// TfmMain::TransferMode while the commands of a preset file are sent.
inline constexpr int PresetFileTransfer = 12;

enum class Step {
  None,              // nothing to do
  ProgressStep,      // a preset-file command was taken: progress bar + 1
  ReadProgramPage0,  // recall acknowledged: read the program again
  StorePreset,       // name taken: store the program into the slot
  FinishStore,       // store done: keep-alive, close progress, level polling
  ReadPresetPage0,   // preset selected: read its first page
  WriteUnitInfo,     // download started: write the unit information
  DownloadNext,      // unit information written: next download record
  ReadAll,           // after a copy or link change: read the whole state
};

struct Outcome {
  Step step;
  int nextState;
};

// The acknowledgement in `state` (with `transferMode`) asks for `step` and
// leaves `nextState`. A pending unlock is not a request: an acknowledgement
// arriving meanwhile (a keep-alive's) must not cancel it.
Outcome Advance(int state, int transferMode);
}  // namespace ack
