// The common ground of the channel editor windows: a top-level window bound to
// one channel (or to all channels of a side), created once and only shown
// and hidden, that re-captions itself on a language switch and reloads
// itself from the model when it becomes active after a reload was asked for.
#pragma once

#include <QString>
#include <QWidget>
#include <span>

class QGridLayout;
class QLabel;

class LUnitControl;
class MainWindowServices;

class EditorWindow : public QWidget {
  Q_OBJECT
 public:
  EditorWindow(MainWindowServices& services, int channel, QWidget* parent = nullptr);

  // The ChannelIndex the window edits (-1 for a window of all channels).
  int ChannelIndex() const { return channel_; }

  // Re-reads every caption from the language table.
  virtual void UpdateLanguage() = 0;
  // Fills the window from the model; stores and sends nothing.
  virtual void LoadFromUnitControl(LUnitControl& model) = 0;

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
  bool event(QEvent* event) override;
  // A window that has just asked the main window to mark its link group
  // (itself included) already shows what it stored: it takes its own mark off.
  void ClearNeedsReload() { needsReload_ = false; }
  MainWindowServices& services() { return services_; }
  QString text(const char* key) const;
  // A caption and a right-aligned value per row, for the windows that show
  // their settings as a list; fills both arrays with new labels.
  QGridLayout* ValueRows(std::span<QLabel*> captions, std::span<QLabel*> values);

 private:
  MainWindowServices& services_;
  int channel_;
  bool needsReload_ = false;
};
