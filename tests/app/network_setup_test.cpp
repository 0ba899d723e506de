// The network-setup dialog: the clamps of its edits, what Set and Exit apply,
// and its controls in each connection state.
#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstring>
#include <optional>

#include "app/dialogs/fm_network_setup.h"
#include "app/dialogs/network_setup_values.h"
#include "app/scripted_dialog_service.h"
#include "fake_main_window_services.h"
#include "qt_test_app.h"

namespace {

// Builds the word with the octets in memory order; the Set test relies on this putting the first
// octet in the low byte.
uint32_t Word(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
  const uint8_t bytes[4] = {a, b, c, d};
  uint32_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Octet text above 255 becomes "255" and ID text above 250 becomes "250"; an ID of zero becomes
// "1", while other text is kept as typed, so "000" stays "000" as an octet and empty stays empty.
TEST(NetworkSetupValues, ClampsOctetsAndIdsAsTheEditsDo) {
  const struct {
    const char* typed;
    const char* octet;
    const char* id;
  } cases[] = {
      {"300", "255", "250"}, {"256", "255", "250"}, {"255", "255", "250"}, {"251", "251", "250"},
      {"250", "250", "250"}, {"999", "255", "250"}, {"7", "7", "7"},       {"1", "1", "1"},
      {"0", "0", "1"},       {"000", "000", "1"},   {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClampOctetText(c.typed), c.octet) << c.typed;
    EXPECT_EQ(ClampIdText(c.typed), c.id) << c.typed;
  }
}

// DeviceIdFromText accepts 1 to 250, leading zeros included ("007" gives 7), and gives nothing for
// anything else. AddressFromOctets clamps an octet of 300 to 255 but fails if any octet is empty.
TEST(NetworkSetupValues, SetTakesIdsOneToTwoHundredFiftyAndFourOctets) {
  const struct {
    const char* text;
    std::optional<int> id;
  } ids[] = {{"1", 1}, {"250", 250}, {"007", 7}, {"0", std::nullopt}, {"251", std::nullopt},
             {"999", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : ids) EXPECT_EQ(DeviceIdFromText(c.text), c.id) << c.text;

  const std::optional<uint32_t> address = AddressFromOctets({"10", "0", "0", "7"});
  ASSERT_TRUE(address);
  EXPECT_EQ(*address, Word(10, 0, 0, 7));
  EXPECT_EQ(AddressText(*address), "10.0.0.7");
  EXPECT_EQ(OctetTexts(*address), (std::array<QString, 4>{"10", "0", "0", "7"}));
  EXPECT_EQ(AddressFromOctets({"300", "1", "2", "3"}), Word(255, 1, 2, 3));
  EXPECT_FALSE(AddressFromOctets({"10", "", "0", "7"}));
}

// Records what the dialog applies: every ID set, the number of address sets and the dotted client
// address; the starting address is the one the dialog shows.
class FakeNetworkSetupHost : public NetworkSetupHost {
 public:
  void setDeviceId(int id) override { ids.push_back(id); }
  uint32_t deviceIp() const override { return address; }
  void setDeviceIp(uint32_t a) override {
    address = a;
    ++addressSets;
  }
  void setClientAddress(const QString& dotted) override { clientAddress = dotted; }

  std::vector<int> ids;
  uint32_t address = Word(192, 168, 1, 100);
  int addressSets = 0;
  QString clientAddress;
};

class NetworkSetupDialog : public ::testing::Test {
 protected:
  // As the first member, it is initialized before the services, host and dialogs, as well as the
  // dialog that is built from them.
  QApplication& app = testApp();  // before any widget

  // Sends the focus-out directly to the edit, so its clamp on leaving runs without the dialog
  // being shown or focused.
  void Leave(QLineEdit* edit) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &out);
  }
  void PressEnter(QLineEdit* edit) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(edit, &press);
  }
  // Grey means the Base colour is 192,192,192 in both the disabled and the active palette; white
  // checks only the active one.
  bool IsGrey(QLineEdit* edit) const {
    return edit->palette().color(QPalette::Disabled, QPalette::Base) == QColor(192, 192, 192) &&
           edit->palette().color(QPalette::Active, QPalette::Base) == QColor(192, 192, 192);
  }
  bool IsWhite(QLineEdit* edit) const {
    return edit->palette().color(QPalette::Active, QPalette::Base) == QColor(255, 255, 255);
  }

  FakeMainWindowServices services;
  FakeNetworkSetupHost host;
  ScriptedDialogService dialogs{services};
  TfmNetworkSetup dialog{services, host, dialogs};
};

// Showing fills the four octet edits from host.deviceIp() but leaves the ID edit at "1"; the ID
// group and the automatic button stay hidden.
TEST_F(NetworkSetupDialog, ShowsTheDeviceAddressAndItsCaptions) {
  host.address = Word(172, 16, 0, 42);
  dialog.show();
  EXPECT_EQ(dialog.octetEdit(0)->text(), "172");
  EXPECT_EQ(dialog.octetEdit(3)->text(), "42");
  EXPECT_EQ(dialog.windowTitle(), "Setting IP");
  EXPECT_EQ(dialog.setButton()->text(), "Set");
  EXPECT_EQ(dialog.exitButton()->text(), "Exit");
  EXPECT_EQ(dialog.idEdit()->text(), "1") << "the ID edit is not filled at show";
  EXPECT_FALSE(dialog.idGroup()->isVisible());
  EXPECT_FALSE(dialog.autoButton()->isVisible());
  EXPECT_EQ(dialog.GetIpString(), "172.16.0.42");
  dialog.close();
}

// Each case runs twice, first by leaving the edit and then by Enter; Enter also selects the whole
// clamped text. Neither path applies anything to the host.
TEST_F(NetworkSetupDialog, LeavingOrEnterClampsTheEdits) {
  const struct {
    bool id;
    int octet;
    const char* typed;
    const char* shown;
  } cases[] = {
      {false, 2, "300", "255"}, {false, 0, "256", "255"}, {false, 1, "99", "99"},
      {true, 0, "0", "1"},      {true, 0, "999", "250"},  {true, 0, "42", "42"},
  };
  for (const auto& c : cases) {
    for (bool enter : {false, true}) {
      QLineEdit* edit = c.id ? dialog.idEdit() : dialog.octetEdit(c.octet);
      edit->setText(c.typed);
      enter ? PressEnter(edit) : Leave(edit);
      EXPECT_EQ(edit->text(), c.shown) << c.typed << (enter ? " Enter" : " Tab");
      if (enter) {
        EXPECT_EQ(edit->selectedText(), c.shown);
      }
    }
  }
  EXPECT_TRUE(host.ids.empty());
  EXPECT_EQ(host.addressSets, 0);
}

// The first octet ends up in the low byte and the fourth in the top byte, and the dialog closes
// without showing a message.
TEST_F(NetworkSetupDialog, SetAppliesTheIdAndTheTypedAddress) {
  dialog.show();
  const char* octets[] = {"10", "0", "0", "7"};
  for (int i = 0; i < 4; ++i) dialog.octetEdit(i)->setText(octets[i]);
  dialog.idEdit()->setText("12");
  dialog.setButton()->click();
  EXPECT_EQ(host.ids, std::vector<int>{12});
  EXPECT_EQ(host.addressSets, 1);
  EXPECT_EQ(host.address & 0xFF, 10u);
  EXPECT_EQ(host.address >> 24, 7u);
  EXPECT_EQ(host.address, Word(10, 0, 0, 7));
  EXPECT_EQ(host.clientAddress, "10.0.0.7");
  EXPECT_EQ(dialog.GetIpString(), "10.0.0.7");
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(dialogs.shown().empty());
}

// The host and the shown messages are reset before each case. A refused ID reports "ID Setting
// Error" and puts the service's ID 5 back in the edit, while four full octets are still applied;
// one empty octet leaves the address and client address untouched.
TEST_F(NetworkSetupDialog, EmptyOrOutOfRangeIdsAreReportedAndEmptyOctetsLeaveTheAddress) {
  services.id = 5;
  const struct {
    const char* id;
    const char* octet2;
    bool idApplied;
    bool addressApplied;
  } cases[] = {
      {"", "0", false, true},     {"0", "0", false, true}, {"251", "0", false, true},
      {"250", "", true, false},   {"", "", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("id '") + c.id + "' octet '" + c.octet2 + "'");
    host = FakeNetworkSetupHost{};
    dialogs.clearShown();
    dialog.show();
    dialog.idEdit()->setText(c.id);
    dialog.octetEdit(1)->setText(c.octet2);
    dialog.setButton()->click();
    EXPECT_EQ(host.ids.size(), c.idApplied ? 1u : 0u);
    EXPECT_EQ(dialogs.texts(ScriptedDialogService::Kind::Information),
              c.idApplied ? QStringList{} : QStringList{"ID Setting Error"});
    if (!c.idApplied) {
      EXPECT_EQ(dialog.idEdit()->text(), "5");
    }
    EXPECT_EQ(host.addressSets, c.addressApplied ? 1 : 0);
    EXPECT_EQ(host.clientAddress.isEmpty(), !c.addressApplied);
    EXPECT_FALSE(dialog.isVisible());
  }
}

// Exit discards the typed ID and octet, restores the service's ID 9 in the edit and hides the
// dialog.
TEST_F(NetworkSetupDialog, ExitAppliesNothingAndPutsTheIdBack) {
  services.id = 9;
  dialog.show();
  dialog.idEdit()->setText("77");
  dialog.octetEdit(0)->setText("11");
  dialog.exitButton()->click();
  EXPECT_TRUE(host.ids.empty());
  EXPECT_EQ(host.addressSets, 0);
  EXPECT_TRUE(host.clientAddress.isEmpty());
  EXPECT_EQ(dialog.idEdit()->text(), "9");
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(NetworkSetupDialog, ControlsFollowTheConnectionAndTheMode) {
  // With true, the address group, the manual button and every edit are disabled, and the edits are
  // shown grey.
  dialog.PrepareControls(true);
  EXPECT_FALSE(dialog.addressGroup()->isEnabled());
  EXPECT_FALSE(dialog.manualButton()->isEnabled());
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(dialog.octetEdit(i)->isEnabled());
    EXPECT_TRUE(IsGrey(dialog.octetEdit(i)));
  }
  EXPECT_FALSE(dialog.idEdit()->isEnabled());
  EXPECT_TRUE(IsGrey(dialog.idEdit()));

  dialog.PrepareControls(false);
  EXPECT_TRUE(dialog.addressGroup()->isEnabled());
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(dialog.octetEdit(i)->isEnabled());
    EXPECT_TRUE(IsWhite(dialog.octetEdit(i)));
  }
  EXPECT_TRUE(dialog.idEdit()->isEnabled());
  EXPECT_TRUE(IsWhite(dialog.idEdit()));

  // The automatic mode, offline: edits grey, the mode buttons usable.
  dialog.autoButton()->click();
  EXPECT_FALSE(dialog.octetEdit(0)->isEnabled());
  EXPECT_TRUE(IsGrey(dialog.octetEdit(0)));
  // Preparing the controls again keeps the automatic mode, so the octet and ID edits stay
  // disabled; only clicking manual makes them enabled and white again.
  dialog.PrepareControls(false);
  EXPECT_TRUE(dialog.autoButton()->isEnabled());
  EXPECT_FALSE(dialog.octetEdit(3)->isEnabled());
  EXPECT_FALSE(dialog.idEdit()->isEnabled());
  dialog.manualButton()->click();
  EXPECT_TRUE(dialog.octetEdit(0)->isEnabled());
  EXPECT_TRUE(IsWhite(dialog.octetEdit(0)));
}

}  // namespace
