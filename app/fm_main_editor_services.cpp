// What the editor windows reach of the main window: the link-group lookup,
// the reload marks and the one-field dynamics setters, all kept by the
// panel's link operations, the EQ-reset confirmation and the main window's
// frame.
#include <QWindow>

#include "app/dialogs/fm_peq_rst.h"
#include "app/dialogs/small_windows.h"
#include "app/fm_main.h"
#include "app/link_operations.h"
#include "app/main_panel.h"

QMargins TfmMain::mainWindowFrameMargins() const {
  return windowHandle() ? windowHandle()->frameMargins() : QMargins();
}

int TfmMain::linkGroupMask(int ch) const { return Panel().Links().GetLinkGroupMask(ch); }

void TfmMain::flagLinkedInputPeqs(int inputCh) {
  Panel().Links().FlagLinkedInputPeqs(static_cast<int8_t>(inputCh));
}
void TfmMain::flagLinkedGates(int inputCh) {
  Panel().Links().FlagLinkedGates(static_cast<int8_t>(inputCh));
}
void TfmMain::flagLinkedOutputPeqs(int outputCh) {
  Panel().Links().FlagLinkedOutputPeqs(static_cast<int8_t>(outputCh));
}
void TfmMain::flagLinkedComps(int outputCh) {
  Panel().Links().FlagLinkedComps(static_cast<int8_t>(outputCh));
}

void TfmMain::setCompParam(int outputCh, int field, int value) {
  Panel().Links().SetCompParam(outputCh, field, value);
}
void TfmMain::setGateParam(int inputCh, int field, int value) {
  Panel().Links().SetGateParam(inputCh, field, value);
}

void TfmMain::openEqResetDialog(int channel) {
  TfmPeqRst* dialog = smallWindows_->PeqRst();
  // A channel number is never negative; one that is reaches no window.
  dialog->SetChannel(static_cast<unsigned>(channel));
  dialog->showDialog();
}
