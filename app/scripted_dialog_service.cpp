/*
 * Records every dialog request in shown_ and answers it through zero-delay timers, so an answer
 * never runs inside the call that opened the dialog. Information and message boxes queue their
 * close callbacks until close() runs them. The exit question keeps a single callback. Lock setup
 * and unlock hand typed answers to real LockSetupFlow and UnlockFlow objects, whose finished
 * signals clear the open flags. Progress imitates the delayed showing with an IntervalTimer.
 */
#include "app/scripted_dialog_service.h"

#include <QTimer>
#include <algorithm>

ScriptedDialogService::ScriptedDialogService(MainWindowServices& services, QObject* parent)
    : QObject(parent), unlock_(services, *this), lockSetup_(services) {
  connect(&unlock_, &UnlockFlow::finished, this, [this] { unlockOpen_ = false; });
  // Each rejected password pulls the next queued answer, so a wrong password followed by a right
  // one plays out as a user trying again.
  connect(&unlock_, &UnlockFlow::passwordRejected, this, [this] { nextUnlockAnswer(); });
  connect(&lockSetup_, &LockSetupFlow::finished, this, [this] { lockSetupOpen_ = false; });
  // The delay has passed: the window shows, unless progressEnd or a new progressStart stopped the
  // timer first.
  connect(&progressDelay_, &IntervalTimer::fired, this, [this] {
    progressDelay_.stop();
    progress_.pending = false;
    progress_.visible = true;
  });
}

void ScriptedDialogService::later(std::function<void()> action) {
  // With `this` as context, an action still waiting when the service is destroyed never runs.
  QTimer::singleShot(0, this, std::move(action));
}

QStringList ScriptedDialogService::texts(Kind kind) const {
  QStringList result;
  for (const Shown& s : shown_)
    if (s.kind == kind) result << s.text;
  return result;
}

int ScriptedDialogService::count(Kind kind) const {
  int n = 0;
  for (const Shown& s : shown_) n += s.kind == kind;
  return n;
}

bool ScriptedDialogService::isOpen(Kind kind) const {
  switch (kind) {
    case Kind::Information:
      // An information window counts as open while any of its close callbacks still waits.
      return !informationClosed_.empty();
    case Kind::Message:
      return !messageClosed_.empty();
    case Kind::Exit:
      return exitOpen_;
    case Kind::LockSetup:
      return lockSetupOpen_;
    case Kind::Unlock:
      return unlockOpen_;
    case Kind::Progress:
      return progress_.visible;
  }
  // Reached only for a value outside the enum.
  return false;
}

void ScriptedDialogService::close(Kind kind) {
  // The callbacks are swapped out before they run, so a callback that opens another box adds to a
  // fresh list that this call leaves open. Only Information and Message keep lists; any other kind
  // does nothing here.
  std::vector<Closed> waiting;
  if (kind == Kind::Information)
    waiting.swap(informationClosed_);
  else if (kind == Kind::Message)
    waiting.swap(messageClosed_);
  for (Closed& closed : waiting)
    if (closed) closed();
}

void ScriptedDialogService::showInformation(const QString& text, Closed onClosed) {
  shown_.push_back({Kind::Information, text});
  // An empty callback is stored as a no-op, because the entry itself is what marks the box as
  // open.
  informationClosed_.push_back(onClosed ? std::move(onClosed) : Closed([] {}));
  // The deferred close closes every box of this kind that is open when it runs, including boxes
  // opened after this one.
  if (autoClose_) later([this] { close(Kind::Information); });
}

void ScriptedDialogService::showMessage(const QString& text, Closed onClosed) {
  shown_.push_back({Kind::Message, text});
  messageClosed_.push_back(onClosed ? std::move(onClosed) : Closed([] {}));
  if (autoClose_) later([this] { close(Kind::Message); });
}

void ScriptedDialogService::confirmExit(Answer onAnswer) {
  shown_.push_back({Kind::Exit, {}});
  exitAnswerCallback_ = std::move(onAnswer);
  exitOpen_ = true;
  if (exitAnswer_) {
    // The answer is copied now, so changing the script afterwards does not alter this reply.
    const bool answer = *exitAnswer_;
    later([this, answer] { answerExit(answer); });
  }
}

void ScriptedDialogService::answerExit(bool confirmed) {
  // Ignores a second answer, such as a scripted one that arrives after the test has already
  // answered by hand.
  if (!exitOpen_) return;
  exitOpen_ = false;
  // The callback is moved out and cleared before it runs, so it may call confirmExit again.
  Answer answer = std::move(exitAnswerCallback_);
  exitAnswerCallback_ = nullptr;
  if (answer) answer(confirmed);
}

void ScriptedDialogService::openLockSetup() {
  shown_.push_back({Kind::LockSetup, {}});
  lockSetupOpen_ = true;
  if (lockSetupAnswer_) {
    const PasswordAnswer answer = *lockSetupAnswer_;
    later([this, answer] { answerLockSetup(answer); });
  }
}

void ScriptedDialogService::answerLockSetup(const PasswordAnswer& answer) {
  // lockSetupOpen_ is cleared only by the flow's finished signal; an answer that does not finish
  // the flow leaves the dialog open.
  if (!lockSetupOpen_) return;
  if (answer)
    lockSetup_.submit(*answer);
  else
    lockSetup_.cancel();
}

void ScriptedDialogService::openUnlock() {
  // Opening it again while it is open neither records it nor restarts the flow.
  if (unlockOpen_) return;
  shown_.push_back({Kind::Unlock, {}});
  unlockOpen_ = true;
  unlock_.begin();
  nextUnlockAnswer();
}

void ScriptedDialogService::queueUnlockAnswers(std::vector<PasswordAnswer> answers) {
  for (auto& answer : answers) unlockAnswers_.push_back(std::move(answer));
}

void ScriptedDialogService::nextUnlockAnswer() {
  if (unlockAnswers_.empty()) return;
  const PasswordAnswer answer = unlockAnswers_.front();
  unlockAnswers_.pop_front();
  later([this, answer] { answerUnlock(answer); });
}

void ScriptedDialogService::answerUnlock(const PasswordAnswer& answer) {
  if (!unlockOpen_) return;
  if (answer)
    unlock_.submit(*answer);
  else
    unlock_.cancel();
}

void ScriptedDialogService::setUnlockVerdict(uint8_t verdict) { unlock_.setCheckResult(verdict); }

void ScriptedDialogService::progressStart(const QString& status, int maximum, int showDelayMs) {
  shown_.push_back({Kind::Progress, status});
  // Each start resets the position and both the visible and pending flags.
  progress_ = ProgressState{status, maximum, 0, false, false};
  // Stops an earlier start's delay, which would otherwise show this window early.
  progressDelay_.stop();
  if (showDelayMs <= 0) {
    progress_.visible = true;
  } else {
    progress_.pending = true;
    progressDelay_.setInterval(showDelayMs);
    progressDelay_.start();
  }
}

void ScriptedDialogService::progressSetPosition(int position) {
  // Keeps the position within 0..maximum, with a negative maximum read as 0. For example, maximum
  // 10 and position 12 give 10.
  progress_.position = std::clamp(position, 0, std::max(0, progress_.maximum));
}

void ScriptedDialogService::progressEnd() {
  // Stopping the timer keeps a pending delay from showing the window after it has ended.
  progressDelay_.stop();
  progress_.pending = false;
  progress_.visible = false;
}
