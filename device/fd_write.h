// Writing a whole frame to a non-blocking descriptor (a serial port or a
// socket) without ever waiting without end.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

// Writes all `length` bytes, waiting for room while the descriptor is full,
// at most `timeOutMs` in all. Sockets are written with send() so that a
// broken connection gives an error rather than SIGPIPE. false on an error, a
// hang-up, the time-out, or when `abort` (if given) becomes true.
bool WriteAllWithin(int fd, const uint8_t* bytes, std::size_t length, int timeOutMs,
                    bool isSocket, const std::atomic<bool>* abort = nullptr);
