// The main window: the hub of the program. It owns the device model (one for
// the whole run) and at most one transport, sends every request through
// SendCommand and takes every reply in HandleFrame, runs the connection
// workflow with its connect dialog, the state read and the preset transfers,
// and hosts the block diagram and channel strips.
//
// All of it runs on the GUI thread. The transports' workers reach it only
// through RunOnOwnerThread (queued calls) and the write and log hooks.
//
// The code is split by concern:
//   fm_main.cpp          creation (the windows in their start-up order),
//                        showing, closing, timers, accessors
//   fm_main_menu.cpp     the main menu, the command buttons, the file
//                        workflows' and the network-setup dialog's hosts
//   fm_main_send.cpp     sending, reply dispatch, acknowledgements, link status,
//                        traffic log and the transports' write hooks
//   fm_main_devices.cpp  the HID device and the TCP client socket
//   fm_main_connect.cpp  connecting, identification, lock status, disconnect
//   fm_main_read.cpp     the state read, store, recall, stored-preset reads,
//                        level polling
//   fm_main_dialogs.cpp  the preset, channel-name, link and copy dialogs
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "app/editor_targets.h"
#include "app/editor_window_targets.h"
#include "app/file_workflow_host.h"
#include "app/fm_network.h"
#include "app/dialogs/fm_network_setup.h"
#include "app/language_table.h"
#include "app/main_window_config.h"
#include "app/reply_gate.h"
#include "editors/main_window_services.h"
#include "app/startup_windows.h"
#include "device/link_status.h"
#include "device/transport_owner.h"
#include "device/unit_control.h"
#include "device/unit_control_host.h"
#include "controls/interval_timer.h"

class BitmapButton;
class DialogService;
class Discovery;
class EditDialogs;
class EditorWindows;
class FileChooser;
class FileWorkflows;
class HidController;
class LCommProc;
class LNetProc;
class LUsbProc;
class LinkTransport;
class MainMenu;
class MainPanel;
class QAction;
class QLabel;
class QPushButton;
class SmallWindows;
class TcpClientSocket;
class TfmHidData;

class TfmMain : public QMainWindow,
                public MainWindowServices,
                public UnitControlHost,
                public TransportOwner,
                private ConnectDialogHost,
                private FileWorkflowHost,
                private NetworkSetupHost {
  Q_OBJECT
 public:
  static constexpr int kNetResendSize = 70;
  // At exit, how long the queued frames (the disconnect) may take to leave.
  static constexpr int kExitSendLimitMs = 300;

  explicit TfmMain(MainWindowConfig config = {}, QWidget* parent = nullptr);
  ~TfmMain() override;

  // --- accessors other windows read ---------------------------------------
  uint8_t GetDeviceId() const override { return static_cast<uint8_t>(DeviceId); }
  bool GetUiSync() const override { return UiSync != 0; }
  void SetUiSync(bool on) { UiSync = on ? 1 : 0; }
  bool IsConnected() const { return Connected != 0; }
  bool IsIdentified() const { return Identified != 0; }
  bool IsConnecting() const { return Connecting != 0; }
  uint32_t GetDeviceIp() const { return DeviceAddress; }
  void SetQuitConfirmed(bool confirmed) { QuitConfirmed = confirmed ? 1 : 0; }
  int GetCurrentPreset() const { return CurrentPreset; }
  int GetAckState() const { return AckState; }
  int GetTransferMode() const { return TransferMode; }
  const std::string& GetComPortName() const { return ComPortName; }
  QString GetLanguageText(const char* key) const;
  LUnitControl& UnitControl() { return *unitControl_; }

  // --- sending (fm_main_send.cpp) -------------------------------------------
  // Encodes the record as a link frame and hands it to the active transport;
  // without one the request is lost silently. true when the transport took it.
  bool SendCommand(const LCmd& record, int queueFlag);
  void SetTimeOut(int ms);
  // A transfer that raised the reply time-out is over: the online one again
  // (set when the processor was identified).
  void RestoreOnlineTimeOut();
  void SetRetry(int count);
  void PauseKeepAlive(bool pause);
  // Which transport is active, for the traffic log and the tests.
  enum class LinkKind { None, Serial, Usb, Network };
  LinkKind ActiveLinkKind() const;

  // --- connection (fm_main_connect.cpp) -------------------------------------
  // 1..254; anything else is ignored.
  void SetDeviceId(int id);
  void SetDeviceIp(uint32_t address);
  void ConnectCom();
  void ConnectUsb();
  void ConnectNet();
  void Disconnect();
  // The Online/Offline button.
  void rzbMenuLinkClick();

  // --- transfers (fm_main_read.cpp) -----------------------------------------
  // Stores the current program as user preset slot + 1 (slot 0..29) under
  // `name` (14 bytes, blank-padded or cut). Only while connected.
  void StorePreset(int slot, std::string_view name);
  // Recalls preset `number` (0 = F00, 1..30) and reads the program again.
  // Only while connected.
  void RecallPreset(int number);
  void SelectPreset(int number);
  // Every window from the model, sending suppressed.
  void RefreshAll();
  void ResetMeters();
  void StartLevelPolling();
  void StopLevelPolling();
  bool IsLevelPolling() const { return tmInLevelDet_.isEnabled(); }

  // The preset number the stored-preset read of a unit upload is at.
  int UploadCursor = 0;
  // The progress window of the running transfer: the status text of
  // `statusKey`, position 0 and `maximum`, opening after `showDelayMs`.
  void ProgressStart(const char* statusKey, int maximum, int showDelayMs);
  void SetProgress(int position);
  int ProgressPosition() const { return progressPosition_; }
  void SetAckState(int state);

  // --- menu and command buttons (fm_main_menu.cpp) ---------------------------
  // The file workflows of the File menu.
  void OpenClick();
  void SaveClick();
  void UploadClick();
  void DownloadClick();
  // The exit question, as closing the window asks it.
  void ExitClick();
  // The network-setup dialog, its controls prepared for the connection state.
  void NetworkSetupClick();
  // The lock-setup dialog, which locks the connected processor and ends the
  // connection.
  void LockClick();
  // The test-signal dialog.
  void TestToneClick();
  // The protocol document of the current language: English, else Chinese.
  void Rs232CodeClick();
  void AboutClick();

  // --- preset, channel-name, link and copy dialogs (fm_main_dialogs.cpp) -----
  // The Store and Recall buttons: the store or recall list.
  void rzbStoreClick();
  void rzbRecallClick();
  // The Link and Copy buttons (and their hidden menu items).
  void LinkClick();
  void CopyClick();
  // Setting > Channel Name List.
  void ChNameListClick();
  // A name block of the block diagram: the one-channel name dialog.
  void OpenChannelNameDialog(int ch, const QString& name);

  // --- parts, for the windows that later hook in and for tests --------------
  MainPanel& Panel() const { return *panel_; }
  TfmNetwork& ConnectDialog() const { return *fmNetwork_; }
  DialogService& Dialogs() const { return *dialogs_; }
  TfmHidData& TrafficLog() const { return *fmHidData_; }
  Discovery& DeviceDiscovery() const { return *discovery_; }
  EditorWindows& Editors() const { return *editors_; }
  MainMenu& Menu() const { return *mainMenu_; }
  FileWorkflows& Files() const { return *files_; }
  FileChooser& FileDialogs() const { return *fileChooser_; }
  TfmNetworkSetup& NetworkSetup() const { return *fmNetworkSetup_; }
  EditDialogs& Edits() const { return *editDialogs_; }
  // The test-signal, matrix, about, message-list, document and EQ-reset
  // windows.
  SmallWindows& Windows() const { return *smallWindows_; }
  // The object names of the windows created at start-up, the main window
  // first, in the order they were created.
  const QStringList& CreatedWindows() const { return createdWindows_; }
  HidController& Hid() const { return *hid_; }
  BitmapButton* MenuLinkButton() const { return rzbMenuLink_; }
  QAction* ConnectAction() const { return connectItem_; }
  QLabel* PresetNumberLabel() const { return lbPstNum_; }
  QLabel* PresetNameLabel() const { return lbPstName_; }
  QLabel* LinkPortLabel() const { return lbLinkPort_; }
  QLabel* StatusLabel() const { return lbStatus_; }
  QLabel* IdNumberLabel() const { return lbShowIdNumber_; }
  QPushButton* IpScanButton() const { return rzbIpScan_; }
  // The row of command buttons at the top right (rzbStore, rzbRecall,
  // rzbLink, rzbCopy).
  QWidget* CommandButtonBar() const { return commandButtons_; }
  IntervalTimer& LevelTimer() { return tmInLevelDet_; }
  LanguageTable& Languages() { return language_; }
  void ApplyLanguage();

  // --- MainWindowServices ----------------------------------------------------
  void sendCommand(const LCmd& record, int queueFlag) override { SendCommand(record, queueFlag); }
  void sendAwaited(const LCmd& record, int queueFlag) override;
  uint8_t deviceId() const override { return GetDeviceId(); }
  QRect mainWindowArea() const override { return geometry(); }
  QMargins mainWindowFrameMargins() const override;
  QString languageText(const char* key) const override { return GetLanguageText(key); }
  LUnitControl& unitControl() override { return *unitControl_; }
  void startDisconnectTimer() override { tmDisconnect_.start(); }
  bool uiSync() const override { return GetUiSync(); }
  int linkGroupMask(int ch) const override;
  void flagLinkedInputPeqs(int inputCh) override;
  void flagLinkedGates(int inputCh) override;
  void flagLinkedOutputPeqs(int outputCh) override;
  void flagLinkedComps(int outputCh) override;
  void setCompParam(int outputCh, int field, int value) override;
  void setGateParam(int inputCh, int field, int value) override;
  void openEqResetDialog(int channel) override;

  // --- UnitControlHost -------------------------------------------------------
  void SendCommand(const LCmd& record, int queueFlag, int encodeMode) override;
  void SetRecallPresetName(int row, const std::string& name) override;
  void SetStorePresetName(int row, const std::string& name) override;

  // --- TransportOwner (fm_main_send.cpp) -------------------------------------
  void RunOnOwnerThread(std::function<void()> task) override;
  void HandleFrame(const std::vector<uint8_t>& frame, const std::vector<uint8_t>& request,
                   uint32_t roundTripMs) override;
  void HandleLinkStatus(LinkStatus status, uint32_t value) override;
  void LogComWrite(const uint8_t* bytes, std::size_t length) override;
  void LogComRead(const uint8_t* bytes, std::size_t length) override;
  void NetWrite(const uint8_t* bytes, std::size_t length) override;
  void UsbWrite(const uint8_t* bytes, std::size_t length) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  class PanelHost;
  class EditHost;

  // fm_main.cpp
  // The windows that live beside the main window, created at the end of its
  // construction in the program's start-up order.
  void CreateWindows();
  // One of them; null for a window that does not exist in this program.
  QWidget* CreateWindow(const StartupWindow& which);
  void BuildHeader();
  void ShowCaption();
  void ShowPresetLabels();
  void ShowIdNumber();

  // fm_main_dialogs.cpp
  void CreateEditDialogs();

  // fm_main_menu.cpp
  void BuildMenu();
  void BuildCommandButtons(QWidget* bar);
  void ApplyMenuLanguage();

  // fm_main_send.cpp
  LinkTransport* ActiveTransport() const;
  void AdvanceAck();
  void AddTrafficLine(LinkKind kind, const QString& line);
  void LogFromWorker(LinkKind kind, const char* prefix, const uint8_t* bytes, std::size_t length);

  // fm_main_devices.cpp
  void WireHid();
  void HidDeviceData(const QByteArray& data);
  void HidDeviceUnplug();
  void HidDeviceDataError(const QString& text);
  void ClientSocketRead(const QByteArray& bytes);
  void ClientSocketConnect(uint64_t generation);
  void CloseClientSocket();
  bool ClientSocketConnected() const { return socketConnected_; }

  // fm_main_connect.cpp
  void HelloReply(std::span<const uint8_t> payload);
  void IdentifyReply(std::span<const uint8_t> payload);
  void LockStatusReply(std::span<const uint8_t> payload);
  // Closes and deletes every transport; clears the connection flags and the
  // transfer state, so nothing of an old link acts on the next one.
  void ReleaseTransports();
  void TransportOpened();
  void SendHello();
  void tmDisconnectTimer();
  void tmLinkBrokenTimer();
  void tmComScanTimer();
  void tmPtsTimer();
  void ShowConnectDialog();

  // fm_main_read.cpp
  void PresetFlagsReply(std::span<const uint8_t> payload);
  void CurrentPresetReply(std::span<const uint8_t> payload);
  void PresetNameReply(std::span<const uint8_t> payload);
  void ProgramPageReply(std::span<const uint8_t> payload);
  void PresetPageReply(std::span<const uint8_t> payload);
  // The read chains' requests; each remembers what it asked for, so that a
  // reply carrying another page or slot (garbled on the way) is recognised.
  void RequestStatePage(int page);
  void RequestPresetPage(int page);
  void RequestPresetName(int slot);
  void SendWithByteAwaited(uint8_t code, uint8_t value);
  // A reply did not carry what was asked for: it counts as no reply and the
  // request goes again; after as many in a row as the transport's re-sends
  // would allow, the link counts as lost. `again` sends the request.
  void WrongReply(const std::function<void()>& again);
  void ForgetRequestedReads();
  // The frame just sent is a flow's request, whose answer the flow waits
  // for: a reply to it that cannot be used (ReplyGate) sends it again. The
  // transport took that reply as the answer, so the flow would otherwise
  // wait for ever.
  void AwaitReplyToLastSent();
  // Whether an acknowledgement in this state moves a transfer on.
  static bool AckAwaitsReply(int state);
  // The reply to the awaited request cannot be used: the request goes again.
  void UnusableReply();
  // The taken reply's handler, by its code.
  void DispatchReply(uint8_t code, std::span<const uint8_t> payload);
  void EndTransfer();
  void LevelReply(std::span<const uint8_t> payload);
  void SendSimple(uint8_t code, int queueFlag);
  // A request whose reply (of the same code) a flow waits for: sent again
  // when the reply comes back unusable.
  void SendSimpleAwaited(uint8_t code, int queueFlag);
  void SendWithByte(uint8_t code, uint8_t value, int queueFlag);

  // ConnectDialogHost
  QString connectText(const char* key) const override { return GetLanguageText(key); }
  std::vector<std::string> serialPortList() override;
  bool hidDevicePresent() const override;
  uint32_t deviceAddressWord() const override { return DeviceAddress; }
  void rescanHid() override;
  void activateClientSocket() override;
  void setComPortName(const std::string& port) override { ComPortName = port; }
  void connectUsb() override { ConnectUsb(); }
  void connectNet() override { ConnectNet(); }
  void connectCom() override { ConnectCom(); }
  void disconnectLink() override { Disconnect(); }
  void openNetworkSetup() override;
  // The network-setup dialog, above the window it was opened from.
  void OpenNetworkSetup(QWidget* opener);
  void workOffline() override;
  void closeProgress() override;

  // FileWorkflowHost (fm_main_menu.cpp)
  bool isConnected() const override { return IsConnected(); }
  void setUiSync(bool on) override { SetUiSync(on); }
  void setTimeOut(int ms) override { SetTimeOut(ms); }
  void restoreOnlineTimeOut() override { RestoreOnlineTimeOut(); }
  void setLevelPolling(bool on) override;
  void resetMeters() override { ResetMeters(); }
  void refreshAll() override { RefreshAll(); }
  int transferMode() const override { return TransferMode; }
  void setTransferMode(int mode) override { TransferMode = mode; }
  void setAckState(int state) override { SetAckState(state); }
  void setUploadCursor(int presetNumber) override { UploadCursor = presetNumber; }
  void setMainWindowEnabled(bool enabled) override;
  void resendInputAMute() override;
  void unusableReply() override;

  // NetworkSetupHost (fm_main_menu.cpp)
  void setDeviceId(int id) override { SetDeviceId(id); }
  uint32_t deviceIp() const override { return DeviceAddress; }
  void setDeviceIp(uint32_t address) override { SetDeviceIp(address); }
  void setClientAddress(const QString& dotted) override;

  MainWindowConfig config_;

  // Members in the order of the original form.
  std::unique_ptr<LUsbProc> UsbProc;
  std::unique_ptr<LCommProc> CommProc;
  std::string ComPortName;
  std::unique_ptr<LNetProc> NetProc;
  QString CurrentLanguage;  // "English" or "ChineseGB"
  uint8_t QuitConfirmed = 0;
  int DeviceId = 1;
  uint8_t Identified = 0;
  uint8_t Connecting = 0;
  uint8_t Connected = 0;
  int CurrentPreset = 0;
  uint8_t UiSync = 0;
  int TransferMode = 0;
  int AckState = 0;
  uint32_t DeviceAddress = 0;
  std::unique_ptr<LUnitControl> unitControl_;
  // The TCP client's address, as dotted text.
  std::string clientAddress_;

  // The last frame written to the TCP socket (worker thread).
  std::mutex netMutex_;
  std::array<uint8_t, kNetResendSize> NetResendFrame{};
  std::size_t NetResendLength = 0;
  // The TCP client socket; replaced on every activation. The pointer is
  // guarded by netMutex_ against the network worker's writes, which hold a
  // share of it while they write, outside the lock: a write can wait seconds
  // for room, and the GUI thread takes the lock.
  std::shared_ptr<TcpClientSocket> clientSocket_;
  uint64_t socketGeneration_ = 0;
  // The reply time-out set once the processor was identified.
  int onlineTimeOutMs_ = 1000;
  // What the read chains asked for last; -1 = no such read under way.
  int requestedStatePage_ = -1;
  int requestedPresetPage_ = -1;
  int requestedNameSlot_ = -1;
  int wrongReplies_ = 0;  // in a row, for awaitedFrame_
  Bytes lastSentFrame_;   // the last frame a transport took
  Bytes awaitedFrame_;    // the last request a flow awaited, answered or not
  bool awaiting_ = false;   // its answer has not been taken yet
  // Its answer is being handled: a handler that finds it garbled inside puts
  // the wait back (unusableReply).
  bool answering_ = false;
  bool awaitNextSent_ = false;  // the next frame sent becomes awaitedFrame_
  ReplyGate replyGate_;
  bool socketConnected_ = false;
  bool helloWaitsForSocket_ = false;
  // Which transport kinds log; read by the workers.
  std::atomic<int> activeKind_{0};

  LanguageTable language_;
  std::unique_ptr<PanelHost> panelHost_;
  EditorTargets editorTargets_;
  EditorWindowTargets editorTargetAdapters_;
  MainPanel* panel_ = nullptr;
  MainMenu* mainMenu_ = nullptr;
  QAction* connectItem_ = nullptr;
  QAction* connectedItem_ = nullptr;
  BitmapButton* rzbMenuLink_ = nullptr;
  QPushButton* rzbIpScan_ = nullptr;
  QWidget* commandButtons_ = nullptr;
  QLabel* lbPstNum_ = nullptr;
  QLabel* lbPstName_ = nullptr;
  QLabel* lbLinkPort_ = nullptr;
  QLabel* lbShowIdNumber_ = nullptr;
  QLabel* lbStatus_ = nullptr;

  HidController* hid_ = nullptr;
  Discovery* discovery_ = nullptr;
  std::unique_ptr<DialogService> dialogs_;
  std::unique_ptr<TfmHidData> fmHidData_;
  std::unique_ptr<TfmNetwork> fmNetwork_;
  std::unique_ptr<TfmNetworkSetup> fmNetworkSetup_;
  std::unique_ptr<EditorWindows> editors_;
  std::unique_ptr<SmallWindows> smallWindows_;
  std::unique_ptr<FileChooser> fileChooser_;
  std::unique_ptr<FileWorkflows> files_;
  std::unique_ptr<EditHost> editHost_;
  std::unique_ptr<EditDialogs> editDialogs_;
  QStringList createdWindows_;

  int progressPosition_ = 0;
  int progressMaximum_ = 0;
  bool socketAlive_ = false;  // a socket exists and has not reported its end

  IntervalTimer tmStartConnect_{300};
  IntervalTimer tmDisconnect_{300};
  IntervalTimer tmLinkBroken_{300};
  IntervalTimer tmComScan_{1};
  IntervalTimer tmInLevelDet_{300};
  IntervalTimer tmPts_{1000};
  IntervalTimer tmNetHello_{100};
  IntervalTimer tmUpload_{300};
};
