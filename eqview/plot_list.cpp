/*
 * Keeps plot curves keyed by id, with the newest first, and copies curve values with non-finite or
 * huge values pinned. SetPlot replaces the points of an existing id or inserts a new member at the
 * front. Find, Remove and Append all work by id.
 */
#include "eqview/plot_list.h"

#include <algorithm>

#include "eqview/pixel_math.h"

namespace {
// Null input or a count of 0 or less gives an empty copy.
std::vector<double> FiniteCopy(const double* values, int count) {
  std::vector<double> copy;
  if (values == nullptr || count <= 0) return copy;
  copy.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) copy.push_back(FiniteCurveValue(values[i]));
  return copy;
}
}  // namespace

// The members are copied in the reverse of the other list's order.
TPlotList::TPlotList(const TPlotList& other) : members_(other.members_.rbegin(), other.members_.rend()) {}

TPlotList& TPlotList::operator=(const TPlotList& other) {
  if (this != &other) members_.assign(other.members_.rbegin(), other.members_.rend());
  return *this;
}

bool TPlotList::SetPlot(const double* x, const double* y, int count, int id, QColor color,
                        TMyPlotStyle style) {
  std::vector<double> xs = FiniteCopy(x, count);
  std::vector<double> ys = FiniteCopy(y, count);
  // If only one of x and y is null, the lengths differ and both are emptied, so the member has 0
  // points.
  if (xs.size() != ys.size()) xs.clear(), ys.clear();
  // An existing id keeps its colour and style; true reports a replacement.
  if (TPlotListMember* member = Find(id)) {
    member->X = std::move(xs);
    member->Y = std::move(ys);
    member->NumPoints = static_cast<int>(member->Y.size());
    return true;
  }
  TPlotListMember member;
  member.X = std::move(xs);
  member.Y = std::move(ys);
  member.NumPoints = static_cast<int>(member.Y.size());
  member.Color = color;
  member.Style = style;
  member.Id = id;
  members_.insert(members_.begin(), std::move(member));
  return false;
}

TPlotListMember* TPlotList::Find(int id) {
  auto it = std::find_if(members_.begin(), members_.end(), [id](const auto& m) { return m.Id == id; });
  return it == members_.end() ? nullptr : &*it;
}

const TPlotListMember* TPlotList::Find(int id) const {
  return const_cast<TPlotList*>(this)->Find(id);
}

bool TPlotList::Remove(int id) {
  auto it = std::find_if(members_.begin(), members_.end(), [id](const auto& m) { return m.Id == id; });
  if (it == members_.end()) return false;
  members_.erase(it);
  return true;
}

void TPlotList::Append(const TPlotList& other) {
  const std::vector<TPlotListMember> source = other.members_;  // other may be this list
  // Each member goes through SetPlot: a matching id has only its points replaced, and a new id is
  // put at the front.
  for (const TPlotListMember& m : source)
    SetPlot(m.X.data(), m.Y.data(), m.NumPoints, m.Id, m.Color, m.Style);
}
