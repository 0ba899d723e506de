// A data byte changed on the line: the check byte the processor wrote no
// longer fits, so the reply is asked for again instead of going into the
// model and from there into a unit file. A processor that writes its check
// byte by another rule, for every reply or for one code's replies, answers
// alike and is read all the same, at the cost of a second request per
// reply whose data is kept (a third for the first reply of a code of its
// own on a link that has shown the XOR).
#include <optional>
#include <string>
#include <tuple>

#include "app/dialogs/edit_dialogs.h"
#include "app/dialogs/fm_preset_list.h"
#include "app/channel_strips.h"
#include "app/main_panel.h"
#include "controls/level_bar.h"
#include "device/command_codes.h"
#include "garble_rig.h"
#include "temp_folder.h"

namespace {

constexpr std::size_t kFirstDataByte = 7;  // payload byte 1: an image byte or a name's first letter
constexpr uint8_t kOneBit = 0x04;
constexpr double kChance = 0.1;
constexpr int kStatePages = model::kStateLastPage + 1;
constexpr int kPresetPages = model::kPresetLastPage + 1;

enum class Read { StateRead, NameRead, UnitFiles };

struct DataCase {
  const char* name;
  Read read;
};

const DataCase kReads[] = {
    {"StateRead", Read::StateRead},
    {"NameRead", Read::NameRead},
    {"UploadThenDownload", Read::UnitFiles},
};

// Every seed of the range, not chosen ones: the simulator flips the same bit
// of the same byte every time it garbles, so a reply and its re-sends are
// now and then garbled alike, and on this processor, which writes the XOR,
// that must never be taken. A seed whose faults fall on every try of one
// request ends the link instead, with nothing garbled kept.
constexpr uint32_t kFirstSeed = 1;
constexpr uint32_t kSeedCount = 16;

using DataParam = std::tuple<DataCase, uint32_t>;

std::string ParamName(const ::testing::TestParamInfo<DataParam>& info) {
  const auto& [c, seed] = info.param;
  return std::string(c.name) + "_Seed" + std::to_string(seed);
}

class GarbledData : public ::testing::TestWithParam<DataParam> {
 protected:
  const DataCase& Case() const { return std::get<0>(GetParam()); }
  uint32_t Seed() const { return std::get<1>(GetParam()); }
};

std::vector<std::string> PresetNames(const EditorRig& rig) {
  std::vector<std::string> names;
  for (int n = 1; n <= LUnitControl::kPresetCount; ++n)
    names.push_back(rig.main->Edits().recallList()->Name(n));
  return names;
}

// Each byte and name as it was before the read or as the processor holds it:
// a read cut short keeps nothing garbled.
::testing::AssertionResult OnlyTrueDataKept(const EditorRig& rig, const Bytes& programBefore,
                                            const std::vector<std::string>& namesBefore,
                                            const SimulatedProcessor& sim) {
  const Bytes program = rig.ModelProgram();
  const Bytes truth = Program(sim.Image());
  for (std::size_t i = 0; i < program.size(); ++i)
    if (program[i] != programBefore[i] && program[i] != truth[i])
      return ::testing::AssertionFailure() << "program byte " << i << " is garbled";
  const std::vector<std::string> names = PresetNames(rig);
  for (int n = 1; n <= LUnitControl::kPresetCount; ++n) {
    const std::string& name = names[static_cast<std::size_t>(n - 1)];
    if (name != namesBefore[static_cast<std::size_t>(n - 1)] && name != SimPresetNameText(sim.Preset(n)))
      return ::testing::AssertionFailure() << "the name of U" << n << " is garbled: " << name;
  }
  return ::testing::AssertionSuccess();
}

// The link given up after the usual tries of one request.
void ExpectLinkBroken(const EditorRig& rig) {
  EXPECT_EQ(rig.main->ConnectDialog().scanLabel()->text(), "Link Broken");
  EXPECT_FALSE(rig.main->IsConnected());
  EXPECT_TRUE(rig.main->isEnabled());
  ::testing::Test::RecordProperty("outcome", "Link Broken");
}

TEST_P(GarbledData, NothingGarbledIsStored) {
  SimOverTcp processor;
  ASSERT_TRUE(processor.Start());
  HoldPresets(processor.sim, Case().read == Read::UnitFiles ? PresetsFor::UnitFiles : PresetsFor::StateRead);
  EditorRig rig;

  if (Case().read != Read::UnitFiles) {
    const uint8_t code = Case().read == Read::StateRead ? CMD_SELECT_PRESET : CMD_GET_PRESET_NAME;
    processor.sim.SetFaults(GarbleByChance(code, kChance, kFirstDataByte, kOneBit, Seed()));
    ASSERT_TRUE(rig.StartOnTcp(processor));
    const Bytes programBefore = rig.ModelProgram();
    const std::vector<std::string> namesBefore = PresetNames(rig);
    ASSERT_TRUE(waitUntil([&] { return rig.ReadSettled(processor.sim) || rig.ScanOver(); }, kLongWaitMs));
    if (rig.ScanOver()) {
      ExpectLinkBroken(rig);
      EXPECT_TRUE(OnlyTrueDataKept(rig, programBefore, namesBefore, processor.sim));
      return;
    }
    EXPECT_EQ(rig.ModelProgram(), Program(processor.sim.Image()));
    for (int n = 1; n <= LUnitControl::kPresetCount; ++n)
      EXPECT_EQ(rig.main->Edits().recallList()->Name(n), SimPresetNameText(processor.sim.Preset(n)))
          << "U" << n;
    EXPECT_TRUE(rig.main->IsConnected());
    // Each garbled reply cost one more request, and no more.
    if (Case().read == Read::StateRead)
      EXPECT_EQ(CountCode(processor.sim, CMD_READ_PROGRAM_PAGE), kStatePages + processor.sim.GarbledReplies());
    else
      EXPECT_EQ(CountCode(processor.sim, CMD_GET_PRESET_NAME),
                LUnitControl::kPresetCount + processor.sim.GarbledReplies());
    return;
  }

  TempFolder folder;
  ASSERT_NO_FATAL_FAILURE(StartOnline(rig, processor));
  processor.sim.SetFaults(GarbleByChance(CMD_READ_PRESET_PAGE, kChance, kFirstDataByte, kOneBit, Seed()));
  const std::filesystem::path file = folder / "rack.unt";
  ChooseFromMenu(rig, "Upload", folder / "rack");
  ASSERT_TRUE(waitUntil([&] { return std::filesystem::exists(file) || rig.ScanOver(); }, kLongWaitMs));
  if (rig.ScanOver()) {
    ExpectLinkBroken(rig);
    EXPECT_FALSE(std::filesystem::exists(file));
    return;
  }
  ASSERT_TRUE(rig.WaitTransferDone());
  EXPECT_TRUE(FileHoldsThePresetsOf(file, processor.sim));
  EXPECT_EQ(CountCode(processor.sim, CMD_READ_PRESET_PAGE),
            std::size(kStoredForFiles) * kPresetPages + processor.sim.GarbledReplies());

  // Into a processor that stores nothing yet. A download page's reply
  // carries one data byte, the number of the page taken (byte 6).
  SimOverTcp second;
  ASSERT_TRUE(second.Start());
  EditorRig secondRig;
  ASSERT_NO_FATAL_FAILURE(StartOnline(secondRig, second));
  second.sim.SetFaults(GarbleByChance(CMD_DOWNLOAD, kChance, kPayload0, kOneBit, Seed()));
  ASSERT_TRUE(DownloadFile(secondRig, file));
  if (CountCode(second.sim, CMD_MCU_RESET) == 0) {
    ASSERT_TRUE(secondRig.WaitScanOver());
    ExpectLinkBroken(secondRig);
    return;
  }
  EXPECT_EQ(CountCode(second.sim, CMD_MCU_RESET), 1u);
  EXPECT_TRUE(HoldsThePresetsOf(second.sim, processor.sim));
  EXPECT_EQ(CountCode(second.sim, CMD_DOWNLOAD),
            std::size(kStoredForFiles) * kFileFormat.DownloadPageCount() + second.sim.GarbledReplies());
}

INSTANTIATE_TEST_SUITE_P(Replies, GarbledData,
                         ::testing::Combine(::testing::ValuesIn(kReads),
                                            ::testing::Range(kFirstSeed, kFirstSeed + kSeedCount)),
                         ParamName);

// A processor whose check bytes follow another rule: every reply's, or only
// the replies of `onlyCode`.
void FollowOtherRule(SimulatedProcessor& sim, std::optional<uint8_t> onlyCode) {
  if (onlyCode)
    sim.SetCheckByteRuleOf(*onlyCode, SimCheckByte::Other);
  else
    sim.SetCheckByteRule(SimCheckByte::Other);
}

// The unit file downloaded into a processor of the same rule that stores
// nothing yet leaves it holding the presets of `from`.
void ExpectDownloadedIntoAnother(const std::filesystem::path& file, std::optional<uint8_t> onlyCode,
                                 const SimulatedProcessor& from) {
  SimOverTcp second;
  ASSERT_TRUE(second.Start());
  FollowOtherRule(second.sim, onlyCode);
  EditorRig rig;
  ASSERT_NO_FATAL_FAILURE(StartOnline(rig, second));
  ASSERT_TRUE(DownloadFile(rig, file));
  EXPECT_EQ(CountCode(second.sim, CMD_DOWNLOAD_START), 1u);
  EXPECT_EQ(CountCode(second.sim, CMD_MCU_RESET), 1u);
  EXPECT_TRUE(HoldsThePresetsOf(second.sim, from));
}

// A processor whose check bytes all follow another rule works as one that
// writes the XOR: every reply whose data is kept is asked for twice and
// taken when both agree; acknowledgements and levels are taken at once.
TEST(AnotherCheckByteRule, ConnectReadMetersUploadAndDownloadWork) {
  TempFolder folder;
  SimOverTcp first;
  ASSERT_TRUE(first.Start());
  FollowOtherRule(first.sim, std::nullopt);
  HoldPresets(first.sim, PresetsFor::UnitFiles);
  {
    EditorRig rig;
    ASSERT_TRUE(rig.StartOnTcp(first));
    ASSERT_TRUE(rig.WaitReadSettled(first.sim));
    EXPECT_EQ(rig.ModelProgram(), Program(first.sim.Image()));
    EXPECT_EQ(rig.main->GetCurrentPreset(), 3);
    EXPECT_EQ(rig.main->Edits().recallList()->Name(7), SimPresetNameText(first.sim.Preset(7)));
    EXPECT_EQ(CountCode(first.sim, CMD_IDENTIFY), 2u);
    EXPECT_EQ(CountCode(first.sim, CMD_GET_PRESET_NAME), 2u * LUnitControl::kPresetCount);
    EXPECT_EQ(CountCode(first.sim, CMD_READ_PROGRAM_PAGE), 2u * kStatePages);

    first.sim.SetChannelLevel(0, 0x80, 0x00, 0x00);  // about -24 dB
    ASSERT_TRUE(waitUntil([&] { return rig.main->Panel().Strips().Strip(0).level->position() == 87; },
                          kLongWaitMs));

    first.sim.ClearRequests();
    ASSERT_TRUE(UploadInto(rig, folder / "rack"));
    EXPECT_TRUE(FileHoldsThePresetsOf(folder / "rack.unt", first.sim));
    EXPECT_EQ(CountCode(first.sim, CMD_READ_PRESET_PAGE),
              2u * std::size(kStoredForFiles) * kPresetPages);
    // An acknowledgement's payload is not read: it is taken at once.
    EXPECT_EQ(CountCode(first.sim, CMD_SELECT_PRESET), std::size(kStoredForFiles));
  }

  ExpectDownloadedIntoAnother(folder / "rack.unt", std::nullopt, first.sim);
}

// A firmware that computes the replies of one code by another rule and the
// rest with the XOR: that code's first reply on the link is taken only when
// it comes alike on every try, the next ones when two agree; everything else
// is read as from any processor that writes the XOR.
struct OwnRuleCase {
  const char* name;
  uint8_t replyCode;
};

const OwnRuleCase kOwnRules[] = {
    {"Identify", CMD_IDENTIFY},
    {"PresetNames", CMD_GET_PRESET_NAME},
    {"StoredPresetPages", CMD_READ_PRESET_PAGE},
};

class OneCodeOfAnotherRule : public ::testing::TestWithParam<OwnRuleCase> {
 protected:
  // How often a request answered with `code` goes for `answers` answers.
  std::size_t Asked(uint8_t code, std::size_t answers) const {
    if (code != GetParam().replyCode) return answers;
    return kTriesBeforeLoss + 2 * (answers - 1);
  }
};

TEST_P(OneCodeOfAnotherRule, ConnectsReadsUploadsAndDownloads) {
  const uint8_t ownCode = GetParam().replyCode;
  TempFolder folder;
  SimOverTcp first;
  ASSERT_TRUE(first.Start());
  FollowOtherRule(first.sim, ownCode);
  HoldPresets(first.sim, PresetsFor::UnitFiles);
  {
    EditorRig rig;
    ASSERT_TRUE(rig.StartOnTcp(first));
    ASSERT_TRUE(rig.WaitReadSettled(first.sim));
    EXPECT_EQ(rig.ModelProgram(), Program(first.sim.Image()));
    EXPECT_EQ(rig.main->GetCurrentPreset(), 3);
    for (const int n : kStoredForFiles)
      EXPECT_EQ(rig.main->Edits().recallList()->Name(n), SimPresetNameText(first.sim.Preset(n)));
    EXPECT_EQ(CountCode(first.sim, CMD_IDENTIFY), Asked(CMD_IDENTIFY, 1));
    EXPECT_EQ(CountCode(first.sim, CMD_GET_PRESET_NAME),
              Asked(CMD_GET_PRESET_NAME, LUnitControl::kPresetCount));
    EXPECT_EQ(CountCode(first.sim, CMD_READ_PROGRAM_PAGE), std::size_t(kStatePages));

    first.sim.ClearRequests();
    ASSERT_TRUE(UploadInto(rig, folder / "rack"));
    EXPECT_TRUE(FileHoldsThePresetsOf(folder / "rack.unt", first.sim));
    EXPECT_EQ(CountCode(first.sim, CMD_READ_PRESET_PAGE),
              Asked(CMD_READ_PRESET_PAGE, std::size(kStoredForFiles) * kPresetPages));
    EXPECT_TRUE(rig.main->IsConnected());
    EXPECT_EQ(rig.dialogs->count(ScriptedDialogService::Kind::Information), 0);
  }

  ExpectDownloadedIntoAnother(folder / "rack.unt", ownCode, first.sim);
}

INSTANTIATE_TEST_SUITE_P(Replies, OneCodeOfAnotherRule, ::testing::ValuesIn(kOwnRules),
                         [](const ::testing::TestParamInfo<OwnRuleCase>& info) {
                           return std::string(info.param.name);
                         });

// Such a processor's check bytes tell nothing, yet a line fault is still
// caught: the garbled page and its clean second try differ, and only the
// third, alike to the second, is taken.
TEST(AnotherCheckByteRule, AGarbledPageIsStillNotStored) {
  SimOverTcp processor;
  ASSERT_TRUE(processor.Start());
  processor.sim.SetCheckByteRule(SimCheckByte::Other);
  processor.sim.FillPresets(4);
  processor.sim.SetCurrentPreset(2);
  processor.sim.SetImage(processor.sim.Preset(2));
  processor.sim.SetFaults(GarbleReplies(CMD_SELECT_PRESET, 1, Garble::Once, kFirstDataByte, kOneBit));
  EditorRig rig;
  ASSERT_TRUE(rig.StartOnTcp(processor));
  ASSERT_TRUE(rig.WaitReadSettled(processor.sim));
  EXPECT_EQ(processor.sim.GarbledReplies(), 1u);
  EXPECT_EQ(rig.ModelProgram(), Program(processor.sim.Image()));
  EXPECT_EQ(CountCode(processor.sim, CMD_READ_PROGRAM_PAGE), 2u * kStatePages + 1);
  EXPECT_TRUE(rig.main->IsConnected());
}

// Once the processor has shown that it writes the XOR, a level reply whose
// check byte does not fit is dropped: the next poll comes 0.3 s later. Here
// the garble turns the silence of input A into about -24 dB.
TEST(GarbledLevels, AreDroppedOnceTheXorWasSeen) {
  SimOverTcp processor;
  ASSERT_TRUE(processor.Start());
  EditorRig rig;
  ASSERT_NO_FATAL_FAILURE(StartOnline(rig, processor));
  const LevelBar& meter = *rig.main->Panel().Strips().Strip(0).level;
  const int silent = meter.position();
  processor.sim.SetFaults(GarbleReplies(CMD_GET_LEVELS, 1, Garble::EveryTime, kPayload0, 0x7F));
  ASSERT_TRUE(waitUntil([&] { return CountCode(processor.sim, CMD_GET_LEVELS) >= 5; }, kLongWaitMs));
  EXPECT_EQ(meter.position(), silent);
  EXPECT_TRUE(rig.main->IsConnected());

  processor.sim.ClearFaults();
  processor.sim.SetChannelLevel(0, 0x80, 0x00, 0x00);
  EXPECT_TRUE(waitUntil([&] { return meter.position() == 87; }, kLongWaitMs));
}

}  // namespace
