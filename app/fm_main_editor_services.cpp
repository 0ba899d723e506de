// What the editor windows reach of the main window: the link-group lookup,
// the reload marks and the one-field dynamics setters, all kept by the
// panel's link operations.
#include "app/fm_main.h"
#include "app/link_operations.h"
#include "app/main_panel.h"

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

// The EQ-reset confirmation is not built yet: a reset asked for does nothing.
void TfmMain::openEqResetDialog(int) {}
