// The link and copy dialogs driven through their buttons and lists, over the
// main window's real link operations on a model: what Set sends while
// connected, what it changes in the model offline, that Exit, Escape and the
// close box drop the edits, and which copies the copy dialog asks for.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/dialogs/fm_copy.h"
#include "app/dialogs/fm_link_sel.h"
#include "app/link_dialog_operations.h"
#include "controls/bitmap_button.h"
#include "device/command_codes.h"
#include "fake_main_window_services.h"
#include "qt_test_app.h"

namespace {
constexpr int kIn = model::kInputCount;
constexpr int Out(int n) { return kIn + n - 1; }
constexpr int kLastOut = model::kChannelCount - 1;
constexpr uint16_t Bit(int ch) { return static_cast<uint16_t>(1u << SideIndex(ch)); }

// The main window around the link operations: the model of the fake
// services, connected or not, and a refresh that shows the model's masks in
// the link dialog as the real one does.
struct LinkHost : LinkOperationsHost {
  FakeMainWindowServices services;
  bool connected = false;
  int ackState = 0;
  int refreshes = 0;
  TfmLinkSel* dialog = nullptr;

  LUnitControl& unitControl() override { return services.model; }
  bool isConnected() const override { return connected; }
  bool uiSync() const override { return services.uiSyncFlag; }
  uint8_t deviceId() const override { return services.id; }
  void sendCommand(const LCmd& record, int queueFlag) override { services.sendCommand(record, queueFlag); }
  void setAckState(int state) override { ackState = state; }
  void stopLevelPolling() override {}
  void focusMenuLink() override {}
  void refreshAll() override {
    ++refreshes;
    for (int ch = 0; ch < model::kChannelCount; ++ch)
      dialog->ShowLinkMask(ch, services.model.GetLinkMask(ch));
  }
};

class LinkDialog : public ::testing::Test {
 protected:

  // The model's masks, shown as the start-up refresh shows them.
  void SetMasks(const std::map<int, uint16_t>& masks) {
    host.services.uiSyncFlag = true;
    for (const auto& [ch, mask] : masks) host.services.model.SetLinkMask(ch, mask);
    host.services.uiSyncFlag = false;
    host.refreshAll();
    host.refreshes = 0;
  }
  void Click(int row, int col) {
    BitmapButton* button = dialog.button(row, col);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  std::vector<std::pair<uint8_t, Bytes>> Sent() const {
    std::vector<std::pair<uint8_t, Bytes>> sent;
    for (const SentRecord& r : host.services.sent) sent.push_back({r.code, r.payload});
    return sent;
  }
  // Every button shows the factory groups: diagonal down, all open.
  void ExpectFactoryMatrix() {
    for (int ch = 0; ch < model::kChannelCount; ++ch)
      for (int col = SideFirstChannel(ch); col <= ch; ++col) {
        EXPECT_EQ(dialog.button(ch, col)->isDown(), col == ch) << ch << "/" << col;
        EXPECT_TRUE(dialog.button(ch, col)->isEnabled()) << ch << "/" << col;
      }
  }

  QApplication& app = testApp();  // before any widget
  LinkHost host;
  EditorTargets windows;
  LinkOperations ops{host, windows};
  LinkDialogOperations adapter{ops, host.services.model};
  TfmLinkSel dialog{host.services, adapter};

 public:
  void SetUp() override {
    host.dialog = &dialog;
    host.refreshAll();
    host.refreshes = 0;
    dialog.showDialog();
  }
};

TEST_F(LinkDialog, ButtonsAreNamedByRowAndColumnAndDefaultMasksPutEveryDiagonalDown) {
  EXPECT_EQ(dialog.windowTitle(), "Link Selection");
  EXPECT_EQ(dialog.setButton()->text(), "Set");
  EXPECT_EQ(dialog.exitButton()->text(), "Exit");
  EXPECT_EQ(dialog.button(1, 0)->objectName(), "rzbBLinkInA");
  EXPECT_EQ(dialog.button(kLastOut, Out(1))->objectName(),
            QStringLiteral("rzb%1LinkOut1").arg(model::kOutputCount));
  EXPECT_EQ(dialog.button(0, 1), nullptr);
  EXPECT_EQ(dialog.button(Out(1), 0), nullptr);
  ExpectFactoryMatrix();
}

// The row cascade as the user sees it: Out2 leading Out2 and Out3 joins
// Out1; nobody can join Out2 any more and Out3 leads itself again.
TEST_F(LinkDialog, ARowJoiningAnotherGroupClosesItsColumnAndFreesItsMembers) {
  SetMasks({{Out(2), 0x06}, {Out(3), 0}});
  EXPECT_TRUE(dialog.findChild<BitmapButton*>("rzb3LinkOut2")->isDown());
  Click(Out(2), Out(1));
  EXPECT_TRUE(dialog.findChild<BitmapButton*>("rzb2LinkOut1")->isDown());
  EXPECT_FALSE(dialog.findChild<BitmapButton*>("rzb2LinkOut2")->isDown());
  for (int n = 3; n <= model::kOutputCount; ++n) {
    const auto* closed = dialog.findChild<BitmapButton*>(QStringLiteral("rzb%1LinkOut2").arg(n));
    EXPECT_FALSE(closed->isEnabled()) << n;
    EXPECT_FALSE(closed->isDown()) << n;
  }
  EXPECT_TRUE(dialog.findChild<BitmapButton*>("rzb3LinkOut3")->isDown());
  EXPECT_TRUE(dialog.findChild<BitmapButton*>("rzb4LinkOut3")->isEnabled());
  // A closed button takes no click.
  Click(Out(3), Out(2));
  EXPECT_TRUE(dialog.findChild<BitmapButton*>("rzb3LinkOut3")->isDown());
}

struct SetCase {
  const char* name;
  std::map<int, uint16_t> masks;
  std::vector<std::pair<int, int>> clicks;
  std::vector<std::pair<uint8_t, Bytes>> sent;  // while connected
  std::map<int, uint16_t> masksAfter;
};

class LinkSetOnline : public LinkDialog, public ::testing::WithParamInterface<SetCase> {};

// Connected: the processor copies, the masks are sent, and the keep-alive's
// acknowledgement reads the program back.
TEST_P(LinkSetOnline, SetSendsTheCopiesThenTheMasksThenAsksForTheReadBack) {
  const SetCase& c = GetParam();
  SetMasks(c.masks);
  host.connected = true;
  for (const auto& [row, col] : c.clicks) Click(row, col);
  dialog.setButton()->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(Sent(), c.sent);
  // All appended: one Set sends several CMD_LINK records, and none may take
  // the place of another still queued.
  for (const SentRecord& r : host.services.sent) EXPECT_EQ(r.queueFlag, 1) << int(r.code);
  if (c.sent.empty()) {
    EXPECT_EQ(host.ackState, 0);
  } else {
    EXPECT_EQ(host.ackState, kAckReadProgramBack);
  }
  for (const auto& [ch, mask] : c.masksAfter) EXPECT_EQ(host.services.model.GetLinkMask(ch), mask) << ch;
  EXPECT_EQ(host.refreshes, 0);
}

const uint8_t kOut1 = Out(1), kLast = kLastOut;
INSTANTIATE_TEST_SUITE_P(
    Clicks, LinkSetOnline,
    ::testing::Values(
        SetCase{"InBJoinsInA", {}, {{1, 0}},
                {{CMD_COPY_CHANNEL, {0, 1}}, {CMD_LINK, {0, 0x03}}, {CMD_LINK, {1, 0x00}},
                 {CMD_KEEP_ALIVE, {}}},
                {{0, 0x03}, {1, 0}}},
        SetCase{"LastOutputJoinsOut1", {}, {{kLastOut, Out(1)}},
                {{CMD_COPY_CHANNEL, {kOut1, kLast}},
                 {CMD_LINK, {kOut1, static_cast<uint8_t>(Bit(Out(1)) | Bit(kLastOut))}},
                 {CMD_LINK, {kLast, 0x00}},
                 {CMD_KEEP_ALIVE, {}}},
                {{Out(1), Bit(Out(1)) | Bit(kLastOut)}, {kLastOut, 0}}},
        SetCase{"Out2LeavesOut1sGroupWithoutACopy", {{Out(1), 0x03}, {Out(2), 0}}, {{Out(2), Out(2)}},
                {{CMD_LINK, {kOut1, 0x01}}, {CMD_LINK, {static_cast<uint8_t>(Out(2)), 0x02}},
                 {CMD_KEEP_ALIVE, {}}},
                {{Out(1), 0x01}, {Out(2), 0x02}}},
        SetCase{"NoClickSendsNothing", {{Out(1), 0x03}, {Out(2), 0}}, {}, {}, {{Out(1), 0x03}}},
        SetCase{"ClicksThatEndWhereTheyBeganSendNothing", {}, {{1, 0}, {1, 1}}, {}, {{0, 0x01}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Offline: the channel joining a group takes its leader's settings; the
// member it led before leads itself and keeps its own; every window reloads.
TEST_F(LinkDialog, OfflineSetCopiesOnlyIntoTheChannelNewlyJoining) {
  LUnitControl& m = host.services.model;
  host.services.uiSyncFlag = true;
  m.SetGain(Out(1), 100);
  m.SetGain(Out(2), 200);
  m.SetGain(Out(3), 300);
  host.services.uiSyncFlag = false;
  SetMasks({{Out(2), 0x06}, {Out(3), 0}});

  Click(Out(2), Out(1));
  dialog.setButton()->click();
  EXPECT_EQ(m.GetGain(Out(2)), 100);
  EXPECT_EQ(m.GetGain(Out(3)), 300);
  EXPECT_EQ(m.GetGain(Out(1)), 100);
  EXPECT_EQ(m.GetLinkMask(Out(1)), 0x03);
  EXPECT_EQ(m.GetLinkMask(Out(2)), 0);
  EXPECT_EQ(m.GetLinkMask(Out(3)), 0x04);
  for (const SentRecord& r : host.services.sent) {
    EXPECT_NE(r.code, CMD_COPY_CHANNEL);
    EXPECT_NE(r.code, CMD_KEEP_ALIVE);
  }
  EXPECT_EQ(host.refreshes, 1);
  // The refresh shows the groups Set made.
  EXPECT_TRUE(dialog.button(Out(2), Out(1))->isDown());
  EXPECT_TRUE(dialog.button(Out(3), Out(3))->isDown());
  EXPECT_FALSE(dialog.button(Out(3), Out(2))->isEnabled());
}

// Exit, Escape and the close box drop the edits: the matrix shows the
// model's groups again and nothing is sent, now or at a later Set.
TEST_F(LinkDialog, LeavingWithoutSetRestoresTheMatrixFromTheModel) {
  const std::pair<const char*, std::function<void(TfmLinkSel&)>> ways[] = {
      {"Exit", [](TfmLinkSel& d) { d.exitButton()->click(); }},
      {"Escape", [](TfmLinkSel& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
      {"close box", [](TfmLinkSel& d) { d.close(); }},
  };
  for (const auto& [way, leave] : ways) {
    SCOPED_TRACE(way);
    dialog.showDialog();
    Click(Out(2), Out(1));
    Click(Out(3), Out(1));
    Click(1, 0);
    leave(dialog);
    EXPECT_FALSE(dialog.isVisible());
    ExpectFactoryMatrix();
    dialog.showDialog();
    dialog.setButton()->click();
    EXPECT_TRUE(host.services.sent.empty());
    EXPECT_EQ(host.refreshes, 0);
    for (int ch = 0; ch < model::kChannelCount; ++ch) EXPECT_EQ(host.services.model.GetLinkMask(ch), Bit(ch));
  }
}

// --- copy dialog ---------------------------------------------------------------

struct RecordingLinkHost : LinkDialogHost {
  std::vector<std::pair<int, int>> copies;
  uint16_t linkMask(int) const override { return 0; }
  void setLinkMask(int, uint16_t) override {}
  void copyChannel(int source, int destination) override { copies.push_back({source, destination}); }
  void copyOntoJoiningChannel(int, int) override {}
  void reloadAfterLink() override {}
};

struct CopyCase {
  const char* name;
  bool outputs;
  const char* source;       // typed into the source list (null: left as opened)
  const char* destination;  // typed into the destination list
  std::vector<std::pair<int, int>> copies;
};

class CopyDialog : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyDialog, TheCopyButtonCopiesWhatTheListsName) {
  testApp();
  const CopyCase& c = GetParam();
  FakeMainWindowServices services;
  RecordingLinkHost host;
  TfmCopy dialog(services, host);
  dialog.showDialog();
  auto type = [](QComboBox* list, const char* text) {
    if (!text) return;
    list->lineEdit()->selectAll();
    QTest::keyClicks(list->lineEdit(), text);
  };
  type(c.outputs ? dialog.outSource() : dialog.inSource(), c.source);
  type(c.outputs ? dialog.outDestination() : dialog.inDestination(), c.destination);
  QTest::mouseClick(c.outputs ? dialog.outCopyButton() : dialog.inCopyButton(), Qt::LeftButton);
  EXPECT_EQ(host.copies, c.copies);
  EXPECT_TRUE(dialog.isVisible());  // open for further copies
}

INSTANTIATE_TEST_SUITE_P(
    Lists, CopyDialog,
    ::testing::Values(
        CopyCase{"TheOpeningChoiceCopiesInAOntoInB", false, nullptr, nullptr, {{0, 1}}},
        CopyCase{"Out3OntoOut6", true, "Out3", "Out6", {{Out(3), Out(6)}}},
        CopyCase{"OpeningChoiceOfTheOutputs", true, nullptr, nullptr, {{Out(1), Out(2)}}},
        CopyCase{"ATextNamingNoChannelCopiesNothing", true, "Out9", nullptr, {}},
        CopyCase{"AnOutputNameTypedIntoTheInputListCopiesNothing", false, nullptr, "Out1", {}},
        CopyCase{"ALowerCaseNameIsNoItem", false, "inb", nullptr, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CopyDialogCaptions, ComeFromTheLanguageTableAndTheListsHoldTheBuildsChannels) {
  testApp();
  FakeMainWindowServices services;
  RecordingLinkHost host;
  TfmCopy dialog(services, host);
  dialog.showDialog();
  EXPECT_EQ(dialog.windowTitle(), "Channel Copy");
  EXPECT_EQ(dialog.inCopyButton()->text(), "Copy");
  EXPECT_EQ(dialog.exitButton()->text(), "Exit");
  EXPECT_EQ(dialog.inSource()->count(), model::kInputCount);
  EXPECT_EQ(dialog.outDestination()->count(), model::kOutputCount);
  EXPECT_EQ(dialog.outDestination()->itemText(model::kOutputCount - 1),
            QStringLiteral("Out%1").arg(model::kOutputCount));
  dialog.exitButton()->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(host.copies.empty());
}

}  // namespace
