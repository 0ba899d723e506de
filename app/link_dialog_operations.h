// The link and copy dialogs' view of the main window's link operations.
#pragma once

#include "app/dialogs/edit_dialog_hosts.h"
#include "app/link_operations.h"
#include "device/unit_control.h"

// Reads of a link mask go straight to the model, while mask writes, copies and the reload after
// linking go through LinkOperations.
class LinkDialogOperations : public LinkDialogHost {
 public:
  LinkDialogOperations(LinkOperations& links, LUnitControl& model) : links_(links), model_(model) {}

  uint16_t linkMask(int ch) const override { return model_.GetLinkMask(ch); }
  void setLinkMask(int ch, uint16_t mask) override { links_.SetLinkMask(ch, mask); }
  // Always passes refresh 1, so this copy reads the program back when connected and refreshes
  // every window when offline.
  void copyChannel(int source, int destination) override { links_.CopyChannel(source, destination, 1); }
  void copyOntoJoiningChannel(int leader, int joining) override {
    links_.CopyOntoJoiningChannel(leader, joining);
  }
  void reloadAfterLink() override { links_.ReloadAfterLink(); }

 private:
  LinkOperations& links_;
  LUnitControl& model_;
};
