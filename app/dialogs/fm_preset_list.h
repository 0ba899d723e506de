// The two preset lists: the store list (U01..U30) and the recall list (F00,
// then U01..U30). Choosing a row, by click or by the arrow keys, reports it
// (rowChosen); the name dialog then opens on top. The rows' names are kept
// as an array of 14-byte names, so one name can never disturb another row;
// the list's controls are made when it is first opened.
#pragma once

#include <QDialog>
#include <string>
#include <string_view>
#include <vector>

#include "controls/built_on_first_show.h"

class MainWindowServices;
class QLabel;
class QPushButton;
class QTableWidget;

class TfmPresetList : public BuiltOnFirstShow<QDialog> {
  Q_OBJECT
 public:
  enum class Kind { Store, Recall };
  static constexpr int kStoreRows = 30;
  static constexpr int kRecallRows = 31;

  TfmPresetList(Kind kind, MainWindowServices& services, QWidget* parent = nullptr);

  Kind kind() const { return kind_; }
  int rowCount() const { return static_cast<int>(names_.size()); }
  // The name of row `index` (14 bytes); empty for an index outside the list.
  std::string Name(int index) const;
  // "U07", "F00".
  QString RowLabel(int index) const;

  // Row `index` takes `name`, cut or blank-padded to 14 bytes. An index
  // outside the list changes nothing.
  void SetPresetName(int index, std::string_view name);

  // Captions in the current language, no row chosen, opened modally
  // without blocking.
  // Opened above `opener` (the window it was opened from).
  void showDialog(QWidget* opener = nullptr);

  // Each makes the list's controls (hidden) when it has none yet.
  QTableWidget* table() const {
    EnsureBuilt();
    return vledPresetName_;
  }
  QLabel* heading() const {
    EnsureBuilt();
    return lPresetSelect_;
  }
  QPushButton* cancelButton() const {
    EnsureBuilt();
    return bnCancel_;
  }

 signals:
  void rowChosen(int index);

 protected:
  void BuildContents() override;

 private:
  void ScheduleChoice(int row);
  void ShowRow(int index);

  Kind kind_;
  MainWindowServices& services_;
  std::vector<std::string> names_;
  int pendingRow_ = -1;
  QLabel* lPresetSelect_ = nullptr;
  QTableWidget* vledPresetName_ = nullptr;
  QPushButton* bnCancel_ = nullptr;
};

class TfmStorePreset : public TfmPresetList {
  Q_OBJECT
 public:
  explicit TfmStorePreset(MainWindowServices& services, QWidget* parent = nullptr);
};

class TfmRecallPreset : public TfmPresetList {
  Q_OBJECT
 public:
  explicit TfmRecallPreset(MainWindowServices& services, QWidget* parent = nullptr);
};
