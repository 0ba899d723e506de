// The one design behind the serial, network and USB transports: one request
// on the line at a time, a worker thread that writes it, waits for the reply
// with a time-out and re-sends, a send queue with a replace rule, frame
// assembly of the received bytes, round-trip timing and a keep-alive frame
// when the link has been idle. The derived classes only say how bytes reach
// the line and how they come back (LComm: a serial port; LNet and LUsb:
// write hooks of the owner and Deliver).
//
// Threads: construction, Open, Close, SendCmd and the setters belong to the
// owner's thread (SendCmd and the setters are also safe from any other
// thread). Everything else runs on the worker. See transport_owner.h for how
// replies and link failures reach the owner.
//
// Time-outs: the reply time-out runs only while a request is unanswered,
// counted from the last write or received byte. When it passes the request is
// written again, up to the retry count; then, after the transport's grace
// time-outs, the link is reported lost (LinkStatus::kNoReply). A request whose
// reply has arrived is never written again, and an idle link never times out.
//
// Keep-alive: when nothing has been handed to SendCmd for the keep-alive
// interval and the transport is idle (no reply awaited, nothing queued, not
// paused), the worker sends CMD_KEEP_ALIVE itself, with the replace flag; the
// processor's CMD_ACK reaches the owner like any reply.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "device/bytes.h"
#include "device/transport_owner.h"

class FrameAssembler;

class LinkTransport {
 public:
  // Queue flags of SendCmd.
  static constexpr uint8_t kQueueReplace = 0;  // may replace the queued frame for the same target
  static constexpr uint8_t kQueueAppend = 1;   // always appended, never replaced

  static constexpr int kDefaultTimeOutMs = 800;
  static constexpr int kDefaultRetryCount = 2;
  static constexpr int kKeepAliveIntervalMs = 2000;
  // Received bytes waiting for the worker; more are dropped.
  static constexpr std::size_t kMaxPendingReceive = 4096;

  LinkTransport(const LinkTransport&) = delete;
  LinkTransport& operator=(const LinkTransport&) = delete;
  // Close first: the worker calls the derived classes' hooks, so it must be
  // stopped before any destructor runs (asserted).
  virtual ~LinkTransport();

  // Stops the worker (aborting a reply hand-off that is waiting for the
  // owner), waits for it to end, empties the queue and releases the line.
  // Safe to call more than once and from inside HandleFrame or
  // HandleLinkStatus; never from a worker-thread hook.
  virtual void Close();

  // True from a successful Open until Close or until the worker ended on a
  // failure (false already when the owner hears of that failure).
  bool IsOpen() const;

  // Owner thread, when the owner goes away (the program ends): replies are
  // no longer handed to the owner, each one only lets the next queued frame
  // go; waits until every frame given to SendCmd has been put on the line
  // (and the line has taken it), for at most `limitMs`; then closes. true
  // when everything went out. A queued frame still leaves only after the
  // reply to the one before it, as always.
  bool CloseAfterSending(int limitMs);

  // Hands one encoded frame (LCmd::Encode(record, 1)) to the transport. When
  // no reply is awaited it goes out at once; otherwise it waits in the queue.
  // kQueueReplace: the frame replaces the frame queued last when that one was
  // also queued with kQueueReplace and addresses the same target
  // (SameQueueTarget: same command code, same channel, and for PEQ the same
  // band); otherwise it is appended. kQueueAppend: appended; nothing queued
  // before it is replaced afterwards, so the order of frames is kept across
  // it. Restarts the keep-alive interval.
  // Returns false (frame dropped) when the transport is not open, or the
  // frame is shorter than a frame can be or longer than the transport takes
  // (MaxFrameSize).
  bool SendCmd(const Bytes& frame, uint8_t queueFlag);

  // Milliseconds the worker waits for a reply before it re-sends; used from
  // the next wait on. The worker's own keep-alive frames wait for their reply
  // with the transport's keep-alive time-out instead, leaving this one as it
  // was set.
  void SetTimeOut(int ms);
  int TimeOut() const;
  // Re-sends of an unanswered frame before the link is reported lost.
  void SetRetry(int count);
  // true pauses the keep-alive frames, false resumes them.
  void PauseKeepAlive(bool pause);
  // The device ID of later keep-alive frames.
  void SetDeviceId(uint8_t id);
  // The idle time before a keep-alive frame (2000 ms); for tests.
  void SetKeepAliveInterval(int ms);

  // The largest frame SendCmd takes.
  std::size_t MaxFrameSize() const { return maxFrameSize_.load(); }

  // Frames waiting in the queue (not the one on the line); for tests and
  // diagnostics.
  std::size_t QueuedFrames() const;

 protected:
  struct Profile {
    std::size_t sendBufferSize;   // larger frames are refused
    int lossGraceTimeOuts;        // quiet time-outs after the re-sends before kNoReply
    int keepAliveTimeOutMs;       // reply time-out of the worker's own keep-alive frames
    bool logTraffic;              // call LogComWrite / LogComRead
  };

  LinkTransport(TransportOwner& owner, const Profile& profile);

  // Starts the worker; false when already open or it cannot be started.
  bool StartWorker();
  // Stops and joins the worker and empties the queue (Close without the line).
  void StopWorker();

  // Received bytes for the worker's frame assembly; any thread. Bytes beyond
  // kMaxPendingReceive are dropped.
  void DeliverBytes(const uint8_t* bytes, std::size_t length);

  // Lowers (or raises, up to the send buffer) the largest frame SendCmd takes.
  void SetMaxFrameSize(std::size_t size);

  TransportOwner& Owner() const { return owner_; }

  // Worker thread: put one whole frame on the line. false = the line failed.
  virtual bool WriteLine(const uint8_t* bytes, std::size_t length) = 0;
  // Owner thread, from CloseAfterSending once every frame is written: waits
  // (until `deadline` at most) for the line to pass on what it holds.
  virtual void DrainLine(std::chrono::steady_clock::time_point /*deadline*/) {}
  // A descriptor the worker polls for input, or -1 when bytes come through
  // DeliverBytes.
  virtual int LineFd() const { return -1; }
  // Worker thread, when LineFd is readable or reports a hang-up: append what
  // can be read without blocking to `out`. false = the line failed (error or
  // hang-up).
  virtual bool ReadLine(Bytes& out);

 private:
  struct Gate;
  struct WorkerState;
  struct QueueEntry {
    Bytes frame;
  };
  using Clock = std::chrono::steady_clock;

  void Run(std::shared_ptr<Gate> gate);
  // One pass of the worker loop; false ends the worker.
  bool RunOnce(WorkerState& w, const std::shared_ptr<Gate>& gate);
  bool WriteOut(WorkerState& w);
  bool HandleReceived(WorkerState& w, const std::shared_ptr<Gate>& gate, const Bytes& bytes);
  bool HandleTimeOut(WorkerState& w, const std::shared_ptr<Gate>& gate);
  void WakeWorkerLocked();
  void QueueFrameLocked(const Bytes& frame, uint8_t queueFlag);
  // Moves the next queued frame to the worker, or clears busy.
  void SendNextLocked();
  void ReportStatus(const std::shared_ptr<Gate>& gate, LinkStatus status, uint32_t value);
  // The worker ends on a failure: marks the transport closed, then tells the
  // owner. Returns false (the worker's "stop").
  bool Fail(const std::shared_ptr<Gate>& gate, LinkStatus status, uint32_t value);
  // The reply time-out of the frame the worker has out.
  int ReplyTimeOutLocked(const WorkerState& w) const;
  bool HandOffFrame(const std::shared_ptr<Gate>& gate, const Bytes& frame, const Bytes& request,
                    uint32_t roundTripMs);

  TransportOwner& owner_;
  const Profile profile_;
  std::atomic<std::size_t> maxFrameSize_;
  std::shared_ptr<Gate> gate_;  // owner thread only
  std::thread thread_;
  std::atomic<bool> open_{false};

  // The queue lock: everything below is shared between the owner's thread
  // and the worker. Never held while an owner function runs.
  mutable std::mutex mutex_;
  int wakeFd_ = -1;                         // eventfd the worker polls
  bool stopRequested_ = false;
  bool busy_ = false;                       // a frame is out or handed over and unanswered, or queued
  std::deque<QueueEntry> queue_;
  bool lastQueuedReplaceable_ = false;      // queue_.back() may be replaced
  Bytes handOver_;                          // next frame for the worker to write, empty = none
  bool handOverIsKeepAlive_ = false;        // handOver_ is the worker's keep-alive
  bool writing_ = false;                    // the worker is putting a frame on the line
  std::condition_variable written_;         // a write ended, or the worker stops
  Clock::time_point roundTripStart_{};
  Bytes pendingReceive_;
  int timeOutMs_ = kDefaultTimeOutMs;
  int retryCount_ = kDefaultRetryCount;
  bool keepAlivePaused_ = false;
  uint8_t keepAliveDeviceId_ = 1;
  int keepAliveIntervalMs_ = kKeepAliveIntervalMs;
  Clock::time_point keepAliveDue_{};
};
