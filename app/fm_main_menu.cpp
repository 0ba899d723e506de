// The main menu and the command buttons, and what the file workflows and the
// network-setup dialog reach of the main window.
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>

#include "app/channel_strips.h"
#include "app/dialog_service.h"
#include "app/file_workflows.h"
#include "app/fm_main.h"
#include "app/main_menu.h"
#include "app/main_panel.h"
#include "app/dialogs/fm_about.h"
#include "app/dialogs/fm_rs232_code.h"
#include "app/dialogs/fm_test.h"
#include "app/dialogs/open_modal.h"
#include "app/dialogs/small_windows.h"
#include "controls/bitmap_button.h"

namespace {
// The command buttons with their caption keys, left to right.
struct CommandButton {
  // name doubles as the button's object name, which ApplyMenuLanguage uses to find the button
  // again; key is the language key of its caption.
  const char* name;
  const char* key;
  void (TfmMain::*click)();
};
// BuildCommandButtons and ApplyMenuLanguage both walk this table, so an entry added here gets a
// button, its click handler and its caption, and the table's order is the row's order.
constexpr CommandButton kCommandButtons[] = {
    {"rzbStore", "SID_BT_STORE", &TfmMain::rzbStoreClick},
    {"rzbRecall", "SID_BT_RECALL", &TfmMain::rzbRecallClick},
    {"rzbLink", "SID_LINK", &TfmMain::LinkClick},
    {"rzbCopy", "SID_COPY", &TfmMain::CopyClick},
};
// A minimum only: a longer caption in another language can widen the button.
constexpr int kCommandButtonWidth = 84;
}  // namespace

// BuildMenu must run before ApplyMenuLanguage can retext anything, since that method returns early
// while mainMenu_ is unset and connectItem_ and connectedItem_ are only filled here.
void TfmMain::BuildMenu() {
  mainMenu_ = new MainMenu(*menuBar(), language_, [this] { ApplyLanguage(); });
  connectItem_ = mainMenu_->Item("Connect");
  connectedItem_ = mainMenu_->Item("Connected");
  // Connects the named item's triggered signal to a handler; Link and Copy share their handlers
  // with the command buttons.
  auto on = [this](const char* item, void (TfmMain::*handler)()) {
    connect(mainMenu_->Item(item), &QAction::triggered, this, handler);
  };
  on("Open", &TfmMain::OpenClick);
  on("Save", &TfmMain::SaveClick);
  on("Upload", &TfmMain::UploadClick);
  on("Download", &TfmMain::DownloadClick);
  on("Exit", &TfmMain::ExitClick);
  on("NetworkSetup", &TfmMain::NetworkSetupClick);
  on("Lock", &TfmMain::LockClick);
  on("Link", &TfmMain::LinkClick);
  on("Copy", &TfmMain::CopyClick);
  on("ChNameList", &TfmMain::ChNameListClick);
  on("TestTone", &TfmMain::TestToneClick);
  on("Rs232Code", &TfmMain::Rs232CodeClick);
  on("About", &TfmMain::AboutClick);
}

// The buttons start with no text; ApplyMenuLanguage looks them up under commandButtons_, so they
// get captions only if bar is that widget or lies inside it.
void TfmMain::BuildCommandButtons(QWidget* bar) {
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  for (const CommandButton& entry : kCommandButtons) {
    auto* button = new BitmapButton(QString(), bar);
    button->setObjectName(entry.name);
    button->setMinimumWidth(kCommandButtonWidth);
    connect(button, &QAbstractButton::clicked, this, entry.click);
    row->addWidget(button);
  }
}

void TfmMain::ApplyMenuLanguage() {
  if (!mainMenu_) return;
  mainMenu_->UpdateLanguage();
  // The Connect item already reads as disconnect while the network scan window is shown, e.g.
  // scanning but not identified gives SID_DISCONNECT here and SID_CONNECT on the Connected item.
  const bool scanning = fmNetwork_ && fmNetwork_->isVisible();
  connectItem_->setText(GetLanguageText(Identified || scanning ? "SID_DISCONNECT" : "SID_CONNECT"));
  connectedItem_->setText(GetLanguageText(Identified ? "SID_DISCONNECT" : "SID_CONNECT"));
  for (const CommandButton& entry : kCommandButtons)
    if (auto* button = commandButtons_->findChild<BitmapButton*>(entry.name))
      button->setText(GetLanguageText(entry.key));
}

// --- menu handlers -------------------------------------------------------------

void TfmMain::OpenClick() { files_->openPresetFile(); }

void TfmMain::SaveClick() { files_->savePresetFile(); }

void TfmMain::UploadClick() { files_->uploadUnit(); }

void TfmMain::DownloadClick() { files_->downloadUnit(); }

void TfmMain::ExitClick() { close(); }

void TfmMain::NetworkSetupClick() { OpenNetworkSetup(this); }

void TfmMain::OpenNetworkSetup(QWidget* opener) {
  // Online means a processor is identified: its address and ID stay as they are.
  const bool online = rzbMenuLink_->text() == GetLanguageText("SID_ONLINE");
  // online is read from the link button's caption in the current language, so it holds only once
  // that caption has been set through GetLanguageText.
  fmNetworkSetup_->PrepareControls(online);
  openModalAbove(fmNetworkSetup_.get(), opener);
}

void TfmMain::LockClick() { dialogs_->openLockSetup(); }

void TfmMain::TestToneClick() { smallWindows_->Test()->showDialog(); }

void TfmMain::Rs232CodeClick() {
  // English gets its own RS-232 code window; every other language opens the other one.
  if (CurrentLanguage == LanguageTable::LanguageName(Language::English))
    smallWindows_->Rs232CodeEnglish()->showDialog();
  else
    smallWindows_->Rs232Code()->showDialog();
}

void TfmMain::AboutClick() { smallWindows_->About()->showDialog(); }

// --- FileWorkflowHost ------------------------------------------------------------

void TfmMain::setLevelPolling(bool on) {
  if (on)
    StartLevelPolling();
  else
    StopLevelPolling();
}

void TfmMain::setMainWindowEnabled(bool enabled) {
  setEnabled(enabled);
  // Disabling stops here; enabling also brings the window forward and gives it focus.
  if (!enabled) return;
  activateWindow();
  setFocus();
}

// Runs the strips' mute handler for input 0, which sends that input's mute state again.
void TfmMain::resendInputAMute() { panel_->Strips().MuteClicked(0); }

// --- NetworkSetupHost --------------------------------------------------------------

void TfmMain::setClientAddress(const QString& dotted) { clientAddress_ = dotted.toStdString(); }
