/*
 * Maps the parked acknowledgement state to the step this acknowledgement triggers and the state
 * left afterwards; a pending unlock stays parked.
 */
#include "app/ack_state_machine.h"

namespace ack {
Outcome Advance(int state, int transferMode) {
  switch (state) {
    case Recall: return {Step::ReadProgramPage0, Idle};
    case StoreName: return {Step::StorePreset, StoreSlot};
    case StoreSlot: return {Step::FinishStore, Idle};
    case SelectPreset: return {Step::ReadPresetPage0, Idle};
    case DownloadStart: return {Step::WriteUnitInfo, DownloadInfo};
    case DownloadInfo: return {Step::DownloadNext, Idle};
    case ReloadAfterLink: return {Step::ReadAll, Idle};
    case UnlockPending: return {Step::None, UnlockPending};
    default:
      // Idle and every unlisted state: during a preset-file transfer each acknowledgement advances
      // progress.
      return {transferMode == PresetFileTransfer ? Step::ProgressStep : Step::None, Idle};
  }
}
}  // namespace ack
