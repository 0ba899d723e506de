// The preset name dialog, opened on top of a preset list for the row chosen
// there. Store mode: the user types a new name (14 characters at most) and OK
// stores the current program under it, while connected; offline the store is
// refused with "You Must Connect First !!" and no list is renamed. Recall
// mode: the name is shown read-only and OK recalls the preset. Cancel closes
// only this dialog; the list stays open for another choice.
#pragma once

#include <QDialog>
#include <QPointer>
#include <string>

#include "controls/built_on_first_show.h"

class MainWindowServices;
class PresetTransferHost;
class QLabel;
class QLineEdit;
class QPushButton;
class TfmPresetList;

class TfmStoreName : public BuiltOnFirstShow<QDialog> {
  Q_OBJECT
 public:
  TfmStoreName(MainWindowServices& services, PresetTransferHost& host, QWidget* parent = nullptr);

  // Opens the dialog for row `index` of `list`: the row's name, its label,
  // store mode for the store list.
  void OpenFor(TfmPresetList& list, int index);

  // The name into the edit, trailing blanks and CR characters cut.
  void SetNameText(const QString& name);
  // Store list: 0..29; recall list: 0..30.
  void SetPresetIndex(int index) { presetIndex_ = index; }
  void SetStoreMode(bool store) { storeMode_ = store; }

  int presetIndex() const { return presetIndex_; }
  bool storeMode() const { return storeMode_; }
  QLineEdit* nameEdit() const { return Built(edName_); }
  QLabel* titleLabel() const { return Built(lTitle_); }
  QPushButton* okButton() const { return Built(btnOK_); }
  QPushButton* cancelButton() const { return Built(bnCancel_); }

 signals:
  // A store went out: both lists show `name` (14 bytes) for it.
  void presetStored(int slot, const std::string& name);

 protected:
  void BuildContents() override;

 private:
  void OkClicked();
  // Closes this dialog and the list it was opened from.
  void CloseBoth();

  MainWindowServices& services_;
  PresetTransferHost& host_;
  QPointer<TfmPresetList> list_;
  int presetIndex_ = 0;
  bool storeMode_ = false;
  QLabel* lblPresetName_ = nullptr;
  QLabel* lTitle_ = nullptr;
  QLineEdit* edName_ = nullptr;
  QPushButton* btnOK_ = nullptr;
  QPushButton* bnCancel_ = nullptr;
};
