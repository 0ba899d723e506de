// The file workflows end to end against the simulated processor, in
// process: each request frame goes to the simulator as the transport would
// send it, and its replies come back through a dispatch that does what the
// main window's does with them (the acknowledgement machine, the
// stored-preset read of an upload, the replies the workflows take).
#include <gtest/gtest.h>

#include <QFile>
#include <QTimer>
#include <deque>
#include <filesystem>

#include "app/ack_state_machine.h"
#include "app/file_workflow_host.h"
#include "app/file_workflows.h"
#include "app/language_table.h"
#include "editors/main_window_services.h"
#include "app/scripted_dialog_service.h"
#include "app/scripted_file_chooser.h"
#include "device/cm_mcs_records.h"
#include "device/command_codes.h"
#include "device/file_io.h"
#include "device/unit_control.h"
#include "qt_test_app.h"
#include "temp_folder.h"
#include "tests/sim/simulated_processor.h"

namespace {
namespace fs = std::filesystem;
// The image layout, used to bound the byte-for-byte comparison of the processor's program with the
// saved image.
const ImageLayout& L = kImageLayout;

// Dereferences the lookup by the build's model name without a check, so the simulator models the
// same processor as this build.
SimModel BuildModel() { return *SimModel::FromName(model::kBuildName); }

// The main window, as far as the file workflows see it, wired to one simulator.
class SimMainWindow : public MainWindowServices, public UnitControlHost, public FileWorkflowHost {
 public:
  explicit SimMainWindow(SimulatedProcessor& sim) : sim_(sim) {}

  // Serves the simulator's replies and the event loop until `done` holds.
  bool RunUntil(const std::function<bool()>& done) {
    // Pump runs before each check, so replies produced while the condition is polled are
    // dispatched. The wait gives up after 20000 ms and returns false.
    return waitUntil([&] {
      Pump();
      return done();
    }, 20000);
  }

  // --- MainWindowServices / UnitControlHost ---------------------------------
  void sendCommand(const LCmd& record, int) override {
    // While disconnected, a record is dropped rather than queued, which is why an offline load
    // leaves the simulator with no requests.
    if (connected) queue_.push_back(LCmd::Encode(record, 1));
  }
  // Awaited records are queued like any other, and nothing here resends them.
  void sendAwaited(const LCmd& record, int queueFlag) override { sendCommand(record, queueFlag); }
  uint8_t deviceId() const override { return 1; }
  QRect mainWindowArea() const override { return {}; }
  QMargins mainWindowFrameMargins() const override { return {}; }
  QString languageText(const char* key) const override {
    return language.GetLanguageText(QString::fromLatin1(key));
  }
  LUnitControl& unitControl() override { return model; }
  // The link drops 300 ms later, after what is queued has gone out.
  // The editor windows' link services: no editor window takes part here.
  bool uiSync() const override { return GetUiSync(); }
  int linkGroupMask(int ch) const override { return model.GetLinkGroup(ch); }
  void flagLinkedInputPeqs(int) override {}
  void flagLinkedGates(int) override {}
  void flagLinkedOutputPeqs(int) override {}
  void flagLinkedComps(int) override {}
  void setCompParam(int, int, int) override {}
  void setGateParam(int, int, int) override {}
  void openEqResetDialog(int) override {}
  void startDisconnectTimer() override {
    // Parented to `files`, so the timer is dropped if the workflows object is destroyed first.
    // Pump runs before the link is marked down, so frames still queued, such as the processor
    // reset, reach the simulator before onLinkClosed. The download test waits for `connected` to
    // turn false.
    QTimer::singleShot(300, &files, [this] {
      Pump();
      connected = false;
      files.onLinkClosed();
    });
  }
  bool GetUiSync() const override { return uiSyncFlag; }
  uint8_t GetDeviceId() const override { return 1; }
  void SendCommand(const LCmd& record, int queueFlag, int) override { sendCommand(record, queueFlag); }
  void SetRecallPresetName(int, const std::string&) override {}
  void SetStorePresetName(int, const std::string&) override {}

  // --- FileWorkflowHost --------------------------------------------------------
  bool isConnected() const override { return connected; }
  void setUiSync(bool on) override { uiSyncFlag = on; }
  void setTimeOut(int) override {}
  void restoreOnlineTimeOut() override {}
  void setLevelPolling(bool) override {}
  void resetMeters() override {}
  void refreshAll() override { ++refreshes; }
  int transferMode() const override { return transferMode_; }
  void setTransferMode(int mode) override { transferMode_ = mode; }
  void setAckState(int state) override { ackState_ = state; }
  void setUploadCursor(int number) override { uploadCursor_ = number; }
  void setMainWindowEnabled(bool) override {}
  // Sets input A's mute again to the model's current value as 0 or 1, which sends one more
  // CMD_MUTE for channel 0. The connected load test counts it as the one mute past the channel
  // count.
  void resendInputAMute() override { model.SetMute(0, model.GetMute(0) ? 1 : 0); }
  // The simulator's replies arrive whole here.
  void unusableReply() override { ADD_FAILURE() << "a reply the transfer cannot use"; }

  // Connected by default; a test sets this false before starting a workflow to make it run
  // offline.
  bool connected = true;
  bool uiSyncFlag = false;
  int refreshes = 0;
  LanguageTable language;
  LUnitControl model{*this};
  ScriptedDialogService dialogs{*this};
  ScriptedFileChooser chooser;
  // Declared after the model, the dialogs and the chooser it takes references to, so those exist
  // before it is constructed.
  FileWorkflows files{*this, *this, dialogs, chooser};

 private:
  // Frames are served oldest first, and a reply's dispatch may queue further requests, which this
  // same loop serves. One call thus runs a whole request-and-reply chain until nothing is left.
  // The frame is copied before pop_front, since a reference to the front would dangle.
  void Pump() {
    while (!queue_.empty()) {
      const Bytes frame = queue_.front();
      queue_.pop_front();
      for (const Bytes& reply : sim_.HandleFrame(frame)) Dispatch(LCmd(reply));
    }
  }

  void Dispatch(const LCmd& reply) {
    const Bytes& p = reply.GetPayload();
    switch (reply.GetCode()) {
      case CMD_ACK: {
        // ack::Advance decides from the current state and transfer mode what this acknowledgement
        // answered. The step it returns routes it to the matching workflow callback or to the
        // first preset-page read.
        const ack::Outcome outcome = ack::Advance(ackState_, transferMode_);
        ackState_ = outcome.nextState;
        if (outcome.step == ack::Step::ProgressStep) files.onPresetFileAck();
        if (outcome.step == ack::Step::WriteUnitInfo) files.onDownloadStartAck();
        if (outcome.step == ack::Step::DownloadNext) files.onUnitInfoWritten();
        if (outcome.step == ack::Step::ReadPresetPage0)
          sendCommand(CM_MCS_CMD(1, CMD_READ_PRESET_PAGE, 0), 1);
        break;
      }
      case CMD_SYNC:
        files.onSyncReply();
        break;
      case CMD_READ_EEPROM:
        // The unit-information reply starts the preset reads: after storing it, the preset at the
        // cursor is selected, and that selection's acknowledgement leads to reading its page 0.
        model.StoreUnitInfo(p);
        SelectPreset(uploadCursor_);
        break;
      case CMD_READ_PRESET_PAGE: {
        model.ReceivePresetPage(uploadCursor_, p);
        // The first payload byte is the page number. Every page up to the last is requested in
        // turn before the cursor moves on.
        if (p[0] < model::kPresetLastPage) {
          sendCommand(CM_MCS_CMD(1, CMD_READ_PRESET_PAGE, static_cast<uint8_t>(p[0] + 1)), 1);
          break;
        }
        // The cursor is a preset number from 1, while IsPresetPresent takes an index from 0.
        // Example: with presets 3 and 7 stored, after preset 3 the cursor passes 4, 5 and 6 and
        // stops at 7; after 7 it runs to 31, one past the last preset, 30.
        do ++uploadCursor_;
        while (uploadCursor_ < 31 && !model.IsPresetPresent(uploadCursor_ - 1));
        // Once every stored preset is read, a keep-alive goes out and, 300 ms later, the unit file
        // is written, as the main window's tmUpload timer would do.
        if (uploadCursor_ >= 31) {
          sendCommand(CM_MCS_CMD(1, CMD_KEEP_ALIVE), 0);
          QTimer::singleShot(300, &files, [this] { files.writeUnitFile(); });  // tmUpload
        } else {
          SelectPreset(uploadCursor_);
        }
        break;
      }
      case CMD_DOWNLOAD:
        files.onDownloadPageReply(p);
        break;
      default:
        break;
    }
  }

  void SelectPreset(int number) {
    // Set before sending, so the next acknowledgement is taken as the answer to this selection.
    ackState_ = ack::SelectPreset;
    sendCommand(CM_MCS_CMD(1, CMD_SELECT_PRESET, static_cast<uint8_t>(number)), 1);
  }

  SimulatedProcessor& sim_;
  std::deque<Bytes> queue_;
  int transferMode_ = 0;
  int ackState_ = 0;
  int uploadCursor_ = 0;
};

class FileRoundTrip : public ::testing::Test {
 protected:
  QApplication& app = testApp();
  // Converts the folder path into a QString with Qt's local file-name decoding, in the form a file
  // chooser returns.
  QString Path(const char* name) const { return QFile::decodeName((folder / name).c_str()); }

  TempFolder temp;
  // Bound to temp's path; temp is declared first, so the reference is valid once initialised.
  const fs::path& folder = temp.path();
};

TEST_F(FileRoundTrip, PresetFileSavedOfflineLoadsOfflineAndIntoTheProcessor) {
  SimulatedProcessor sim(BuildModel());
  // Edit offline and save.
  SimMainWindow editor(sim);
  // Offline, the edits stay in this model and reach neither the simulator nor the other window.
  editor.connected = false;
  editor.model.SetGain(1, 150);
  editor.model.SetMute(0, 1);
  editor.model.SetPeqBand(model::kInputCount + 1, 3, PeqBand{90, 170, 40, 1}, 1);
  editor.model.SetDelay(model::kChannelCount - 1, 4800);
  editor.model.StorePresetName(std::string_view("Main Left 2026"));
  // Captured before saving, to compare against what each later load produces.
  const PresetImage saved = editor.model.GetImage();
  editor.chooser.queueAnswer(Path("show"));
  editor.files.savePresetFile();
  ASSERT_TRUE(waitUntil([&] { return fs::exists(folder / "show.prs"); }));

  // From factory, load it offline.
  SimMainWindow offline(sim);
  offline.connected = false;
  offline.chooser.queueAnswer(Path("show.prs"));
  offline.files.openPresetFile();
  ASSERT_TRUE(offline.RunUntil([&] { return offline.refreshes == 1; }));
  EXPECT_EQ(offline.model.GetImage(), saved);
  // Offline sends are dropped, so the simulator saw nothing.
  EXPECT_TRUE(sim.Requests().empty());

  // Load it again while connected: the processor takes every record.
  offline.connected = true;
  offline.chooser.queueAnswer(Path("show.prs"));
  offline.files.openPresetFile();
  ASSERT_TRUE(offline.RunUntil([&] {
    const auto requests = sim.Requests();
    return !requests.empty() && requests.back().code == CMD_MUTE && offline.refreshes == 2;
  }));
  const Bytes program = sim.Image();
  // Bytes from 2 up to, but not including, the test-source offset must match the saved image.
  for (std::size_t at = 2; at < L.TestSource(); ++at) ASSERT_EQ(program[at], saved.Byte(at)) << at;

  // After the second CMD_SYNC, input A's mute once more.
  const auto requests = sim.Requests();
  std::vector<uint8_t> tail;
  // The last three request codes, in order.
  for (std::size_t i = requests.size() - 3; i < requests.size(); ++i) tail.push_back(requests[i].code);
  EXPECT_EQ(tail, (std::vector<uint8_t>{CMD_SYNC, CMD_SYNC, CMD_MUTE}));
  EXPECT_EQ(requests.back().payload, (Bytes{0, 1}));
  EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                          [](const SimRequest& r) { return r.code == CMD_MUTE; }),
            model::kChannelCount + 1);
  EXPECT_FALSE(offline.dialogs.isOpen(ScriptedDialogService::Kind::Progress));
  EXPECT_EQ(offline.dialogs.progress().position, FileWorkflows::presetLoadRecordCount());
  EXPECT_FALSE(offline.uiSyncFlag);
}

TEST_F(FileRoundTrip, UnitFileUploadedFromOneProcessorDownloadsIntoAnother) {
  const SimModel m = BuildModel();
  SimulatedProcessor first(m);
  // Presets 3 and 7 get sample images, with a 14-character name written over bytes 2 to 15.
  for (const auto& [number, name] : {std::pair{3, "Front Fill    "}, std::pair{7, "Delay Tower 2 "}}) {
    Bytes image = SimulatedProcessor::SamplePresetImage(m, number);
    std::copy(name, name + 14, image.begin() + 2);
    first.SetPreset(number, image);
  }
  Bytes info(19);
  // Nineteen distinct bytes, 'A' through 'S', so a shifted or dropped byte shows.
  for (int i = 0; i < 19; ++i) info[i] = static_cast<uint8_t>('A' + i);
  first.SetUnitInfo(info);

  SimMainWindow uploader(first);
  // uploadUnit refuses without a stored preset, so the model is first given the simulator's flags.
  uploader.model.StorePresetFlags(first.PresetFlags());  // as the state read left them
  uploader.chooser.queueAnswer(Path("rack"));
  uploader.files.uploadUnit();
  ASSERT_TRUE(uploader.RunUntil([&] { return fs::exists(folder / "rack.unt"); }));
  EXPECT_EQ(fs::file_size(folder / "rack.unt"), model::kUnitFileSize);

  SimulatedProcessor second(m);
  SimMainWindow downloader(second);
  downloader.chooser.queueAnswer(Path("rack.unt"));
  downloader.files.downloadUnit();
  // The download ends with the processor reset and the disconnect timer, so the link dropping
  // marks its end.
  ASSERT_TRUE(downloader.RunUntil([&] { return !downloader.connected; }));

  const SimSnapshot a = first.Snapshot();
  const SimSnapshot b = second.Snapshot();
  EXPECT_EQ(b.presetFlags, a.presetFlags);
  // Only the first PresetPartSize bytes of each of the 30 presets are compared.
  for (int n = 1; n <= 30; ++n) {
    const Bytes& pa = a.presets[static_cast<std::size_t>(n - 1)];
    const Bytes& pb = b.presets[static_cast<std::size_t>(n - 1)];
    EXPECT_EQ(Bytes(pb.begin(), pb.begin() + static_cast<long>(m.PresetPartSize())),
              Bytes(pa.begin(), pa.begin() + static_cast<long>(m.PresetPartSize())))
        << "preset " << n;
  }
  // Index 2 is preset 3; its name came through unchanged.
  EXPECT_EQ(std::string(b.presets[2].begin() + 2, b.presets[2].begin() + 16), "Front Fill    ");
  // Byte 0 of the unit information is the processor's own.
  EXPECT_EQ(Bytes(b.unitInfo.begin() + 1, b.unitInfo.end()), Bytes(info.begin() + 1, info.end()));
  EXPECT_EQ(b.requests.back().code, CMD_MCU_RESET);
  EXPECT_FALSE(downloader.files.isDownloading());
}

}  // namespace
