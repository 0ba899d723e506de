// The dialog service of the running program: the real windows, opened modally
// without nested event loops. Each window is created once, at its place in
// the start-up order, and kept for the whole run.
#pragma once

#include <QObject>
#include <vector>

#include "app/dialog_service.h"

class MainWindowServices;
class TfmExit;
class TfmInformation;
class TfmLockPassword;
class TfmLockSetup;
class TfmProcess;

class WidgetDialogService : public QObject, public DialogService {
  Q_OBJECT
 public:
  // Creates every window at once, in the start-up order.
  explicit WidgetDialogService(MainWindowServices& services, QObject* parent = nullptr);
  // Creates none: the caller creates each with createWindow() before the
  // service is first used.
  struct Deferred {};
  WidgetDialogService(MainWindowServices& services, Deferred, QObject* parent = nullptr);
  ~WidgetDialogService() override;

  QWidget* createWindow(const StartupWindow& which) override;

  void showInformation(const QString& text, Closed onClosed = {}) override;
  void showMessage(const QString& text, Closed onClosed = {}) override;
  void confirmExit(Answer onAnswer) override;
  void openLockSetup() override;
  void openUnlock() override;
  void setUnlockVerdict(uint8_t verdict) override;
  void progressStart(const QString& status, int maximum, int showDelayMs) override;
  void progressSetPosition(int position) override;
  void progressEnd() override;

  TfmInformation* information() const { return information_; }
  TfmExit* exitDialog() const { return exit_; }
  TfmProcess* process() const { return process_; }
  TfmLockSetup* lockSetup() const { return lockSetup_; }
  TfmLockPassword* lockPassword() const { return lockPassword_; }

 private:
  MainWindowServices& services_;
  TfmExit* exit_ = nullptr;
  TfmProcess* process_ = nullptr;
  TfmInformation* information_ = nullptr;
  TfmLockPassword* lockPassword_ = nullptr;
  TfmLockSetup* lockSetup_ = nullptr;
  std::vector<Closed> informationClosed_;
  Answer exitAnswer_;
};
