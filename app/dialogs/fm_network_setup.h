// The network-setup dialog: the processor's address for the network link
// and, in a hidden group, its device ID. It also formats and shows the
// current device address for the main window.
//
// The octet edits take digits only, three at most; leaving one or pressing
// Enter turns a number above 255 into 255. The ID edit turns 0 into 1 and
// anything above 250 into 250. Set applies the ID (an empty or out-of-range
// one is reported and put back) and then the address, which is left as it
// was when an octet is empty. Exit applies nothing.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

#include "controls/built_on_first_show.h"

class DialogService;
class MainWindowServices;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// What the dialog needs from the main window beyond its common services.
class NetworkSetupHost {
 public:
  virtual ~NetworkSetupHost() = default;
  // TfmMain::SetDeviceId (1..254): shown on the main window and passed to
  // the active transport.
  virtual void setDeviceId(int id) = 0;
  // TfmMain::GetDeviceIp / SetDeviceIp: the address word (first octet in
  // byte 0); setting it points the discovery binding at it.
  virtual uint32_t deviceIp() const = 0;
  virtual void setDeviceIp(uint32_t address) = 0;
  // The TCP client's address, as dotted text.
  virtual void setClientAddress(const QString& dotted) = 0;
};

class TfmNetworkSetup : public BuiltOnFirstShow<QDialog> {
  Q_OBJECT
 public:
  TfmNetworkSetup(MainWindowServices& services, NetworkSetupHost& host, DialogService& dialogs,
                  QWidget* parent = nullptr);

  // The controls for the connection state, before the dialog is shown:
  // while online nothing of the address or the ID can be changed; offline
  // the edits are editable unless the automatic mode is chosen.
  void PrepareControls(bool online);
  // The device address as "a.b.c.d".
  QString GetIpString() const;
  // The device address into the four octet edits.
  void ShowIp();

  // Each makes the dialog's controls (hidden) when it has none yet.
  QLineEdit* octetEdit(int i) const {
    EnsureBuilt();
    return edIp_[static_cast<std::size_t>(i)];
  }
  QLineEdit* idEdit() const { return Built(edId_); }
  QPushButton* setButton() const { return Built(bnSet_); }
  QPushButton* exitButton() const { return Built(bnExit_); }
  QRadioButton* manualButton() const { return Built(rbManualSetting_); }
  QRadioButton* autoButton() const { return Built(rbAutoSetting_); }
  QGroupBox* idGroup() const { return Built(gbIdSetting_); }
  QGroupBox* addressGroup() const { return Built(gbIpSetting_); }

 protected:
  void BuildContents() override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetClicked();
  void ExitClicked();
  void ModeClicked();
  // Clamps the edit's text; true when it changed.
  bool Clamp(QLineEdit* edit);
  void SetEditsEnabled(bool enabled);
  void ApplyCaptions();

  MainWindowServices& services_;
  NetworkSetupHost& host_;
  DialogService& dialogs_;
  QGroupBox* gbIpSetting_ = nullptr;
  std::array<QLineEdit*, 4> edIp_{};
  // The octets the edits show, kept until they exist.
  std::array<QString, 4> octets_;
  QRadioButton* rbManualSetting_ = nullptr;
  QRadioButton* rbAutoSetting_ = nullptr;
  QGroupBox* gbIdSetting_ = nullptr;
  QLineEdit* edId_ = nullptr;
  QLabel* lbMessage_ = nullptr;
  QPushButton* bnSet_ = nullptr;
  QPushButton* bnExit_ = nullptr;
};
