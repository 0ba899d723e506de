/*
 * Implements the main window's link-group operations over a LinkOperationsHost. Link masks go to
 * the model; a copy is sent to the processor as a command when connected and applied in the model
 * when offline; a dynamics edit rewrites one field of the model's record. GroupMembers turns a
 * channel's link group plus its own bit into a mask over its side, which ForEachInGroup walks both
 * for the offline copy and for setting reload marks on the editor windows found through
 * EditorTargets.
 */
#include "app/link_operations.h"

#include "device/cm_mcs_records.h"
#include "device/command_codes.h"
#include "device/unit_control.h"

namespace {
// Thresholds are stored with this offset: a value of -20 is stored as 160.
constexpr int kThresholdOffset = 180;
constexpr int kQueueAppend = 1;

uint16_t Low16(int value) { return static_cast<uint16_t>(value & 0xFFFF); }
uint8_t Low8(int value) { return static_cast<uint8_t>(value & 0xFF); }
}  // namespace

CompParams WithCompField(CompParams params, int field, int value) {
  switch (field) {
    case kCompThreshold: params.threshold = Low16(value + kThresholdOffset); break;
    case kCompAttack: params.attack = Low16(value); break;
    case kCompRelease: params.release = Low16(value); break;
    case kCompRatio: params.ratio = Low8(value); break;
    case kCompKnee: params.knee = Low8(value); break;
    // An unknown field code returns the record unchanged.
    default: break;
  }
  return params;
}

GateParams WithGateField(GateParams params, int field, int value) {
  switch (field) {
    case kGateThreshold: params.threshold = Low16(value + kThresholdOffset); break;
    case kGateAttack: params.attack = Low16(value); break;
    case kGateRelease: params.release = Low16(value); break;
    case kGateHold: params.hold = Low16(value); break;
    default: break;
  }
  return params;
}

uint16_t GroupMembers(const LUnitControl& model, int ch) {
  if (!IsValidChannel(ch)) return 0;
  // Adds ch's own bit because its group mask need not contain it; a channel with side index 2 adds
  // 1 << 2 = 4.
  return static_cast<uint16_t>(model.GetLinkGroup(ch) | (1u << SideIndex(ch)));
}

LinkOperations::LinkOperations(LinkOperationsHost& host, EditorTargets& windows)
    : host_(host), windows_(windows) {}

int LinkOperations::GetLinkGroupMask(int ch) const {
  return host_.unitControl().GetLinkGroup(ch);
}

void LinkOperations::SetLinkMask(int ch, int mask) {
  host_.unitControl().SetLinkMask(ch, Low16(mask));
}

void LinkOperations::ReloadAfterLink() {
  if (!host_.isConnected()) {
    host_.refreshAll();
    return;
  }
  // Read everything back once the processor has taken the new links.
  host_.stopLevelPolling();
  host_.setAckState(kAckReadProgramBack);
  // The keep-alive is appended to the queue; its acknowledgement, with the state just set, starts
  // the read-back.
  host_.sendCommand(CM_MCS_CMD(host_.deviceId(), CMD_KEEP_ALIVE), kQueueAppend);
  host_.focusMenuLink();
}

void LinkOperations::CopyChannel(int source, int destination, uint8_t refresh) {
  // Copying a channel onto itself does nothing, both connected and offline.
  if (source == destination) return;
  if (!IsValidChannel(source) || !IsValidChannel(destination)) return;
  if (host_.isConnected()) {
    // The processor copies; the model learns the result from the read-back.
    if (refresh) host_.setAckState(kAckReadProgramBack);
    host_.sendCommand(CM_MCS_CMD(host_.deviceId(), CMD_COPY_CHANNEL, static_cast<uint8_t>(source),
                                 static_cast<uint8_t>(destination)),
                      kQueueAppend);
    return;
  }
  LUnitControl& model = host_.unitControl();
  // Offline, every member of the destination's group takes the source's settings, so a linked
  // group stays equal.
  ForEachInGroup(destination, GroupMembers(model, destination),
                 [&](int c) { model.CopyChannel(source, c); });
  if (refresh) host_.refreshAll();
}

void LinkOperations::CopyOntoJoiningChannel(int leader, int joining) {
  if (host_.isConnected()) {
    // The connected path leaves the channel checks to CopyChannel and skips the read-back (refresh
    // 0).
    CopyChannel(leader, joining, 0);
    return;
  }
  if (leader == joining || !IsValidChannel(leader) || !IsValidChannel(joining)) return;
  host_.unitControl().CopyChannel(leader, joining);
}

void LinkOperations::SetCompParam(int outputCh, int field, int value) {
  if (!IsOutputChannel(outputCh)) return;
  LUnitControl& model = host_.unitControl();
  const CompParams params = WithCompField(model.GetComp(outputCh), field, value);
  // A window being filled from the model must not write back.
  if (!host_.uiSync()) model.SetComp(outputCh, params);
}

void LinkOperations::SetGateParam(int inputCh, int field, int value) {
  if (!IsInputChannel(inputCh)) return;
  LUnitControl& model = host_.unitControl();
  const GateParams params = WithGateField(model.GetGate(inputCh), field, value);
  if (!host_.uiSync()) model.SetGate(inputCh, params);
}

void LinkOperations::FlagGroup(int ch, bool wantInput, EditorKind kind) {
  // A channel of the wrong side for this editor kind is ignored.
  if (wantInput ? !IsInputChannel(ch) : !IsOutputChannel(ch)) return;
  ForEachInGroup(ch, GroupMembers(host_.unitControl(), ch), [&](int c) {
    // Channels whose window Find does not return are skipped; the others reload when next
    // activated.
    if (EditorTarget* window = windows_.Find(kind, c)) window->SetNeedsReload();
  });
}

void LinkOperations::FlagLinkedInputPeqs(int8_t inputCh) { FlagGroup(inputCh, true, EditorKind::InputPeq); }
void LinkOperations::FlagLinkedGates(int8_t inputCh) { FlagGroup(inputCh, true, EditorKind::Gate); }
void LinkOperations::FlagLinkedOutputPeqs(int8_t outputCh) {
  FlagGroup(outputCh, false, EditorKind::OutputPeq);
}
void LinkOperations::FlagLinkedComps(int8_t outputCh) { FlagGroup(outputCh, false, EditorKind::Comp); }
