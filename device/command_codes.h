// Command codes of the wire protocol (byte 5 of every frame). Requests and
// replies share one code space; the comment says what the editor sends and
// what comes back.
#pragma once
#include <cstdint>
#include <optional>

using CommandCode = uint8_t;

inline constexpr CommandCode CMD_ACK = 1;                 // reply only
inline constexpr CommandCode CMD_MCU_RESET = 4;           // end of a unit download
inline constexpr CommandCode CMD_SYNC = 15;               // ends a preset-file batch
inline constexpr CommandCode CMD_HELLO = 16;
inline constexpr CommandCode CMD_DISCONNECT = 17;
inline constexpr CommandCode CMD_KEEP_ALIVE = 18;         // answered by CMD_ACK
inline constexpr CommandCode CMD_IDENTIFY = 19;           // reply: model and version text
inline constexpr CommandCode CMD_GET_CURRENT_PRESET = 20;
inline constexpr CommandCode CMD_READ_EEPROM = 25;
inline constexpr CommandCode CMD_WRITE_EEPROM = 26;
inline constexpr CommandCode CMD_RECALL_PRESET = 32;
inline constexpr CommandCode CMD_STORE_PRESET = 33;
inline constexpr CommandCode CMD_GET_PRESET_FLAGS = 34;
inline constexpr CommandCode CMD_DOWNLOAD_START = 35;
inline constexpr CommandCode CMD_SELECT_PRESET = 36;      // also the program-page reply
inline constexpr CommandCode CMD_DOWNLOAD = 37;
inline constexpr CommandCode CMD_PRESETNAME = 38;
inline constexpr CommandCode CMD_READ_PROGRAM_PAGE = 39;  // answered with code 36
inline constexpr CommandCode CMD_READ_PRESET_PAGE = 40;
inline constexpr CommandCode CMD_GET_PRESET_NAME = 41;
inline constexpr CommandCode CMD_COPY_CHANNEL = 42;
inline constexpr CommandCode CMD_GET_LOCK_STATUS = 44;
inline constexpr CommandCode CMD_PASS_SUBMIT = 45;
inline constexpr CommandCode CMD_SET_LOCK = 47;
inline constexpr CommandCode CMD_COMP = 48;
inline constexpr CommandCode CMD_LOW_PASS = 49;
inline constexpr CommandCode CMD_HIGH_PASS = 50;
inline constexpr CommandCode CMD_PEQ = 51;
inline constexpr CommandCode CMD_GAIN = 52;
inline constexpr CommandCode CMD_MUTE = 53;
inline constexpr CommandCode CMD_POLARITY = 54;
inline constexpr CommandCode CMD_DELAY = 56;
inline constexpr CommandCode CMD_WORK_MODE = 57;
inline constexpr CommandCode CMD_MATRIX = 58;
inline constexpr CommandCode CMD_LINK = 59;
inline constexpr CommandCode CMD_EQ_BYPASS = 60;
inline constexpr CommandCode CMD_CHANNEL_NAME = 61;
inline constexpr CommandCode CMD_GATE = 62;
inline constexpr CommandCode CMD_GET_LEVELS = 64;

// The code of the reply that answers `request`: the protocol pairs a reply
// with its request only by order, so this is how a received reply is told
// from a garbled one. Nothing for a request the processor does not answer
// (the disconnect, the restart at the end of a unit download) or that the
// editor never sends.
inline constexpr std::optional<CommandCode> ReplyCodeOf(CommandCode request) {
  switch (request) {
    case CMD_SYNC:
    case CMD_HELLO:
    case CMD_IDENTIFY:
    case CMD_GET_CURRENT_PRESET:
    case CMD_READ_EEPROM:
    case CMD_GET_PRESET_FLAGS:
    case CMD_DOWNLOAD:
    case CMD_READ_PRESET_PAGE:
    case CMD_GET_PRESET_NAME:
    case CMD_GET_LOCK_STATUS:
    case CMD_PASS_SUBMIT:
    case CMD_GET_LEVELS:
      return request;
    case CMD_READ_PROGRAM_PAGE:
      return CMD_SELECT_PRESET;
    case CMD_KEEP_ALIVE:
    case CMD_WRITE_EEPROM:
    case CMD_RECALL_PRESET:
    case CMD_STORE_PRESET:
    case CMD_DOWNLOAD_START:
    case CMD_SELECT_PRESET:
    case CMD_PRESETNAME:
    case CMD_COPY_CHANNEL:
    case CMD_SET_LOCK:
    case CMD_COMP:
    case CMD_LOW_PASS:
    case CMD_HIGH_PASS:
    case CMD_PEQ:
    case CMD_GAIN:
    case CMD_MUTE:
    case CMD_POLARITY:
    case CMD_DELAY:
    case CMD_WORK_MODE:
    case CMD_MATRIX:
    case CMD_LINK:
    case CMD_EQ_BYPASS:
    case CMD_CHANNEL_NAME:
    case CMD_GATE:
      return CMD_ACK;
    default:
      return std::nullopt;
  }
}

// Whether the editor stores or acts on the payload of a reply with this code
// (a page, a name, the flags, the identify text, a verdict...). A garbled byte
// in such a reply would go into the model or decide a flow; in the others
// (an acknowledgement, the hello and sync answers) the payload is not read.
// The level reply is left out: it is displayed, never stored, and the next
// poll replaces it.
inline constexpr bool ReplyCarriesData(CommandCode reply) {
  switch (reply) {
    case CMD_IDENTIFY:
    case CMD_GET_CURRENT_PRESET:
    case CMD_READ_EEPROM:
    case CMD_GET_PRESET_FLAGS:
    case CMD_SELECT_PRESET:  // a program page
    case CMD_DOWNLOAD:       // the number of the page taken
    case CMD_READ_PRESET_PAGE:
    case CMD_GET_PRESET_NAME:
    case CMD_GET_LOCK_STATUS:
    case CMD_PASS_SUBMIT:
      return true;
    default:
      return false;
  }
}
