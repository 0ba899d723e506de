// The serial ports the system offers, in the order the connect scan tries
// them.
#pragma once
#include <string>
#include <vector>

// Device paths of the present serial ports (/dev/ttyS*, /dev/ttyUSB*,
// /dev/ttyACM*; ttyS entries without hardware behind them are left out),
// ordered by OrderSerialPorts, followed by the extra entries.
std::vector<std::string> ListSerialPorts();

// ListSerialPorts on other folders (for tests): device nodes are looked for
// in `devDir`, the hardware of ttyS ports in `sysClassTtyDir`
// (<dir>/ttySN/type holds the UART type, 0 for none). No extra entries.
std::vector<std::string> ListSerialPortsIn(const std::string& devDir,
                                           const std::string& sysClassTtyDir);

// Orders port names or paths by port number (the digits at the end), then
// by kind (ttyS, ttyUSB, ttyACM, others) and name. Pure.
std::vector<std::string> OrderSerialPorts(std::vector<std::string> ports);

// The number at the end of a port name ("/dev/ttyUSB12" gives 12), or -1.
int SerialPortNumber(const std::string& port);

// Extra device paths appended to ListSerialPorts (tests add a
// pseudo-terminal). With `only`, ListSerialPorts gives these alone and leaves
// the machine's own ports out (so a test never writes to a real port).
// Thread-safe.
void SetExtraSerialPorts(std::vector<std::string> paths, bool only = false);
