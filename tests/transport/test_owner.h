// A transport owner for tests. The test's own thread plays the owner's
// (GUI) thread: tasks the transport posts wait in a queue until the test
// pumps them, so a test decides exactly when a reply or a status is handled.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "device/bytes.h"
#include "device/link_transport.h"
#include "device/transport_owner.h"

// Closes a transport when the test leaves the scope, however it leaves (a
// failed ASSERT included). Declare it right after the transport: a transport
// must be closed before it is destroyed.
class CloseOnExit {
 public:
  explicit CloseOnExit(LinkTransport& transport) : transport_(transport) {}
  ~CloseOnExit() { transport_.Close(); }
  CloseOnExit(const CloseOnExit&) = delete;
  CloseOnExit& operator=(const CloseOnExit&) = delete;

 private:
  LinkTransport& transport_;
};

struct OwnerStatus {
  LinkStatus status;
  uint32_t value;
};

class TestOwner : public TransportOwner {
 public:
  using Clock = std::chrono::steady_clock;

  // Called on the owner's thread from HandleFrame / HandleLinkStatus, after
  // the event was recorded.
  std::function<void(const Bytes& frame, uint32_t roundTripMs)> onFrame;
  std::function<void(LinkStatus, uint32_t)> onStatus;
  // Worker-thread hooks, forwarded when set.
  std::function<void(const uint8_t*, std::size_t)> netWrite;
  std::function<void(const uint8_t*, std::size_t)> usbWrite;

  uint8_t deviceId = 1;

  // Sets the hook called on the posting (worker) thread each time a task is
  // posted (nullptr: none). Safe while the worker runs: the worker reads the
  // hook and calls it under a lock of its own, so once this returns no call
  // of the old hook is under way.
  void SetOnPost(std::function<void()> hook) {
    std::lock_guard lock(postHookMutex_);
    onPost_ = std::move(hook);
  }

  void RunOnOwnerThread(std::function<void()> task) override {
    {
      std::lock_guard lock(postHookMutex_);
      if (onPost_) onPost_();
    }
    {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
    }
    changed_.notify_all();
  }
  uint8_t GetDeviceId() const override { return deviceId; }

  void HandleFrame(const Bytes& frame, const Bytes& request, uint32_t roundTripMs) override {
    {
      std::lock_guard lock(mutex_);
      frames_.push_back(frame);
      answered_.push_back(request);
      roundTrips_.push_back(roundTripMs);
    }
    if (onFrame) onFrame(frame, roundTripMs);
  }
  void HandleLinkStatus(LinkStatus status, uint32_t value) override {
    {
      std::lock_guard lock(mutex_);
      statuses_.push_back({status, value});
    }
    if (onStatus) onStatus(status, value);
  }

  void LogComWrite(const uint8_t* bytes, std::size_t length) override {
    std::lock_guard lock(mutex_);
    logWrites_.emplace_back(bytes, bytes + length);
  }
  void LogComRead(const uint8_t* bytes, std::size_t length) override {
    std::lock_guard lock(mutex_);
    logReads_.emplace_back(bytes, bytes + length);
  }
  void NetWrite(const uint8_t* bytes, std::size_t length) override {
    {
      std::lock_guard lock(mutex_);
      ++lineWrites_;
    }
    if (netWrite) netWrite(bytes, length);
  }
  void UsbWrite(const uint8_t* bytes, std::size_t length) override {
    {
      std::lock_guard lock(mutex_);
      ++lineWrites_;
    }
    if (usbWrite) usbWrite(bytes, length);
  }

  // Runs posted tasks on the calling thread until done() holds or the time
  // is up; returns done().
  bool PumpUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    const auto deadline = Clock::now() + timeout;
    while (true) {
      RunPending();
      if (done()) return true;
      std::unique_lock lock(mutex_);
      if (!changed_.wait_until(lock, deadline, [this] { return !tasks_.empty(); })) {
        lock.unlock();
        return done();
      }
    }
  }
  // Pumps for a while whatever happens (for checks that something does NOT
  // happen).
  void PumpFor(std::chrono::milliseconds time) {
    PumpUntil([] { return false; }, time);
  }
  // Waits (without running anything) until a task is posted.
  bool WaitForTask(std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return !tasks_.empty(); });
  }
  void RunPending() {
    while (true) {
      std::function<void()> task;
      {
        std::lock_guard lock(mutex_);
        if (tasks_.empty()) return;
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      task();
    }
  }

  std::vector<Bytes> Frames() const {
    std::lock_guard lock(mutex_);
    return frames_;
  }
  // The frames handled so far, forgotten here.
  std::vector<Bytes> TakeFrames() {
    std::lock_guard lock(mutex_);
    std::vector<Bytes> taken;
    taken.swap(frames_);
    answered_.clear();
    roundTrips_.clear();
    return taken;
  }
  // For each frame handled, the request the transport said it answers
  // (empty: none was waiting).
  std::vector<Bytes> AnsweredRequests() const {
    std::lock_guard lock(mutex_);
    return answered_;
  }
  std::size_t FrameCount() const {
    std::lock_guard lock(mutex_);
    return frames_.size();
  }
  std::vector<uint32_t> RoundTrips() const {
    std::lock_guard lock(mutex_);
    return roundTrips_;
  }
  std::vector<OwnerStatus> Statuses() const {
    std::lock_guard lock(mutex_);
    return statuses_;
  }
  std::vector<Bytes> LogWrites() const {
    std::lock_guard lock(mutex_);
    return logWrites_;
  }
  std::vector<Bytes> LogReads() const {
    std::lock_guard lock(mutex_);
    return logReads_;
  }
  std::size_t LineWrites() const {
    std::lock_guard lock(mutex_);
    return lineWrites_;
  }
  std::size_t PendingTasks() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
  }

 private:
  // Apart from mutex_, so that a hook may read what the owner recorded.
  std::mutex postHookMutex_;
  std::function<void()> onPost_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> tasks_;
  std::vector<Bytes> frames_;
  std::vector<Bytes> answered_;
  std::vector<uint32_t> roundTrips_;
  std::vector<OwnerStatus> statuses_;
  std::vector<Bytes> logWrites_;
  std::vector<Bytes> logReads_;
  std::size_t lineWrites_ = 0;
};
