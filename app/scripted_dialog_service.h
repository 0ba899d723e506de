// A dialog service for tests: it shows nothing, records every dialog that
// would have opened, and answers as the test told it to. The lock and unlock
// dialogs run the same flows as the real windows (sending, polling, timers),
// so only the typing is scripted.
//
// Answers never come from inside the call that opened a dialog: they follow
// one turn of the event loop later, as a user's would.
#pragma once

#include <QObject>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "app/dialog_service.h"
#include "app/dialogs/lock_setup_flow.h"
#include "app/dialogs/unlock_flow.h"
#include "controls/interval_timer.h"

class MainWindowServices;

class ScriptedDialogService : public QObject, public DialogService {
  Q_OBJECT
 public:
  enum class Kind { Information, Message, Exit, LockSetup, Unlock, Progress };
  struct Shown {
    Kind kind;
    QString text;  // the message, or the progress status; empty for the others
  };
  // The answer to a password dialog: a password typed and OK, or Cancel.
  using PasswordAnswer = std::optional<QString>;
  static inline const PasswordAnswer Cancel = std::nullopt;

  struct ProgressState {
    QString status;
    int maximum = 0;
    int position = 0;
    bool visible = false;
    bool pending = false;  // opening after its delay
  };

  explicit ScriptedDialogService(MainWindowServices& services, QObject* parent = nullptr);

  // --- what was shown ---------------------------------------------------
  const std::vector<Shown>& shown() const { return shown_; }
  QStringList texts(Kind kind) const;
  int count(Kind kind) const;
  void clearShown() { shown_.clear(); }
  bool isOpen(Kind kind) const;
  const ProgressState& progress() const { return progress_; }

  // --- how it answers ---------------------------------------------------
  // Information windows and message boxes close by themselves unless held
  // open; close() then closes them (runs their callbacks).
  void setAutoClose(bool autoClose) { autoClose_ = autoClose; }
  void close(Kind kind);

  // The exit question: answered with `answer` when set, else left open until
  // answerExit().
  void setExitAnswer(std::optional<bool> answer) { exitAnswer_ = answer; }
  void answerExit(bool confirmed);

  // The lock setup: answered with `answer` when set, else left open until
  // answerLockSetup().
  void setLockSetupAnswer(std::optional<PasswordAnswer> answer) { lockSetupAnswer_ = answer; }
  void answerLockSetup(const PasswordAnswer& answer);

  // The unlock dialog takes the queued answers one by one: the first when it
  // opens, the next after each "Password Error!!". With none left it waits
  // for answerUnlock().
  void queueUnlockAnswers(std::vector<PasswordAnswer> answers);
  void answerUnlock(const PasswordAnswer& answer);
  UnlockFlow& unlockFlow() { return unlock_; }
  LockSetupFlow& lockSetupFlow() { return lockSetup_; }

  // --- DialogService ------------------------------------------------------
  void showInformation(const QString& text, Closed onClosed = {}) override;
  void showMessage(const QString& text, Closed onClosed = {}) override;
  void confirmExit(Answer onAnswer) override;
  void openLockSetup() override;
  void openUnlock() override;
  void setUnlockVerdict(uint8_t verdict) override;
  void progressStart(const QString& status, int maximum, int showDelayMs) override;
  void progressSetPosition(int position) override;
  void progressEnd() override;

 private:
  void later(std::function<void()> action);
  void nextUnlockAnswer();

  UnlockFlow unlock_;
  LockSetupFlow lockSetup_;
  IntervalTimer progressDelay_{100};
  std::vector<Shown> shown_;
  std::vector<Closed> informationClosed_;
  std::vector<Closed> messageClosed_;
  Answer exitAnswerCallback_;
  bool exitOpen_ = false;
  bool lockSetupOpen_ = false;
  bool unlockOpen_ = false;
  bool autoClose_ = true;
  std::optional<bool> exitAnswer_;
  std::optional<PasswordAnswer> lockSetupAnswer_;
  std::deque<PasswordAnswer> unlockAnswers_;
  ProgressState progress_;
};
