// The common ground of the channel editor windows: a top-level window bound to
// one channel (or to all channels of a side), created once and only shown
// and hidden, that re-captions itself on a language switch and reloads
// itself from the model when it becomes active after a reload was asked for.
//
// A window makes its controls only when it is first shown (or when code asks
// for one): until then a language switch re-captions it and a load from the
// model only records that one is due; building then puts the current
// language's texts in and loads.
#pragma once

#include <QString>
#include <QWidget>

#include "controls/built_on_first_show.h"

class LUnitControl;
class MainWindowServices;

class EditorWindow : public BuiltOnFirstShow<QWidget> {
  Q_OBJECT
 public:
  EditorWindow(MainWindowServices& services, int channel, QWidget* parent = nullptr);

  // The ChannelIndex the window edits (-1 for a window of all channels).
  int ChannelIndex() const { return channel_; }

  // Re-reads every caption from the language table: the window's title at
  // once, its controls' texts when it has them.
  void UpdateLanguage();
  // Fills the window from the model; stores and sends nothing. A window
  // without its controls yet loads when it makes them.
  void LoadFromUnitControl(LUnitControl& model);

  // Marks the window for a reload: the next time it becomes the active
  // window it clears the mark and reloads from the model, once, however many
  // marks came before.
  void SetNeedsReload() { needsReload_ = true; }
  bool NeedsReload() const { return needsReload_; }

  // Shows the window without blocking, or brings it to the front when it is
  // open already (a click on its block in the diagram).
  void ShowToFront();

  // "InA" .. "InD" for inputs, "Out1" .. "Out8" for outputs.
  static QString ChannelName(int channel);

 protected:
  // The window's title in the current language.
  virtual QString Caption() const = 0;
  // Makes the window's controls; runs once.
  virtual void BuildControls() = 0;
  // Puts the current language's texts into the controls.
  virtual void ApplyLanguage() = 0;
  // Fills the controls from the model.
  virtual void LoadControls(LUnitControl& model) = 0;
  // A load asked of a window without its controls: by default only the
  // need is recorded, and the build loads the model as it then stands
  // (LoadKept). A window whose load stores values again keeps what the
  // load would have shown instead, and shows that when it is built.
  virtual void KeepLoad(LUnitControl& model) { (void)model; }
  virtual void LoadKept(LUnitControl& model) { LoadControls(model); }

  bool event(QEvent* event) override;
  // The first time the window is shown it opens centred on the main window,
  // moved only as far as it takes to keep it on the main window's screen
  // (FirstOpeningFrame); from then on it stays where the user puts it.
  void showEvent(QShowEvent* event) override;
  // A window that has just asked the main window to mark its link group
  // (itself included) already shows what it stored: it takes its own mark off.
  void ClearNeedsReload() { needsReload_ = false; }
  MainWindowServices& services() { return services_; }
  QString text(const char* key) const;

 private:
  void BuildContents() final;

  MainWindowServices& services_;
  int channel_;
  bool needsReload_ = false;
  bool loadDue_ = false;
  bool placed_ = false;
};
