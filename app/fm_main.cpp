/*
 * Builds and runs the program's main window. The constructor sets up the caption, language and
 * model, then the panel with its header and menu, then discovery, HID and the timers, and last
 * creates every other window through CreateWindows. CreateWindows also binds those windows to the
 * panel's targets and builds the file workflows, which reach this window through the
 * FileWorkflowHost interface it implements. Closing first asks for confirmation; the destructor
 * releases the transports, then the objects holding references into this window.
 */
#include "app/fm_main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include "app/dialog_service.h"
#include "app/dialogs/edit_dialogs.h"
#include "app/discovery.h"
#include "app/editor_windows.h"
#include "app/file_workflows.h"
#include "app/fm_main_edit_host.h"
#include "app/dialogs/fm_hid_data.h"
#include "app/dialogs/small_windows.h"
#include "app/dialogs/open_modal.h"
#include "app/hid_controller.h"
#include "app/main_menu.h"
#include "app/main_panel.h"
#include "app/main_panel_host.h"
#include "app/preset_labels.h"
#include "app/widget_dialog_service.h"
#include "app/widget_file_chooser.h"
#include "controls/bitmap_button.h"
#include "device/cm_mcs_records.h"
#include "device/command_codes.h"
#include "device/net_transport.h"
#include "device/serial_transport.h"
#include "device/shared_constants.h"
#include "device/usb_transport.h"
#include "device/tcp_client_socket.h"
#include "editors/eq/eq_window_base.h"

// What the panel and the link operations reach of the main window.
class TfmMain::PanelHost : public MainPanelHost {
 public:
  // Every override forwards to the TfmMain member with the same role. As a nested class, PanelHost
  // can reach private members such as rzbMenuLink_.
  explicit PanelHost(TfmMain& main) : main_(main) {}
  LUnitControl& unitControl() override { return main_.UnitControl(); }
  bool isConnected() const override { return main_.IsConnected(); }
  bool uiSync() const override { return main_.GetUiSync(); }
  uint8_t deviceId() const override { return main_.GetDeviceId(); }
  void sendCommand(const LCmd& record, int queueFlag) override {
    main_.SendCommand(record, queueFlag);
  }
  void setAckState(int state) override { main_.SetAckState(state); }
  void stopLevelPolling() override { main_.StopLevelPolling(); }
  void focusMenuLink() override { main_.rzbMenuLink_->setFocus(); }
  void refreshAll() override { main_.RefreshAll(); }
  void setUiSync(bool on) override { main_.SetUiSync(on); }
  QString languageText(const char* key) const override { return main_.GetLanguageText(key); }
  void showPresetLabels() override { main_.ShowPresetLabels(); }
  void openChannelNameDialog(int ch, const QString& name) override {
    main_.OpenChannelNameDialog(ch, name);
  }

 private:
  TfmMain& main_;
};

// The steps depend on each other. The model exists before the panel, and the panel before
// BuildHeader, which puts its labels in the panel's header. The header must exist before
// ShowIdNumber and ApplyLanguage, which write into those labels.
TfmMain::TfmMain(MainWindowConfig config, QWidget* parent)
    : QMainWindow(parent), config_(std::move(config)) {
  setObjectName("fmMain");
  setMainWindowForModals(this);
  // Caption, device ID 1, the language, then the model.
  ShowCaption();
  setToolTip(QString::fromUtf8(ProgramTitle.data(), static_cast<qsizetype>(ProgramTitle.size())));
  DeviceId = 1;
  CurrentLanguage = LanguageTable::LanguageName(Language::English);
  language_.SetLanguage(Language::English);
  unitControl_ = std::make_unique<LUnitControl>(*this);

  panelHost_ = std::make_unique<PanelHost>(*this);
  panel_ = new MainPanel(*panelHost_, editorTargets_, this);
  setCentralWidget(panel_);
  BuildHeader();
  ShowIdNumber();
  lbLinkPort_->clear();
  BuildMenu();
  ApplyLanguage();

  // The processor's address, the TCP port and discovery.
  DeviceAddress = ParseIpv4(config_.endpoints.deviceAddress).value_or(0);
  clientAddress_ = FormatIpv4(DeviceAddress);
  discovery_ = new Discovery(config_.endpoints, this);
  connect(discovery_, &Discovery::deviceAddressChosen, this, [this](uint32_t address) {
    SetDeviceIp(address);
    // The setup window is made later, in CreateWindows, so it may not exist yet.
    if (fmNetworkSetup_) fmNetworkSetup_->ShowIp();
  });
  connect(discovery_, &Discovery::trafficLine, this,
          [this](const QString& line) { fmHidData_->AddLine(line); });
  discovery_->FindLocalAddress();
  discovery_->SendDiscovery();

  hid_ = new HidController(config_.hidBackend, this);
  WireHid();

  // One-shot: the timer stops itself before clicking, so each start presses the link button once.
  connect(&tmStartConnect_, &IntervalTimer::fired, this, [this] {
    tmStartConnect_.stop();
    rzbMenuLinkClick();
  });
  connect(&tmDisconnect_, &IntervalTimer::fired, this, &TfmMain::tmDisconnectTimer);
  connect(&tmLinkBroken_, &IntervalTimer::fired, this, &TfmMain::tmLinkBrokenTimer);
  connect(&tmComScan_, &IntervalTimer::fired, this, &TfmMain::tmComScanTimer);
  connect(&tmPts_, &IntervalTimer::fired, this, &TfmMain::tmPtsTimer);
  // Also one-shot; it runs the save step of an upload once.
  connect(&tmUpload_, &IntervalTimer::fired, this, [this] {
    tmUpload_.stop();
    files_->writeUnitFile();
  });
  connect(&tmInLevelDet_, &IntervalTimer::fired, this,
          [this] { SendSimple(CMD_GET_LEVELS, LUnitControl::kQueueReplace); });
  connect(&tmNetHello_, &IntervalTimer::fired, this, [this] {
    tmNetHello_.stop();
    if (!NetProc) return;
    // The hello goes out once the socket stands; a hello written into a
    // socket still connecting would be lost with no re-send to cover it.
    if (ClientSocketConnected())
      SendHello();
    else
      helloWaitsForSocket_ = true;
  });
  if (config_.connectAtStart) tmStartConnect_.start();

  // tmUpload's handler uses files_, which is made only in CreateWindows.
  CreateWindows();
  // One fixed size, without maximising.
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  // The window is sized to its contents once and then fixed at that size.
  adjustSize();
  setFixedSize(size());
}

TfmMain::~TfmMain() {
  ReleaseTransports();
  CloseClientSocket();
  hid_->Release();
  // The workflows and the windows reach the model and this window's services
  // until they are gone.
  files_.reset();
  // The file chooser is released only after the workflows, which keep a reference to it.
  fileChooser_.reset();
  smallWindows_.reset();
  editDialogs_.reset();
  editors_.reset();
  fmNetworkSetup_.reset();
}

// The order matters. dialogs_ comes first because the network setup window takes *dialogs_. The
// editor and small-window sets start empty, so each window is made at its own place in
// StartupOrder. Binding follows creation, since Bind skips windows not yet made. The workflows
// come last, because they need dialogs_ and the chooser.
void TfmMain::CreateWindows() {
  MainWindowServices& services = *this;
  if (config_.dialogs)
    dialogs_ = config_.dialogs(services);
  else
    dialogs_ = std::make_unique<WidgetDialogService>(services, WidgetDialogService::Deferred{});
  editors_ = std::make_unique<EditorWindows>(services, EditorWindows::Deferred{});
  smallWindows_ = std::make_unique<SmallWindows>(
      services, SmallWindows::Host{[this] { panel_->ShowTestSource(); },
                                   [this](int channel) {
                                     if (EqWindowBase* window = editors_->Peq(channel))
                                       window->ResetAllBands();
                                   }});
  CreateEditDialogs();
  // The list of created windows' object names starts with the main window's own name.
  createdWindows_ = {objectName()};
  for (const StartupWindow& which : StartupOrder())
    if (QWidget* window = CreateWindow(which)) createdWindows_.push_back(window->objectName());
  editorTargetAdapters_.Bind(editorTargets_, *editors_);
  smallWindows_->Bind(editorTargets_);

  // The file dialogs are the main window's own.
  if (config_.fileChooser)
    fileChooser_ = config_.fileChooser(*this);
  else
    fileChooser_ = std::make_unique<WidgetFileChooser>(this);
  files_ = std::make_unique<FileWorkflows>(services, static_cast<FileWorkflowHost&>(*this), *dialogs_,
                                           *fileChooser_);
}

// The main window keeps three windows itself. Any other kind is offered, in order, to the editors,
// the small windows, the edit dialogs and the dialog service; the first one that returns a window
// wins, and a null answer passes the kind on.
QWidget* TfmMain::CreateWindow(const StartupWindow& which) {
  switch (which.kind) {
    case WindowKind::HidData:
      fmHidData_ = std::make_unique<TfmHidData>();
      return fmHidData_.get();
    case WindowKind::Network:
      fmNetwork_ = std::make_unique<TfmNetwork>(static_cast<ConnectDialogHost&>(*this));
      return fmNetwork_.get();
    case WindowKind::NetworkSetup:
      fmNetworkSetup_ = std::make_unique<TfmNetworkSetup>(
          static_cast<MainWindowServices&>(*this), static_cast<NetworkSetupHost&>(*this), *dialogs_);
      return fmNetworkSetup_.get();
    default:
      if (QWidget* editor = editors_->Create(which)) return editor;
      if (QWidget* window = smallWindows_->Create(which)) return window;
      if (QWidget* dialog = editDialogs_->Create(which)) return dialog;
      return dialogs_->createWindow(which);
  }
}

void TfmMain::BuildHeader() {
  QWidget* header = panel_->Header();
  auto label = [header](const char* name) {
    auto* l = new QLabel(header);
    l->setObjectName(name);
    return l;
  };
  // All labels live in the panel's header; the ID and status labels start hidden.
  lbPstNum_ = label("lbPstNum");
  lbPstName_ = label("lbPstName");
  lbLinkPort_ = label("lbLinkPort");
  lbShowIdNumber_ = label("lbShowIdNumber");
  lbShowIdNumber_->hide();
  lbStatus_ = label("lbStatus");
  lbStatus_->hide();
  QFont strong = lbPstNum_->font();
  strong.setBold(true);
  strong.setPointSizeF(strong.pointSizeF() * 1.15);
  lbPstNum_->setFont(strong);
  lbPstName_->setFont(strong);
  lbLinkPort_->setStyleSheet("color: #555");

  rzbMenuLink_ = new BitmapButton(QString(), header);
  rzbMenuLink_->setObjectName("rzbMenuLink");
  rzbMenuLink_->setToggle(true);
  rzbMenuLink_->setMinimumWidth(90);
  // The click is ours: the button shows down only when a processor is online.
  connect(rzbMenuLink_, &QAbstractButton::clicked, this, [this] { rzbMenuLinkClick(); });
  rzbIpScan_ = new QPushButton("IP Scan", header);
  rzbIpScan_->setObjectName("rzbIpScan");
  rzbIpScan_->hide();
  connect(rzbIpScan_, &QPushButton::clicked, this, [this] { discovery_->Rescan(); });

  commandButtons_ = new QWidget(header);
  commandButtons_->setObjectName("plCommandButtons");
  BuildCommandButtons(commandButtons_);

  // From left to right: the preset number and name, a stretch that pushes the rest to the right
  // edge, then the link port, the command buttons and the link button.
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(20, 8, 20, 8);
  row->setSpacing(14);
  row->addWidget(lbPstNum_);
  row->addWidget(lbPstName_);
  row->addStretch(1);
  row->addWidget(lbLinkPort_);
  row->addWidget(commandButtons_);
  row->addWidget(rzbMenuLink_);
}

void TfmMain::ShowCaption() {
  setWindowTitle(QString::fromUtf8(ProgramTitle.data(), static_cast<qsizetype>(ProgramTitle.size())) +
                 " " +
                 QString::fromUtf8(ProgramVersion.data(), static_cast<qsizetype>(ProgramVersion.size())));
}

// With DeviceId 1, the label reads "ID : 1".
void TfmMain::ShowIdNumber() { lbShowIdNumber_->setText(QString("ID : %1").arg(DeviceId)); }

void TfmMain::ShowPresetLabels() {
  lbPstNum_->setText(PresetNumberText(GetLanguageText("SID_PRESET"), CurrentPreset));
  lbPstName_->setText(PresetNameText(unitControl_->PresetName()));
}

QString TfmMain::GetLanguageText(const char* key) const {
  return language_.GetLanguageText(QString::fromLatin1(key));
}

void TfmMain::ApplyLanguage() {
  CurrentLanguage = LanguageTable::LanguageName(language_.GetLanguage());
  ApplyMenuLanguage();
  // The link button's text follows Identified: it shows online while Identified is set, and
  // offline otherwise.
  if (rzbMenuLink_) rzbMenuLink_->setText(GetLanguageText(Identified ? "SID_ONLINE" : "SID_OFFLINE"));
  ShowPresetLabels();
  panel_->ApplyLanguage();
}

void TfmMain::SetAckState(int state) {
  // A state waits for the acknowledgement of a request; with no transport
  // there is none to come.
  if (!ActiveTransport()) return;
  // This is reached only with a transport; without one, AckState and awaitNextSent_ keep their
  // previous values.
  AckState = state;
  // The callers set the state first and then send the request (a copy, a
  // link change, the download start): that frame awaits this acknowledgement.
  awaitNextSent_ = AckAwaitsReply(state);
}

void TfmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Only a show that the program itself requests refreshes the windows from the model; a
  // spontaneous one from the window system does not.
  if (!event->spontaneous()) RefreshAll();
}

void TfmMain::closeEvent(QCloseEvent* event) {
  // The close takes two passes. The first pass ignores the close and asks the user. An OK queues
  // CMD_DISCONNECT, marks the quit as confirmed and calls close() again, which comes back here and
  // takes the accept path once QuitConfirmed is 1.
  if (QuitConfirmed != 1) {
    event->ignore();
    dialogs_->confirmExit([this](bool confirmed) {
      if (!confirmed) {
        // A cancelled dialog clears the confirmation, so the next close asks again.
        SetQuitConfirmed(false);
        return;
      }
      SendSimple(CMD_DISCONNECT, LUnitControl::kQueueAppend);
      SetQuitConfirmed(true);
      close();
    });
    return;
  }
  event->accept();
  // Polling stops before the link closes, so no further level requests are sent.
  StopLevelPolling();
  // The disconnect queued by the exit dialog's OK goes out before the link
  // closes, as long as the processor answers what is ahead of it in time.
  if (LinkTransport* transport = ActiveTransport()) transport->CloseAfterSending(kExitSendLimitMs);
  ReleaseTransports();
  CloseClientSocket();
  // Every other window lives on, hidden; the program ends with this one.
  QApplication::quit();
}
