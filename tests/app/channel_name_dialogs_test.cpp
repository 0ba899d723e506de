// The one-channel and the list channel-name dialogs over a model: the bytes
// a typed name becomes, the label of each channel, and that the list stores
// and sends only the names that were edited, in channel order.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "app/dialogs/edit_dialog_hosts.h"
#include "app/dialogs/fm_ch_name_list.h"
#include "app/dialogs/fm_channel_name.h"
#include "device/command_codes.h"
#include "fake_main_window_services.h"
#include "qt_test_app.h"

namespace {
// Tests compute channel numbers from the model's input count, so they run unchanged in either
// build.
constexpr int kIn = model::kInputCount;
// Outputs are counted from 1 after the inputs: with 2 inputs, Out(1) is channel 2 and Out(2) is
// channel 3.
constexpr int Out(int n) { return kIn + n - 1; }
constexpr int kLastOut = model::kChannelCount - 1;

// The main window's name store: into the model (which sends), logged.
struct NameHost : ChannelNameHost {
  explicit NameHost(FakeMainWindowServices& s) : services(s) {}
  FakeMainWindowServices& services;
  // Every store is logged in call order, so tests can check both which names were stored and in
  // what order.
  std::vector<std::pair<int, std::string>> stored;
  std::string_view channelName(int ch) const override { return services.model.GetChannelName(ch); }
  void setChannelName(int ch, std::string_view nameBytes) override {
    stored.push_back({ch, std::string(nameBytes)});
    // The model's store is what puts a CMD_CHANNEL_NAME into services.sent, the list the tests
    // count.
    services.model.SetChannelName(ch, nameBytes);
  }
};

struct NameCase {
  const char* name;
  int ch;
  const char* shown;  // the block's text the dialog opens with
  const char* typed;  // UTF-8; null: OK on what the dialog shows
  const char* label;
  // Always eight bytes in the cases, cut or padded with nuls.
  std::string bytes;  // what the model stores
};

class ChannelNameDialog : public ::testing::TestWithParam<NameCase> {};

TEST_P(ChannelNameDialog, OkStoresTheNameCutAndNulPadded) {
  testApp();
  const NameCase& c = GetParam();
  FakeMainWindowServices services;
  NameHost host(services);
  TfmChannelName dialog(services, host);
  dialog.SetChannel(c.ch);
  dialog.SetNameText(QString::fromUtf8(c.shown));
  // Opening selects the whole name, as the next check requires, so typed text replaces it.
  dialog.showDialog();
  EXPECT_EQ(dialog.channelLabel()->text(), c.label);
  EXPECT_EQ(dialog.nameEdit()->selectedText(), dialog.nameEdit()->text());
  // A null `typed` accepts the shown text unchanged, so that case checks that the trailing blanks
  // are dropped.
  if (c.typed) {
    dialog.nameEdit()->selectAll();
    dialog.nameEdit()->insert(QString::fromUtf8(c.typed));
  }
  // Return accepts the dialog as OK would.
  QTest::keyClick(dialog.nameEdit(), Qt::Key_Return);

  EXPECT_FALSE(dialog.isVisible());
  ASSERT_EQ(host.stored.size(), 1u);
  EXPECT_EQ(host.stored[0], std::make_pair(c.ch, c.bytes));
  EXPECT_EQ(std::string(services.model.GetChannelName(c.ch)), c.bytes);
  ASSERT_EQ(services.sent.size(), 1u);
  EXPECT_EQ(services.sent[0].code, CMD_CHANNEL_NAME);
  // The first payload byte carries the channel number.
  EXPECT_EQ(services.sent[0].payload[0], c.ch);
}

// Each typed character becomes one byte. A character the codec holds maps to its byte, and one
// beyond it becomes '?', so six characters give six bytes and two nuls.
INSTANTIATE_TEST_SUITE_P(
    Names, ChannelNameDialog,
    ::testing::Values(
        NameCase{"KickIsPaddedWithNuls", 1, "InB", "Kick", "InB :", std::string("Kick\0\0\0\0", 8)},
        NameCase{"EightCharactersHaveNoNul", 0, "InA", "Subwoofr", "InA :", "Subwoofr"},
        NameCase{"NineTypedCharactersKeepEight", 0, "InA", "Overheads", "InA :", "Overhead"},
        NameCase{"TheShownNameLosesItsTrailingBlanks", Out(1), "Sub   ", nullptr, "Out1 :",
                 std::string("Sub\0\0\0\0\0", 8)},
        NameCase{"CharactersBeyondTheCodecTakeOneByteEach", Out(2), "Out2",
                 "B\xC3\xBChne\xE8\x88\x9E", "Out2 :", std::string("B\xFChne?\0\0", 8)},
        NameCase{"AnEmptyNameIsEightNuls", kLastOut, "Out", "", kIn == 4 ? "Out8 :" : "Out6 :",
                 std::string(8, '\0')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChannelNameDialogCancel, ChangesNothing) {
  testApp();
  FakeMainWindowServices services;
  NameHost host(services);
  TfmChannelName dialog(services, host);
  dialog.SetChannel(0);
  dialog.SetNameText("InA");
  dialog.showDialog();
  EXPECT_EQ(dialog.windowTitle(), "Channel Name");
  EXPECT_EQ(dialog.okButton()->text(), "OK");
  // The edit is discarded by Cancel: nothing is stored or sent.
  dialog.nameEdit()->insert("Lost");
  dialog.cancelButton()->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(host.stored.empty());
  EXPECT_TRUE(services.sent.empty());
}

class ChannelNameList : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the application exists before the dialog, and the
  // host exists before the dialog that holds it.
  QApplication& app = testApp();  // before any widget
  FakeMainWindowServices services;
  NameHost host{services};
  TfmChNameList dialog{services, host};
};

TEST_F(ChannelNameList, OpensWithTheModelsNamesAndSetWithoutEditsSendsNothing) {
  // The flag is raised only around the setup writes, and the test ends expecting no sends at all,
  // so these writes must not count among them.
  services.uiSyncFlag = true;
  // The stored name still has bytes after its first nul; the edit is expected to show only the
  // text before it.
  services.model.SetChannelName(Out(2), std::string("Sub\0xyz\0", 8));
  services.model.SetChannelName(1, "Vocal LR");
  services.uiSyncFlag = false;
  dialog.showDialog();
  EXPECT_EQ(dialog.windowTitle(), "Channel Name");
  EXPECT_EQ(dialog.setButton()->text(), "Set");
  EXPECT_EQ(dialog.exitButton()->text(), "Exit");
  EXPECT_EQ(dialog.nameEdit(0)->text(), "InA");
  EXPECT_EQ(dialog.nameEdit(0)->objectName(), "edMatrixChNameInA");
  EXPECT_EQ(dialog.nameEdit(1)->text(), "Vocal LR");
  EXPECT_EQ(dialog.nameEdit(Out(2))->text(), "Sub");
  EXPECT_EQ(dialog.nameEdit(kLastOut)->objectName(),
            QStringLiteral("edMatrixChNameOut%1").arg(model::kOutputCount));
  dialog.setButton()->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(host.stored.empty());
  EXPECT_TRUE(services.sent.empty());
}

TEST_F(ChannelNameList, SetStoresOnlyTheEditedNamesInChannelOrder) {
  dialog.showDialog();
  // Edited last-first; stored first-last.
  dialog.nameEdit(Out(2))->setText("Sub");
  dialog.nameEdit(1)->setText("Kick");
  // The text equals what the dialog opened with, so it does not count as an edit and is not
  // stored.
  dialog.nameEdit(0)->setText("InA");  // typed back as it was: unchanged
  dialog.setButton()->click();
  ASSERT_EQ(host.stored.size(), 2u);
  // The names were edited last channel first, yet they are stored in channel order.
  EXPECT_EQ(host.stored[0], std::make_pair(1, std::string("Kick\0\0\0\0", 8)));
  EXPECT_EQ(host.stored[1], std::make_pair(Out(2), std::string("Sub\0\0\0\0\0", 8)));
  ASSERT_EQ(services.sentCodes(), (std::vector<uint8_t>{CMD_CHANNEL_NAME, CMD_CHANNEL_NAME}));
  EXPECT_EQ(services.sent[0].payload[0], 1);
  EXPECT_EQ(services.sent[1].payload[0], Out(2));
}

TEST_F(ChannelNameList, ExitStoresNothingAndTheNextOpeningShowsTheModelAgain) {
  dialog.showDialog();
  dialog.nameEdit(0)->setText("Lost");
  dialog.exitButton()->click();
  EXPECT_TRUE(host.stored.empty());
  // After Exit, reopening reloads every edit from the model, so the discarded text is gone.
  dialog.showDialog();
  EXPECT_EQ(dialog.nameEdit(0)->text(), "InA");
}

}  // namespace
