// What every EQ window offers beside the editor window's common ground: the
// reset of all its bands to their factory settings, which the EQ-reset
// dialog calls on the window of the channel it was opened for.
#pragma once

#include "editors/editor_window.h"

class TMyPEQAllpass;

class EqWindowBase : public EditorWindow {
  Q_OBJECT
 public:
  using EditorWindow::EditorWindow;

  // The number of PEQ bands the window edits (5 on an input, 7 on an output).
  virtual int BandCount() const = 0;
  // The hidden band store that holds the window's bands.
  virtual TMyPEQAllpass* BandStore() const = 0;
  // The selected band (0-based).
  virtual int SelectedBand() const = 0;
  // Returns every band to its factory setting and sends it; band 1 is the
  // selected band afterwards.
  virtual void ResetAllBands() = 0;
};
