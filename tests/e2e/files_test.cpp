// Preset files and unit files through the main window's File menu: saved
// and loaded offline and into a processor, uploaded from one processor and
// downloaded into another, and the files and folders that are refused.
#include <QAction>
#include <QLineEdit>
#include <QTableWidget>
#include <filesystem>

#include "app/block_diagram.h"
#include "app/channel_strips.h"
#include "app/editor_windows.h"
#include "app/file_workflows.h"
#include "app/main_menu.h"
#include "app/main_panel.h"
#include "controls/track_bar.h"
#include "device/cm_mcs_records.h"
#include "device/file_format.h"
#include "device/preset_image.h"
#include "editor_rig.h"
#include "file_menu.h"
#include "editors/eq/eq_window_base.h"
#include "editors/input/gate_editor_window.h"
#include "editors/output/comp_editor_window.h"
#include "editors/output/output_delay_window.h"
#include "eqview/my_peq_allpass.h"
#include "temp_folder.h"
#include "tests/sim/sim_image.h"

namespace {
namespace fs = std::filesystem;
using Kind = ScriptedDialogService::Kind;

constexpr int kInA = 0;
constexpr int kOut1 = model::kInputCount;
constexpr int kLastOut = model::kChannelCount - 1;
const FileFormat& F = kFileFormat;

QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

// The image bytes a preset file carries.
Bytes PresetBody(const Bytes& image) {
  return Bytes(image.begin() + F.kPresetBodyFirst, image.begin() + F.kPresetBodyFirst + F.PresetBodySize());
}

Bytes ModelImage(TfmMain& main) {
  const auto& data = main.UnitControl().GetImage().Data();
  return Bytes(data.begin(), data.end());
}

// What the windows show of the program: the preset name, every strip, the
// channel names, the first gate, the last output's compressor, delay and EQ bands.
QStringList Shown(TfmMain& main) {
  QStringList shown{main.PresetNameLabel()->text()};
  ChannelStrips& strips = main.Panel().Strips();
  for (int ch = 0; ch < model::kChannelCount; ++ch) {
    const ChannelStrip& strip = strips.Strip(ch);
    shown << strip.gainEdit->text() << QString::number(strip.mute->isDown())
          << QString::number(strip.phase->isDown()) << main.Panel().Diagram().NameBlock(ch)->text();
  }
  EditorWindows& editors = main.Editors();
  for (int row = 0; row < 4; ++row) shown << editors.Gate(kInA)->ValueText(row);
  for (int row = 0; row < 5; ++row) shown << editors.Comp(kLastOut)->ValueText(row);
  shown << editors.OutDelay()->DelayText(model::kOutputCount - 1, 0);
  const EqWindowBase* peq = editors.Peq(kLastOut);
  const TMyPEQAllpass* bands = peq->BandStore();
  for (int band = 0; band < peq->BandCount(); ++band)
    shown << QString::number(bands->GetFreqPosition(band))
          << QString::number(bands->GetGainPosition(band))
          << QString::number(bands->GetQPosition(band)) << QString::number(bands->GetTypeValue(band))
          << QString::number(bands->GetBypassValue(band));
  return shown;
}

// Requests that belong to no transfer: level polls and keep-alives.
std::vector<uint8_t> TransferCodes(const SimulatedProcessor& sim) {
  std::vector<uint8_t> codes;
  for (uint8_t code : RequestCodes(sim))
    if (code != CMD_GET_LEVELS && code != CMD_KEEP_ALIVE) codes.push_back(code);
  return codes;
}

// Input A's mute requests, with their position among all requests.
std::vector<std::size_t> InputAMutes(const SimulatedProcessor& sim) {
  std::vector<std::size_t> at;
  const std::vector<SimRequest> requests = sim.Requests();
  for (std::size_t i = 0; i < requests.size(); ++i)
    if (requests[i].code == CMD_MUTE && !requests[i].payload.empty() && requests[i].payload[0] == kInA)
      at.push_back(i);
  return at;
}

std::size_t LastIndexOf(const SimulatedProcessor& sim, uint8_t code) {
  const std::vector<SimRequest> requests = sim.Requests();
  for (std::size_t i = requests.size(); i-- > 0;)
    if (requests[i].code == code) return i;
  return requests.size();
}

// An offline editor: the connect dialog found nothing.
void StartOffline(EditorRig& rig) {
  ASSERT_TRUE(rig.ListenForDiscovery());
  rig.Start();
  ASSERT_TRUE(rig.WaitScanOver());
}

// Online on the processor's terminal, the read over and its requests
// forgotten.
void StartOnline(EditorRig& rig, SimOverPty& processor) {
  ASSERT_TRUE(rig.StartOnSerial(processor));
  ASSERT_TRUE(rig.WaitReadSettled(processor.sim));
  processor.sim.ClearRequests();
}

TEST(PresetFile, RoundTripsOfflineAndThenReachesTheProcessorWhole) {
  TempFolder folder;
  Bytes saved;
  Bytes editedImage;
  QStringList editedView;
  {
    EditorRig rig;
    ASSERT_NO_FATAL_FAILURE(StartOffline(rig));
    // Edits through the strips and the model, with nowhere to send them.
    ChannelStrips& strips = rig.main->Panel().Strips();
    strips.Strip(1).fader->setPosition(strips.Strip(1).fader->position() - 37);
    strips.Strip(kInA).mute->click();
    strips.Strip(kLastOut).phase->click();
    rig.main->Panel().SetChannelName(kOut1, std::string_view("Sub\0\0\0\0\0", 8));
    LUnitControl& model = rig.main->UnitControl();
    model.StorePresetName(std::string_view("Club\0Night\0\0\0\0", 14));  // NUL bytes kept
    model.SetGate(kInA, GateParams{9, 99, 19, 160});
    model.SetComp(kLastOut, CompParams{4, 6, 20, 300, 150});
    model.SetDelay(kLastOut, 480);
    model.SetPeqBand(kLastOut, 2, PeqBand{150, 200, 40, 2}, 1);
    rig.main->RefreshAll();
    editedImage = ModelImage(*rig.main);
    editedView = Shown(*rig.main);

    ChooseFromMenu(rig, "Save", folder / "club");
    ASSERT_TRUE(waitUntil([&] { return fs::exists(folder / "club.prs"); }, kLongWaitMs));
    saved = ReadFile(folder / "club.prs");
  }
  ASSERT_EQ(saved.size(), F.PresetFileSize());
  EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 16), Bytes(F.marker.begin(), F.marker.end()));
  EXPECT_EQ(Bytes(saved.begin() + 16, saved.end() - 2), PresetBody(editedImage));

  {
    // A fresh start holds the factory program until the file is loaded.
    EditorRig rig;
    ASSERT_NO_FATAL_FAILURE(StartOffline(rig));
    const Bytes factory = ModelImage(*rig.main);
    ASSERT_NE(Shown(*rig.main), editedView);
    ChooseFromMenu(rig, "Open", folder / "club.prs");
    ASSERT_TRUE(waitUntil([&] { return PresetBody(ModelImage(*rig.main)) == PresetBody(editedImage); },
                          kLongWaitMs));
    const Bytes loaded = ModelImage(*rig.main);
    // The bytes a preset file does not carry keep the model's own.
    EXPECT_EQ(Bytes(loaded.begin(), loaded.begin() + 2), Bytes(factory.begin(), factory.begin() + 2));
    EXPECT_EQ(Bytes(loaded.begin() + 2 + F.PresetBodySize(), loaded.end()),
              Bytes(factory.begin() + 2 + F.PresetBodySize(), factory.end()));
    EXPECT_EQ(Shown(*rig.main), editedView);
    EXPECT_FALSE(rig.main->GetUiSync());
  }

  {
    SimOverPty processor;
    ASSERT_TRUE(processor.Start());
    EditorRig rig;
    ASSERT_NO_FATAL_FAILURE(StartOnline(rig, processor));
    ChooseFromMenu(rig, "Open", folder / "club.prs");
    // Loaded, refreshed, and input A's mute sent once more after that.
    ASSERT_TRUE(waitUntil([&] { return InputAMutes(processor.sim).size() == 2; }, kLongWaitMs));
    ASSERT_TRUE(rig.WaitTransferDone());
    EXPECT_EQ(rig.main->GetTransferMode(), 0);

    const Bytes program = processor.sim.Image();
    EXPECT_EQ(PresetBody(program), PresetBody(editedImage));
    EXPECT_EQ(Shown(*rig.main), editedView);
    EXPECT_EQ(CountCode(processor.sim, CMD_SYNC), 2u);
    const std::vector<std::size_t> mutes = InputAMutes(processor.sim);
    EXPECT_GT(mutes[1], LastIndexOf(processor.sim, CMD_SYNC));
    EXPECT_EQ(processor.sim.Requests()[mutes[1]].payload, (Bytes{kInA, 1}));
    // The whole program went out, each record once, then the two syncs and
    // the mute.
    EXPECT_EQ(TransferCodes(processor.sim).size(),
              static_cast<std::size_t>(FileWorkflows::presetLoadRecordCount()) + 3);
  }
}

// A unit file with the number bytes given for the records at these
// positions (others empty); each used record is the factory program.
Bytes UnitFile(const Bytes& factoryImage, const std::map<int, uint8_t>& numberAt) {
  Bytes file(F.marker.begin(), F.marker.end());
  for (std::size_t i = 0; i < F.kUnitInfoSize; ++i) file.push_back(static_cast<uint8_t>(0x30 + i));
  for (int position = 1; position <= F.kRecordCount; ++position) {
    const auto used = numberAt.find(position);
    if (used == numberAt.end()) {
      file.insert(file.end(), F.RecordSize(), F.kEmptyRecordFill);
    } else {
      file.push_back(used->second);
      Bytes image = factoryImage;
      image[0] = F.kUsedMark;
      file.insert(file.end(), image.begin(), image.begin() + static_cast<long>(F.RecordSize() - 1));
    }
    file.push_back('\r');
    file.push_back('\n');
  }
  return file;
}

TEST(UnitFile, UploadedFromOneProcessorDownloadsIntoAFreshOne) {
  TempFolder folder;
  const SimModel simModel = ThisModel();
  SimOverPty first;
  ASSERT_TRUE(first.Start());
  const std::pair<int, const char*> stored[] = {{3, "Main Hall"}, {7, "Foyer"}};
  for (const auto& [number, name] : stored) {
    Bytes image = SimulatedProcessor::SamplePresetImage(simModel, number);
    SimPutText(image, SimModel::kNameOffset, SimModel::kPresetNameSize, name, ' ');
    first.sim.SetPreset(number, image);
  }
  Bytes info(SimModel::kUnitInfoSize);
  for (std::size_t i = 0; i < info.size(); ++i) info[i] = static_cast<uint8_t>(0xA0 + i);
  first.sim.SetUnitInfo(info);
  // The first processor plays white noise all along.
  Bytes playing = first.sim.Image();
  SimPutWord(playing, kImageLayout.TestSource(), 2);
  first.sim.SetImage(playing);
  {
    EditorRig rig;
    ASSERT_NO_FATAL_FAILURE(StartOnline(rig, first));
    const QLabel* indicator = rig.main->Panel().Diagram().TestSourceLabel();
    ASSERT_TRUE(indicator->isVisible());
    ChooseFromMenu(rig, "Upload", folder / "rack");
    EXPECT_EQ(rig.dialogs->progress().status, "Upload preset now , please wait...");
    EXPECT_EQ(rig.dialogs->progress().maximum, 2);
    EXPECT_FALSE(indicator->isVisible());  // emptied with the meters
    ASSERT_TRUE(waitUntil([&] { return fs::exists(folder / "rack.unt"); }, kLongWaitMs));
    ASSERT_TRUE(rig.WaitTransferDone());
    EXPECT_EQ(rig.dialogs->progress().position, 1);
    // Over: the indicator shows the noise still playing.
    EXPECT_TRUE(indicator->isVisible());
    EXPECT_EQ(indicator->text(), "While Noise");
  }
  ASSERT_EQ(fs::file_size(folder / "rack.unt"), F.UnitFileSize());

  SimOverPty second;
  ASSERT_TRUE(second.Start());
  EditorRig rig;
  ASSERT_NO_FATAL_FAILURE(StartOnline(rig, second));
  ChooseFromMenu(rig, "Download", folder / "rack.unt");
  ASSERT_TRUE(waitUntil([&] { return rig.main->Files().isDownloading(); }, kLongWaitMs));
  EXPECT_FALSE(rig.main->isEnabled());
  EXPECT_EQ(rig.dialogs->progress().maximum, 2);
  // The processor restarts and the editor lets the link go.
  ASSERT_TRUE(waitUntil([&] { return rig.main->ActiveLinkKind() == TfmMain::LinkKind::None; },
                        kLongWaitMs));
  EXPECT_TRUE(rig.main->isEnabled());
  EXPECT_FALSE(rig.dialogs->progress().visible);

  const std::vector<uint8_t> codes = TransferCodes(second.sim);
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.front(), CMD_DOWNLOAD_START);
  EXPECT_EQ(codes.back(), CMD_MCU_RESET);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), CMD_DOWNLOAD), 2 * F.DownloadPageCount());

  const SimSnapshot from = first.sim.Snapshot();
  const SimSnapshot to = second.sim.Snapshot();
  EXPECT_EQ(to.presetFlags, from.presetFlags);
  for (int slot = 0; slot < SimModel::kUserPresets; ++slot) {
    SCOPED_TRACE(slot + 1);
    EXPECT_EQ(SimPresetNameText(to.presets[slot]), SimPresetNameText(from.presets[slot]));
    if (from.presetFlags[slot] != 255) continue;
    const auto part = static_cast<long>(simModel.PresetPartSize());
    EXPECT_EQ(Bytes(to.presets[slot].begin(), to.presets[slot].begin() + part),
              Bytes(from.presets[slot].begin(), from.presets[slot].begin() + part));
  }
  EXPECT_EQ(SimPresetNameText(to.presets[2]), "Main Hall     ");
  EXPECT_EQ(SimPresetNameText(to.presets[6]), "Foyer         ");
  // The unit information but its first byte, the processor's own.
  EXPECT_EQ(Bytes(to.unitInfo.begin() + 1, to.unitInfo.end()), Bytes(info.begin() + 1, info.end()));
}

// Files that fail their checks: each is reported, nothing goes to the
// processor and the model keeps its program.
TEST(RefusedFiles, AreReportedAndSendNothing) {
  SimOverPty processor;
  ASSERT_TRUE(processor.Start());
  EditorRig rig;
  ASSERT_NO_FATAL_FAILURE(StartOnline(rig, processor));
  TempFolder folder;

  const Bytes image = ModelImage(*rig.main);
  Bytes preset(F.marker.begin(), F.marker.end());
  const Bytes body = PresetBody(image);
  preset.insert(preset.end(), body.begin(), body.end());
  preset.push_back('\r');
  preset.push_back('\n');
  const FileFormat& other = F.marker == kFileFormat4x8.marker ? kFileFormat2x6 : kFileFormat4x8;
  auto withMarker = [](Bytes file, std::string_view marker) {
    std::copy(marker.begin(), marker.end(), file.begin());
    return file;
  };
  Bytes offByOne = preset;
  offByOne[9] ^= 0x01;
  const Bytes unit = UnitFile(image, {{3, 3}});

  struct Case {
    const char* name;
    Bytes bytes;
    const char* item;
    const char* message;
  };
  const char* kOpenError = "Open File Error !!";
  const char* kDownloadError = "Download File Error !!";
  const Case cases[] = {
      {"short.prs", Bytes(preset.begin(), preset.end() - 1), "Open", kOpenError},
      {"long.prs", [&] { Bytes b = preset; b.push_back(0); return b; }(), "Open", kOpenError},
      {"marker.prs", offByOne, "Open", kOpenError},
      {"other.prs", withMarker(preset, other.marker), "Open", kOpenError},
      {"short.unt", Bytes(unit.begin(), unit.end() - 1), "Download", kDownloadError},
      {"empty.unt", Bytes{}, "Download", kDownloadError},
      {"other.unt", withMarker(unit, other.marker), "Download", kDownloadError},
      {"slot.unt", UnitFile(image, {{3, 4}}), "Download", kDownloadError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(folder / c.name, c.bytes);
    processor.sim.ClearRequests();
    rig.dialogs->clearShown();
    ChooseFromMenu(rig, c.item, folder / c.name);
    ASSERT_TRUE(waitUntil([&] { return rig.dialogs->count(Kind::Information) == 1; }, kLongWaitMs));
    EXPECT_EQ(rig.dialogs->texts(Kind::Information), QStringList{c.message});
    serveEvents(100);
    EXPECT_TRUE(TransferCodes(processor.sim).empty());
    EXPECT_EQ(ModelImage(*rig.main), image);
    EXPECT_TRUE(rig.main->isEnabled());
    EXPECT_EQ(rig.main->GetAckState(), ack::Idle);
    EXPECT_EQ(rig.main->GetTransferMode(), 0);
  }
  // A well-formed unit file goes through the same door.
  WriteFile(folder / "good.unt", unit);
  processor.sim.ClearRequests();
  ChooseFromMenu(rig, "Download", folder / "good.unt");
  ASSERT_TRUE(waitUntil([&] { return CountCode(processor.sim, CMD_MCU_RESET) == 1; }, kLongWaitMs));
  EXPECT_EQ(processor.sim.PresetFlags().at(2), 255);
}

// A preset file that cannot be written is reported with the system's text,
// and no file or piece of one is left behind.
TEST(SavingAPresetFile, IntoAFolderThatCannotBeWrittenFailsVisibly) {
  EditorRig rig;
  ASSERT_NO_FATAL_FAILURE(StartOffline(rig));
  TempFolder folder;
  WriteFile(folder / "plain", Bytes{1, 2, 3});  // a file where a folder should be
  const struct {
    fs::path target;
    fs::path written;
  } cases[] = {
      {folder / "missing" / "live", folder / "missing" / "live.prs"},
      {folder / "plain" / "live.PRS", folder / "plain" / "live.prs"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.string());
    rig.dialogs->clearShown();
    ChooseFromMenu(rig, "Save", c.target);
    ASSERT_TRUE(waitUntil([&] { return rig.dialogs->count(Kind::Message) == 1; }, kLongWaitMs));
    const QString message = rig.dialogs->texts(Kind::Message).front();
    EXPECT_TRUE(message.startsWith(Q(c.written))) << message.toStdString();
    EXPECT_GT(message.size(), Q(c.written).size() + 2);  // the system's reason follows
    EXPECT_FALSE(fs::exists(c.written));
  }
  // Nothing but the plain file in the folder.
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(folder.path())) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<fs::path>{"plain"});
  EXPECT_EQ(ReadFile(folder / "plain"), (Bytes{1, 2, 3}));
}

}  // namespace
