// The serial transport on a pseudo-terminal, and the list of serial ports.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "device/cm_mcs_records.h"
#include "device/command_codes.h"
#include "device/serial_port_list.h"
#include "device/serial_transport.h"
#include "model_config.h"
#include "tests/sim/sim_pty_server.h"
#include "tests/transport/test_owner.h"
#include "tests/transport/transport_rig.h"
#include "temp_folder.h"

namespace {

// Device ID written into every request these tests send.
constexpr uint8_t kId = 1;

class SerialLink : public ::testing::Test {
 protected:
  // Runs before each test: starts the pseudo-terminal server and keeps the slave path that the
  // transports open. A failed start stops the test with the server's error text.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(server_.Start(&error)) << error;
    path_ = server_.SlavePath();
  }

  // Members are built in declaration order, so sim_ exists before server_ is constructed from it.
  // Dereferencing the FromName result requires that the build's model name is known.
  SimulatedProcessor sim_{*SimModel::FromName(model::kBuildName)};
  SimPtyServer server_{sim_};
  std::string path_;
  TestOwner owner_;
};

// Three paths must each fail to open: one that does not exist, /dev/null (which is not a terminal)
// and the empty string. After each, the transport must still be closed and must refuse to send.
TEST_F(SerialLink, OpeningWhatIsNoPortFailsCleanly) {
  LCommProc port(owner_);
  CloseOnExit closePort(port);
  for (const std::string& path : {std::string("/dev/ttyUSB-none"), std::string("/dev/null"),
                                  std::string("")}) {
    EXPECT_FALSE(port.Open(path)) << path;
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.SendCmd(LCmd::Encode(CM_MCS_CMD(kId, CMD_HELLO), 1), 1));
  }
  // 12345 is not a standard line speed, so Open fails even on a working terminal.
  EXPECT_FALSE(port.Open(path_, 12345));  // no such line speed
  port.Close();
  // The same transport opens a real port afterwards.
  ASSERT_TRUE(port.Open(path_));
  ASSERT_TRUE(port.SendCmd(LCmd::Encode(CM_MCS_CMD(kId, CMD_HELLO), 1), 1));
  EXPECT_TRUE(owner_.PumpUntil([&] { return owner_.FrameCount() == 1; }));
  // No status was posted, so the transport reported no link fault on the way.
  EXPECT_TRUE(owner_.Statuses().empty());
}

TEST_F(SerialLink, PortIsOpenedExclusively) {
  LCommProc first(owner_);
  CloseOnExit closeFirst(first);
  LCommProc second(owner_);
  CloseOnExit closeSecond(second);
  ASSERT_TRUE(first.Open(path_));
  // A second Open on a transport that is already open fails, and the first connection stays in
  // use.
  EXPECT_FALSE(first.Open(path_));  // already open
  // A second transport is refused the path while the first holds it. Once first is closed, the
  // same call succeeds.
  EXPECT_FALSE(second.Open(path_));
  first.Close();
  EXPECT_TRUE(second.Open(path_));
}

// Whatever the port was set to before, the line carries bytes unchanged:
// no echo, no CR/LF translation, no XON/XOFF, no line editing or signals.
TEST_F(SerialLink, BinaryBytesCrossAPortLeftInTerminalMode) {
  {
    // Opens the slave side directly and turns on every mode that would alter bytes. Termios
    // settings belong to the terminal, not to this descriptor, so they persist after close. The
    // transport's own Open must then undo them.
    const int fd = open(path_.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios tio{};
    ASSERT_EQ(tcgetattr(fd, &tio), 0);
    // ICRNL and INLCR swap CR and NL on input, IXON and IXOFF act on XON and XOFF, OPOST with
    // ONLCR expands NL on output, ICANON buffers whole lines, ECHO sends input back, and ISIG and
    // IEXTEN act on control characters.
    tio.c_iflag |= ICRNL | IXON | IXOFF | INLCR;
    tio.c_oflag |= OPOST | ONLCR;
    tio.c_lflag |= ICANON | ECHO | ISIG | IEXTEN;
    ASSERT_EQ(tcsetattr(fd, TCSANOW, &tio), 0);
    close(fd);
  }
  LCommProc port(owner_);
  CloseOnExit closePort(port);
  ASSERT_TRUE(port.Open(path_));
  // A channel name made of the bytes a terminal would act on.
  const std::string name = {'\r', '\n', 0x11, 0x13, 0x03, 0x04, 0x1A, 0x7F};
  // The name holds CR, LF, XON, XOFF, ^C, ^D, ^Z and DEL. A terminal in the modes set above would
  // translate, swallow or act on each of these.
  const Bytes request = LCmd::Encode(CM_MCS_CHANNEL_NAME(kId, 0, name), 1);
  ASSERT_TRUE(port.SendCmd(request, 1));
  ASSERT_TRUE(owner_.PumpUntil([&] { return owner_.FrameCount() == 1; }));
  const std::vector<SimRequest> log = sim_.Requests();
  ASSERT_EQ(log.size(), 1u);
  // If any byte had been translated or dropped on the way, the payload the simulator logged would
  // differ from the one sent.
  EXPECT_EQ(log[0].payload, LCmd(request).GetPayload());
  EXPECT_EQ(LCmd(owner_.Frames()[0]).GetCode(), CMD_ACK);
  // The traffic log saw the frame written and the reply read.
  EXPECT_EQ(owner_.LogWrites(), std::vector<Bytes>{request});
  // Every frame the owner received also passed through the read side of the traffic log.
  EXPECT_EQ(owner_.LogReads(), owner_.Frames());
}

TEST_F(SerialLink, HungUpLineIsReportedAndEndsTheWorker) {
  LCommProc port(owner_);
  CloseOnExit closePort(port);
  ASSERT_TRUE(port.Open(path_));
  ASSERT_TRUE(port.SendCmd(LCmd::Encode(CM_MCS_CMD(kId, CMD_HELLO), 1), 1));
  ASSERT_TRUE(owner_.PumpUntil([&] { return owner_.FrameCount() == 1; }));
  // The keep-alive interval is set only after the first reply, while the link is known to work.
  port.SetKeepAliveInterval(600'000);
  // The transport counts as closed before the failure is posted, so the
  // owner's handler never sees it open.
  std::atomic<bool> openWhenPosted{true};
  // The hook records IsOpen at the moment of posting. The flag starts true, so a hook that never
  // ran also fails the check below.
  owner_.SetOnPost([&] { openWhenPosted = port.IsOpen(); });
  // Hanging up the master side makes the transport's reads on the slave fail.
  server_.Hangup();
  ASSERT_TRUE(owner_.PumpUntil([&] { return !owner_.Statuses().empty(); }));
  // The hook is cleared before the checks, so later posts no longer read port.
  owner_.SetOnPost(nullptr);
  EXPECT_EQ(owner_.Statuses()[0].status, LinkStatus::kLineFailed);
  EXPECT_FALSE(openWhenPosted.load());
  EXPECT_TRUE(owner_.PumpUntil([&] { return !port.IsOpen(); }));
  EXPECT_FALSE(port.SendCmd(LCmd::Encode(CM_MCS_CMD(kId, CMD_HELLO), 1), 1));
  port.Close();
  // The explicit Close after the failure posts no second status.
  EXPECT_EQ(owner_.Statuses().size(), 1u);
}

TEST(SerialPortList, PortNumbersAndOrder) {
  struct NumberCase {
    const char* port;
    int number;
  };
  // The number is the run of trailing digits. A path with no digits, an empty path, or digits
  // beyond the range of int, as in 99999999999, gives -1.
  for (const NumberCase c : {NumberCase{"/dev/ttyUSB12", 12}, NumberCase{"ttyS0", 0},
                             NumberCase{"/dev/ttyACM", -1}, NumberCase{"", -1},
                             NumberCase{"/dev/pts/7", 7}, NumberCase{"ttyS99999999999", -1}}) {
    EXPECT_EQ(SerialPortNumber(c.port), c.number) << c.port;
  }
  // Ports are sorted by number. Ports that share a number come in the kind order ttyS, ttyUSB,
  // ttyACM, pts, whatever their input order. For example, 0 yields ttyS0, ttyUSB0, ttyACM0.
  EXPECT_EQ(OrderSerialPorts({"/dev/ttyS10", "/dev/ttyACM1", "/dev/ttyUSB0", "/dev/ttyS2",
                              "/dev/ttyS0", "/dev/pts/1", "/dev/ttyUSB1", "/dev/ttyACM0"}),
            (std::vector<std::string>{"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyACM0", "/dev/ttyUSB1",
                                      "/dev/ttyACM1", "/dev/pts/1", "/dev/ttyS2", "/dev/ttyS10"}));
}

// A made-up /dev and /sys/class/tty.
class FakeDeviceTree {
 public:
  // Builds dev and sys folders inside a temporary folder. ListSerialPortsIn reads them in place of
  // the real /dev and /sys/class/tty.
  FakeDeviceTree() {
    std::filesystem::create_directory(folder_ / "dev");
    std::filesystem::create_directory(folder_ / "sys");
  }
  // Writes a one-byte regular file under the given name. Only the name matters to the listing.
  void Node(const std::string& name) { std::ofstream(folder_ / "dev" / name).put('\0'); }
  // Writes sys/<name>/type with the text and a newline, in the layout the listing reads a UART
  // type from.
  void UartType(const std::string& name, const std::string& type) {
    std::filesystem::create_directory(folder_ / "sys" / name);
    std::ofstream(folder_ / "sys" / name / "type") << type << '\n';
  }
  std::string Dev() const { return (folder_ / "dev").string(); }
  std::string Sys() const { return (folder_ / "sys").string(); }

 private:
  TempFolder folder_;
};

// Expected outcome: ttyS0 and ttyS10 are kept for their type 4, and ttyS1 is dropped for type 0.
// ttyS2 is dropped because it has no type file. ttyUSB0 and ttyACM1 are kept without one. tty0,
// ttyUSBx, console and ttyprintk never appear. The survivors are sorted by number: 0, 0, 1, 10.
TEST(SerialPortList, ListsPortsWithHardwareInPortNumberOrder) {
  FakeDeviceTree tree;
  for (const char* node : {"ttyS0", "ttyS1", "ttyS2", "ttyS10", "ttyUSB0", "ttyACM1", "tty0",
                           "ttyUSBx", "console", "ttyprintk"}) {
    tree.Node(node);
  }
  tree.UartType("ttyS0", "4");   // a 16550A
  tree.UartType("ttyS1", "0");   // nothing behind it
  tree.UartType("ttyS10", "4");  // ttyS2 has no type at all
  const std::string dev = tree.Dev();
  EXPECT_EQ(ListSerialPortsIn(dev, tree.Sys()),
            (std::vector<std::string>{dev + "/ttyS0", dev + "/ttyUSB0", dev + "/ttyACM1",
                                      dev + "/ttyS10"}));
  // A device folder that does not exist gives an empty list, not a failure.
  EXPECT_TRUE(ListSerialPortsIn(dev + "/missing", tree.Sys()).empty());
}

// The extra ports are process-wide state. Each call replaces the previous list, and the test ends
// by clearing it so later tests see only real ports.
TEST(SerialPortList, ExtraPortsComeLast) {
  SetExtraSerialPorts({"/dev/pts/42", "/dev/pts/3"});
  const std::vector<std::string> ports = ListSerialPorts();
  ASSERT_GE(ports.size(), 2u);
  EXPECT_EQ(ports[ports.size() - 2], "/dev/pts/42");
  EXPECT_EQ(ports.back(), "/dev/pts/3");
  // With only set to true, the found ports are left out and just the extras are returned.
  SetExtraSerialPorts({"/dev/pts/42"}, /*only=*/true);
  EXPECT_EQ(ListSerialPorts(), std::vector<std::string>{"/dev/pts/42"});
  SetExtraSerialPorts({});
  for (const std::string& port : ListSerialPorts()) EXPECT_EQ(port.find("/dev/pts/"), std::string::npos);
}

}  // namespace
