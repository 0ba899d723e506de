#include "app/reply_gate.h"

#include <algorithm>

#include "device/lcmd.h"

ReplyGate::Verdict ReplyGate::Judge(const Bytes& reply, const Bytes& request, bool awaited,
                                    uint8_t deviceId) {
  // A frame that came when nothing was asked (a second copy of a reply)
  // answers nothing; nor can a reply to a request the processor does not
  // answer be used.
  if (request.empty()) return Verdict::Drop;
  const std::optional<CommandCode> expected = ReplyCodeOf(LCmd(request).GetCode());
  if (!expected) return Verdict::Drop;
  const Verdict garbled = awaited ? Verdict::AskAgain : Verdict::Drop;

  const LCmd answer(reply);
  const bool fromUs = answer.GetDeviceId() == deviceId;
  if (CheckByteMatches(reply)) {
    rightCheckByteSeen_ = true;
    doubtful_.clear();
  } else if (!TakeDespiteCheckByte(reply, *expected, fromUs, awaited)) {
    return garbled;
  }
  if (!fromUs) return Verdict::AnotherUnit;
  if (answer.GetCode() != *expected) return garbled;
  return Verdict::Take;
}

bool ReplyGate::TakeDespiteCheckByte(const Bytes& reply, CommandCode expected, bool fromUs,
                                     bool awaited) {
  if (expected == CMD_GET_LEVELS) return !rightCheckByteSeen_;
  // Nothing of its payload is read; its code is checked next.
  if (fromUs && !ReplyCarriesData(expected)) return true;
  // Doubtful data, or a device ID that may be ours garbled: only a second
  // answer alike makes it the processor's own.
  if (!awaited) return false;
  if (std::find(doubtful_.begin(), doubtful_.end(), reply) != doubtful_.end()) {
    doubtful_.clear();
    return true;
  }
  doubtful_.push_back(reply);
  return false;
}

void ReplyGate::NewRequest() { doubtful_.clear(); }

void ReplyGate::NewLink() {
  doubtful_.clear();
  rightCheckByteSeen_ = false;
}
