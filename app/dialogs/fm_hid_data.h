// The traffic log: one line per frame written or read on the active link
// ("COM W ", "NET R ", "USB W 00  ", ...) and one per discovery answer.
#pragma once

#include <QStringList>
#include <QWidget>
#include <atomic>

#include "controls/built_on_first_show.h"

class QListWidget;
class QPushButton;

class TfmHidData : public BuiltOnFirstShow<QWidget> {
  Q_OBJECT
 public:
  explicit TfmHidData(QWidget* parent = nullptr);

  // Adds a line and selects it.
  void AddLine(const QString& line);
  QListWidget* list() const { return Built(hbHidData_); }
  // Whether the window is shown; readable from any thread, so the transports'
  // workers skip formatting lines nobody can see.
  bool isLogging() const { return logging_.load(std::memory_order_relaxed); }

 protected:
  void BuildContents() override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QListWidget* hbHidData_ = nullptr;
  QPushButton* bnClear_ = nullptr;
  std::atomic<bool> logging_{false};
  // Lines added before the list exists.
  QStringList pending_;
};

// "%02X " for every byte, after `prefix`.
QString TrafficLine(const QString& prefix, const uint8_t* bytes, std::size_t length);
