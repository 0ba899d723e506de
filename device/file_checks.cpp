#include "device/file_checks.h"

#include <algorithm>
#include <string_view>

namespace {

std::string_view MarkerOf(std::span<const uint8_t> file) {
  if (file.size() < FileFormat::kMarkerSize) return {};
  return {reinterpret_cast<const char*>(file.data()), FileFormat::kMarkerSize};
}

// None when the file starts with the format's marker.
FileError CheckMarker(std::span<const uint8_t> file, const FileFormat& format) {
  const std::string_view marker = MarkerOf(file);
  if (marker == format.marker) return FileError::None;
  for (const FileFormat& other : kKnownFileFormats) {
    if (!marker.empty() && marker == other.marker) return FileError::OtherModelMarker;
  }
  return FileError::WrongMarker;
}

// True when the file holds a marker and it is not the format's: the marker
// is checked before the length, since a file of the other model also has
// the other length and its marker says more about it.
bool RefuseMarker(std::span<const uint8_t> file, const FileFormat& format, FileError& error,
                  std::string& detail) {
  if (file.size() < FileFormat::kMarkerSize) return false;
  error = CheckMarker(file, format);
  if (error == FileError::None) return false;
  detail = error == FileError::OtherModelMarker
               ? "marker " + std::string(MarkerOf(file)) + " belongs to the other processor model"
               : "marker is not " + std::string(format.marker);
  return true;
}

}  // namespace

PresetFileCheck CheckPresetFile(std::span<const uint8_t> file, const FileFormat& format) {
  PresetFileCheck check;
  if (RefuseMarker(file, format, check.error, check.detail)) return check;
  if (file.size() != format.PresetFileSize()) {
    check.error = FileError::WrongLength;
    check.detail = "preset file is " + std::to_string(file.size()) + " bytes, not " +
                   std::to_string(format.PresetFileSize());
    return check;
  }
  check.body = file.subspan(FileFormat::kMarkerSize);
  return check;
}

bool UnitFileImage::IsUsed(int position) const {
  if (position < 1 || position > static_cast<int>(records.size())) return false;
  const Bytes& record = records[static_cast<std::size_t>(position - 1)];
  return record.size() > 1 && record[1] == FileFormat::kUsedMark;
}

int UnitFileImage::UsedCount() const {
  int used = 0;
  for (int position = 1; position <= static_cast<int>(records.size()); ++position)
    used += IsUsed(position) ? 1 : 0;
  return used;
}

std::span<const uint8_t> UnitFileImage::DownloadPage(int position, int page,
                                                     const FileFormat& format) const {
  if (position < 1 || position > static_cast<int>(records.size())) return {};
  const std::size_t count = format.DownloadPageSize(page);
  const std::size_t start = 1 + FileFormat::kPageSize * static_cast<std::size_t>(page);
  const Bytes& record = records[static_cast<std::size_t>(position - 1)];
  if (count == 0 || start >= record.size()) return {};
  return std::span<const uint8_t>(record).subspan(start, std::min(count, record.size() - start));
}

UnitFileCheck CheckUnitFile(std::span<const uint8_t> file, const FileFormat& format) {
  UnitFileCheck check;
  if (RefuseMarker(file, format, check.error, check.detail)) return check;
  // The last bytes of the last record hold the mute, band-bypass and EQ
  // masks: a short file would send a corrupted preset, so none is accepted.
  if (file.size() < format.UnitFileSize()) {
    check.error = FileError::WrongLength;
    check.detail = "unit file is " + std::to_string(file.size()) + " bytes, at least " +
                   std::to_string(format.UnitFileSize()) + " expected";
    return check;
  }
  UnitFileImage image;
  std::copy_n(file.begin() + FileFormat::kMarkerSize, image.unitInfo.size(),
              image.unitInfo.begin());
  for (int position = 1; position <= FileFormat::kRecordCount; ++position) {
    const auto record = file.subspan(format.RecordOffset(position), format.RecordSize());
    image.records.emplace_back(record.begin(), record.end());
  }
  // A used record whose number byte names another slot would have its first
  // page stored in one slot and the rest in another.
  for (int position = 1; position <= FileFormat::kRecordCount; ++position) {
    const uint8_t number = image.records[static_cast<std::size_t>(position - 1)][0];
    if (image.IsUsed(position) && number != position) {
      check.error = FileError::WrongSlotNumber;
      check.detail = "record " + std::to_string(position) + " names slot " +
                     std::to_string(number);
      return check;
    }
  }
  check.image = std::move(image);
  return check;
}
