/*
 * Finds serial device nodes by scanning a directory for names made of ttyS, ttyUSB or ttyACM
 * followed only by digits. ttyS nodes whose sysfs type is 0 or cannot be read are dropped, and the
 * rest are sorted by trailing number, then kind, then name. A process-wide list of extra paths,
 * guarded by one mutex, is appended after the scanned ports, or returned alone when its only flag
 * is set. SetExtraSerialPorts replaces the list and the flag together under that lock.
 */
#include "device/serial_port_list.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <mutex>
#include <tuple>

namespace {

// The kinds of serial port the scan offers, in the order they are tried
// when two share a number.
constexpr const char* kKinds[] = {"ttyS", "ttyUSB", "ttyACM"};
constexpr int kKindCount = 3;

// The mutex guards both Extra and ExtraOnly; each of the three is a function-local static, created
// on its first call.
std::mutex& ExtraMutex() {
  static std::mutex mutex;
  return mutex;
}
std::vector<std::string>& Extra() {
  static std::vector<std::string> extra;
  return extra;
}

bool& ExtraOnly() {
  static bool only = false;
  return only;
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Index into kKinds of a port name such as "ttyUSB0", or kKindCount.
int KindOf(const std::string& name) {
  // A name must be longer than its prefix and end in digits only, so "ttyUSB" alone or "ttyUSB0a"
  // gives kKindCount.
  for (int k = 0; k < kKindCount; ++k) {
    const std::string prefix = kKinds[k];
    if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
        std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(),
                    [](unsigned char c) { return std::isdigit(c) != 0; })) {
      return k;
    }
  }
  return kKindCount;
}

// A ttyS node exists for every UART the kernel could drive; only those whose
// sysfs type is not 0 (unknown) have a chip behind them.
bool HasUart(const std::string& sysClassTtyDir, const std::string& name) {
  std::ifstream in(sysClassTtyDir + "/" + name + "/type");
  int type = 0;
  // A missing or unreadable type file makes the extraction fail, and it counts as no UART.
  return static_cast<bool>(in >> type) && type != 0;
}

}  // namespace

int SerialPortNumber(const std::string& port) {
  std::size_t end = port.size();
  std::size_t start = end;
  while (start > 0 && std::isdigit(static_cast<unsigned char>(port[start - 1]))) --start;
  // No trailing digits gives -1, and more than nine digits are refused so std::stoi cannot
  // overflow an int: "ttyUSB12" gives 12 and "ttyS" gives -1.
  if (start == end || end - start > 9) return -1;
  return std::stoi(port.substr(start));
}

std::vector<std::string> OrderSerialPorts(std::vector<std::string> ports) {
  const auto key = [](const std::string& port) {
    const std::string name = BaseName(port);
    // Tuples compare member by member, so the number decides first: ttyUSB0 (0) sorts before ttyS1
    // (1), and names without digits (-1) come before all. Ties fall to kind, then base name, then
    // full path.
    return std::make_tuple(SerialPortNumber(name), KindOf(name), name, port);
  };
  std::stable_sort(ports.begin(), ports.end(),
                   [&key](const std::string& a, const std::string& b) { return key(a) < key(b); });
  return ports;
}

std::vector<std::string> ListSerialPortsIn(const std::string& devDir,
                                           const std::string& sysClassTtyDir) {
  std::vector<std::string> ports;
  DIR* dir = opendir(devDir.c_str());
  if (dir == nullptr) return ports;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    const int kind = KindOf(name);
    if (kind == kKindCount) continue;
    // Kind 0 is ttyS, the only kind checked against sysfs.
    if (kind == 0 && !HasUart(sysClassTtyDir, name)) continue;
    ports.push_back(devDir + "/" + name);
  }
  closedir(dir);
  return OrderSerialPorts(std::move(ports));
}

std::vector<std::string> ListSerialPorts() {
  std::vector<std::string> extra;
  {
    std::lock_guard lock(ExtraMutex());
    // With the only flag set the /dev scan is skipped. Otherwise the list is copied under the
    // lock, and the scan runs after the lock is released.
    if (ExtraOnly()) return Extra();
    extra = Extra();
  }
  std::vector<std::string> ports = ListSerialPortsIn("/dev", "/sys/class/tty");
  ports.insert(ports.end(), extra.begin(), extra.end());
  return ports;
}

void SetExtraSerialPorts(std::vector<std::string> paths, bool only) {
  std::lock_guard lock(ExtraMutex());
  Extra() = std::move(paths);
  ExtraOnly() = only;
}
