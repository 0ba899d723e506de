// Decides, for every frame a transport hands to the main window, whether it
// is read, whether the request it answers goes again, or whether it is
// dropped, before anything else is read from it.
//
// A serial line changes a bit now and then. The protocol pairs a reply with
// its request only by order, and the transport takes whatever frame arrives
// as the answer, so a garbled reply must be recognised here:
// - Its code must be the one its request is answered with (ReplyCodeOf).
//   Any other code is a garbled answer, not a reply to act on: read as what
//   it seems, a program page turned lock status would ask for a password.
// - Its check byte should be the XOR of the bytes before it. A processor may
//   compute it by another rule, for every reply or for the replies of one
//   code only, so a mismatch is not refused outright. A reply whose data
//   would be stored or acted on is asked for again, and is taken only when
//   the processor has not shown that it writes the XOR for that code and
//   the same bytes come back (alike to earlier answers to that request):
//   such a processor answers alike every time, while a line fault rarely
//   strikes the same bit again. The evidence is kept for each reply code on
//   the link (see AlikeAnswersToTake): a line fault misread alike twice must
//   not pass where the processor writes the XOR.
//   The payload of an acknowledgement, a hello or a sync answer is never
//   read, so with its code and device ID intact it is taken as it is.
//   Level replies are only displayed and come again 0.3 s later: once the
//   processor has shown that it writes the XOR, one with a wrong check byte
//   is dropped; until then they are taken, so that a processor following
//   another rule keeps its meters.
//
// What cannot be used is asked for again only when a flow waits for that
// answer (the caller knows which request it awaits); anything else is
// dropped, since nothing waits for it and the next poll or edit follows.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "device/bytes.h"
#include "device/command_codes.h"

class ReplyGate {
 public:
  enum class Verdict {
    Take,         // read it and act on its code
    AskAgain,     // a garbled answer to the awaited request: send that again
    Drop,         // nothing to use, and nothing waits for it
    AnotherUnit,  // an intact reply from another device ID
  };

  // `reply` arrived while `request` was on the line (empty: none was).
  // `awaited`: a flow waits for the answer to that request. `deviceId`: the
  // processor's device ID as the editor knows it.
  Verdict Judge(const Bytes& reply, const Bytes& request, bool awaited, uint8_t deviceId);

  // Another request is awaited: a doubtful reply to the last one proves
  // nothing about the next.
  void NewRequest();
  // Another link: nothing is known yet of how the processor writes its check
  // byte.
  void NewLink();

 private:
  // How many alike answers with a wrong check byte make a reply with this
  // code the processor's own (0: none ever do), by what the link has shown:
  // - replies of this code came with the right check byte more often than
  //   with a wrong one: the processor writes the XOR for it, and a wrong
  //   one is a line fault however often it comes back alike;
  // - more often with a wrong one: a code of another rule, taken on two;
  // - as often (a code not seen yet): on every try the flow makes where the
  //   link's replies came right more often than wrong, on two where not.
  // A request's garbled answers before a right one are line faults, not
  // evidence of a rule: only the reply taken counts.
  int AlikeAnswersToTake(CommandCode expected) const;

  struct CheckByteTally {
    unsigned right = 0;  // replies whose check byte was the XOR
    unsigned wrong = 0;  // replies taken although it was not
  };

  // A reply whose check byte is not the XOR: whether it may be read anyway.
  bool TakeDespiteCheckByte(const Bytes& reply, CommandCode expected, bool fromUs, bool awaited);
  void Count(uint8_t code, bool rightCheckByte);
  // Every code's replies together: what the link as a whole has shown.
  CheckByteTally LinkTally() const;

  // The awaited request's answers so far whose check byte did not fit.
  std::vector<Bytes> doubtful_;
  // Indexed by reply code.
  std::array<CheckByteTally, 256> byCode_{};
};
