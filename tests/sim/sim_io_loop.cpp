/*
 * Runs one poll-based event loop on its own thread. Descriptors registered with Watch get their
 * handler called with the returned events. Other threads hand work in through Run, which queues a
 * task, writes a byte to a self-pipe to wake poll, and blocks until the task has run. Stop sets
 * the flag, wakes the loop, joins it and runs any leftover tasks on the calling thread.
 * SimWriteAll is a separate helper that pushes a buffer through a non-blocking descriptor.
 */
#include "tests/sim/sim_io_loop.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>

SimIoLoop::~SimIoLoop() { Stop(); }

bool SimIoLoop::Start(std::string* error) {
  int fds[2];
  // Both ends are non-blocking. The drain loop in Loop stops when the pipe is empty instead of
  // blocking, and a wake write to a full pipe returns at once, since a byte is already pending
  // there.
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    if (error) *error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  wakeRead_ = fds[0];
  wakeWrite_ = fds[1];
  stopping_ = false;
  thread_ = std::thread([this] { Loop(); });
  return true;
}

void SimIoLoop::Stop() {
  if (!thread_.joinable()) return;
  stopping_ = true;
  const char wake = 1;
  (void)!write(wakeWrite_, &wake, 1);
  thread_.join();
  RunTasks();  // nobody waits forever on a task posted while stopping
  close(wakeRead_);
  close(wakeWrite_);
  wakeRead_ = wakeWrite_ = -1;
}

void SimIoLoop::Run(const std::function<void()>& task) {
  // Running inline on the loop thread avoids waiting for a task that only this same thread could
  // run.
  if (!thread_.joinable() || std::this_thread::get_id() == thread_.get_id()) {
    task();
    return;
  }
  std::mutex doneMutex;
  std::condition_variable doneCv;
  bool done = false;
  {
    std::lock_guard lock(tasksMutex_);
    // The task captures task, done and the condition variable by reference. That holds only
    // because Run does not return until done is set.
    tasks_.push_back([&] {
      task();
      std::lock_guard doneLock(doneMutex);
      done = true;
      doneCv.notify_all();
    });
  }
  const char wake = 1;
  (void)!write(wakeWrite_, &wake, 1);
  std::unique_lock lock(doneMutex);
  doneCv.wait(lock, [&] { return done; });
}

void SimIoLoop::Watch(int fd, short events, Handler handler) {
  watched_[fd] = Watched{events, std::move(handler)};
}

void SimIoLoop::Unwatch(int fd) { watched_.erase(fd); }

void SimIoLoop::RunTasks() {
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard lock(tasksMutex_);
    tasks.swap(tasks_);
  }
  for (auto& task : tasks) task();
}

void SimIoLoop::Loop() {
  while (!stopping_) {
    // The descriptor set is rebuilt on each pass, so Watch and Unwatch calls made by handlers or
    // tasks take effect at the next poll. The wake pipe is always entry 0.
    std::vector<pollfd> fds{{wakeRead_, POLLIN, 0}};
    for (const auto& [fd, w] : watched_) fds.push_back({fd, w.events, 0});
    // With no timeout, the loop wakes only for watched events or a wake byte. A signal
    // interruption retries; any other poll error ends the loop.
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[0].revents) {
      char buffer[64];
      // Drains every pending wake byte, so one RunTasks pass serves all tasks posted so far.
      while (read(wakeRead_, buffer, sizeof buffer) > 0) {
      }
      RunTasks();
    }
    for (std::size_t i = 1; i < fds.size() && !stopping_; ++i) {
      if (fds[i].revents == 0) continue;
      // A handler may have unwatched this descriptor (or others) meanwhile.
      const auto it = watched_.find(fds[i].fd);
      if (it == watched_.end()) continue;
      // The handler is copied out because calling it may erase or replace its own map entry while
      // it runs.
      const Handler handler = it->second.handler;
      handler(fds[i].revents);
    }
  }
}

// The deadline counts from the call, not from the last progress, so a slow but moving reader still
// fails after giveUpMs in all. A write returning 0 is treated like a full buffer. Sockets use
// MSG_NOSIGNAL so that a closed peer gives an error instead of SIGPIPE.
bool SimWriteAll(int fd, const std::uint8_t* data, std::size_t size, bool isSocket,
                 const std::atomic<bool>& stop, int giveUpMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(giveUpMs);
  while (size > 0) {
    const ssize_t n = isSocket ? send(fd, data, size, MSG_NOSIGNAL) : write(fd, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    if (stop || std::chrono::steady_clock::now() >= deadline) return false;
    pollfd p{fd, POLLOUT, 0};
    // Waits at most 50 ms, so stop and the deadline are checked again even when the descriptor
    // never drains.
    poll(&p, 1, 50);
  }
  return true;
}
