/*
 * Keeps the link dialog's choice per channel and the columns each row may still pick, and turns
 * the result into steps against the model. Click records a row's choice and cascades down its
 * side, recursing into rows that lose their leader. ShowLinkMask replays a stored mask as clicks,
 * and MaskOf reads one back. PlanLinkSet compares MaskOf with the model's mask per leader to list
 * copy and mask steps.
 */
#include "app/dialogs/link_matrix.h"

#include "device/channel_index.h"

LinkMatrix::LinkMatrix() {
  for (int ch = 0; ch < model::kChannelCount; ++ch) {
    chosen_[static_cast<std::size_t>(ch)] = ch;
    enabled_[static_cast<std::size_t>(ch)].fill(true);
  }
}

// Example: input row 3 with column 1 is on the triangle; with column 4, or with an output column,
// it is not.
bool LinkMatrix::OnTriangle(int ch, int col) {
  return IsValidChannel(ch) && IsValidChannel(col) && IsInputChannel(ch) == IsInputChannel(col) &&
         col <= ch;
}

int LinkMatrix::Chosen(int ch) const {
  return IsValidChannel(ch) ? chosen_[static_cast<std::size_t>(ch)] : -1;
}

bool LinkMatrix::Enabled(int ch, int col) const {
  if (!OnTriangle(ch, col)) return false;
  return enabled_[static_cast<std::size_t>(ch)][static_cast<std::size_t>(SideIndex(col))];
}

void LinkMatrix::Click(int ch, int col) {
  if (!OnTriangle(ch, col)) return;
  chosen_[static_cast<std::size_t>(ch)] = col;
  // end is one past the last channel of ch's side; the lower rows' flags for ch are kept at ch's
  // side index.
  const int end = SideFirstChannel(ch) + SideChannelCount(ch);
  const auto column = static_cast<std::size_t>(SideIndex(ch));
  for (int lower = ch + 1; lower < end; ++lower) {
    auto& open = enabled_[static_cast<std::size_t>(lower)][column];
    if (col == ch) {
      // ch leads: the rows below may join it.
      open = true;
      continue;
    }
    // ch joins another group: nobody can join ch any more, and whoever had
    // joined ch leads its own group again.
    open = false;
    // Example: if row 5 had chosen 3 and row 3 now joins 1, Click(5, 5) makes 5 lead and reopens
    // column 5 below it.
    if (chosen_[static_cast<std::size_t>(lower)] == ch) Click(lower, lower);
  }
}

void LinkMatrix::ShowLinkMask(int ch, uint16_t mask) {
  if (!IsValidChannel(ch)) return;
  const int first = SideFirstChannel(ch);
  // Example: with ch the first channel of its side, mask 0b101 clicks column ch on rows ch and ch
  // + 2.
  for (int row = ch; row < first + SideChannelCount(ch); ++row)
    if (mask >> (row - first) & 1u) Click(row, ch);
}

uint16_t LinkMatrix::MaskOf(int ch) const {
  if (!IsValidChannel(ch)) return 0;
  const int first = SideFirstChannel(ch);
  uint16_t mask = 0;
  for (int row = ch; row < first + SideChannelCount(ch); ++row)
    if (Chosen(row) == ch) mask = static_cast<uint16_t>(mask | 1u << (row - first));
  return mask;
}

LinkPlan PlanLinkSet(const LinkMatrix& matrix, const std::function<uint16_t(int ch)>& modelMask) {
  LinkPlan plan;
  for (int leader = 0; leader < model::kChannelCount; ++leader) {
    const uint16_t before = modelMask(leader);
    const uint16_t after = matrix.MaskOf(leader);
    const int first = SideFirstChannel(leader);
    for (int row = leader; row < first + SideChannelCount(leader); ++row) {
      const int bit = row - first;
      // Only rows set in the new mask and clear in the model's mask are newly joining.
      if (!(after >> bit & 1u) || before >> bit & 1u) continue;
      // Newly in this group: it takes the leader's settings first (a
      // channel that comes to lead its own group keeps its own).
      plan.changed = true;
      if (row != leader) plan.steps.push_back({LinkStep::Kind::Copy, leader, row});
    }
    if (before != after) {
      plan.steps.push_back({LinkStep::Kind::Mask, leader, after});
      plan.changed = true;
    }
  }
  return plan;
}
