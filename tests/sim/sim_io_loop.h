// One worker thread that owns a server's file descriptors: it waits on them,
// calls their handlers and runs tasks handed to it from other threads, so no
// descriptor is ever touched by two threads.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class SimIoLoop {
 public:
  using Handler = std::function<void(short revents)>;

  SimIoLoop() = default;
  ~SimIoLoop();
  SimIoLoop(const SimIoLoop&) = delete;
  SimIoLoop& operator=(const SimIoLoop&) = delete;

  bool Start(std::string* error);
  // Ends the thread after the handler or task that is running; waits for it.
  void Stop();
  bool Stopping() const { return stopping_.load(); }
  // Runs task on the loop thread and waits until it has run (at once when
  // called on the loop thread or when the loop is not running).
  void Run(const std::function<void()>& task);

  // Loop thread (or before Start / after Stop) only.
  void Watch(int fd, short events, Handler handler);
  void Unwatch(int fd);

 private:
  void Loop();
  void RunTasks();

  struct Watched {
    short events;
    Handler handler;
  };
  std::map<int, Watched> watched_;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::mutex tasksMutex_;
  std::vector<std::function<void()>> tasks_;
};

// Writes all bytes to a non-blocking descriptor, waiting while it is full.
// Gives up (false) on an error, when stop becomes true or after giveUpMs.
bool SimWriteAll(int fd, const std::uint8_t* data, std::size_t size, bool isSocket,
                 const std::atomic<bool>& stop, int giveUpMs = 3000);
