/*
 * USB and network never both appear: a present HID device hides any address. Example: no HID,
 * address 0, ports {A, B} yields just Serial A, Serial B.
 */
#include "app/connect_candidates.h"

std::vector<ConnectCandidate> BuildCandidates(bool hidDevicePresent, uint32_t deviceAddress,
                                              const std::vector<std::string>& serialPorts) {
  std::vector<ConnectCandidate> candidates;
  if (hidDevicePresent) {
    candidates.push_back({CandidateKind::Usb, {}});
  } else if (deviceAddress != 0) {
    candidates.push_back({CandidateKind::Network, {}});
  }
  for (const std::string& port : serialPorts) {
    candidates.push_back({CandidateKind::Serial, port});
  }
  return candidates;
}
