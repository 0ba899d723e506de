#include "device/link_transport.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <condition_variable>
#include <limits>
#include <system_error>

#include "device/command_codes.h"
#include "device/frame_assembler.h"
#include "device/lcmd.h"
#include "device/queue_target.h"

namespace {
constexpr std::size_t kReplyIdByte = 2;    // the answering unit, in replies
constexpr std::size_t kRequestIdByte = 3;  // the addressed unit, in requests

uint8_t ByteAt(const Bytes& frame, std::size_t i) { return i < frame.size() ? frame[i] : 0; }
}  // namespace

// The hand-off between the worker and the owner's thread. Tasks posted to the
// owner hold the gate, never the transport, so they may run after the
// transport is gone; once the gate is closed they do nothing.
struct LinkTransport::Gate {
  std::mutex mutex;
  std::condition_variable changed;
  bool closed = false;
  bool ownerGone = false;  // replies are no longer handed over (CloseAfterSending)
  uint64_t issued = 0;   // hand-offs posted (worker)
  uint64_t handled = 0;  // hand-offs whose HandleFrame has returned

  bool IsClosed() {
    std::lock_guard lock(mutex);
    return closed;
  }
  void Close() {
    {
      std::lock_guard lock(mutex);
      closed = true;
    }
    changed.notify_all();
  }
};

// What only the worker thread touches.
struct LinkTransport::WorkerState {
  FrameAssembler assembler;
  Bytes sendBuffer;        // the last frame written
  bool awaiting = false;   // its reply has not arrived yet
  int retries = 0;         // re-sends of sendBuffer
  int grace = 0;           // quiet time-outs after the re-sends
  int retryCount = 0;      // the setting, read under the lock each pass
  bool keepAliveOut = false;  // sendBuffer is the worker's own keep-alive frame
  Clock::time_point lastActivity = Clock::now();
  int wakeFd = -1;
};

LinkTransport::LinkTransport(TransportOwner& owner, const Profile& profile)
    : owner_(owner), profile_(profile), maxFrameSize_(profile.sendBufferSize) {
  keepAliveDeviceId_ = owner.GetDeviceId();
}

LinkTransport::~LinkTransport() {
  // The worker calls the derived class's hooks, so it must have ended before
  // the first destructor body ran: owners Close their transports first.
  assert(!thread_.joinable() && "close a transport before destroying it");
  StopWorker();
}

void LinkTransport::Close() { StopWorker(); }

bool LinkTransport::IsOpen() const { return open_.load(); }

bool LinkTransport::SendCmd(const Bytes& frame, uint8_t queueFlag) {
  if (frame.size() < LCmd::kMinFrameSize || frame.size() > maxFrameSize_.load()) return false;
  std::lock_guard lock(mutex_);
  if (!open_.load() || stopRequested_ || wakeFd_ < 0) return false;
  const auto now = Clock::now();
  keepAliveDue_ = now + std::chrono::milliseconds(keepAliveIntervalMs_);
  if (busy_) {
    QueueFrameLocked(frame, queueFlag);
    return true;
  }
  busy_ = true;
  handOver_ = frame;
  roundTripStart_ = now;
  WakeWorkerLocked();
  return true;
}

void LinkTransport::QueueFrameLocked(const Bytes& frame, uint8_t queueFlag) {
  const bool replaceable = queueFlag == kQueueReplace;
  if (replaceable && lastQueuedReplaceable_ && !queue_.empty() &&
      SameQueueTarget(queue_.back().frame, frame)) {
    queue_.back().frame = frame;  // only the newest value of one setting waits
    return;
  }
  queue_.push_back(QueueEntry{frame});
  lastQueuedReplaceable_ = replaceable;
}

void LinkTransport::SendNextLocked() {
  if (!handOver_.empty()) return;  // a frame is already on its way to the line
  const auto now = Clock::now();
  if (queue_.empty()) {
    if (busy_) keepAliveDue_ = now + std::chrono::milliseconds(keepAliveIntervalMs_);
    busy_ = false;
    lastQueuedReplaceable_ = false;
    return;
  }
  handOver_ = std::move(queue_.front().frame);
  queue_.pop_front();
  if (queue_.empty()) lastQueuedReplaceable_ = false;
  roundTripStart_ = now;  // the round trip counts from leaving the queue
  busy_ = true;
}

bool LinkTransport::CloseAfterSending(int limitMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(limitMs, 0));
  bool sent = false;
  if (gate_) {
    {
      std::lock_guard lock(gate_->mutex);
      gate_->ownerGone = true;  // a hand-off waiting for the owner goes on without it
    }
    gate_->changed.notify_all();
    std::unique_lock lock(mutex_);
    if (open_.load() && wakeFd_ >= 0) {
      sent = written_.wait_until(lock, deadline, [this] {
        return !open_.load() || stopRequested_ ||
               (queue_.empty() && handOver_.empty() && !writing_);
      }) && open_.load() && !stopRequested_;
    }
  }
  if (sent) DrainLine(deadline);
  Close();
  return sent;
}

void LinkTransport::SetTimeOut(int ms) {
  std::lock_guard lock(mutex_);
  timeOutMs_ = std::max(ms, 1);
  WakeWorkerLocked();
}

int LinkTransport::TimeOut() const {
  std::lock_guard lock(mutex_);
  return timeOutMs_;
}

void LinkTransport::SetRetry(int count) {
  std::lock_guard lock(mutex_);
  retryCount_ = std::max(count, 0);
}

void LinkTransport::PauseKeepAlive(bool pause) {
  std::lock_guard lock(mutex_);
  keepAlivePaused_ = pause;
  WakeWorkerLocked();
}

void LinkTransport::SetDeviceId(uint8_t id) {
  std::lock_guard lock(mutex_);
  keepAliveDeviceId_ = id;
}

void LinkTransport::SetKeepAliveInterval(int ms) {
  std::lock_guard lock(mutex_);
  keepAliveIntervalMs_ = std::max(ms, 1);
  keepAliveDue_ = Clock::now() + std::chrono::milliseconds(keepAliveIntervalMs_);
  WakeWorkerLocked();
}

std::size_t LinkTransport::QueuedFrames() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void LinkTransport::SetMaxFrameSize(std::size_t size) {
  maxFrameSize_ = std::min(size, profile_.sendBufferSize);
}

void LinkTransport::DeliverBytes(const uint8_t* bytes, std::size_t length) {
  if (bytes == nullptr || length == 0) return;
  std::lock_guard lock(mutex_);
  if (wakeFd_ < 0 || stopRequested_) return;
  const std::size_t room = kMaxPendingReceive - std::min(kMaxPendingReceive, pendingReceive_.size());
  pendingReceive_.insert(pendingReceive_.end(), bytes, bytes + std::min(length, room));
  WakeWorkerLocked();
}

bool LinkTransport::ReadLine(Bytes& /*out*/) { return false; }

void LinkTransport::WakeWorkerLocked() {
  if (wakeFd_ < 0) return;
  const uint64_t one = 1;
  // The counter cannot overflow in practice; a failed write only means the
  // worker is awake already.
  (void)!write(wakeFd_, &one, sizeof one);
}

bool LinkTransport::StartWorker() {
  if (open_.load()) return false;
  if (thread_.joinable()) StopWorker();  // a worker that ended on a failure
  const int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (fd < 0) return false;
  auto gate = std::make_shared<Gate>();
  {
    std::lock_guard lock(mutex_);
    wakeFd_ = fd;
    stopRequested_ = false;
    busy_ = false;
    queue_.clear();
    lastQueuedReplaceable_ = false;
    handOver_.clear();
    handOverIsKeepAlive_ = false;
    writing_ = false;
    pendingReceive_.clear();
    keepAliveDue_ = Clock::now() + std::chrono::milliseconds(keepAliveIntervalMs_);
  }
  gate_ = gate;
  open_ = true;
  try {
    thread_ = std::thread([this, gate] { Run(gate); });
  } catch (const std::system_error&) {
    open_ = false;
    gate_.reset();
    std::lock_guard lock(mutex_);
    close(wakeFd_);
    wakeFd_ = -1;
    return false;
  }
  return true;
}

void LinkTransport::StopWorker() {
  if (gate_) gate_->Close();  // releases a hand-off waiting for the owner
  {
    std::lock_guard lock(mutex_);
    stopRequested_ = true;
    WakeWorkerLocked();
  }
  written_.notify_all();
  if (thread_.joinable()) {
    // A hook that calls Close on the worker itself cannot wait for it; the
    // worker ends on its own once the hook returns.
    if (thread_.get_id() == std::this_thread::get_id()) return;
    thread_.join();
  }
  {
    std::lock_guard lock(mutex_);
    queue_.clear();
    busy_ = false;
    lastQueuedReplaceable_ = false;
    handOver_.clear();
    pendingReceive_.clear();
    if (wakeFd_ >= 0) close(wakeFd_);
    wakeFd_ = -1;
  }
  open_ = false;
  gate_.reset();
}

void LinkTransport::Run(std::shared_ptr<Gate> gate) {
  WorkerState w;
  {
    std::lock_guard lock(mutex_);
    w.wakeFd = wakeFd_;
  }
  while (RunOnce(w, gate)) {
  }
  open_ = false;
}

bool LinkTransport::RunOnce(WorkerState& w, const std::shared_ptr<Gate>& gate) {
  Bytes toWrite;
  Bytes received;
  {
    std::lock_guard lock(mutex_);
    if (stopRequested_) return false;
    const auto now = Clock::now();
    if (handOver_.empty() && !busy_ && !keepAlivePaused_ && now >= keepAliveDue_) {
      // Idle for the whole interval: ask the processor whether it is there.
      handOver_ = LCmd::Encode(LCmd(keepAliveDeviceId_, CMD_KEEP_ALIVE), 1);
      handOverIsKeepAlive_ = true;
      busy_ = true;
      roundTripStart_ = now;
      keepAliveDue_ = now + std::chrono::milliseconds(keepAliveIntervalMs_);
    }
    toWrite.swap(handOver_);
    if (!toWrite.empty()) {
      w.keepAliveOut = handOverIsKeepAlive_;
      writing_ = true;
    }
    handOverIsKeepAlive_ = false;
    received.swap(pendingReceive_);
    w.retryCount = retryCount_;
  }

  if (!toWrite.empty()) {
    w.sendBuffer = std::move(toWrite);
    w.awaiting = true;
    w.retries = 0;
    w.grace = 0;
    const bool written = WriteOut(w);
    {
      std::lock_guard lock(mutex_);
      writing_ = false;
    }
    written_.notify_all();
    if (!written) return Fail(gate, LinkStatus::kLineFailed, ByteAt(w.sendBuffer, kReplyIdByte));
  }
  if (!received.empty() && !HandleReceived(w, gate, received)) return false;

  int waitMs = -1;
  int timeOutMs = 0;  // the reply time-out of the frame out, read under the lock each pass
  {
    std::lock_guard lock(mutex_);
    if (stopRequested_) return false;
    if (!handOver_.empty() || !pendingReceive_.empty()) return true;  // more work at once
    const auto now = Clock::now();
    const auto until = [&now](Clock::time_point t) {
      const auto ms = std::chrono::ceil<std::chrono::milliseconds>(t - now).count();
      return static_cast<int>(std::clamp<int64_t>(ms, 0, std::numeric_limits<int>::max()));
    };
    timeOutMs = ReplyTimeOutLocked(w);
    if (w.awaiting) {
      waitMs = until(w.lastActivity + std::chrono::milliseconds(timeOutMs));
    } else if (!busy_ && !keepAlivePaused_) {
      waitMs = until(keepAliveDue_);
    }
  }

  const int lineFd = LineFd();
  pollfd fds[2] = {{w.wakeFd, POLLIN, 0}, {lineFd, POLLIN, 0}};
  const nfds_t count = lineFd >= 0 ? 2 : 1;
  if (poll(fds, count, waitMs) < 0) {
    if (errno == EINTR) return true;
    return Fail(gate, LinkStatus::kWaitFailed, ByteAt(w.sendBuffer, kRequestIdByte));
  }
  if (fds[0].revents != 0) {
    uint64_t drained = 0;
    (void)!read(w.wakeFd, &drained, sizeof drained);
  }
  if (count == 2 && fds[1].revents != 0) {
    Bytes in;
    const bool ok = ReadLine(in);
    const bool hungUp = (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    if (!ok || (in.empty() && hungUp)) {
      return Fail(gate, LinkStatus::kLineFailed, ByteAt(w.sendBuffer, kReplyIdByte));
    }
    if (!in.empty() && !HandleReceived(w, gate, in)) return false;
  }
  if (w.awaiting && Clock::now() >= w.lastActivity + std::chrono::milliseconds(timeOutMs)) {
    return HandleTimeOut(w, gate);
  }
  return true;
}

bool LinkTransport::WriteOut(WorkerState& w) {
  const bool ok = WriteLine(w.sendBuffer.data(), w.sendBuffer.size());
  w.lastActivity = Clock::now();
  if (ok && profile_.logTraffic) owner_.LogComWrite(w.sendBuffer.data(), w.sendBuffer.size());
  return ok;
}

bool LinkTransport::HandleReceived(WorkerState& w, const std::shared_ptr<Gate>& gate,
                                   const Bytes& bytes) {
  w.lastActivity = Clock::now();
  std::size_t at = 0;
  while (true) {
    at += w.assembler.Push(bytes.data() + at, bytes.size() - at);
    bool popped = false;
    while (std::optional<Bytes> frame = w.assembler.Pop()) {
      popped = true;
      uint32_t roundTripMs = 0;
      {
        std::lock_guard lock(mutex_);
        if (stopRequested_) return false;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() -
                                                                              roundTripStart_)
                            .count();
        roundTripMs = static_cast<uint32_t>(
            std::clamp<int64_t>(ms, 0, std::numeric_limits<uint32_t>::max()));
      }
      // Any frame that arrives while a request is out answers it; the
      // protocol carries no other way to pair them. The owner is told which
      // request that was, so that it can tell a garbled reply from the answer.
      static const Bytes kNoRequest;
      const Bytes& answered = w.awaiting ? w.sendBuffer : kNoRequest;
      w.awaiting = false;
      if (profile_.logTraffic) owner_.LogComRead(frame->data(), frame->size());
      if (!HandOffFrame(gate, *frame, answered, roundTripMs)) return false;
      std::lock_guard lock(mutex_);
      if (stopRequested_) return false;
      SendNextLocked();
    }
    // The assembler refuses bytes only while whole frames wait to be popped.
    if (at >= bytes.size() || !popped) break;
  }
  return true;
}

bool LinkTransport::HandleTimeOut(WorkerState& w, const std::shared_ptr<Gate>& gate) {
  // Whatever part of a frame arrived is not the start of the reply to come: a
  // garbled length byte would otherwise make the assembler swallow the
  // replies to the re-sends as the rest of that frame.
  w.assembler.Reset();
  if (w.retries < w.retryCount) {
    ++w.retries;
    w.grace = 0;
    if (!WriteOut(w)) return Fail(gate, LinkStatus::kLineFailed, ByteAt(w.sendBuffer, kReplyIdByte));
    return true;
  }
  if (w.grace < profile_.lossGraceTimeOuts) {
    ++w.grace;
    w.lastActivity = Clock::now();
    return true;
  }
  w.awaiting = false;
  ReportStatus(gate, LinkStatus::kNoReply, ByteAt(w.sendBuffer, kRequestIdByte));
  return true;
}

int LinkTransport::ReplyTimeOutLocked(const WorkerState& w) const {
  return w.keepAliveOut ? profile_.keepAliveTimeOutMs : timeOutMs_;
}

bool LinkTransport::Fail(const std::shared_ptr<Gate>& gate, LinkStatus status, uint32_t value) {
  {
    // Closed before the owner hears of it: its handler must see IsOpen()
    // false. Under the lock, so that CloseAfterSending's wait sees it.
    std::lock_guard lock(mutex_);
    open_ = false;
  }
  written_.notify_all();
  ReportStatus(gate, status, value);
  return false;
}

void LinkTransport::ReportStatus(const std::shared_ptr<Gate>& gate, LinkStatus status,
                                 uint32_t value) {
  TransportOwner* owner = &owner_;
  owner_.RunOnOwnerThread([gate, owner, status, value] {
    if (gate->IsClosed()) return;  // a late status must not close the next link
    owner->HandleLinkStatus(status, value);
  });
}

bool LinkTransport::HandOffFrame(const std::shared_ptr<Gate>& gate, const Bytes& frame,
                                 const Bytes& request, uint32_t roundTripMs) {
  uint64_t ticket = 0;
  {
    std::lock_guard lock(gate->mutex);
    if (gate->closed) return false;
    if (gate->ownerGone) return true;
    ticket = ++gate->issued;
  }
  TransportOwner* owner = &owner_;
  owner_.RunOnOwnerThread([gate, owner, frame, request, roundTripMs, ticket] {
    if (gate->IsClosed()) return;  // a late reply of a closed transport
    owner->HandleFrame(frame, request, roundTripMs);
    {
      std::lock_guard lock(gate->mutex);
      gate->handled = std::max(gate->handled, ticket);
    }
    gate->changed.notify_all();
  });
  std::unique_lock lock(gate->mutex);
  gate->changed.wait(lock,
                     [&] { return gate->closed || gate->ownerGone || gate->handled >= ticket; });
  return !gate->closed;
}
