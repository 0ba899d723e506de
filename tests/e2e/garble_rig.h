// Garbled replies through the main window: the faults the simulated
// processor is told to make, the file transfers that meet them and what the
// files and the processor must hold afterwards.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "device/file_checks.h"
#include "device/file_format.h"
#include "device/link_transport.h"
#include "editor_rig.h"
#include "file_menu.h"

inline constexpr std::size_t kCodeByte = 5;  // the reply's command code
inline constexpr std::size_t kPayload0 = 6;  // payload byte 0: page, slot or kind
inline constexpr std::size_t kLengthByte = 4;

// What a request that is never answered usably costs: the first try and the
// usual re-sends, then the link counts as lost.
inline constexpr std::size_t kTriesBeforeLoss = 1 + LinkTransport::kDefaultRetryCount;

enum class Garble { Once, EveryTime };

// Flips `flip` into byte `offset` of the `every`-th reply with this code
// (of every `every`-th one, or of the first only). The check byte stays as
// the processor wrote it, as on a real line.
inline SimFaults GarbleReplies(uint8_t replyCode, unsigned every, Garble how, std::size_t offset,
                               uint8_t flip) {
  SimFaults faults;
  faults.garbleCode = replyCode;
  faults.garbleEvery = every;
  faults.garbleOnce = how == Garble::Once;
  faults.garbleOffset = offset;
  faults.garbleXor = flip;
  return faults;
}

// Flips `flip` into byte `offset` of each reply with this code, by chance.
inline SimFaults GarbleByChance(uint8_t replyCode, double chance, std::size_t offset, uint8_t flip,
                                uint32_t seed) {
  SimFaults faults;
  faults.garbleCode = replyCode;
  faults.garbleProbability = chance;
  faults.garbleOffset = offset;
  faults.garbleXor = flip;
  faults.dropSeed = seed;
  return faults;
}

// The presets the unit-file tests store: two slots apart, each its own.
inline constexpr int kStoredForFiles[] = {3, 7};

inline void StorePresetsForFiles(SimulatedProcessor& sim) {
  for (const int number : kStoredForFiles)
    sim.SetPreset(number, SimulatedProcessor::SamplePresetImage(ThisModel(), number));
}

// What a processor holds for a flow: the unit-file presets where the flow
// moves unit files, every slot filled where it reads the state; preset 3
// current and its program the processor's, so that a read that left anything
// out shows.
enum class PresetsFor { StateRead, UnitFiles };
inline void HoldPresets(SimulatedProcessor& sim, PresetsFor flow) {
  if (flow == PresetsFor::UnitFiles)
    StorePresetsForFiles(sim);
  else
    sim.FillPresets(LUnitControl::kPresetCount);
  sim.SetCurrentPreset(3);
  sim.SetImage(sim.Preset(3));
}

// Online, the read over and its requests forgotten.
inline void StartOnline(EditorRig& rig, SimOverTcp& processor) {
  ASSERT_TRUE(rig.StartOnTcp(processor));
  ASSERT_TRUE(rig.WaitReadSettled(processor.sim));
  processor.sim.ClearRequests();
}

// The stored presets of `sim` as the unit file an upload writes.
inline Bytes UnitFileOf(const SimulatedProcessor& sim) {
  const FileFormat& f = kFileFormat;
  const SimSnapshot snapshot = sim.Snapshot();
  Bytes file(f.marker.begin(), f.marker.end());
  file.insert(file.end(), snapshot.unitInfo.begin(), snapshot.unitInfo.end());
  for (int position = 1; position <= f.kRecordCount; ++position) {
    const Bytes& preset = snapshot.presets[static_cast<std::size_t>(position - 1)];
    if (snapshot.presetFlags[static_cast<std::size_t>(position - 1)] != f.kUsedMark) {
      file.insert(file.end(), f.RecordSize(), f.kEmptyRecordFill);
    } else {
      file.push_back(static_cast<uint8_t>(position));
      file.insert(file.end(), preset.begin(), preset.begin() + static_cast<long>(f.RecordSize() - 1));
    }
    file.push_back('\r');
    file.push_back('\n');
  }
  return file;
}

// The image bytes of a stored preset that an upload reads (its pages).
inline std::size_t UploadedBytes() {
  return std::min(kFileFormat.RecordSize() - 1,
                  LUnitControl::kPageSize * static_cast<std::size_t>(model::kPresetLastPage + 1));
}

// The unit file holds every preset `sim` stores, byte for byte.
inline ::testing::AssertionResult FileHoldsThePresetsOf(const std::filesystem::path& path,
                                                        const SimulatedProcessor& sim) {
  const Bytes file = ReadFile(path);
  const UnitFileCheck check = CheckUnitFile(file, kFileFormat);
  if (!check.ok()) return ::testing::AssertionFailure() << "the file is refused: " << check.detail;
  for (const int number : kStoredForFiles) {
    const Bytes& record = check.image.records[static_cast<std::size_t>(number - 1)];
    const Bytes preset = sim.Preset(number);
    const std::size_t n = UploadedBytes();
    if (record.size() < 1 + n || record[0] != number ||
        !std::equal(preset.begin(), preset.begin() + static_cast<long>(n), record.begin() + 1))
      return ::testing::AssertionFailure() << "U" << number << " differs from the processor";
  }
  return ::testing::AssertionSuccess();
}

// `to` stores the presets `from` stores, as far as a download carries them.
inline ::testing::AssertionResult HoldsThePresetsOf(const SimulatedProcessor& to,
                                                    const SimulatedProcessor& from) {
  const std::size_t part = ThisModel().PresetPartSize();
  for (const int number : kStoredForFiles) {
    const Bytes a = from.Preset(number);
    const Bytes b = to.Preset(number);
    if (!std::equal(a.begin(), a.begin() + static_cast<long>(part), b.begin()))
      return ::testing::AssertionFailure() << "U" << number << " differs";
  }
  return ::testing::AssertionSuccess();
}

// A unit download of `file`, from the menu to the processor's restart and the
// link let go (or lost).
inline ::testing::AssertionResult DownloadFile(EditorRig& rig, const std::filesystem::path& file) {
  ChooseFromMenu(rig, "Download", file);
  if (!waitUntil([&] { return rig.main->ActiveLinkKind() == TfmMain::LinkKind::None; }, kLongWaitMs))
    return ::testing::AssertionFailure() << "the download never ended";
  return ::testing::AssertionSuccess();
}

// A unit upload into `file`, from the menu to the file written and the
// transfer over.
inline ::testing::AssertionResult UploadInto(EditorRig& rig, const std::filesystem::path& file) {
  ChooseFromMenu(rig, "Upload", file);
  std::filesystem::path written = file;
  written += ".unt";
  if (!waitUntil([&] { return std::filesystem::exists(written); }, kLongWaitMs))
    return ::testing::AssertionFailure() << "no unit file was written";
  if (!rig.WaitTransferDone()) return ::testing::AssertionFailure() << "the upload never ended";
  return ::testing::AssertionSuccess();
}
