// The link dialog's matrix without its buttons: one row per channel, and in
// each row one chosen column of the same side at or left of the diagonal.
// Row r at column c means "r belongs to the group led by c"; at its own
// column, r leads its own group. A column is open to the rows below only
// while its own channel leads: when a row joins another channel's group, the
// lower rows lose that column and a lower row that had chosen it leads its
// own group again.
//
// Channels are numbered as everywhere (inputs, then outputs); a row and its
// column are always on the same side.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "model_config.h"

class LinkMatrix {
 public:
  // Every row leads its own group; every button is open.
  LinkMatrix();

  // The leader row `ch` has chosen (ch itself when it leads).
  int Chosen(int ch) const;
  // Whether the button of row `ch`, column `col` can be clicked.
  bool Enabled(int ch, int col) const;

  // The button of row `ch`, column `col` pressed down, then the row's
  // cascade (see above). A pair off the triangle (another side, a column
  // right of the diagonal) is ignored.
  void Click(int ch, int col);

  // Shows one channel's link mask: for every row of ch's side at or below
  // ch whose bit is set in `mask`, in increasing order, the click on that
  // row's column `ch`. Rows whose bit is clear are left as they are.
  void ShowLinkMask(int ch, uint16_t mask);

  // The mask the matrix gives channel `ch`: the bits of the rows that chose
  // it (its own included), over ch's side.
  uint16_t MaskOf(int ch) const;

 private:
  static bool OnTriangle(int ch, int col);

  std::array<int, model::kChannelCount> chosen_{};
  // enabled_[ch][side index of the column]
  std::array<std::array<bool, model::kOutputCount>, model::kChannelCount> enabled_{};
};

// One step of Set, in the order it is taken.
struct LinkStep {
  enum class Kind { Copy, Mask };
  Kind kind;
  int channel;  // Copy: the leader copied from; Mask: the channel whose mask is stored
  int value;    // Copy: the channel newly joining; Mask: the new mask
  bool operator==(const LinkStep&) const = default;
};

struct LinkPlan {
  std::vector<LinkStep> steps;
  // Anything differs from the model: the program is reloaded afterwards.
  bool changed = false;
};

// What Set does to turn the model's masks (`modelMask`) into the matrix:
// leaders in channel order (inputs first), each with the copies onto the
// channels newly joining its group, then its own mask when it differs. A
// channel that already belonged to the group is not copied onto.
LinkPlan PlanLinkSet(const LinkMatrix& matrix, const std::function<uint16_t(int ch)>& modelMask);
