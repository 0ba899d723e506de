/*
 * Runs the connect scan as a chain of timers rather than a blocking loop. StartScan builds the
 * candidate list from the host, and startCandidate arms a watchdog sized for the candidate's kind
 * plus a run timer that asks the host to connect. The host answers through SetFound or ScanFailed.
 * SetFound starts tmConnect_, whose handler hides the dialog on a find, or else disconnects and
 * starts the next candidate. candidate_ counts from 1 while a candidate runs, and firstCount_ is 1
 * when a non-serial candidate comes first, so serial candidates map onto combo rows.
 */
#include "app/fm_network.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHideEvent>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>
#include <QPushButton>

#include "app/dialogs/open_modal.h"

TfmNetwork::TfmNetwork(ConnectDialogHost& host, QWidget* parent) : QDialog(parent), host_(host) {
  setObjectName("fmNetwork");
  // On top of the other windows, without border icons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowStaysOnTopHint);
  cbCOM_ = new QComboBox(this);
  cbCOM_->setObjectName("cbCOM");
  cbCOM_->hide();
  pbScan_ = new QProgressBar(this);
  pbScan_->setObjectName("pbScan");
  pbScan_->setRange(0, 1);
  pbScan_->setValue(0);
  pbScan_->setTextVisible(false);
  lblScan_ = new QLabel(this);
  lblScan_->setObjectName("lblScan");
  lblScan_->setMinimumWidth(260);
  lblDeviceID_ = new QLabel(this);
  lblDeviceID_->setObjectName("lblDeviceID");
  lblDeviceID_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  btnOK_ = new QPushButton(this);
  btnOK_->setObjectName("btnOK");
  btnId_ = new QPushButton(this);
  btnId_->setObjectName("btnId");
  btnExit_ = new QPushButton(this);
  btnExit_->setObjectName("btnExit");

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(20, 18, 20, 16);
  layout->setVerticalSpacing(12);
  layout->addWidget(lblScan_, 0, 0, 1, 2);
  layout->addWidget(lblDeviceID_, 0, 2);
  layout->addWidget(pbScan_, 1, 0, 1, 3);
  layout->addWidget(btnOK_, 2, 0);
  layout->addWidget(btnId_, 2, 1);
  layout->addWidget(btnExit_, 2, 2);

  connect(btnOK_, &QPushButton::clicked, this, &TfmNetwork::btnOKClick);
  connect(btnId_, &QPushButton::clicked, this, [this] { host_.openNetworkSetup(); });
  // Demo: the host goes offline and the dialog hides, and hideEvent then stops the watchdog and
  // run timers.
  connect(btnExit_, &QPushButton::clicked, this, [this] {
    host_.workOffline();
    hide();
  });

  connect(&tmConnect_, &IntervalTimer::fired, this, &TfmNetwork::tmConnectTimer);
  // An unanswered candidate ends through tmConnectTimer, the same path as a failed one; found_ is
  // still 0 there, so the handler moves on.
  connect(&tmWatchDog_, &IntervalTimer::fired, this, [this] {
    tmWatchDog_.stop();
    tmConnect_.start();
  });
  connect(&tmLinkBroken_, &IntervalTimer::fired, this, &TfmNetwork::tmLinkBrokenTimer);
  // Each run timer stops itself on its first tick, so the host's connect call runs once, one timer
  // interval after startCandidate.
  connect(&tmRunUsbConnect_, &IntervalTimer::fired, this, [this] {
    tmRunUsbConnect_.stop();
    host_.connectUsb();
  });
  connect(&tmRunNetConnect_, &IntervalTimer::fired, this, [this] {
    tmRunNetConnect_.stop();
    host_.connectNet();
  });
  connect(&tmRunComConnect_, &IntervalTimer::fired, this, [this] {
    tmRunComConnect_.stop();
    host_.connectCom();
  });
}

void TfmNetwork::showDialog() {
  setWindowTitle(host_.connectText("SID_CONNECT"));
  btnOK_->setText(host_.connectText("SID_START_SCAN"));
  btnExit_->setText(host_.connectText("SID_DEMO"));
  btnId_->setText(host_.connectText("SID_SET"));
  openModal(this);
}

void TfmNetwork::btnOKClick() {
  // The HID device is taken afresh first, so hidDevicePresent reflects it when the candidates are
  // built.
  host_.rescanHid();
  StartScan();
}

void TfmNetwork::setButtonsEnabled(bool enabled) {
  btnOK_->setEnabled(enabled);
  btnId_->setEnabled(enabled);
  btnExit_->setEnabled(enabled);
}

void TfmNetwork::StartScan() {
  firstCount_ = 0;
  found_ = 0;
  setButtonsEnabled(false);
  // Stops timers left over from an earlier scan, so a stale tick cannot advance this one.
  tmConnect_.stop();
  tmWatchDog_.stop();

  const std::vector<std::string> ports = host_.serialPortList();
  cbCOM_->clear();
  for (const std::string& port : ports) cbCOM_->addItem(QString::fromStdString(port));
  if (cbCOM_->count() > 0) cbCOM_->setCurrentIndex(0);

  candidates_ = BuildCandidates(host_.hidDevicePresent(), host_.deviceAddressWord(), ports);
  // Only the front is checked: a USB or network candidate first sets firstCount_ to 1.
  if (!candidates_.empty() && candidates_.front().kind != CandidateKind::Serial) firstCount_ = 1;

  pbScan_->setRange(0, std::max(1, total()));  // an empty range would show "busy"
  // With no candidates, candidate_ stays 0 and tmConnectTimer finds 0 >= 0, so it re-enables the
  // buttons and shows no device.
  if (candidates_.empty()) {
    candidate_ = 0;
    showNoDevice();
    tmConnect_.start();
    return;
  }
  candidate_ = 1;
  startCandidate(candidates_.front());
}

void TfmNetwork::startCandidate(const ConnectCandidate& candidate) {
  pbScan_->setValue(candidate_);
  // Shows the position as text, e.g. "2/5".
  lblDeviceID_->setText(QString("%1/%2").arg(candidate_).arg(total()));
  // A new candidate gets a full watchdog period, whatever was left of the last.
  tmWatchDog_.stop();
  switch (candidate.kind) {
    case CandidateKind::Usb:
      lblScan_->setText(host_.connectText("SID_SCAN_USB"));
      tmWatchDog_.setInterval(kUsbWatchdogMs);
      tmWatchDog_.start();
      tmRunUsbConnect_.start();
      break;
    case CandidateKind::Network:
      host_.activateClientSocket();
      lblScan_->setText(host_.connectText("SID_SCAN_NET"));
      tmWatchDog_.setInterval(kNetWatchdogMs);
      tmWatchDog_.start();
      tmRunNetConnect_.start();
      break;
    case CandidateKind::Serial: {
      const QString name = QString::fromStdString(candidate.port);
      // Maps the 1-based candidate onto the combo row: with a USB candidate first, candidate 2
      // selects row 0.
      cbCOM_->setCurrentIndex(candidate_ - 1 - firstCount_);
      lblScan_->setText(host_.connectText("SID_SCAN") + name + " ......");
      host_.setComPortName(candidate.port);
      tmWatchDog_.setInterval(kComWatchdogMs);
      tmWatchDog_.start();
      tmRunComConnect_.start();
      break;
    }
  }
}

void TfmNetwork::showNoDevice() {
  pbScan_->setValue(pbScan_->maximum());
  lblScan_->setText(host_.connectText("SID_NO_DEVICE"));
  lblDeviceID_->clear();
}

// Handles both a find (found_ 1) and a dropped candidate. The next candidate is
// candidates_[candidate_ - 1] after the increment: after candidate 2 of 3, candidate_ becomes 3
// and index 2 is started.
void TfmNetwork::tmConnectTimer() {
  tmConnect_.stop();
  if (found_ == 1) {
    tmWatchDog_.stop();
    hide();
    return;
  }
  // The link is dropped even when the dialog is already hidden, so a failed candidate never stays
  // open.
  host_.disconnectLink();
  if (!isVisible()) return;  // the scan ended with the dialog
  if (candidate_ >= total()) {
    tmWatchDog_.stop();
    setButtonsEnabled(true);
    showNoDevice();
    return;
  }
  ++candidate_;
  startCandidate(candidates_[static_cast<std::size_t>(candidate_ - 1)]);
}

void TfmNetwork::SetFound(int value) {
  found_ = value;
  // With 0 the watchdog keeps running, but startCandidate restarts it for the next candidate.
  if (value == 1) tmWatchDog_.stop();
  tmConnect_.start();
}

// Stops every scan timer, but the buttons come back only when tmLinkBroken_ fires, one interval
// later.
void TfmNetwork::ScanFailed() {
  found_ = 0;
  tmConnect_.stop();
  tmWatchDog_.stop();
  tmRunUsbConnect_.stop();
  tmRunNetConnect_.stop();
  tmRunComConnect_.stop();
  tmLinkBroken_.start();
  host_.closeProgress();
}

void TfmNetwork::tmLinkBrokenTimer() {
  tmLinkBroken_.stop();
  setButtonsEnabled(true);
  lblScan_->setText(host_.connectText("SID_LINK_BROKEN"));
  lblDeviceID_->clear();
}

void TfmNetwork::hideEvent(QHideEvent* event) {
  // tmConnect_ keeps running here; its next tick disconnects and, seeing the dialog hidden, ends
  // the scan.
  tmWatchDog_.stop();
  tmRunUsbConnect_.stop();
  tmRunNetConnect_.stop();
  tmRunComConnect_.stop();
  QDialog::hideEvent(event);
}

// With an empty body, Escape neither hides the dialog nor ends the scan; only a find or the Demo
// button hides it here.
void TfmNetwork::reject() {}
