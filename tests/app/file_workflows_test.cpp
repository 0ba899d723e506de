// The File menu's workflows against a recording main window: the checks on
// opened files, the records and replies of each transfer, send suppression,
// progress and the messages.
#include "app/file_workflows.h"

#include <gtest/gtest.h>

#include <QFile>
#include <filesystem>
#include <functional>
#include <set>

#include "app/ack_state_machine.h"
#include "app/scripted_dialog_service.h"
#include "app/scripted_file_chooser.h"
#include "device/command_codes.h"
#include "device/file_io.h"
#include "fake_file_workflow_host.h"
#include "fake_main_window_services.h"
#include "qt_test_app.h"
#include "temp_folder.h"

namespace {
namespace fs = std::filesystem;
using Kind = ScriptedDialogService::Kind;
using Chooser = FileChooser::Kind;
// Aliases for the build's file format and image layout, which fix the sizes and offsets used
// below.
const FileFormat& F = kFileFormat;
const ImageLayout& L = kImageLayout;

// Reads at most 1 MiB. A failed read is a non-fatal failure and returns whatever bytes the result
// holds.
Bytes Read(const fs::path& path) {
  const FileReadResult r = ReadFileHead(path, 1 << 20);
  EXPECT_TRUE(r.ok) << path << ": " << r.error;
  return r.bytes;
}

// The ASSERT here returns only from this helper; the calling test goes on.
void Write(const fs::path& path, const Bytes& bytes) {
  ASSERT_TRUE(WriteFileReplacing(path, bytes).ok) << path;
}

// A program unlike the factory one, as a preset file.
Bytes PresetFileOf(PresetImage image) {
  // A separate fake renders the text, so the fixture's own model is left as it was.
  FakeMainWindowServices other;
  other.model.ReplaceImage(image);
  Bytes file = other.model.ToPresetText();
  // A preset file is the model's preset text followed by CR LF; the save test expects exactly
  // these bytes.
  file.insert(file.end(), {'\r', '\n'});
  return file;
}

// The factory program with "Show" written from byte 2, each channel's gain set to 200 plus its
// number, and input mute mask 1. It therefore differs from factory in its name, every gain and the
// mute.
PresetImage EditedImage() {
  PresetImage image = PresetImage::Factory();
  image.CopyIn(2, Bytes{'S', 'h', 'o', 'w'});
  for (int ch = 0; ch < model::kChannelCount; ++ch) image.SetWord(L.Gain(ch), 200 + ch);
  image.SetWord(L.InputMuteMask(), 1);
  return image;
}

// A unit file whose records at `used` carry their position and a pattern.
Bytes UnitFileWith(const std::set<int>& used) {
  // Layout: the model's marker, 19 bytes of unit information from 0x40 to 0x52, then 30 records,
  // each followed by CR LF.
  Bytes file(F.marker.begin(), F.marker.end());
  for (int i = 0; i < 19; ++i) file.push_back(static_cast<uint8_t>(0x40 + i));
  for (int position = 1; position <= 30; ++position) {
    if (used.count(position)) {
      // A used record starts with its position and 0xFF; byte i then holds i plus the position,
      // truncated to 8 bits. For position 3 that is 3, 0xFF, 5, 6, and so on.
      file.push_back(static_cast<uint8_t>(position));
      file.push_back(0xFF);
      for (std::size_t i = 2; i < F.RecordSize(); ++i) file.push_back(static_cast<uint8_t>(i + position));
    } else {
      // An unused record is filled with 0x64.
      file.insert(file.end(), F.RecordSize(), 0x64);
    }
    file.insert(file.end(), {'\r', '\n'});
  }
  return file;
}

class FileWorkflowsTest : public ::testing::Test {
 protected:
  QApplication& app = testApp();
  QString Path(const std::string& name) const { return QFile::decodeName((folder / name).c_str()); }
  // Serves events until the chooser has answered; what the answer starts
  // runs inside that answer.
  void Settle() { ASSERT_TRUE(waitUntil([&] { return !chooser.isOpen(); })); }

  std::vector<uint8_t> Codes() const { return services.sentCodes(); }

  // The workflows are declared after the fakes they are given, so those are built first.
  FakeMainWindowServices services;
  FakeFileWorkflowHost host;
  ScriptedDialogService dialogs{services};
  ScriptedFileChooser chooser;
  FileWorkflows files{services, host, dialogs, chooser};
  TempFolder temp;
  const fs::path& folder = temp.path();
};

// ---- preset file: open --------------------------------------------------------

TEST_F(FileWorkflowsTest, OfflineLoadFillsTheModelRefreshesQuietlyAndResendsInputAMute) {
  Write(folder / "show.prs", PresetFileOf(EditedImage()));
  chooser.queueAnswer(Path("show.prs"));
  files.openPresetFile();
  Settle();

  EXPECT_EQ(chooser.asked(), std::vector<Chooser>{Chooser::OpenPreset});
  EXPECT_EQ(services.model.GetImage(), EditedImage());
  // The load's records, then the closing CMD_SYNC; nowhere to go, but sent.
  ASSERT_EQ(services.sent.size(), static_cast<std::size_t>(FileWorkflows::presetLoadRecordCount()) + 1);
  EXPECT_EQ(services.sent.back().code, CMD_SYNC);
  // Offline, no transfer mode is entered, so the load finishes without waiting for a reply.
  EXPECT_EQ(host.mode, 0) << "no CMD_SYNC reply will come to end a transfer mode";
  EXPECT_FALSE(dialogs.isOpen(Kind::Progress));
  // The mute resend runs later from the event loop, so it is waited for rather than checked at
  // once.
  ASSERT_TRUE(waitUntil([&] { return host.muteResends == 1; }));
  // The full order: sending suppressed with the long time-out, the refresh made quietly, then
  // suppression lifted, polling restarted, the online time-out restored, and the mute resend last.
  EXPECT_EQ(host.log, (std::vector<std::string>{"uiSync on", "timeOut 50000", "uiSync on",
                                                "timeOut 50000", "refreshAll (quiet)", "uiSync off",
                                                "polling on", "timeOut online", "mute A resent"}));
  EXPECT_EQ(host.muteResends, 1);
}

TEST_F(FileWorkflowsTest, ConnectedLoadRefreshesOnlyAfterTheProcessorTookEveryRecord) {
  host.connected = true;
  host.levelPolling = true;
  Write(folder / "show.prs", PresetFileOf(EditedImage()));
  chooser.queueAnswer(Path("show.prs"));
  files.openPresetFile();
  Settle();

  const int records = FileWorkflows::presetLoadRecordCount();
  ASSERT_EQ(services.sent.size(), static_cast<std::size_t>(records) + 1);
  EXPECT_EQ(services.sent.back().code, CMD_SYNC);
  // The closing CMD_SYNC goes out with queue flag 1.
  EXPECT_EQ(services.sent.back().queueFlag, 1);
  EXPECT_FALSE(host.levelPolling);
  // While the processor takes the records, the transfer mode is set, sending stays suppressed and
  // nothing is refreshed yet.
  EXPECT_EQ(host.mode, ack::PresetFileTransfer);
  EXPECT_TRUE(host.uiSync);
  EXPECT_EQ(host.refreshes, 0);
  EXPECT_TRUE(files.isPresetLoadPending());
  EXPECT_EQ(dialogs.progress().status, "Download preset now , please wait...");
  EXPECT_EQ(dialogs.progress().maximum, records);

  // Each acknowledgement moves the bar; unrelated SYNC-less time changes nothing.
  for (int i = 1; i <= 3; ++i) files.onPresetFileAck();
  EXPECT_EQ(dialogs.progress().position, 3);
  serveEvents(50);
  EXPECT_EQ(host.muteResends, 0);

  // The CMD_SYNC reply finishes the load: mode cleared, progress closed, polling back, suppression
  // lifted, one refresh, and one further CMD_SYNC sent.
  files.onSyncReply();
  EXPECT_EQ(host.mode, 0);
  EXPECT_FALSE(dialogs.isOpen(Kind::Progress));
  EXPECT_TRUE(host.levelPolling);
  EXPECT_FALSE(host.uiSync);
  EXPECT_EQ(host.refreshes, 1);
  ASSERT_EQ(services.sent.size(), static_cast<std::size_t>(records) + 2);
  EXPECT_EQ(services.sent.back().code, CMD_SYNC);
  ASSERT_TRUE(waitUntil([&] { return host.muteResends == 1; }));

  // The second CMD_SYNC's reply finds no transfer.
  files.onSyncReply();
  serveEvents(30);
  EXPECT_EQ(host.refreshes, 1);
  EXPECT_EQ(services.sent.size(), static_cast<std::size_t>(records) + 2);
  EXPECT_EQ(host.muteResends, 1);
}

TEST_F(FileWorkflowsTest, TheSyncReplyFinishesTheLoadAlsoWhenTheMainWindowEndedItsMode) {
  host.connected = true;
  Write(folder / "show.prs", PresetFileOf(EditedImage()));
  chooser.queueAnswer(Path("show.prs"));
  files.openPresetFile();
  Settle();
  host.mode = 0;  // the main window's own CMD_SYNC handling came first
  // The reply still finishes the load, though the mode was already 0.
  files.onSyncReply();
  EXPECT_EQ(host.refreshes, 1);
  EXPECT_FALSE(host.uiSync);
  EXPECT_EQ(services.sent.back().code, CMD_SYNC);
  ASSERT_TRUE(waitUntil([&] { return host.muteResends == 1; }));
}

TEST_F(FileWorkflowsTest, ALinkLostDuringALoadStillShowsTheLoadedProgram) {
  host.connected = true;
  Write(folder / "show.prs", PresetFileOf(EditedImage()));
  chooser.queueAnswer(Path("show.prs"));
  files.openPresetFile();
  Settle();
  ASSERT_TRUE(files.isPresetLoadPending());
  host.connected = false;
  host.mode = 0;  // the main window ends the transfer mode with the link
  // Losing the link while the load waits for its CMD_SYNC reply still finishes it: the program is
  // refreshed quietly and suppression is lifted.
  files.onLinkClosed();
  EXPECT_FALSE(files.isPresetLoadPending());
  EXPECT_FALSE(dialogs.isOpen(Kind::Progress));
  EXPECT_EQ(host.refreshes, 1);
  EXPECT_FALSE(host.uiSync);
  // The refresh is logged as quiet, second to last, so it ran while sending was still suppressed.
  EXPECT_EQ(host.log[host.log.size() - 2], "refreshAll (quiet)");
}

// ---- malformed files --------------------------------------------------------

TEST_F(FileWorkflowsTest, MalformedFilesAreReportedAndNothingIsSentOrChanged) {
  // The marker of whichever of the two models this build is not, so the file carries a well-formed
  // but foreign marker.
  const std::string other =
      std::string(F.marker == kFileFormat4x8.marker ? kFileFormat2x6.marker : kFileFormat4x8.marker);
  const Bytes preset = PresetFileOf(EditedImage());
  const Bytes unit = UnitFileWith({3, 7});
  // Each case builds its bytes lazily from the valid preset or unit file with one change; unitFile
  // picks download or open and the expected message.
  const struct Case {
    const char* name;
    bool unitFile;
    std::function<Bytes()> file;
  } cases[] = {
      {"preset file of one byte less", false, [&] { return Bytes(preset.begin(), preset.end() - 1); }},
      {"preset file of one byte more", false, [&] { Bytes b = preset; b.push_back(0); return b; }},
      {"preset marker off by one character", false, [&] { Bytes b = preset; b[11] = '2'; return b; }},
      {"other model's marker", false,
       [&] { Bytes b = preset; std::copy(other.begin(), other.end(), b.begin()); return b; }},
      {"empty preset file", false, [] { return Bytes{}; }},
      {"unit file one byte short", true, [&] { return Bytes(unit.begin(), unit.end() - 1); }},
      {"empty unit file", true, [] { return Bytes{}; }},
      {"unit record with a wrong slot number", true,
       [&] { Bytes b = unit; b[F.RecordOffset(7)] = 4; return b; }},
      {"unit file of the other model", true,
       [&] { Bytes b = unit; std::copy(other.begin(), other.end(), b.begin()); return b; }},
  };
  host.connected = true;
  host.levelPolling = true;
  // Compared after every case: a refused file leaves the model, the sent list and the host's log
  // untouched.
  const PresetImage before = services.model.GetImage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(folder / "bad", c.file());
    // Cleared for each case, so the message list holds only that case's message.
    dialogs.clearShown();
    chooser.queueAnswer(Path("bad"));
    c.unitFile ? files.downloadUnit() : files.openPresetFile();
    Settle();
    EXPECT_EQ(dialogs.texts(Kind::Information),
              QStringList{c.unitFile ? "Download File Error !!" : "Open File Error !!"});
    EXPECT_TRUE(services.sent.empty());
    EXPECT_EQ(services.model.GetImage(), before);
    EXPECT_TRUE(host.log.empty()) << host.log.front();
    EXPECT_FALSE(dialogs.isOpen(Kind::Progress));
  }
  // A file that cannot be read at all is refused the same way.
  dialogs.clearShown();
  // A path that does not exist.
  chooser.queueAnswer(Path("missing.prs"));
  files.openPresetFile();
  Settle();
  EXPECT_EQ(dialogs.texts(Kind::Information), QStringList{"Open File Error !!"});
  EXPECT_TRUE(services.sent.empty());
}

TEST_F(FileWorkflowsTest, CancelledDialogsDoNothing) {
  host.connected = true;
  for (const auto& start : std::vector<std::function<void()>>{
           [&] { files.openPresetFile(); }, [&] { files.savePresetFile(); },
           [&] { files.downloadUnit(); }}) {
    // An empty answer is a cancelled chooser.
    chooser.queueAnswer(QString());
    start();
    Settle();
  }
  // Each workflow asks its own chooser kind once and then stops.
  EXPECT_EQ(chooser.asked(), (std::vector<Chooser>{Chooser::OpenPreset, Chooser::SavePreset,
                                                    Chooser::OpenUnit}));
  EXPECT_TRUE(services.sent.empty());
  EXPECT_TRUE(host.log.empty());
  EXPECT_TRUE(dialogs.shown().empty());
  // Nothing was written either.
  EXPECT_TRUE(fs::is_empty(folder));
}

// ---- preset file: save --------------------------------------------------------

TEST_F(FileWorkflowsTest, SaveWritesThePresetFileUnderTheNameRule) {
  services.model.ReplaceImage(EditedImage());
  const struct {
    const char* chosen;
    const char* written;
  } cases[] = {{"live.PRS", "live.prs"}, {"live.txt", "live.txt.prs"}, {"rack", "rack.prs"}};
  for (const auto& c : cases) {
    chooser.queueAnswer(Path(c.chosen));
    files.savePresetFile();
    Settle();
    const Bytes written = Read(folder / c.written);
    EXPECT_EQ(written.size(), model::kPresetFileSize) << c.chosen;
    EXPECT_EQ(written, PresetFileOf(EditedImage())) << c.chosen;
  }
  std::set<std::string> names;
  // Exactly three files, one per case, so no save also wrote under the name as chosen.
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"live.prs", "live.txt.prs", "rack.prs"}));
  EXPECT_TRUE(dialogs.shown().empty());
  EXPECT_TRUE(services.sent.empty());
}

TEST_F(FileWorkflowsTest, AFailedSaveIsReportedWithTheSystemTextAndLeavesNoFile) {
  // The chosen folder does not exist, so writing fails.
  chooser.queueAnswer(Path("gone/live"));
  files.savePresetFile();
  Settle();
  ASSERT_EQ(dialogs.count(Kind::Message), 1);
  // The message names the path with ".prs" already added, followed by the system's error text.
  EXPECT_EQ(dialogs.texts(Kind::Message).front(),
            Path("gone/live.prs") + ": No such file or directory");
  EXPECT_TRUE(fs::is_empty(folder));
}

// ---- unit upload ----------------------------------------------------------------

TEST_F(FileWorkflowsTest, UploadNeedsAConnectionAndAStoredPreset) {
  // The connection is checked before the stored preset, and neither refusal sends, logs or opens a
  // chooser.
  files.uploadUnit();
  EXPECT_EQ(dialogs.texts(Kind::Information), QStringList{"You Must Connect First !!"});
  host.connected = true;
  dialogs.clearShown();
  files.uploadUnit();
  EXPECT_EQ(dialogs.texts(Kind::Information), QStringList{"No Saving Preset Exist !!"});
  EXPECT_TRUE(services.sent.empty());
  EXPECT_TRUE(host.log.empty());
  EXPECT_TRUE(chooser.asked().empty());
}

TEST_F(FileWorkflowsTest, UploadReadsTheUnitInformationAndWritesTheFileWhenThePresetsAreRead) {
  host.connected = true;
  host.levelPolling = true;
  // Indexes 2 and 6 are stored, so the cursor starts at preset number 3, the first stored one. The
  // bar's maximum is the count of stored presets, 2.
  services.model.SetPresetPresent(2);
  services.model.SetPresetPresent(6);
  files.uploadUnit();
  EXPECT_EQ(host.uploadCursor, 3);
  EXPECT_EQ(host.log, (std::vector<std::string>{"uploadCursor 3", "polling off", "resetMeters"}));
  ASSERT_EQ(services.sent.size(), 1u);
  // Only the unit-information read is sent here; the preset reads follow from its reply.
  EXPECT_EQ(services.sent[0].code, CMD_READ_EEPROM);
  EXPECT_EQ(services.sent[0].payload, (Bytes{0, 0, 19}));
  EXPECT_EQ(services.sent[0].queueFlag, 1);
  EXPECT_EQ(dialogs.progress().status, "Upload preset now , please wait...");
  EXPECT_EQ(dialogs.progress().maximum, 2);

  // The main window's stored-preset read ends, its tmUpload fires.
  chooser.queueAnswer(Path("rack.UNT"));
  // Called directly, as the main window's tmUpload timer would call it. The file is written as
  // lowercase ".unt" though the chooser answered ".UNT", and its bytes are the model's unit file
  // body.
  files.writeUnitFile();
  ASSERT_TRUE(waitUntil([&] { return fs::exists(folder / "rack.unt"); }));
  EXPECT_EQ(chooser.asked(), std::vector<Chooser>{Chooser::SaveUnit});
  EXPECT_EQ(Read(folder / "rack.unt"), services.model.UnitFileBody());
  // Polling restarts once the file is written.
  EXPECT_TRUE(host.levelPolling);
}

TEST_F(FileWorkflowsTest, UploadSaveCancelledOrFailedStillRestartsPolling) {
  // A cancelled save and a failed one both restart polling; only the failure shows a message.
  for (const QString& answer : {QString(), Path("gone/rack")}) {
    host.levelPolling = false;
    chooser.queueAnswer(answer);
    files.writeUnitFile();
    ASSERT_TRUE(waitUntil([&] { return host.levelPolling; }));
  }
  EXPECT_EQ(dialogs.texts(Kind::Message),
            QStringList{Path("gone/rack.unt") + ": No such file or directory"});
  EXPECT_TRUE(fs::is_empty(folder));
}

// ---- unit download ----------------------------------------------------------------

class DownloadTest : public FileWorkflowsTest {
 protected:
  // Opens a unit file with records `used` for download.
  void Start(const std::set<int>& used) {
    // Starts connected with polling on, so the download turning polling off shows in the log.
    host.connected = true;
    host.levelPolling = true;
    Write(folder / "rack.unt", UnitFileWith(used));
    chooser.queueAnswer(Path("rack.unt"));
    files.downloadUnit();
    Settle();
  }

  // Answers every request as the processor would until nothing is pending:
  // an ACK for the start and the unit information, the page number for a page.
  void Answer() {
    // Loops by index, so records sent while answering are answered in the same call. It stops once
    // every sent record has had its reply.
    for (std::size_t next = answered; next < services.sent.size(); next = answered) {
      const SentRecord r = services.sent[next];
      answered = next + 1;
      if (r.code == CMD_DOWNLOAD_START) {
        // Each acknowledgement is checked against the state the workflows left, then advanced as
        // the acknowledgement machine would: DownloadStart to DownloadInfo to Idle.
        ASSERT_EQ(host.ackState, ack::DownloadStart);
        host.ackState = ack::DownloadInfo;
        files.onDownloadStartAck();
      } else if (r.code == CMD_WRITE_EEPROM) {
        ASSERT_EQ(host.ackState, ack::DownloadInfo);
        host.ackState = ack::Idle;
        files.onUnitInfoWritten();
      } else if (r.code == CMD_DOWNLOAD) {
        // The bar position is recorded just before each page's reply.
        positions.push_back(dialogs.progress().position);
        // A page reply carries back only the page number it acknowledges.
        files.onDownloadPageReply(Bytes{r.payload[0]});
      }
    }
  }

  std::size_t answered = 0;
  std::vector<int> positions;
};

TEST_F(DownloadTest, NeedsAConnectionBeforeTheDialog) {
  files.downloadUnit();
  EXPECT_EQ(dialogs.texts(Kind::Information), QStringList{"You Must Connect First !!"});
  EXPECT_TRUE(chooser.asked().empty());
  EXPECT_TRUE(services.sent.empty());
}

TEST_F(DownloadTest, SendsEveryPageOfTheUsedRecordsThenResetsTheProcessor) {
  Start({3, 7});
  // The order before the start record goes out: polling off, meters reset, a 10000 ms time-out,
  // the acknowledgement state set, and the window disabled.
  EXPECT_EQ(host.log, (std::vector<std::string>{"polling off", "resetMeters", "timeOut 10000",
                                                "ackState 10", "window disabled"}));
  EXPECT_EQ(Codes(), std::vector<uint8_t>{CMD_DOWNLOAD_START});
  EXPECT_EQ(dialogs.progress().maximum, 2);
  EXPECT_EQ(dialogs.progress().status, "Download preset now , please wait...");
  ASSERT_TRUE(files.isDownloading());
  Answer();

  // Every page of record 3, then every page of record 7, between the unit information and the
  // reset.
  const int pages = F.DownloadPageCount();
  std::vector<uint8_t> codes = {CMD_DOWNLOAD_START, CMD_WRITE_EEPROM};
  codes.insert(codes.end(), 2 * pages, CMD_DOWNLOAD);
  codes.push_back(CMD_MCU_RESET);
  EXPECT_EQ(Codes(), codes);
  for (const SentRecord& r : services.sent) EXPECT_EQ(r.queueFlag, 1);

  // The unit information from its byte 1.
  Bytes info = {1, 0, 18};
  for (int i = 1; i < 19; ++i) info.push_back(static_cast<uint8_t>(0x40 + i));
  EXPECT_EQ(services.sent[1].payload, info);

  // Pages: page number, slot, then the record's image bytes.
  const UnitFileImage image = CheckUnitFile(UnitFileWith({3, 7}), F).image;
  for (int k = 0; k < 2 * pages; ++k) {
    const SentRecord& r = services.sent[2 + static_cast<std::size_t>(k)];
    // The first `pages` page records belong to position 3, the rest to 7; the slot byte is the
    // position minus 1.
    const int position = k < pages ? 3 : 7;
    const int page = k % pages;
    EXPECT_EQ(r.payload[0], page);
    EXPECT_EQ(r.payload[1], position - 1);
    const auto bytes = image.DownloadPage(position, page, F);
    EXPECT_EQ(Bytes(r.payload.begin() + 2, r.payload.end()), Bytes(bytes.begin(), bytes.end()));
  }
  // A record's last page is shorter: 26 or 50 data bytes after the two header bytes, depending on
  // the model's input count.
  EXPECT_EQ(services.sent[2 + static_cast<std::size_t>(pages) - 1].payload.size(),
            2 + (model::kInputCount == 4 ? 26u : 50u));

  // The bar counts finished records.
  EXPECT_EQ(positions.front(), 0);
  EXPECT_EQ(positions[static_cast<std::size_t>(pages)], 1);
  EXPECT_FALSE(files.isDownloading());
  EXPECT_FALSE(dialogs.isOpen(Kind::Progress));
  EXPECT_TRUE(host.mainWindowEnabled);
  // The processor reset starts the disconnect timer once.
  EXPECT_EQ(services.disconnectTimerStarts, 1);
}

// A page reply is awaited: one carrying another page number (garbled on the
// way) moves nothing on, so no page of the record is skipped or sent twice;
// the main window sends the page again.
TEST_F(DownloadTest, APageReplyWithAnotherPageNumberMovesNothingOn) {
  Start({3});
  // Drives the start acknowledgement and the unit information by hand, so that exactly page 0 is
  // outstanding.
  host.ackState = ack::DownloadInfo;
  files.onDownloadStartAck();
  files.onUnitInfoWritten();
  ASSERT_EQ(Codes().back(), CMD_DOWNLOAD);
  EXPECT_EQ(services.awaited, std::vector<uint8_t>{CMD_DOWNLOAD});
  const std::size_t sent = services.sent.size();
  // While page 0 is awaited, replies naming page 1, 0x80 or 0xFF send nothing, and each is
  // reported as unusable.
  for (const uint8_t garbled : {uint8_t{1}, uint8_t{0x80}, uint8_t{0xFF}})
    files.onDownloadPageReply(Bytes{garbled});
  EXPECT_EQ(services.sent.size(), sent);
  EXPECT_EQ(host.unusableReplies, 3);
  // The right page number sends page 1, again as an awaited record.
  files.onDownloadPageReply(Bytes{0});
  ASSERT_EQ(services.sent.size(), sent + 1);
  EXPECT_EQ(services.sent.back().payload[0], 1);  // the next page
  EXPECT_EQ(services.awaited.size(), 2u);
}

TEST_F(DownloadTest, WithoutUsedRecordsResetsRightAfterTheUnitInformation) {
  // With no used records, nothing comes between the unit information and the reset.
  Start({});
  Answer();
  EXPECT_EQ(Codes(), (std::vector<uint8_t>{CMD_DOWNLOAD_START, CMD_WRITE_EEPROM, CMD_MCU_RESET}));
  EXPECT_EQ(services.disconnectTimerStarts, 1);
}

TEST_F(DownloadTest, ALostLinkEndsItAndLateRepliesAreIgnored) {
  Start({1, 30});
  host.ackState = ack::DownloadInfo;
  files.onDownloadStartAck();
  files.onUnitInfoWritten();
  ASSERT_EQ(Codes().back(), CMD_DOWNLOAD);
  // Closing the link mid-download ends it, enables the window again and closes the progress.
  files.onLinkClosed();
  EXPECT_FALSE(files.isDownloading());
  EXPECT_TRUE(host.mainWindowEnabled);
  EXPECT_FALSE(dialogs.isOpen(Kind::Progress));
  const std::size_t sent = services.sent.size();
  // Replies arriving afterwards, including an empty page reply, send nothing and start no
  // disconnect timer.
  files.onDownloadPageReply(Bytes{0});
  files.onUnitInfoWritten();
  files.onDownloadStartAck();
  files.onDownloadPageReply(Bytes{});
  EXPECT_EQ(services.sent.size(), sent);
  EXPECT_EQ(services.disconnectTimerStarts, 0);
}

}  // namespace
