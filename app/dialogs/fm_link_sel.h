// The link dialog: a lower-triangular matrix of toggle buttons, one row per
// channel, in which each channel leads its own link group or joins the group
// of a lower channel of its side (the rules are LinkMatrix's). Set turns the
// matrix into link masks: each channel newly joining a group takes its
// leader's settings first, then the masks are stored (and sent), then the
// program is reloaded. Exit, Escape and the close box discard the edits and
// show the model's groups again. The matrix is kept as data; its buttons are
// made when the dialog is first opened.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

#include "app/dialogs/link_matrix.h"
#include "controls/built_on_first_show.h"
#include "model_config.h"

class BitmapButton;
class LinkDialogHost;
class MainWindowServices;
class QGroupBox;
class QPushButton;

class TfmLinkSel : public BuiltOnFirstShow<QDialog> {
  Q_OBJECT
 public:
  TfmLinkSel(MainWindowServices& services, LinkDialogHost& host, QWidget* parent = nullptr);

  // One channel's mask into the matrix (the main window's refresh calls it
  // for every channel in order).
  void ShowLinkMask(int ch, uint16_t mask);

  // Captions in the current language; opened modally without blocking. The
  // matrix shows what the last refresh, Set or Exit left.
  // Opened above `opener` (the window it was opened from).
  void showDialog(QWidget* opener = nullptr);

  // The button of row `ch`, column `col` (same side, col <= ch); null off
  // the triangle. Named "rzb" + row + "LinkIn"/"LinkOut" + column. The
  // controls' accessors make the dialog's controls (hidden) when it has none
  // yet.
  BitmapButton* button(int ch, int col) const;
  const LinkMatrix& matrix() const { return matrix_; }
  bool changed() const { return changed_; }
  QPushButton* setButton() const { return Built(bnSet_); }
  QPushButton* exitButton() const { return Built(bnExit_); }

  // Escape and the close box act as Exit.
  void reject() override;

 protected:
  void BuildContents() override;

 private:
  void RowClicked(int ch, int col);
  void SetClicked();
  void ExitClicked();
  // Every button's state from the matrix.
  void ShowMatrix();
  QGroupBox* BuildSide(bool inputs);

  MainWindowServices& services_;
  LinkDialogHost& host_;
  LinkMatrix matrix_;
  bool changed_ = false;
  // buttons_[row][column side index]
  std::array<std::array<BitmapButton*, model::kOutputCount>, model::kChannelCount> buttons_{};
  QPushButton* bnSet_ = nullptr;
  QPushButton* bnExit_ = nullptr;
};
