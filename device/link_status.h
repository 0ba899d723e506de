// Why a transport reports its link as broken. The values are those the main
// window has always received with a link-status report.
#pragma once
#include <cstdint>

enum class LinkStatus : int {
  // The outstanding request got no reply after the re-sends (and, on the
  // network and USB transports, four further quiet time-outs). Value: the
  // device ID (byte 3) of the unanswered request.
  kNoReply = 0,
  // The serial line failed (read or write error, port hung up). The worker
  // has ended. Value: byte 2 of the frame last sent (0 in requests).
  kLineFailed = 1,
  // Reserved: a worker that would not stop on close. Close always waits for
  // the worker to end, so no transport reports it.
  kCloseTimedOut = 5,
  // The worker's wait for its events failed. The worker has ended. Value: the
  // device ID (byte 3) of the frame last sent.
  kWaitFailed = 6,
};
