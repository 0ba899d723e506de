// The channel copy dialog: all settings of one input onto another input, or
// of one output onto another output. The lists also take typed text; a text
// that names no channel of the list copies nothing. The dialog stays open
// for further copies until Exit. Its controls are made when it is first
// opened.
#pragma once

#include <QDialog>

#include "controls/built_on_first_show.h"

class LinkDialogHost;
class MainWindowServices;
class QComboBox;
class QGroupBox;
class QPushButton;

class TfmCopy : public BuiltOnFirstShow<QDialog> {
  Q_OBJECT
 public:
  TfmCopy(MainWindowServices& services, LinkDialogHost& host, QWidget* parent = nullptr);

  // Captions in the current language; opened modally without blocking. The
  // four choices stay as they were left.
  // Opened above `opener` (the window it was opened from).
  void showDialog(QWidget* opener = nullptr);

  // Each makes the dialog's controls (hidden) when it has none yet.
  QComboBox* inSource() const { return Built(cbInSource_); }
  QComboBox* inDestination() const { return Built(cbInDestination_); }
  QComboBox* outSource() const { return Built(cbOutSource_); }
  QComboBox* outDestination() const { return Built(cbOutDestination_); }
  QPushButton* inCopyButton() const { return Built(bnInChCopy_); }
  QPushButton* outCopyButton() const { return Built(bnOutChCopy_); }
  QPushButton* exitButton() const { return Built(bnExit_); }

 protected:
  void BuildContents() override;

 private:
  // tag 0: inputs, 1: outputs.
  void CopyClicked(int tag);
  QGroupBox* BuildSide(bool inputs, QComboBox*& source, QComboBox*& destination, QPushButton*& copy);

  MainWindowServices& services_;
  LinkDialogHost& host_;
  QComboBox* cbInSource_ = nullptr;
  QComboBox* cbInDestination_ = nullptr;
  QComboBox* cbOutSource_ = nullptr;
  QComboBox* cbOutDestination_ = nullptr;
  QPushButton* bnInChCopy_ = nullptr;
  QPushButton* bnOutChCopy_ = nullptr;
  QPushButton* bnExit_ = nullptr;
};

// The list position a copy list's text names: the item whose text it is
// exactly, or -1 when it names none.
int CopyListChoice(const QComboBox& list);
