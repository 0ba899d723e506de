// The byte layouts of the two files the editor keeps on the PC.
//
// Preset file: the 16-character marker, one program's image bytes from the
// preset name up to (not including) the test-signal words, then CR LF.
// Unit file: the marker, the 19-byte unit information, then 30 records, each
// followed by CR LF. A record is the preset number (1..30) and the stored
// image from its byte 0, or all 0x64 for an empty slot; a record is used when
// its image's byte 0 (record byte 1) is 0xFF.
//
// Both builds' formats are described here, so that a file of the other
// processor model can be recognised and refused.
#pragma once
#include <cstddef>
#include <string_view>

#include "device/preset_image.h"
#include "model_config.h"

struct FileFormat {
  std::string_view marker;
  ImageLayout layout;

  static constexpr std::size_t kMarkerSize = 16;
  static constexpr std::size_t kUnitInfoSize = 19;
  static constexpr int kRecordCount = 30;
  static constexpr std::size_t kLineEndSize = 2;
  static constexpr std::size_t kPageSize = 50;
  static constexpr uint8_t kEmptyRecordFill = 0x64;
  static constexpr uint8_t kUsedMark = 0xFF;

  // Preset file: image bytes 2 up to the test-signal words.
  static constexpr std::size_t kPresetBodyFirst = ImageLayout::kPresetName;
  constexpr std::size_t PresetBodySize() const { return layout.TestSource() - kPresetBodyFirst; }
  constexpr std::size_t PresetFileSize() const {
    return kMarkerSize + PresetBodySize() + kLineEndSize;
  }

  // Unit file: a record holds the number byte and image bytes 0 .. size-2.
  constexpr std::size_t RecordSize() const { return layout.Size(); }
  constexpr std::size_t RecordStride() const { return RecordSize() + kLineEndSize; }
  constexpr std::size_t FirstRecord() const { return kMarkerSize + kUnitInfoSize; }
  constexpr std::size_t RecordOffset(int position) const {  // position 1..30
    return FirstRecord() + RecordStride() * static_cast<std::size_t>(position - 1);
  }
  constexpr std::size_t UnitFileSize() const { return RecordOffset(kRecordCount + 1); }

  // A download carries a record's image bytes 0 up to the test-signal words
  // in pages of 50 bytes; the last page may be shorter.
  constexpr std::size_t DownloadSize() const { return layout.StoredPresetEnd(); }
  constexpr int DownloadPageCount() const {
    return static_cast<int>((DownloadSize() + kPageSize - 1) / kPageSize);
  }
  constexpr std::size_t DownloadPageSize(int page) const {
    const std::size_t start = kPageSize * static_cast<std::size_t>(page);
    if (page < 0 || start >= DownloadSize()) return 0;
    return DownloadSize() - start < kPageSize ? DownloadSize() - start : kPageSize;
  }
};

inline constexpr FileFormat kFileFormat4x8{"***KESTRAV010***", kLayout4x8};
inline constexpr FileFormat kFileFormat2x6{"***MIRLOTV010***", kLayout2x6};
inline constexpr FileFormat kKnownFileFormats[] = {kFileFormat4x8, kFileFormat2x6};
// The format of this build.
inline constexpr FileFormat kFileFormat =
    model::kInputCount == kLayout4x8.inputs ? kFileFormat4x8 : kFileFormat2x6;

static_assert(kFileFormat4x8.marker.size() == FileFormat::kMarkerSize);
static_assert(kFileFormat2x6.marker.size() == FileFormat::kMarkerSize);
static_assert(kFileFormat4x8.PresetFileSize() == 892 && kFileFormat2x6.PresetFileSize() == 616);
static_assert(kFileFormat4x8.UnitFileSize() == 26675 && kFileFormat2x6.UnitFileSize() == 18395);
static_assert(kFileFormat4x8.DownloadPageCount() == 18 && kFileFormat4x8.DownloadPageSize(17) == 26);
static_assert(kFileFormat2x6.DownloadPageCount() == 12 && kFileFormat2x6.DownloadPageSize(11) == 50);
static_assert(kFileFormat.marker == std::string_view(model::kFileMarker));
static_assert(kFileFormat.layout.Size() == model::kImageSize);
static_assert(kFileFormat.PresetFileSize() == model::kPresetFileSize);
static_assert(kFileFormat.UnitFileSize() == model::kUnitFileSize);
