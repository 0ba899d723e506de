// Reading and writing whole files as bytes. Files hold NUL bytes, so they
// are always handled by length.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "device/bytes.h"

struct FileReadResult {
  bool ok = false;
  Bytes bytes;        // at most the limit asked for
  std::string error;  // the system's text when not ok
};

// The first `limit` bytes of the file (all of it when shorter).
FileReadResult ReadFileHead(const std::string& path, std::size_t limit);

struct FileWriteResult {
  bool ok = false;
  std::string error;  // the system's text when not ok
};

// Writes `bytes` as the file `path`, replacing an existing one only when the
// new file is complete: the bytes go to a temporary file in the same folder,
// which is then renamed over `path`. On any failure the temporary file is
// removed and `path` is left as it was. A replaced file keeps its permissions.
FileWriteResult WriteFileReplacing(const std::string& path, std::span<const uint8_t> bytes);
