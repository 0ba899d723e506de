// The simulated processor's TCP and pseudo-terminal servers and the
// processor-sim program. Opens loopback sockets and terminals: run under
// tools/test.sh (loopback-only network namespace).
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <atomic>
#include <thread>
#include <vector>

#include "device/cm_mcs_records.h"
#include "device/command_codes.h"
#include "device/frame_assembler.h"
#include "device/lcmd.h"
#include "model_config.h"
#include "tests/sim/sim_pty_server.h"
#include "tests/sim/sim_tcp_server.h"

// Declared so that posix_spawn can hand the test's environment to the child process.
extern char** environ;

namespace {

constexpr uint8_t kId = 1;
// Default limit, in milliseconds, for replies, polls and child exits.
constexpr int kWaitMs = 5000;

// Dereferences the FromName result, so the build's model name must be known to SimModel.
SimModel BuildModel() { return *SimModel::FromName(model::kBuildName); }

// Reads from fd until a whole frame has arrived; nothing on time-out or end.
std::optional<Bytes> ReadFrame(int fd, FrameAssembler& assembler, int timeoutMs = kWaitMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (true) {
    // A frame already assembled from an earlier read is returned first. Without this, a second
    // frame that arrived in the same read would wait for bytes that never come.
    if (auto frame = assembler.Pop()) return frame;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd p{fd, POLLIN, 0};
    // A poll timeout or an interrupted poll loops back, where the deadline check ends the wait.
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    uint8_t buffer[512];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    // A read of 0 means the peer closed the stream; a negative read is an error. Both end the wait
    // with nothing.
    if (n <= 0) return std::nullopt;
    assembler.Push(buffer, static_cast<size_t>(n));
  }
}

// The XOR of a frame's bytes from `from` up to its check byte.
uint8_t XorBefore(const Bytes& frame, size_t from) {
  uint8_t x = 0;
  // The last byte is left out as the check byte. For frame {a, b, c, d} with from 0, the result is
  // a ^ b ^ c. With an empty frame, the condition i + 1 < 0 never holds, and the result is 0.
  for (size_t i = from; i + 1 < frame.size(); ++i) x ^= frame[i];
  return x;
}

bool WriteFrame(int fd, const LCmd& request) {
  const Bytes frame = LCmd::Encode(request, 1);
  // A short write counts as a failure and is not retried.
  return write(fd, frame.data(), frame.size()) == static_cast<ssize_t>(frame.size());
}

int ConnectLoopback(uint16_t port) {
  // SOCK_CLOEXEC keeps this socket out of any child spawned by a later test. A failed connect
  // closes the socket and returns -1.
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(port);
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

int OpenSerialSide(const std::string& path) {
  // O_NOCTTY keeps the terminal from becoming the test's controlling terminal. cfmakeraw turns off
  // echo, translation and line mode, so frames cross byte for byte. Failures of the termios calls
  // are ignored.
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    termios tio{};
    tcgetattr(fd, &tio);
    cfmakeraw(&tio);
    tcsetattr(fd, TCSANOW, &tio);
  }
  return fd;
}

TEST(SimTcpServer, AnswersHelloOnAnEphemeralLoopbackPort) {
  SimulatedProcessor sim(BuildModel());
  SimTcpServer server(sim);
  std::string error;
  // Port 0 lets the kernel choose a free port, and Port() then reports the bound port, which is
  // never 0.
  ASSERT_TRUE(server.Start("127.0.0.1", 0, &error)) << error;
  ASSERT_NE(server.Port(), 0);
  const int fd = ConnectLoopback(server.Port());
  ASSERT_GE(fd, 0);
  FrameAssembler assembler;
  ASSERT_TRUE(WriteFrame(fd, CM_MCS_CMD(kId, CMD_HELLO)));
  const auto reply = ReadFrame(fd, assembler);
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(LCmd(*reply).GetCode(), CMD_HELLO);
  EXPECT_EQ(LCmd(*reply).GetDeviceId(), kId);
  ASSERT_TRUE(WriteFrame(fd, CM_MCS_CMD(kId, CMD_IDENTIFY)));
  const auto identify = ReadFrame(fd, assembler);
  ASSERT_TRUE(identify.has_value());
  // The identify reply carries the first 11 bytes of kIdentifyText as its payload.
  EXPECT_EQ(LCmd(*identify).GetPayload(),
            Bytes(model::kIdentifyText, model::kIdentifyText + 11));
  close(fd);
  server.Stop();
}

TEST(SimTcpServer, ServesLoopbackAddressesOnly) {
  SimulatedProcessor sim(BuildModel());
  // Wildcard, non-loopback, hostname and malformed addresses are all refused, and each refusal
  // fills in the error text. Only a name that resolves to loopback, such as localhost, is served.
  for (const char* host : {"0.0.0.0", "10.0.0.1", "192.168.1.100", "example.com", "", "127.0.0"}) {
    SimTcpServer server(sim);
    std::string error;
    EXPECT_FALSE(server.Start(host, 0, &error)) << host;
    EXPECT_FALSE(error.empty());
  }
  SimTcpServer local(sim);
  EXPECT_TRUE(local.Start("localhost", 0));
}

TEST(SimTcpServer, DroppedClientsSeeTheLinkBreakAndMayReconnect) {
  SimulatedProcessor sim(BuildModel());
  SimTcpServer server(sim);
  ASSERT_TRUE(server.Start());
  const int fd = ConnectLoopback(server.Port());
  ASSERT_GE(fd, 0);
  // Waiting until the server has accepted the connection ensures that DropClients has something to
  // drop, rather than racing the accept.
  ASSERT_TRUE(server.WaitForAccepted(1, std::chrono::milliseconds(kWaitMs)));
  server.DropClients();
  EXPECT_EQ(server.ClientCount(), 0u);
  uint8_t byte;
  pollfd p{fd, POLLIN, 0};
  // A closed or reset socket counts as readable, so poll reports one ready descriptor. The
  // following read then returns 0 or -1.
  ASSERT_EQ(poll(&p, 1, kWaitMs), 1);
  EXPECT_LE(read(fd, &byte, 1), 0);  // reset or end of stream
  close(fd);

  // The listening socket outlives the dropped clients, so a new connection is answered.
  const int again = ConnectLoopback(server.Port());
  ASSERT_GE(again, 0);
  FrameAssembler assembler;
  ASSERT_TRUE(WriteFrame(again, CM_MCS_CMD(kId, CMD_KEEP_ALIVE)));
  const auto reply = ReadFrame(again, assembler);
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(LCmd(*reply).GetCode(), CMD_ACK);
  close(again);
}

TEST(SimTcpServer, StopsWhileAClientStillHoldsTheConnection) {
  SimulatedProcessor sim(BuildModel());
  auto server = std::make_unique<SimTcpServer>(sim);
  ASSERT_TRUE(server->Start());
  const int fd = ConnectLoopback(server->Port());
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(server->WaitForAccepted(1, std::chrono::milliseconds(kWaitMs)));
  // Stop and destruction must both return while the client still holds its end, and the client
  // then sees the connection close.
  server->Stop();
  server.reset();
  uint8_t byte;
  pollfd p{fd, POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, kWaitMs), 1);
  EXPECT_LE(read(fd, &byte, 1), 0);
  close(fd);
}

TEST(SimTcpServer, ServesSeveralClientsAtOnceWhileTestsLookIn) {
  SimulatedProcessor sim(BuildModel());
  SimTcpServer server(sim);
  ASSERT_TRUE(server.Start());
  constexpr int kClients = 4;
  constexpr int kRequests = 300;
  std::atomic<int> finished{0};
  // acks is read only after the threads are joined.
  std::vector<int> acks(kClients, 0);  // each written by its own client only
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      const int fd = ConnectLoopback(server.Port());
      FrameAssembler assembler;
      for (int i = 0; fd >= 0 && i < kRequests; ++i) {
        // Client c writes gains only to channel c, with values 0 to 299, so each channel's final
        // value is known despite the interleaving.
        if (!WriteFrame(fd, CM_MCS_GAIN(kId, static_cast<uint8_t>(c), static_cast<uint16_t>(i)))) break;
        const auto reply = ReadFrame(fd, assembler);
        if (!reply || LCmd(*reply).GetCode() != CMD_ACK) break;
        ++acks[static_cast<size_t>(c)];
      }
      if (fd >= 0) close(fd);
      ++finished;
    });
  }
  // Snapshots taken meanwhile are always whole.
  while (finished < kClients) {
    // Snapshots are taken while the clients write. A partial copy of the image would show as a
    // different size.
    EXPECT_EQ(sim.Snapshot().image.size(), sim.Model().ImageSize());
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (auto& t : clients) t.join();
  // Every client got an ACK for all 300 requests, and the simulator counted 4 × 300 = 1200.
  EXPECT_EQ(acks, std::vector<int>(kClients, kRequests));
  EXPECT_EQ(sim.RequestCount(), static_cast<size_t>(kClients * kRequests));
  for (int c = 0; c < kClients; ++c) {
    // The last value written to each channel is kRequests - 1, which is 299.
    EXPECT_EQ(SimGetWord(sim.Image(), sim.Model().Gain(c)), kRequests - 1) << c;
  }
}

TEST(SimPtyServer, AnswersHelloOnTheSlaveSide) {
  SimulatedProcessor sim(BuildModel());
  SimPtyServer server(sim);
  std::string error;
  ASSERT_TRUE(server.Start(&error)) << error;
  ASSERT_FALSE(server.SlavePath().empty());
  const int fd = OpenSerialSide(server.SlavePath());
  ASSERT_GE(fd, 0);
  FrameAssembler assembler;
  // Bytes that look like line endings must pass untouched (raw mode).
  ASSERT_TRUE(WriteFrame(fd, CM_MCS_GAIN(kId, 0, 0x0D0A)));
  const auto ack = ReadFrame(fd, assembler);
  ASSERT_TRUE(ack.has_value());
  EXPECT_EQ(LCmd(*ack).GetCode(), CMD_ACK);
  EXPECT_EQ(SimGetWord(sim.Image(), sim.Model().Gain(0)), 0x0D0A);
  ASSERT_TRUE(WriteFrame(fd, CM_MCS_CMD(kId, CMD_HELLO)));
  const auto hello = ReadFrame(fd, assembler);
  ASSERT_TRUE(hello.has_value());
  EXPECT_EQ(LCmd(*hello).GetCode(), CMD_HELLO);
  close(fd);
  // The line stays up for the next opener.
  const int again = OpenSerialSide(server.SlavePath());
  ASSERT_GE(again, 0);
  FrameAssembler second;
  ASSERT_TRUE(WriteFrame(again, CM_MCS_CMD(kId, CMD_HELLO)));
  EXPECT_TRUE(ReadFrame(again, second).has_value());
  close(again);
  server.Stop();
}

TEST(SimPtyServer, HangupKillsTheLine) {
  SimulatedProcessor sim(BuildModel());
  SimPtyServer server(sim);
  ASSERT_TRUE(server.Start());
  const int fd = OpenSerialSide(server.SlavePath());
  ASSERT_GE(fd, 0);
  server.Hangup();
  pollfd p{fd, POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, kWaitMs), 1);
  // A hung-up terminal reports hang-up, error or readable, depending on the platform. The read
  // then returns end of stream or an error.
  EXPECT_NE(p.revents & (POLLHUP | POLLERR | POLLIN), 0);
  uint8_t byte;
  EXPECT_LE(read(fd, &byte, 1), 0);
  close(fd);
}

// processor-sim as a child process with its stdout on a pipe.
class SimProgram {
 public:
  // Spawns processor-sim from EDITOR_BUILD_DIR with its stdout going to a pipe. dup2 in the child
  // clears close-on-exec on descriptor 1, so only the pipe's original ends close at exec. The
  // parent closes the write end so that reads see end of stream once the child exits. The argv
  // pointers point into all, which outlives the spawn.
  bool Start(const std::vector<std::string>& args) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<std::string> all{EDITOR_BUILD_DIR "/tests/processor-sim"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    stdout_ = out[0];
    return rc == 0;
  }
  // Kills and reaps a child that is still running, so none is left behind or unreaped.
  ~SimProgram() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (stdout_ >= 0) close(stdout_);
  }
  // The next line of its output; nothing on time-out or end.
  std::optional<std::string> Line(int timeoutMs = kWaitMs) {
    // Keeps partial output in buffered_ between calls and returns one line without its newline.
    // For example, if "a\nb" is buffered, the call returns "a" and keeps "b" for the next call.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
      const size_t end = buffered_.find('\n');
      if (end != std::string::npos) {
        std::string line = buffered_.substr(0, end);
        buffered_.erase(0, end + 1);
        return line;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd p{stdout_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char chunk[256];
      const ssize_t n = read(stdout_, chunk, sizeof chunk);
      // End of stream means the child closed its stdout, usually by exiting.
      if (n <= 0) return std::nullopt;
      buffered_.append(chunk, static_cast<size_t>(n));
    }
  }
  // Exit status after sig, or -1 when it did not end in time.
  int StopWith(int sig, int timeoutMs = kWaitMs) {
    // Sends sig and then checks for exit every 10 ms. A child killed by a signal gives 128 plus
    // the signal number, so SIGTERM gives 143. On exit, pid_ becomes -1, so the destructor does
    // nothing more. On time-out, -1 is returned and pid_ is kept.
    kill(pid_, sig);
    for (int waited = 0; waited < timeoutMs; waited += 10) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }
  // Signal 0 delivers nothing, so this only waits for the child to exit by itself.
  int WaitExit(int timeoutMs = kWaitMs) { return StopWith(0, timeoutMs); }

 private:
  pid_t pid_ = -1;
  int stdout_ = -1;
  std::string buffered_;
};

TEST(ProcessorSimProgram, ServesAPtyLogsRequestsAndStopsOnSigterm) {
  SimProgram program;
  ASSERT_TRUE(program.Start({"--model", model::kBuildName, "--pty", "--log", "--presets", "3",
                             "--lock", "AB12"}));
  // The program prints the slave path of its terminal as its first line.
  const auto path = program.Line();
  ASSERT_TRUE(path.has_value());
  ASSERT_EQ(path->rfind("/dev/", 0), 0u) << *path;
  const int fd = OpenSerialSide(*path);
  ASSERT_GE(fd, 0);
  FrameAssembler assembler;
  ASSERT_TRUE(WriteFrame(fd, CM_MCS_CMD(kId, CMD_HELLO)));
  auto reply = ReadFrame(fd, assembler);
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(LCmd(*reply).GetCode(), CMD_HELLO);
  ASSERT_TRUE(WriteFrame(fd, CM_MCS_CMD(kId, CMD_GET_LOCK_STATUS)));
  reply = ReadFrame(fd, assembler);
  ASSERT_TRUE(reply.has_value());
  EXPECT_NE(LCmd(*reply).GetPayload().at(5), 0);
  ASSERT_TRUE(WriteFrame(fd, CM_MCS_CMD(kId, CMD_GET_PRESET_FLAGS)));
  reply = ReadFrame(fd, assembler);
  ASSERT_TRUE(reply.has_value());
  // With --presets 3, the 30-byte flag payload is expected to have its first three bytes at 255
  // and the rest at 0.
  Bytes flags(30, 0);
  flags[0] = flags[1] = flags[2] = 255;
  EXPECT_EQ(LCmd(*reply).GetPayload(), flags);
  ASSERT_TRUE(WriteFrame(fd, CM_MCS_GAIN(kId, 1, 0x01AB)));
  ASSERT_TRUE(ReadFrame(fd, assembler).has_value());
  // With --log, the program prints one line per request, in the order the requests were sent. The
  // gain request's line also carries the value written.
  EXPECT_EQ(program.Line(), "16");
  EXPECT_EQ(program.Line(), "44");
  EXPECT_EQ(program.Line(), "34");
  EXPECT_EQ(program.Line(), "52 01AB01");
  close(fd);
  EXPECT_EQ(program.StopWith(SIGTERM), 0);
}

TEST(ProcessorSimProgram, ServesTcpOnTheChosenLoopbackPortAndStopsOnSigint) {
  SimProgram program;
  ASSERT_TRUE(program.Start({"--model", model::kBuildName, "--tcp", "127.0.0.1:0"}));
  const auto where = program.Line();
  ASSERT_TRUE(where.has_value());
  ASSERT_EQ(where->rfind("127.0.0.1:", 0), 0u) << *where;
  const int port = std::stoi(where->substr(10));
  ASSERT_GT(port, 0);
  const int fd = ConnectLoopback(static_cast<uint16_t>(port));
  ASSERT_GE(fd, 0);
  FrameAssembler assembler;
  ASSERT_TRUE(WriteFrame(fd, CM_MCS_CMD(kId, CMD_IDENTIFY)));
  const auto reply = ReadFrame(fd, assembler);
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(LCmd(*reply).GetPayload(), Bytes(model::kIdentifyText, model::kIdentifyText + 11));
  close(fd);
  EXPECT_EQ(program.StopWith(SIGINT), 0);
}

// The faults, pacing and levels of the command line, each seen by a client.
TEST(ProcessorSimProgram, CommandLineFaultsAndLevelsShapeTheReplies) {
  using namespace std::chrono;
  // A failed write yields a default Reply, which has no frame.
  struct Reply {
    std::optional<Bytes> frame;
    milliseconds took;
  };
  const auto ask = [](int fd, FrameAssembler& assembler, uint8_t code, int timeoutMs) {
    const auto start = steady_clock::now();
    if (!WriteFrame(fd, CM_MCS_CMD(kId, code))) return Reply{};
    std::optional<Bytes> frame = ReadFrame(fd, assembler, timeoutMs);
    return Reply{frame, duration_cast<milliseconds>(steady_clock::now() - start)};
  };
  // A levels payload of 3 bytes per channel plus one, all 0xFF except a final 0. A payload from
  // --levels must differ from this one.
  const Bytes silence = [] {
    Bytes levels(3 * model::kChannelCount + 1, 0xFF);
    levels.back() = 0;
    return levels;
  }();
  // Each case runs a fresh program on an ephemeral loopback port, with the case's arguments
  // appended.
  const struct Case {
    std::vector<std::string> args;
    std::function<void(int fd, FrameAssembler&)> check;
  } cases[] = {
      {{"--drop", "1"},
       [&](int fd, FrameAssembler& a) {
         // The short 300 ms limit keeps the wait for a dropped reply brief.
         EXPECT_FALSE(ask(fd, a, CMD_HELLO, 300).frame.has_value());
       }},
      {{"--garble", "1", "--garble-byte", "2"},
       [&](int fd, FrameAssembler& a) {
         const Reply r = ask(fd, a, CMD_HELLO, kWaitMs);
         ASSERT_TRUE(r.frame.has_value());
         EXPECT_EQ(r.frame->at(2), kId ^ 0xFF);  // the replying unit's ID, flipped
       }},
      {{"--garble", "1", "--garble-byte", "2", "--garble-xor", "0x30"},
       [&](int fd, FrameAssembler& a) {
         const Reply r = ask(fd, a, CMD_HELLO, kWaitMs);
         ASSERT_TRUE(r.frame.has_value());
         EXPECT_EQ(r.frame->at(2), kId ^ 0x30);
       }},
      {{"--garble", "1", "--garble-byte", "2", "--garble-xor", "6"},
       [&](int fd, FrameAssembler& a) {
         const Reply r = ask(fd, a, CMD_HELLO, kWaitMs);
         ASSERT_TRUE(r.frame.has_value());
         EXPECT_EQ(r.frame->at(2), kId ^ 6);
       }},
      {{"--check-byte", "xor"},
       [&](int fd, FrameAssembler& a) {
         const Reply r = ask(fd, a, CMD_IDENTIFY, kWaitMs);
         ASSERT_TRUE(r.frame.has_value());
         // With xor, the check byte is the XOR of every byte before it, including the start bytes.
         EXPECT_EQ(r.frame->back(), XorBefore(*r.frame, 0));
       }},
      {{"--check-byte", "other"},
       [&](int fd, FrameAssembler& a) {
         // The XOR after the 10 02 start.
         const Reply r = ask(fd, a, CMD_IDENTIFY, kWaitMs);
         ASSERT_TRUE(r.frame.has_value());
         EXPECT_EQ(r.frame->back(), XorBefore(*r.frame, 2));
       }},
      {{"--delay", "150"},
       [&](int fd, FrameAssembler& a) {
         const Reply r = ask(fd, a, CMD_HELLO, kWaitMs);
         ASSERT_TRUE(r.frame.has_value());
         EXPECT_GE(r.took, milliseconds(150));
       }},
      {{"--baud", "2400"},
       [&](int fd, FrameAssembler& a) {
         // Request and reply bytes, ten bits each at 2400 baud.
         const Reply r = ask(fd, a, CMD_GET_LEVELS, kWaitMs);
         ASSERT_TRUE(r.frame.has_value());
         const size_t bytes = LCmd::Encode(CM_MCS_CMD(kId, CMD_GET_LEVELS), 1).size() +
                              r.frame->size();
         // Ten bits per byte at 2400 baud, in whole milliseconds. For example, 20 bytes give 10 ×
         // 1000 × 20 / 2400 = 83 ms.
         EXPECT_GE(r.took, milliseconds(10 * 1000 * bytes / 2400));
       }},
      {{"--levels"},
       [&](int fd, FrameAssembler& a) {
         const Reply first = ask(fd, a, CMD_GET_LEVELS, kWaitMs);
         // The pause gives the simulated levels time to change between the two readings.
         std::this_thread::sleep_for(milliseconds(300));
         const Reply later = ask(fd, a, CMD_GET_LEVELS, kWaitMs);
         ASSERT_TRUE(first.frame && later.frame);
         EXPECT_NE(LCmd(*first.frame).GetPayload(), silence);
         EXPECT_NE(LCmd(*first.frame).GetPayload(), LCmd(*later.frame).GetPayload());
       }},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const std::string& arg : c.args) trace += arg + ' ';
    // Labels any failure with the case's arguments.
    SCOPED_TRACE(trace);
    std::vector<std::string> args{"--model", model::kBuildName, "--tcp", "127.0.0.1:0"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SimProgram program;
    ASSERT_TRUE(program.Start(args));
    const auto where = program.Line();
    ASSERT_TRUE(where.has_value());
    const int fd = ConnectLoopback(static_cast<uint16_t>(std::stoi(where->substr(10))));
    ASSERT_GE(fd, 0);
    FrameAssembler assembler;
    c.check(fd, assembler);
    close(fd);
    // Each program must exit with status 0 on SIGTERM before the next case starts.
    EXPECT_EQ(program.StopWith(SIGTERM), 0);
  }
}

TEST(ProcessorSimProgram, RefusesBadArguments) {
  const std::vector<std::vector<std::string>> cases = {
      {"--model", model::kBuildName, "--tcp", "10.0.0.5:9761"},  // not loopback
      {"--model", model::kBuildName, "--tcp", "0.0.0.0:9761"},
      {"--model", "3x3", "--pty"},
      {"--pty"},                                                 // no model
      {"--model", model::kBuildName},                            // no server
      {"--model", model::kBuildName, "--pty", "--tcp", "127.0.0.1:0"},
      {"--model", model::kBuildName, "--pty", "--presets", "31"},
      {"--model", model::kBuildName, "--pty", "--lock", "TOOLONG"},
      {"--model", model::kBuildName, "--tcp", "127.0.0.1:70000"},
      {"--model", model::kBuildName, "--pty", "--drop", "1.5"},
      {"--model", model::kBuildName, "--pty", "--drop", "-0.1"},
      {"--model", model::kBuildName, "--pty", "--garble", "half"},
      {"--model", model::kBuildName, "--pty", "--garble-byte", "-1"},
      {"--model", model::kBuildName, "--pty", "--garble-xor", "0"},  // flips nothing
      {"--model", model::kBuildName, "--pty", "--garble-xor", "0x0"},
      {"--model", model::kBuildName, "--pty", "--garble-xor", "256"},
      {"--model", model::kBuildName, "--pty", "--garble-xor", "0x100"},
      {"--model", model::kBuildName, "--pty", "--garble-xor", "0x"},
      {"--model", model::kBuildName, "--pty", "--garble-xor", "FF"},
      {"--model", model::kBuildName, "--pty", "--garble-xor"},
      {"--model", model::kBuildName, "--pty", "--check-byte", "sum"},
      {"--model", model::kBuildName, "--pty", "--check-byte"},
      {"--model", model::kBuildName, "--pty", "--delay", "20ms"},
      {"--model", model::kBuildName, "--pty", "--baud", "0"},
      {"--model", model::kBuildName, "--pty", "--seed", "x"},
      {"--model", model::kBuildName, "--pty", "--seed"},
  };
  for (const auto& args : cases) {
    SimProgram program;
    ASSERT_TRUE(program.Start(args));
    // Each set of arguments must make the program exit with status 2. The last argument names the
    // failing case.
    EXPECT_EQ(program.WaitExit(), 2) << args.back();
    // A refused start prints nothing on stdout, so no line arrives within 100 ms.
    EXPECT_FALSE(program.Line(100).has_value());
  }
}

}  // namespace
