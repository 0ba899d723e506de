// The main window's operations around link groups: the group lookup, storing
// a link mask, copying a channel onto another, the one-field updates of the
// dynamics records, and the reload marks that make the editor windows of a
// group reload from the model when they are next activated.
#pragma once
#include <cstdint>

#include "app/editor_targets.h"
#include "device/channel_index.h"
#include "device/parameter_records.h"
#include "editors/main_window_services.h"

class LCmd;
class LUnitControl;

// What the link operations need from the main window.
class LinkOperationsHost {
 public:
  virtual ~LinkOperationsHost() = default;
  virtual LUnitControl& unitControl() = 0;
  virtual bool isConnected() const = 0;
  virtual bool uiSync() const = 0;
  virtual uint8_t deviceId() const = 0;
  virtual void sendCommand(const LCmd& record, int queueFlag) = 0;
  // What the next acknowledgement advances; 6 reads the whole program back.
  virtual void setAckState(int state) = 0;
  virtual void stopLevelPolling() = 0;
  // The keyboard focus goes to the Online/Offline button.
  virtual void focusMenuLink() = 0;
  // Every window reloads from the model (sending suppressed).
  virtual void refreshAll() = 0;
};

// The acknowledgement state that reads the whole program back.
inline constexpr int kAckReadProgramBack = 6;

CompParams WithCompField(CompParams params, int field, int value);
GateParams WithGateField(GateParams params, int field, int value);

// The ChannelIndex values of the channels of ch's side whose bit is set in
// `group`, in increasing order, through `visit`.
template <typename Visit>
void ForEachInGroup(int ch, uint16_t group, Visit visit) {
  const int first = SideFirstChannel(ch);
  for (int k = 0; k < SideChannelCount(ch); ++k) {
    if (group >> k & 1u) visit(first + k);
  }
}

// The channels an edit of ch reaches, as a mask over ch's side: ch's link
// group and ch itself. The model's setters write the same channels, so the
// strips, the copy and the reload marks follow what the model holds even
// when a mask is inconsistent (a member that no group holds).
uint16_t GroupMembers(const LUnitControl& model, int ch);

class LinkOperations {
 public:
  LinkOperations(LinkOperationsHost& host, EditorTargets& windows);

  int GetLinkGroupMask(int ch) const;
  void SetLinkMask(int ch, int mask);
  void ReloadAfterLink();
  // refresh: the copy dialog's copy reads back (connected) or refreshes
  // every window (offline); the link dialog's does neither.
  void CopyChannel(int source, int destination, uint8_t refresh);
  // The link dialog's copy onto a channel that newly joins `leader`'s
  // group. Connected, the processor copies (as CopyChannel without
  // refresh); offline only `joining` takes the leader's settings: the
  // channels of its old group keep their own.
  void CopyOntoJoiningChannel(int leader, int joining);
  void SetCompParam(int outputCh, int field, int value);
  void SetGateParam(int inputCh, int field, int value);

  void FlagLinkedInputPeqs(int8_t inputCh);
  void FlagLinkedGates(int8_t inputCh);
  void FlagLinkedOutputPeqs(int8_t outputCh);
  void FlagLinkedComps(int8_t outputCh);

 private:
  void FlagGroup(int ch, bool wantInput, EditorKind kind);

  LinkOperationsHost& host_;
  EditorTargets& windows_;
};
