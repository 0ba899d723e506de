// Every network address and port the editor uses, in one place. The program
// runs with the defaults; tests point them at 127.0.0.1 and ephemeral ports.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LinkEndpoints {
  // The processor's factory address, the first network candidate.
  std::string deviceAddress{"192.168.1.100"};
  uint16_t devicePort = 9761;
  // This computer's address; empty: the first address its host name has.
  std::string localAddress;
  // Where the discovery datagram goes; empty: the local subnet's broadcast.
  std::vector<std::string> discoveryTargets;
  uint16_t discoveryPort = 30303;
  // The port the editor's own discovery socket listens on (and sends from),
  // where the processors' answers arrive; 0 takes an ephemeral port.
  uint16_t discoveryListenPort = 30303;
};

// IPv4 address in network byte order held in a 32-bit word: byte 0 in
// memory is the first part of the dotted text.
std::optional<uint32_t> ParseIpv4(std::string_view dotted);
std::string FormatIpv4(uint32_t address);
// The first three parts of `dotted` and 255; empty when `dotted` is no address.
std::string BroadcastOf(std::string_view dotted);
