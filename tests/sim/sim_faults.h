// Faults the simulated processor can be told to show, at any time, from tests.
// Reply faults count the replies the processor produces from 1, starting again
// whenever the faults are set; "every N" with N = 1 means every reply, 0 off.
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "device/bytes.h"

struct SimFaults {
  // Applied by the protocol core (SimulatedProcessor::HandleFrame).
  unsigned dropEvery = 0;             // drop replies N, 2N, ...
  double dropProbability = 0.0;       // also drop each reply with this chance,
  std::uint32_t dropSeed = 1;         // drawn from a generator with this seed
                                      // (which also draws the garbled replies)
  unsigned duplicateEvery = 0;        // send replies N, 2N, ... twice
  unsigned garbleEvery = 0;           // flip one byte of replies N, 2N, ...
  double garbleProbability = 0.0;     // also flip it in each reply with this chance
  std::size_t garbleOffset = 6;       // byte index in the frame (last byte if beyond)
  std::uint8_t garbleXor = 0xFF;      // the flip
  // When set, only the replies with this code (that were not dropped) are
  // garbled: garbleEvery counts only them and garbleProbability is drawn for
  // them only. Other replies take no draw from the generator, so a seed
  // garbles the same replies of this code whatever else is exchanged (drops
  // drawn with dropProbability still take their draws from every reply).
  std::optional<std::uint8_t> garbleCode;
  bool garbleOnce = false;            // garble the first reply garbleEvery picks, no other
  unsigned garbleRun = 1;             // garble this many replies in a row from each one
                                      // picked, alike: a request's answer and the answers
                                      // to its re-sends, misread the same way each time
  bool garbleAnyByte = false;         // garble a byte drawn at random, not garbleOffset,
                                      // with a random non-zero flip
  std::optional<std::uint8_t> replyDeviceId;  // answer with this device ID instead
  std::optional<std::string> identifyText;    // answer identify with this text

  // Applied where replies are written to a byte stream (SimStreamSession).
  std::chrono::milliseconds replyDelay{0};    // wait before each reply
  std::size_t splitChunk = 0;                 // write each reply in pieces of this size
  std::chrono::milliseconds splitPause{2};    // pause between the pieces
  bool mergeReplies = false;                  // hold a reply, write it with the next
  Bytes replyPrefix;                          // noise written (on its own) before each reply
  // Serial line speed in baud (0: as fast as the stream goes). Each request
  // is answered only after the time its bytes take on such a line, and each
  // reply's bytes come out at that pace, one after the other (ten bits a
  // byte: start, eight data bits, stop).
  unsigned baud = 0;
};
