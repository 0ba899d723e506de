#include "app/reply_gate.h"

#include <algorithm>
#include <numeric>

#include "device/lcmd.h"
#include "device/link_transport.h"

namespace {

// The first try and the usual re-sends of a request a flow waits on.
constexpr int kEveryTry = 1 + LinkTransport::kDefaultRetryCount;
// Two alike answers: the least that tells a processor's rule from a fault.
constexpr int kTwoAlike = 2;

}  // namespace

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
  const bool intact = CheckByteMatches(reply);
  if (intact) {
    // Its code byte is as the processor wrote it.
    Count(answer.GetCode(), true);
    doubtful_.clear();
  } else if (!TakeDespiteCheckByte(reply, *expected, fromUs, awaited)) {
    return garbled;
  }
  if (!fromUs) return Verdict::AnotherUnit;
  if (answer.GetCode() != *expected) return garbled;
  if (!intact) Count(*expected, false);
  return Verdict::Take;
}

int ReplyGate::AlikeAnswersToTake(CommandCode expected) const {
  const CheckByteTally& code = byCode_[expected];
  if (code.right > code.wrong) return 0;
  if (code.wrong > code.right) return kTwoAlike;
  const CheckByteTally link = LinkTally();
  return link.right > link.wrong ? kEveryTry : kTwoAlike;
}

ReplyGate::CheckByteTally ReplyGate::LinkTally() const {
  return std::accumulate(byCode_.begin(), byCode_.end(), CheckByteTally{},
                         [](CheckByteTally sum, const CheckByteTally& code) {
                           return CheckByteTally{sum.right + code.right, sum.wrong + code.wrong};
                         });
}

bool ReplyGate::TakeDespiteCheckByte(const Bytes& reply, CommandCode expected, bool fromUs,
                                     bool awaited) {
  if (expected == CMD_GET_LEVELS) return LinkTally().right == 0;
  // Nothing of its payload is read; its code is checked next.
  if (fromUs && !ReplyCarriesData(expected)) return true;
  // Doubtful data, or a device ID that may be ours garbled: only answers
  // alike make it the processor's own.
  if (!awaited) return false;
  const int needed = AlikeAnswersToTake(expected);
  const auto alike = std::count(doubtful_.begin(), doubtful_.end(), reply);
  if (needed > 0 && alike + 1 >= needed) {
    doubtful_.clear();
    return true;
  }
  doubtful_.push_back(reply);
  return false;
}

void ReplyGate::Count(uint8_t code, bool rightCheckByte) {
  CheckByteTally& tally = byCode_[code];
  (rightCheckByte ? tally.right : tally.wrong) += 1;
}

void ReplyGate::NewRequest() { doubtful_.clear(); }

void ReplyGate::NewLink() {
  doubtful_.clear();
  byCode_.fill({});
}
