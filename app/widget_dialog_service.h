// The dialog service of the running program: the real windows, opened modally
// without nested event loops. It creates its windows once and keeps them for
// the whole run.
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
  explicit WidgetDialogService(MainWindowServices& services, QObject* parent = nullptr);
  ~WidgetDialogService() override;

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
  TfmExit* exit_;
  TfmProcess* process_;
  TfmInformation* information_;
  TfmLockPassword* lockPassword_;
  TfmLockSetup* lockSetup_;
  std::vector<Closed> informationClosed_;
  Answer exitAnswer_;
};
