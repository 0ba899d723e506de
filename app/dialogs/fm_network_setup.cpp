/*
 * Lets the user edit the device address as four octet edits, plus a device ID in a hidden group,
 * and hands both to the host on Set. The constructor fills octets_ with the factory address, and
 * each show reloads it from the host, because BuildContents reads octets_ to fill the edits. The
 * event filter on the edits selects their text on focus and clamps it on leaving or on Enter.
 * SetClicked clamps again, applies the ID and then the address, and accepts. PrepareControls makes
 * the controls first if needed, then enables and colours them for the link state.
 */
#include "app/dialogs/fm_network_setup.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "app/dialog_service.h"
#include "app/link_endpoints.h"
#include "editors/main_window_services.h"
#include "app/dialogs/network_setup_values.h"

namespace {
// Edit backgrounds: grey when PrepareControls or SetEditsEnabled disables an edit, white when it
// is editable.
const QColor kGrey(192, 192, 192);
const QColor kWhite(255, 255, 255);

const QColor kDisabledText(109, 109, 109);

// Sets the background in every colour group, so the chosen colour holds whether the edit is
// active, inactive or disabled.
void Paint(QLineEdit* edit, const QColor& colour) {
  QPalette palette = edit->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, QPalette::Base, colour);
  // The address in use stays readable on the grey of a disabled edit.
  palette.setColor(QPalette::Disabled, QPalette::Text, kDisabledText);
  edit->setPalette(palette);
}

// Makes a centred, fixed-width edit that takes at most three characters. Input-method composition
// is switched off.
QLineEdit* DigitsEdit(QWidget* parent, const char* name, const QString& text) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  edit->setMaxLength(3);
  // Allows zero to three digits, so an empty edit is valid here and empty text can reach Clamp and
  // AddressFromOctets.
  edit->setValidator(
      new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), edit));
  edit->setAttribute(Qt::WA_InputMethodEnabled, false);
  edit->setAlignment(Qt::AlignCenter);
  edit->setFixedWidth(44);
  return edit;
}

void SelectAllLater(QLineEdit* edit) {
  // After the press or focus change has been handled, or it would undo it.
  QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
}
}  // namespace

// Only the title is captioned here, because ApplyCaptions stops after the title until the controls
// exist.
TfmNetworkSetup::TfmNetworkSetup(MainWindowServices& services, NetworkSetupHost& host,
                                 DialogService& dialogs, QWidget* parent)
    : BuiltOnFirstShow<QDialog>(parent), services_(services), host_(host), dialogs_(dialogs) {
  setObjectName("fmNetworkSetup");
  setWindowTitle("Setting ID and IP");
  // The factory address until the first show puts the device address there.
  const std::optional<uint32_t> factory = ParseIpv4(LinkEndpoints{}.deviceAddress);
  // If the factory address does not parse, the octets come from the address word 0.
  octets_ = OctetTexts(factory.value_or(0));
  ApplyCaptions();
}

void TfmNetworkSetup::BuildContents() {
  // Uses the octets ShowIp stored on this show, so the edits start with the address in use.
  const std::array<QString, 4>& octets = octets_;
  gbIpSetting_ = new QGroupBox(this);
  gbIpSetting_->setObjectName("gbIpSetting");
  auto* row = new QHBoxLayout;
  for (int i = 0; i < 4; ++i) {
    const QByteArray name = "edIp" + QByteArray::number(i + 1);
    edIp_[static_cast<std::size_t>(i)] = DigitsEdit(gbIpSetting_, name.constData(), octets[static_cast<std::size_t>(i)]);
    row->addWidget(edIp_[static_cast<std::size_t>(i)]);
    if (i < 3) {
      auto* dot = new QLabel(".", gbIpSetting_);
      dot->setObjectName("Label" + QString::number(i + 1));
      row->addWidget(dot);
    }
  }
  rbManualSetting_ = new QRadioButton(gbIpSetting_);
  rbManualSetting_->setObjectName("rbManualSetting");
  // Manual stays checked, so SetClicked applies the octets and PrepareControls leaves the edits
  // editable when offline.
  rbManualSetting_->setChecked(true);
  rbAutoSetting_ = new QRadioButton(gbIpSetting_);
  rbAutoSetting_->setObjectName("rbAutoSetting");
  // The mode is always manual: the buttons exist but are not shown.
  rbManualSetting_->setVisible(false);
  rbAutoSetting_->setVisible(false);
  auto* ipLayout = new QVBoxLayout(gbIpSetting_);
  ipLayout->addLayout(row);
  ipLayout->addWidget(rbManualSetting_);
  ipLayout->addWidget(rbAutoSetting_);

  gbIdSetting_ = new QGroupBox(this);
  gbIdSetting_->setObjectName("gbIdSetting");
  lbMessage_ = new QLabel(gbIdSetting_);
  lbMessage_->setObjectName("lbMessage");
  // The ID edit starts at 1. SetClicked checks this group's enabled state before it applies
  // anything.
  edId_ = DigitsEdit(gbIdSetting_, "edId", "1");
  auto* idLayout = new QHBoxLayout(gbIdSetting_);
  idLayout->addWidget(lbMessage_);
  idLayout->addWidget(edId_);
  idLayout->addStretch();
  gbIdSetting_->setVisible(false);

  bnSet_ = new QPushButton(this);
  bnSet_->setObjectName("bnSet");
  bnExit_ = new QPushButton(this);
  bnExit_->setObjectName("bnExit");
  // Enter belongs to the edits (clamp and select), never to a button.
  for (QPushButton* button : {bnSet_, bnExit_}) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bnSet_);
  buttons->addWidget(bnExit_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 14, 16, 14);
  layout->addWidget(gbIpSetting_);
  layout->addWidget(gbIdSetting_);
  layout->addLayout(buttons);

  for (QLineEdit* edit : edIp_) edit->installEventFilter(this);
  edId_->installEventFilter(this);
  connect(bnSet_, &QPushButton::clicked, this, &TfmNetworkSetup::SetClicked);
  connect(bnExit_, &QPushButton::clicked, this, &TfmNetworkSetup::ExitClicked);
  connect(rbManualSetting_, &QRadioButton::clicked, this, &TfmNetworkSetup::ModeClicked);
  connect(rbAutoSetting_, &QRadioButton::clicked, this, &TfmNetworkSetup::ModeClicked);
  // Captions everything now that the controls exist; the earlier calls could set only the title.
  ApplyCaptions();
  // The edits start enabled and white; PrepareControls can change this before the dialog is shown.
  SetEditsEnabled(true);
}

void TfmNetworkSetup::ApplyCaptions() {
  setWindowTitle(services_.languageText("SID_SET_NETWORK"));
  if (!IsBuilt()) return;
  rbManualSetting_->setText(services_.languageText("SID_MANU_NETWORK"));
  rbAutoSetting_->setText(services_.languageText("SID_AUTO_NETWORK"));
  gbIdSetting_->setTitle(services_.languageText("SID_INPUT_ID"));
  gbIpSetting_->setTitle(services_.languageText("SID_IP_ADDRESS"));
  lbMessage_->setText(services_.languageText("SID_NUMBER"));
  bnSet_->setText(services_.languageText("SID_SET"));
  bnExit_->setText(services_.languageText("SID_EXIT"));
}

// ShowIp updates both octets_ and any existing edits, so the address is current on every show,
// including the first, when the controls are made from octets_.
void TfmNetworkSetup::showEvent(QShowEvent* event) {
  ShowIp();
  ApplyCaptions();
  BuiltOnFirstShow<QDialog>::showEvent(event);
}

// EnsureBuilt lets this run before the first show. Online: the address group, both radio buttons
// and all edits are disabled and grey. Offline in manual mode: all of them are enabled and white.
void TfmNetworkSetup::PrepareControls(bool online) {
  EnsureBuilt();
  for (QWidget* w : std::initializer_list<QWidget*>{gbIpSetting_, rbManualSetting_, rbAutoSetting_})
    w->setEnabled(!online);
  const bool editable = !online && !rbAutoSetting_->isChecked();
  SetEditsEnabled(editable);
  edId_->setEnabled(editable);
  Paint(edId_, editable ? kWhite : kGrey);
}

void TfmNetworkSetup::SetEditsEnabled(bool enabled) {
  for (QLineEdit* edit : edIp_) {
    edit->setEnabled(enabled);
    Paint(edit, enabled ? kWhite : kGrey);
  }
}

// Auto mode disables the octet edits and manual mode enables them; the ID edit is not affected.
void TfmNetworkSetup::ModeClicked() { SetEditsEnabled(rbManualSetting_->isChecked()); }

// Reads the host's current address, not the text in the edits.
QString TfmNetworkSetup::GetIpString() const { return AddressText(host_.deviceIp()); }

// Each call overwrites the edits with the host's address, so octets that were typed but never Set
// are lost.
void TfmNetworkSetup::ShowIp() {
  octets_ = OctetTexts(host_.deviceIp());
  if (!IsBuilt()) return;
  for (std::size_t i = 0; i < edIp_.size(); ++i) edIp_[i]->setText(octets_[i]);
}

// The ID edit is clamped as an ID and every other watched edit as an octet; for example, an octet
// of "300" becomes "255". Returns false when the text was already in range.
bool TfmNetworkSetup::Clamp(QLineEdit* edit) {
  const QString clamped = edit == edId_ ? ClampIdText(edit->text()) : ClampOctetText(edit->text());
  if (clamped == edit->text()) return false;
  edit->setText(clamped);
  return true;
}

// Only line edits are handled here; any other watched object goes to QDialog's filter.
bool TfmNetworkSetup::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (!edit) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::MouseButtonPress:
      SelectAllLater(edit);
      break;
    case QEvent::FocusOut:
      // The text is selected again only after a change, so the user sees that the value was
      // altered.
      if (Clamp(edit)) edit->selectAll();
      break;
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Clamp(edit);
        edit->selectAll();
        // Returning true consumes Enter, so neither the edit nor the dialog's own Enter handling
        // sees the key.
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

void TfmNetworkSetup::SetClicked() {
  // When the ID group is disabled, nothing is applied and the dialog simply closes as accepted.
  if (!gbIdSetting_->isEnabled()) {
    accept();
    return;
  }
  const std::optional<int> id = DeviceIdFromText(edId_->text());
  if (id) {
    host_.setDeviceId(*id);
  } else {
    // A rejected ID is reported and the edit is reset to the ID in use; the address is still
    // applied below.
    dialogs_.showInformation(services_.languageText("SID_ID_NUMBER_ERROR"));
    edId_->setText(QString::number(services_.deviceId()));
  }
  if (rbManualSetting_->isChecked()) {
    std::array<QString, 4> octets;
    for (std::size_t i = 0; i < edIp_.size(); ++i) {
      // Clamped again, so the texts passed on are in range even if no edit lost focus before the
      // click.
      Clamp(edIp_[i]);
      octets[i] = edIp_[i]->text();
    }
    // An empty octet is no address: the one in use stays.
    if (const std::optional<uint32_t> address = AddressFromOctets(octets)) {
      // The TCP client gets the dotted text first, then the host gets the address word for the
      // discovery binding.
      host_.setClientAddress(AddressText(*address));
      host_.setDeviceIp(*address);
    }
  }
  accept();
}

void TfmNetworkSetup::ExitClicked() {
  // Resets the ID edit, so a later Set cannot apply text typed before Exit; the octets are
  // reloaded on the next show anyway.
  edId_->setText(QString::number(services_.deviceId()));
  reject();
}
