// Pure helpers for HID reports.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The link frame an input report carries, from the report's first byte. Its
// length is byte 4 + 8 and must lie within the report, and it must be a
// whole frame (10 02 at the start, 10 03 before the check byte): a report
// too short to hold byte 4, a frame shorter than the smallest frame (len 0),
// longer than the report or not framed gives nothing, so no stray bytes of a
// damaged report reach the frame assembler. Reads nothing outside
// [data, data + size).
std::optional<std::vector<uint8_t>> FrameFromHidReport(const uint8_t* data, std::size_t size);

// The output report written for `frame`: report ID 0, the frame, zeros up to
// 1 + reportLength bytes. Nothing when the frame does not fit the report or
// the report is longer than kMaxHidReportLength.
std::optional<std::vector<uint8_t>> BuildHidOutputReport(const uint8_t* frame, std::size_t length,
                                                         std::size_t reportLength);

// Data bytes of the largest output report a HID report descriptor declares
// (without the report ID), as declared, or nothing when the descriptor
// declares none or cannot be parsed. A few bytes can declare hundreds of MiB:
// callers refuse what exceeds kMaxHidReportLength.
std::optional<std::size_t> OutputReportLengthFromDescriptor(const uint8_t* descriptor,
                                                            std::size_t size);
