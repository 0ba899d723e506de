// The progress window of the transfers: a status line and a bar. It stays on
// top without border icons and is modal while open.
//
// start() prepares it and opens it after a delay; finish() closes it and
// cancels an opening that is still pending, so a transfer that ends within
// the delay never shows (nor leaves behind) a window that blocks the user.
// Until it first opens it keeps the status, the range and the position as
// data, and makes no controls.
#pragma once

#include <QDialog>

#include "controls/built_on_first_show.h"
#include "controls/interval_timer.h"

class LevelBar;
class MainWindowServices;
class QLabel;

class TfmProcess : public BuiltOnFirstShow<QDialog> {
  Q_OBJECT
 public:
  explicit TfmProcess(MainWindowServices& services, QWidget* parent = nullptr);

  // Status text, position 0, the bar's maximum; opens at once when
  // `showDelayMs` is 0, else after that many milliseconds.
  void start(const QString& status, int maximum, int showDelayMs);
  void setPosition(int position);
  void finish();

  bool isShowPending() const { return showTimer_.isEnabled(); }
  QString statusText() const;
  int position() const;
  int maximum() const;

 protected:
  void BuildContents() override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void open();

  MainWindowServices& services_;
  LevelBar* progressBar_ = nullptr;
  QLabel* statusBar_ = nullptr;
  QString status_ = QStringLiteral("download now");
  int maximum_ = 100;
  int position_ = 0;
  IntervalTimer showTimer_{100};
  bool finishing_ = false;
};
