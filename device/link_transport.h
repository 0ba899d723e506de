// The one design behind the serial, network and USB transports: one request
// on the line at a time, a worker thread that writes it, waits for the reply
// with a time-out and re-sends, a send queue with a replace rule, frame
// assembly of the received bytes, round-trip timing and a keep-alive frame
// when the link has been idle. The derived classes only say how bytes reach
// the line and how they come back (LCommProc: a serial port; LNetProc and
// LUsbProc: write hooks of the owner and Deliver).
//
// Threads: construction, Open, Close, SendCmd and the setters belong to the
// owner's thread (SendCmd and the setters are also safe from any other
// thread). Everything else runs on the worker. See transport_owner.h for how
// replies and link failures reach the owner.
#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "device/transport_owner.h"

class LinkTransport {
 public:
  // Queue flags of SendCmd.
  static constexpr uint8_t kQueueReplace = 0;  // may replace the queued frame for the same target
  static constexpr uint8_t kQueueAppend = 1;   // always appended, never replaced

  static constexpr int kDefaultTimeOutMs = 800;
  static constexpr int kDefaultRetryCount = 2;
  static constexpr int kKeepAliveIntervalMs = 2000;

  LinkTransport(const LinkTransport&) = delete;
  LinkTransport& operator=(const LinkTransport&) = delete;
  virtual ~LinkTransport();

  // Stops the worker (aborting a reply hand-off that is waiting for the
  // owner), waits for it to end, empties the queue and releases the line.
  // Safe to call more than once and from inside HandleFrame; never from a
  // worker-thread hook.
  virtual void Close();

  // True from a successful Open until Close or until the worker ended on a
  // failure.
  bool IsOpen() const;

  // Hands one encoded frame (LCmd::Encode(record, 1)) to the transport. When
  // no reply is awaited it goes out at once; otherwise it waits in the queue.
  // kQueueReplace: the frame replaces the frame queued last when that one was
  // also queued with kQueueReplace and addresses the same target (same
  // command code, same channel, and for PEQ the same band); otherwise it is
  // appended. kQueueAppend: appended; nothing queued before it is replaced
  // afterwards, so the order of frames is kept across it.
  // Returns false (frame dropped) when the transport is not open, or the
  // frame is shorter than a frame can be or longer than the transport's
  // send buffer.
  bool SendCmd(const std::vector<uint8_t>& frame, uint8_t queueFlag);

  // Milliseconds the worker waits for a reply before it re-sends; used from
  // the next wait on. The keep-alive sets it too (see the derived classes).
  void SetTimeOut(int ms);
  // Re-sends of an unanswered frame before the link is reported lost.
  void SetRetry(int count);
  // true pauses the keep-alive frames, false resumes them.
  void PauseKeepAlive(bool pause);
  // The device ID of later keep-alive frames.
  void SetDeviceId(uint8_t id);
  // The idle time before a keep-alive frame (2000 ms); for tests.
  void SetKeepAliveInterval(int ms);

 protected:
  struct Profile {
    std::size_t sendBufferSize;   // larger frames are refused
    int lossGraceTimeOuts;        // quiet time-outs after the re-sends before kNoReply
    int keepAliveTimeOutMs;       // reply time-out set before each keep-alive frame
    bool logTraffic;              // call LogComWrite / LogComRead
  };

  LinkTransport(TransportOwner& owner, const Profile& profile);

  // Starts the worker; false when already open or it cannot be started.
  bool StartWorker();
  // Stops and joins the worker and empties the queue (Close without the line).
  void StopWorker();

  // Received bytes for the worker's frame assembly; any thread. Bytes beyond
  // the pending-receive bound are dropped.
  void DeliverBytes(const uint8_t* bytes, std::size_t length);

  TransportOwner& Owner() const { return owner_; }

  // Worker thread: put one whole frame on the line. false = the line failed.
  virtual bool WriteLine(const uint8_t* bytes, std::size_t length) = 0;
  // A descriptor the worker polls for input, or -1 when bytes come through
  // DeliverBytes.
  virtual int LineFd() const { return -1; }
  // Worker thread, when LineFd is readable: append what can be read without
  // blocking to `out`. false = the line failed (error or hang-up).
  virtual bool ReadLine(std::vector<uint8_t>& out);

 private:
  struct Gate;
  struct Worker;
  struct QueueEntry {
    std::vector<uint8_t> frame;
  };
  using Clock = std::chrono::steady_clock;

  void Run();
  void WakeWorker();
  bool QueueFrameLocked(const std::vector<uint8_t>& frame, uint8_t queueFlag);
  void ReportStatus(LinkStatus status, uint32_t value);
  bool HandOffFrame(const std::vector<uint8_t>& frame, uint32_t roundTripMs);

  TransportOwner& owner_;
  const Profile profile_;
  std::shared_ptr<Gate> gate_;
  std::thread thread_;
  std::atomic<bool> open_{false};
  int wakeFd_ = -1;

  // The queue lock: everything below is shared between the owner's thread
  // and the worker. Never held while an owner function runs.
  mutable std::mutex mutex_;
  bool stopRequested_ = false;
  bool busy_ = false;                       // a frame is out or handed over and unanswered, or queued
  std::deque<QueueEntry> queue_;
  bool lastQueuedReplaceable_ = false;      // queue_.back() may be replaced
  std::vector<uint8_t> handOver_;           // next frame for the worker to write, empty = none
  Clock::time_point roundTripStart_{};
  std::vector<uint8_t> pendingReceive_;
  int timeOutMs_ = kDefaultTimeOutMs;
  int retryCount_ = kDefaultRetryCount;
  bool keepAlivePaused_ = false;
  uint8_t keepAliveDeviceId_ = 1;
  int keepAliveIntervalMs_ = kKeepAliveIntervalMs;
  Clock::time_point keepAliveDue_{};
};
