/*
 * Shows transfer progress in an always-on-top window that is modal while open. start() resets the
 * status, range and position, then opens the window at once or starts showTimer_. setPosition
 * clamps the position into the range. finish() stops the timer and hides the window with
 * finishing_ set; closeEvent refuses any close request made while finishing_ is false. Status,
 * range and position are kept as members, and BuildContents copies them into the bar and label.
 */
#include "app/dialogs/fm_process.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "editors/main_window_services.h"
#include "app/dialogs/open_modal.h"
#include "controls/level_bar.h"

TfmProcess::TfmProcess(MainWindowServices& services, QWidget* parent)
    : BuiltOnFirstShow<QDialog>(parent, Qt::Dialog | Qt::CustomizeWindowHint |
                                            Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      services_(services) {
  setObjectName("fmProcess");
  // The timer is stopped in its own handler, so each start opens the window at most once.
  connect(&showTimer_, &IntervalTimer::fired, this, [this] {
    showTimer_.stop();
    open();
  });
}

void TfmProcess::BuildContents() {
  progressBar_ = new LevelBar(Qt::Horizontal, this);
  progressBar_->setObjectName("ProgressBar");
  progressBar_->setMinimumSize(300, 18);
  progressBar_->setRange(0, maximum_);
  progressBar_->setPosition(position_);
  statusBar_ = new QLabel(status_, this);
  statusBar_->setObjectName("StatusBar");
  statusBar_->setFrameShape(QFrame::StyledPanel);
  statusBar_->setFrameShadow(QFrame::Sunken);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 6);
  layout->setSpacing(12);
  layout->addWidget(progressBar_);
  layout->addWidget(statusBar_);
}

void TfmProcess::start(const QString& status, int maximum, int showDelayMs) {
  status_ = status;
  // A negative maximum becomes 0, after which setPosition always clamps to 0.
  maximum_ = std::max(0, maximum);
  position_ = 0;
  // The controls exist only after the first opening; before that, BuildContents takes these
  // values.
  if (statusBar_) {
    statusBar_->setText(status_);
    progressBar_->setRange(0, maximum_);
    progressBar_->setPosition(position_);
  }
  showTimer_.stop();
  // For example, start(s, 50, 0) opens now, and start(s, 50, 300) opens after 300 ms unless
  // finish() comes first.
  if (showDelayMs <= 0) {
    open();
  } else {
    showTimer_.setInterval(showDelayMs);
    showTimer_.start();
  }
}

void TfmProcess::open() {
  setWindowTitle(services_.languageText("SID_PROCESS"));
  openModal(this);
}

void TfmProcess::setPosition(int position) {
  // With a maximum of 100, a position of 150 shows as 100 and -5 shows as 0.
  position_ = std::clamp(position, 0, maximum_);
  if (progressBar_) progressBar_->setPosition(position_);
}

void TfmProcess::finish() {
  showTimer_.stop();
  finishing_ = true;
  hide();
  finishing_ = false;
}

QString TfmProcess::statusText() const { return status_; }
int TfmProcess::position() const { return position_; }
int TfmProcess::maximum() const { return maximum_; }

void TfmProcess::closeEvent(QCloseEvent* event) {
  // Only the end of the transfer closes it.
  if (finishing_)
    event->accept();
  else
    event->ignore();
}

void TfmProcess::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) return;  // no way out but the end of the transfer
  QDialog::keyPressEvent(event);
}
