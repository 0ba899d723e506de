// The checks made on a preset or unit file before anything of it is used.
// They only look at the bytes: a refused file changes nothing anywhere.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "device/bytes.h"
#include "device/file_format.h"

enum class FileError {
  None,
  WrongLength,       // a preset file not of its exact size, a unit file too short
  WrongMarker,       // the first 16 bytes are no known marker
  OtherModelMarker,  // the marker of the other processor model
  WrongSlotNumber,   // a used unit record names another slot than its own
};

struct PresetFileCheck {
  FileError error = FileError::None;
  std::string detail;                // what was wrong, for logs and tests
  std::span<const uint8_t> body;     // the bytes after the marker (image bytes 2..)
  bool ok() const { return error == FileError::None; }
};

// A preset file must be exactly format.PresetFileSize() bytes and start with
// the format's marker. The body view points into `file`.
PresetFileCheck CheckPresetFile(std::span<const uint8_t> file, const FileFormat& format);

// A unit file taken apart: the unit information and the 30 records, each
// format.RecordSize() bytes (the number byte, then the stored image).
struct UnitFileImage {
  std::array<uint8_t, FileFormat::kUnitInfoSize> unitInfo{};
  std::vector<Bytes> records;  // [position - 1]

  // Position 1..30; a record is used when its image's byte 0 is 0xFF.
  bool IsUsed(int position) const;
  int UsedCount() const;
  // The bytes of download page `page` of the record at `position`: image
  // bytes 50·page onward, 50 bytes or what is left of the download part.
  std::span<const uint8_t> DownloadPage(int position, int page, const FileFormat& format) const;
};

struct UnitFileCheck {
  FileError error = FileError::None;
  std::string detail;
  UnitFileImage image;  // filled only when the file passed
  bool ok() const { return error == FileError::None; }
};

// A unit file must hold at least the whole format.UnitFileSize() bytes (what
// follows is not read), start with the format's marker, and every used record
// must carry its own position (1..30) in its number byte.
UnitFileCheck CheckUnitFile(std::span<const uint8_t> file, const FileFormat& format);
