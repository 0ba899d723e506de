// The connect dialog: it tries one candidate link after another (the USB
// device, else the network address; then every serial port) until a processor
// answers the identification, and shows what it is trying.
//
// Each candidate gets a watchdog: when it fires the candidate is dropped and
// the next one tried. The watchdog stops when a processor is found, when the
// scan fails and when the dialog closes, so a hidden dialog never goes on
// scanning.
#pragma once

#include <QDialog>
#include <QString>
#include <string>
#include <vector>

#include "app/connect_candidates.h"
#include "controls/interval_timer.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

// What the dialog needs from the main window.
class ConnectDialogHost {
 public:
  virtual ~ConnectDialogHost() = default;
  virtual QString connectText(const char* key) const = 0;
  // The serial ports, in the order they are tried.
  virtual std::vector<std::string> serialPortList() = 0;
  virtual bool hidDevicePresent() const = 0;
  virtual uint32_t deviceAddressWord() const = 0;
  // Let the HID controller look again and take the device afresh.
  virtual void rescanHid() = 0;
  virtual void activateClientSocket() = 0;
  virtual void setComPortName(const std::string& port) = 0;
  virtual void connectUsb() = 0;
  virtual void connectNet() = 0;
  virtual void connectCom() = 0;
  // Drops whatever transport is open; resets the main window when a
  // processor had been found.
  virtual void disconnectLink() = 0;
  // The network-setup dialog.
  virtual void openNetworkSetup() = 0;
  // Demo: the user works without a processor.
  virtual void workOffline() = 0;
  // A failed scan also closes the progress window of a transfer.
  virtual void closeProgress() = 0;
};

class TfmNetwork : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kUsbWatchdogMs = 6000;
  static constexpr int kNetWatchdogMs = 2000;
  static constexpr int kComWatchdogMs = 10000;

  explicit TfmNetwork(ConnectDialogHost& host, QWidget* parent = nullptr);

  // Captions, then opens modally without blocking.
  void showDialog();
  // The scan button: the HID controller looks again, then StartScan.
  void btnOKClick();
  void StartScan();
  // 1: a processor answered; 0: the current candidate failed.
  void SetFound(int value);
  void ScanFailed();
  int Found() const { return found_; }
  int Candidate() const { return candidate_; }
  int FirstCount() const { return firstCount_; }

  // Controls, for the main window and tests.
  QLabel* scanLabel() const { return lblScan_; }
  QLabel* deviceIdLabel() const { return lblDeviceID_; }
  QProgressBar* scanBar() const { return pbScan_; }
  QComboBox* comList() const { return cbCOM_; }
  QPushButton* okButton() const { return btnOK_; }
  QPushButton* setButton() const { return btnId_; }
  QPushButton* demoButton() const { return btnExit_; }
  bool isWatchdogRunning() const { return tmWatchDog_.isEnabled(); }

 protected:
  void hideEvent(QHideEvent* event) override;
  void reject() override;  // Escape: the dialog has no close box to act as

 private:
  void tmConnectTimer();
  void tmLinkBrokenTimer();
  void startCandidate(const ConnectCandidate& candidate);
  void setButtonsEnabled(bool enabled);
  void showNoDevice();
  int total() const { return static_cast<int>(candidates_.size()); }

  ConnectDialogHost& host_;
  int found_ = 0;
  int candidate_ = 0;
  int firstCount_ = 0;
  std::vector<ConnectCandidate> candidates_;

  QComboBox* cbCOM_;
  QProgressBar* pbScan_;
  QLabel* lblScan_;
  QLabel* lblDeviceID_;
  QPushButton* btnOK_;
  QPushButton* btnId_;
  QPushButton* btnExit_;

  IntervalTimer tmConnect_{100};
  IntervalTimer tmWatchDog_{kComWatchdogMs};
  IntervalTimer tmLinkBroken_{100};
  IntervalTimer tmRunUsbConnect_{100};
  IntervalTimer tmRunNetConnect_{100};
  IntervalTimer tmRunComConnect_{100};
};
