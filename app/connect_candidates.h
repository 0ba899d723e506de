// The links the connect dialog tries, in order: the USB device when one is
// present, else the network address when one is set; then every serial port
// in the order given (port-number order).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class CandidateKind { Usb, Network, Serial };

struct ConnectCandidate {
  CandidateKind kind;
  std::string port;  // serial port path; empty for USB and network
  friend bool operator==(const ConnectCandidate&, const ConnectCandidate&) = default;
};

// `deviceAddress` 0 means no network address.
std::vector<ConnectCandidate> BuildCandidates(bool hidDevicePresent, uint32_t deviceAddress,
                                              const std::vector<std::string>& serialPorts);
