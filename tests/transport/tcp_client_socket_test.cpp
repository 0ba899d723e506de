// The TCP client the network transport's owner uses, against the simulated
// processor's loopback server.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "device/cm_mcs_records.h"
#include "device/command_codes.h"
#include "device/frame_assembler.h"
#include "device/tcp_client_socket.h"
#include "model_config.h"
#include "tests/sim/sim_tcp_server.h"

namespace {

// Bounds every wait below, so a handler call that never comes fails the test after twenty seconds
// instead of hanging it.
constexpr auto kWait = std::chrono::seconds(20);

// Records what the socket's handlers report, from its read thread.
class SocketEvents {
 public:
  // Each handler changes the recorded state only through Update, under the mutex, and then wakes
  // every waiter.
  NetSocketHandlers Handlers() {
    NetSocketHandlers h;
    h.onConnected = [this] { Update([this] { connected_ = true; }); };
    // A reply may come in any number of reads; the assembler joins them, so only whole frames are
    // recorded and WaitFrames counts frames, not reads.
    h.onData = [this](const uint8_t* bytes, std::size_t length) {
      Update([&] {
        assembler_.Push(bytes, length);
        while (auto frame = assembler_.Pop()) frames_.push_back(*frame);
      });
    };
    // Counted rather than flagged, so a test can check that a close was reported exactly once.
    h.onClosed = [this](const std::string& reason) {
      Update([&] {
        ++closedCount_;
        closedReason_ = reason;
      });
    };
    return h;
  }

  // Each wait returns false when kWait passes before its condition holds.
  bool WaitConnected() { return Wait([this] { return connected_; }); }
  bool WaitClosed() { return Wait([this] { return closedCount_ > 0; }); }
  bool WaitFrames(std::size_t n) { return Wait([&] { return frames_.size() >= n; }); }
  std::vector<Bytes> Frames() {
    std::lock_guard lock(mutex_);
    return frames_;
  }
  int ClosedCount() {
    std::lock_guard lock(mutex_);
    return closedCount_;
  }
  std::string ClosedReason() {
    std::lock_guard lock(mutex_);
    return closedReason_;
  }

 private:
  // Runs the change with the lock held, then notifies after releasing it, so a woken waiter does
  // not block on the mutex at once.
  template <typename F>
  void Update(F f) {
    {
      std::lock_guard lock(mutex_);
      f();
    }
    changed_.notify_all();
  }
  // wait_for with a predicate re-checks it on every wake-up, spurious ones included, and returns
  // its value when the time is up.
  template <typename P>
  bool Wait(P p) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kWait, p);
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  bool connected_ = false;
  int closedCount_ = 0;
  std::string closedReason_;
  FrameAssembler assembler_;
  std::vector<Bytes> frames_;
};

SimModel BuildModel() { return *SimModel::FromName(model::kBuildName); }

bool SendHello(TcpClientSocket& socket) {
  const Bytes hello = LCmd::Encode(CM_MCS_CMD(1, CMD_HELLO), 1);
  return socket.Write(hello.data(), hello.size());
}

TEST(TcpClientSocket, ConnectsWritesAndHandsOnEveryRead) {
  SimulatedProcessor sim(BuildModel());
  SimFaults faults;
  faults.splitChunk = 2;  // one reply in several short reads
  sim.SetFaults(faults);
  SimTcpServer server(sim);
  ASSERT_TRUE(server.Start());
  SocketEvents events;  // outlives the socket, whose read thread calls it
  TcpClientSocket socket;
  EXPECT_FALSE(socket.Write(reinterpret_cast<const uint8_t*>("x"), 1));  // not connected yet
  ASSERT_TRUE(socket.Connect("127.0.0.1", server.Port(), events.Handlers()));
  EXPECT_FALSE(socket.Connect("127.0.0.1", server.Port(), events.Handlers()));  // in use
  ASSERT_TRUE(events.WaitConnected());
  EXPECT_TRUE(socket.IsConnected());
  ASSERT_TRUE(SendHello(socket));
  ASSERT_TRUE(events.WaitFrames(1));
  EXPECT_EQ(LCmd(events.Frames()[0]).GetCode(), CMD_HELLO);
  socket.Close();
  EXPECT_FALSE(socket.IsConnected());
  EXPECT_FALSE(SendHello(socket));
  EXPECT_EQ(events.ClosedCount(), 0);  // closing on purpose reports nothing
}

TEST(TcpClientSocket, RefusesWhatIsNotADottedAddress) {
  SocketEvents events;  // outlives the socket, whose read thread calls it
  TcpClientSocket socket;
  // Only dotted four-part addresses are taken: a host name, an empty string, three or five parts
  // and an IPv6 form must each be refused.
  for (const char* address : {"localhost", "", "127.0.0", "1.2.3.4.5", "::1"}) {
    EXPECT_FALSE(socket.Connect(address, 9761, events.Handlers())) << address;
  }
}

TEST(TcpClientSocket, ReportsARefusedConnectionOnce) {
  SimulatedProcessor sim(BuildModel());
  // The server is started only to get a free port, then destroyed, so that a connection to the
  // port is refused.
  uint16_t port = 0;
  {
    SimTcpServer server(sim);
    ASSERT_TRUE(server.Start());
    port = server.Port();
  }  // nobody listens there any more
  SocketEvents events;  // outlives the socket, whose read thread calls it
  TcpClientSocket socket;
  // Connect still returns true here: the refusal comes afterwards, through onClosed on the read
  // thread.
  ASSERT_TRUE(socket.Connect("127.0.0.1", port, events.Handlers()));
  ASSERT_TRUE(events.WaitClosed());
  EXPECT_FALSE(events.ClosedReason().empty());
  EXPECT_FALSE(socket.IsConnected());
  // Closing after a reported failure must not report a second time, as the count below checks.
  socket.Close();
  EXPECT_EQ(events.ClosedCount(), 1);
}

TEST(TcpClientSocket, ReportsALinkDroppedByThePeerAndCanConnectAgain) {
  SimulatedProcessor sim(BuildModel());
  SimTcpServer server(sim);
  ASSERT_TRUE(server.Start());
  SocketEvents first;  // both outlive the socket, whose read thread calls them
  SocketEvents second;
  TcpClientSocket socket;
  ASSERT_TRUE(socket.Connect("127.0.0.1", server.Port(), first.Handlers()));
  ASSERT_TRUE(first.WaitConnected());
  // Without this the drop could run before the server has accepted, leaving no client to drop.
  ASSERT_TRUE(server.WaitForAccepted(1, kWait));  // the server's side of it, too
  server.DropClients();
  ASSERT_TRUE(first.WaitClosed());
  EXPECT_FALSE(SendHello(socket));

  // After Close the same socket may connect again; fresh handlers keep the first set's close count
  // at exactly one.
  socket.Close();
  ASSERT_TRUE(socket.Connect("127.0.0.1", server.Port(), second.Handlers()));
  ASSERT_TRUE(second.WaitConnected());
  ASSERT_TRUE(SendHello(socket));
  ASSERT_TRUE(second.WaitFrames(1));
  EXPECT_EQ(first.ClosedCount(), 1);
}

}  // namespace
