// Unit files: the checks on an opened file for both processor models, the
// records and download pages taken from it, and the file the model writes.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "device/file_checks.h"
#include "device/unit_control.h"
#include "recording_host.h"
#include "temp_folder.h"
#include "tests/sim/simulated_processor.h"

namespace {

// A unit file of `format` whose records at `used` positions are used and
// carry their position, the others empty. Record bytes derive from the
// position so pages of different records differ.
Bytes UnitFile(const FileFormat& format, const std::set<int>& used) {
  // The file is the format's marker followed by kUnitInfoSize information bytes 'a', 'b', 'c' and
  // so on, which lets a test check that unitInfo[18] holds 'a' + 18.
  Bytes file(format.marker.begin(), format.marker.end());
  for (std::size_t i = 0; i < FileFormat::kUnitInfoSize; ++i) file.push_back(static_cast<uint8_t>('a' + i));
  // There are always 30 records, for positions 1 to 30, and each one, used or empty, ends with CR
  // LF.
  for (int position = 1; position <= 30; ++position) {
    if (used.count(position)) {
      file.push_back(static_cast<uint8_t>(position));
      file.push_back(0xFF);
      // The remaining record bytes are i * 3 + position, truncated to a byte; for position 7, byte
      // 2 is 13.
      for (std::size_t i = 2; i < format.RecordSize(); ++i)
        file.push_back(static_cast<uint8_t>(i * 3 + position));
    } else {
      // An empty record is RecordSize bytes of 0x64, the same fill the model writes for unused
      // positions.
      file.insert(file.end(), format.RecordSize(), 0x64);
    }
    file.insert(file.end(), {'\r', '\n'});
  }
  return file;
}

// Each case spoils a good file with records 3 and 7 used, and the check must give the named error
// for both known formats.
TEST(UnitFileCheck, RefusesShortFilesForeignMarkersAndMisnumberedRecords) {
  struct Case {
    const char* name;
    std::function<void(Bytes&, const FileFormat&)> spoil;
    FileError error;
  };
  const Case cases[] = {
      {"good", [](Bytes&, const FileFormat&) {}, FileError::None},
      {"trailing bytes are not read", [](Bytes& b, const FileFormat&) { b.resize(b.size() + 100, 7); },
       FileError::None},
      {"one byte short", [](Bytes& b, const FileFormat&) { b.pop_back(); }, FileError::WrongLength},
      {"last record's masks missing", [](Bytes& b, const FileFormat&) { b.erase(b.end() - 60, b.end()); },
       FileError::WrongLength},
      {"empty", [](Bytes& b, const FileFormat&) { b.clear(); }, FileError::WrongLength},
      {"marker off by one character", [](Bytes& b, const FileFormat&) { b[9] ^= 0x20; },
       FileError::WrongMarker},
      {"other model's marker",
       [](Bytes& b, const FileFormat& f) {
         // Writes the marker of the other known format over the start of the file, which must be
         // reported separately from an unknown marker.
         const std::string_view other =
             f.marker == kFileFormat4x8.marker ? kFileFormat2x6.marker : kFileFormat4x8.marker;
         std::copy(other.begin(), other.end(), b.begin());
       },
       FileError::OtherModelMarker},
      {"used record with another slot number",
       [](Bytes& b, const FileFormat& f) { b[f.RecordOffset(7)] = 8; }, FileError::WrongSlotNumber},
      {"used record with slot number 0",
       [](Bytes& b, const FileFormat& f) { b[f.RecordOffset(3)] = 0; }, FileError::WrongSlotNumber},
      {"empty record's number byte is not looked at",
       [](Bytes& b, const FileFormat& f) { b[f.RecordOffset(5)] = 9; }, FileError::None},
  };
  for (const FileFormat& format : kKnownFileFormats) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(format.marker) + " " + c.name);
      Bytes file = UnitFile(format, {3, 7});
      c.spoil(file, format);
      const UnitFileCheck check = CheckUnitFile(file, format);
      EXPECT_EQ(check.error, c.error) << check.detail;
      // Every refusal leaves the image without records and explains itself in detail.
      if (!check.ok()) {
        EXPECT_TRUE(check.image.records.empty());
        EXPECT_FALSE(check.detail.empty());
      }
    }
  }
}

TEST(UnitFileImage, HoldsTheInformationRecordsAndDownloadPages) {
  for (const FileFormat& format : kKnownFileFormats) {
    SCOPED_TRACE(std::string(format.marker));
    const Bytes file = UnitFile(format, {3, 7});
    const UnitFileCheck check = CheckUnitFile(file, format);
    ASSERT_TRUE(check.ok()) << check.detail;
    const UnitFileImage& image = check.image;
    EXPECT_EQ(image.unitInfo[0], 'a');
    EXPECT_EQ(image.unitInfo[18], 'a' + 18);
    ASSERT_EQ(image.records.size(), 30u);
    EXPECT_EQ(image.UsedCount(), 2);
    for (int position = 1; position <= 30; ++position)
      EXPECT_EQ(image.IsUsed(position), position == 3 || position == 7) << position;

    // The pages carry the record's image bytes up to the test-signal words.
    const int pages = format.DownloadPageCount();
    // A four-input layout has 18 pages and the other model 12; each page holds 50 bytes, except
    // that page 17 holds 26, so four inputs carry 17 * 50 + 26 = 876 bytes and the other model 12
    // * 50 = 600.
    EXPECT_EQ(pages, format.layout.inputs == 4 ? 18 : 12);
    Bytes carried;
    for (int page = 0; page < pages; ++page) {
      const auto bytes = image.DownloadPage(7, page, format);
      EXPECT_EQ(bytes.size(), page == 17 ? 26u : 50u) << page;
      carried.insert(carried.end(), bytes.begin(), bytes.end());
    }
    // Pages begin after the record's number byte and together cover exactly TestSource() bytes of
    // the record.
    const std::size_t first = format.RecordOffset(7) + 1;
    EXPECT_EQ(carried, Bytes(file.begin() + static_cast<long>(first),
                             file.begin() + static_cast<long>(first + format.layout.TestSource())));
    // A page index past the last page, or position 31, yields no bytes rather than an error.
    EXPECT_TRUE(image.DownloadPage(7, pages, format).empty());
    EXPECT_TRUE(image.DownloadPage(31, 0, format).empty());
  }
}

class UnitFileBody : public ::testing::Test {
 protected:
  RecordingHost host;
  LUnitControl model{host};
  const FileFormat& format = kFileFormat;

  // Files preset `number` from the simulator's sample image, page by page.
  Bytes ReadStoredPreset(int number) {
    const Bytes image =
        SimulatedProcessor::SamplePresetImage(*SimModel::FromName(model::kBuildName), number);
    for (int page = 0; page <= model::kPresetLastPage; ++page) {
      Bytes payload{static_cast<uint8_t>(page)};
      for (std::size_t i = 50 * static_cast<std::size_t>(page);
           i < std::min(image.size(), 50 * static_cast<std::size_t>(page + 1)); ++i)
        payload.push_back(image[i]);
      model.ReceivePresetPage(number, payload);
    }
    return image;
  }
};

TEST_F(UnitFileBody, WithoutStoredPresetsIsTheHeaderAndThirtyEmptyRecords) {
  const Bytes file = model.UnitFileBody();
  ASSERT_EQ(file.size(), model::kUnitFileSize);
  // The first 16 bytes are the model's file marker.
  EXPECT_EQ(std::string(file.begin(), file.begin() + 16), model::kFileMarker);
  for (int position = 1; position <= 30; ++position) {
    const std::size_t at = format.RecordOffset(position);
    for (std::size_t i = 0; i < format.RecordSize(); ++i) ASSERT_EQ(file[at + i], 0x64) << position;
    EXPECT_EQ(file[at + format.RecordSize()], '\r');
    EXPECT_EQ(file[at + format.RecordSize() + 1], '\n');
  }
  const UnitFileCheck check = CheckUnitFile(file, format);
  ASSERT_TRUE(check.ok());
  EXPECT_EQ(check.image.UsedCount(), 0);
}

// Flag index position - 1 marks a preset as stored: flags[2] is preset 3 and flags[6] is preset 7.
TEST_F(UnitFileBody, CarriesTheStoredPresetsTheProcessorFlagged) {
  Bytes flags(30, 0);
  flags[2] = 255;
  flags[6] = 255;
  model.StorePresetFlags(flags);
  Bytes info;
  for (int i = 0; i < 19; ++i) info.push_back(static_cast<uint8_t>(0x30 + i));
  model.StoreUnitInfo(info);
  const Bytes image3 = ReadStoredPreset(3);
  const Bytes image7 = ReadStoredPreset(7);
  // Preset 9 is read but not flagged, so it must still be written as an empty record.
  ReadStoredPreset(9);  // read but not flagged: written as empty

  const Bytes file = model.UnitFileBody();
  const UnitFileCheck check = CheckUnitFile(file, format);
  ASSERT_TRUE(check.ok()) << check.detail;
  EXPECT_EQ(Bytes(check.image.unitInfo.begin(), check.image.unitInfo.end()), info);
  EXPECT_EQ(check.image.UsedCount(), 2);
  for (const auto& [position, image] : {std::pair{3, image3}, std::pair{7, image7}}) {
    const Bytes& record = check.image.records[static_cast<std::size_t>(position - 1)];
    // A written record starts with its position, followed by the preset image without its last
    // byte.
    EXPECT_EQ(record[0], position);
    // The image's last byte, the high byte of the output EQ-bypass mask, is
    // not in the file.
    EXPECT_EQ(Bytes(record.begin() + 1, record.end()), Bytes(image.begin(), image.end() - 1));
  }
  // records[8] is position 9, the unflagged preset, written with the empty-record fill.
  EXPECT_EQ(check.image.records[8], Bytes(format.RecordSize(), 0x64));
}

TEST_F(UnitFileBody, SaveWritesItWhole) {
  model.SetPresetPresent(0);
  ReadStoredPreset(1);
  const TempFolder folder;
  const std::string path = (folder / "unit.unt").string();
  const FileWriteResult written = model.SaveUnitFile(path);
  ASSERT_TRUE(written.ok) << written.error;
  // The compare passes only if the saved file equals UnitFileBody byte for byte, so nothing may be
  // added or cut when writing.
  const FileReadResult read = ReadFileHead(path, 100000);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.bytes, model.UnitFileBody());
}

}  // namespace
