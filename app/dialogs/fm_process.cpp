#include "app/dialogs/fm_process.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "editors/main_window_services.h"
#include "app/dialogs/open_modal.h"
#include "controls/level_bar.h"

TfmProcess::TfmProcess(MainWindowServices& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      services_(services) {
  setObjectName("fmProcess");
  progressBar_ = new LevelBar(Qt::Horizontal, this);
  progressBar_->setObjectName("ProgressBar");
  progressBar_->setMinimumSize(300, 18);
  statusBar_ = new QLabel("download now", this);
  statusBar_->setObjectName("StatusBar");
  statusBar_->setFrameShape(QFrame::StyledPanel);
  statusBar_->setFrameShadow(QFrame::Sunken);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 6);
  layout->setSpacing(12);
  layout->addWidget(progressBar_);
  layout->addWidget(statusBar_);
  connect(&showTimer_, &IntervalTimer::fired, this, [this] {
    showTimer_.stop();
    open();
  });
}

void TfmProcess::start(const QString& status, int maximum, int showDelayMs) {
  statusBar_->setText(status);
  progressBar_->setRange(0, maximum);
  progressBar_->setPosition(0);
  showTimer_.stop();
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

void TfmProcess::setPosition(int position) { progressBar_->setPosition(position); }

void TfmProcess::finish() {
  showTimer_.stop();
  finishing_ = true;
  hide();
  finishing_ = false;
}

QString TfmProcess::statusText() const { return statusBar_->text(); }
int TfmProcess::position() const { return progressBar_->position(); }
int TfmProcess::maximum() const { return progressBar_->maximum(); }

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
