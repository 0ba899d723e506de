// What the main window's panel (block diagram, channel strips, meters) needs
// from the main window. The main window implements it through a small
// adapter; tests implement it over a model on a recording host.
#pragma once
#include <QString>

#include "app/link_operations.h"

class QWidget;

class MainPanelHost : public LinkOperationsHost {
 public:
  // The send-suppress flag: while set, the model stores without sending and
  // the strips' handlers do nothing.
  virtual void setUiSync(bool on) = 0;
  // The text of a SID_ key in the current language.
  virtual QString languageText(const char* key) const = 0;
  // The preset number and name labels show the current preset.
  virtual void showPresetLabels() = 0;
  // The one-channel name dialog, for the channel whose name block was
  // clicked; it stores through MainPanel::SetChannelName.
  virtual void openChannelNameDialog(int ch, const QString& name) = 0;
};
