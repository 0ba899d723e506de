/*
 * Implements the dialog service with real windows. It owns five dialog windows and creates message
 * boxes fresh for each call. The plain constructor creates windows in StartupOrder sequence; the
 * Deferred one creates none and leaves createWindow to the caller. createWindow returns the new
 * window, or null when that kind already exists or is not one this service owns. Each
 * DialogService call forwards to one window, so that window must exist before the call is made.
 */
#include "app/widget_dialog_service.h"

#include <QApplication>
#include <QMessageBox>

#include "app/dialogs/fm_exit.h"
#include "app/dialogs/fm_information.h"
#include "app/dialogs/fm_lock_password.h"
#include "app/dialogs/fm_lock_setup.h"
#include "app/dialogs/fm_process.h"
#include "app/dialogs/open_modal.h"

WidgetDialogService::WidgetDialogService(MainWindowServices& services, Deferred, QObject* parent)
    : QObject(parent), services_(services) {}

WidgetDialogService::WidgetDialogService(MainWindowServices& services, QObject* parent)
    : WidgetDialogService(services, Deferred{}, parent) {
  for (const StartupWindow& window : StartupOrder()) createWindow(window);
}

QWidget* WidgetDialogService::createWindow(const StartupWindow& which) {
  switch (which.kind) {
    case WindowKind::Exit:
      // Each kind is created at most once; a repeat request returns null and keeps the existing
      // window.
      if (exit_) return nullptr;
      exit_ = new TfmExit(services_);
      connect(exit_, &TfmExit::answered, this, [this](bool confirmed) {
        // Moved out and cleared before it runs, so the callback may ask the exit question again.
        Answer answer = std::move(exitAnswer_);
        exitAnswer_ = nullptr;
        if (answer) answer(confirmed);
      });
      return exit_;
    case WindowKind::Process:
      if (process_) return nullptr;
      return process_ = new TfmProcess(services_);
    case WindowKind::Information:
      if (information_) return nullptr;
      information_ = new TfmInformation(services_);
      connect(information_, &QDialog::finished, this, [this] {
        // Every caller that put a message up hears that it was closed.
        std::vector<Closed> waiting;
        // Swapping first means a callback that shows another message adds to a new list instead of
        // being closed by this finish.
        waiting.swap(informationClosed_);
        for (Closed& closed : waiting)
          if (closed) closed();
      });
      return information_;
    case WindowKind::LockPassWord:
      if (lockPassword_) return nullptr;
      return lockPassword_ = new TfmLockPassword(services_, *this);
    case WindowKind::LockSetup:
      if (lockSetup_) return nullptr;
      return lockSetup_ = new TfmLockSetup(services_);
    default:
      return nullptr;
  }
}

WidgetDialogService::~WidgetDialogService() {
  // The service deletes the windows it created; a kind never created is null, and deleting null
  // does nothing.
  delete lockSetup_;
  delete lockPassword_;
  delete information_;
  delete process_;
  delete exit_;
}

void WidgetDialogService::showInformation(const QString& text, Closed onClosed) {
  // All messages share one information window, and every stored callback runs when it closes.
  // Empty callbacks are skipped there.
  informationClosed_.push_back(std::move(onClosed));
  information_->showMessage(text);
}

void WidgetDialogService::showMessage(const QString& text, Closed onClosed) {
  auto* box = new QMessageBox(QMessageBox::Information, QApplication::applicationDisplayName(),
                              text, QMessageBox::Ok);
  // Every call gets a box of its own, which is freed when it closes.
  box->setAttribute(Qt::WA_DeleteOnClose);
  connect(box, &QMessageBox::finished, this, [onClosed = std::move(onClosed)] {
    if (onClosed) onClosed();
  });
  openModal(box);
}

void WidgetDialogService::confirmExit(Answer onAnswer) {
  // A second question before the answer replaces the earlier callback, and only the latest one
  // hears the answer.
  exitAnswer_ = std::move(onAnswer);
  exit_->ask();
}

void WidgetDialogService::openLockSetup() { lockSetup_->showDialog(); }

void WidgetDialogService::openUnlock() { lockPassword_->showDialog(); }

void WidgetDialogService::setUnlockVerdict(uint8_t verdict) {
  lockPassword_->SetCheckResult(verdict);
}

void WidgetDialogService::progressStart(const QString& status, int maximum, int showDelayMs) {
  process_->start(status, maximum, showDelayMs);
}

void WidgetDialogService::progressSetPosition(int position) { process_->setPosition(position); }

void WidgetDialogService::progressEnd() { process_->finish(); }
