// The curves of the response plot. A new curve goes in front; a copied list
// has the reverse order of its source, and later curves are drawn over
// earlier ones from the front on.
#pragma once
#include <QColor>
#include <vector>

#include "eqview/plot_types.h"

struct TPlotListMember {
  std::vector<double> X;
  std::vector<double> Y;
  QColor Color;
  TMyPlotStyle Style = TMyPlotStyle::Line;
  int NumPoints = 0;
  int Id = 0;
};

class TPlotList {
 public:
  TPlotList() = default;
  // Copies every curve of `other`, each put in front: the order reverses.
  explicit TPlotList(const TPlotList& other);
  TPlotList& operator=(const TPlotList& other);

  // Replaces the points of the first curve with `id` (keeping its colour and
  // style) and returns true; otherwise puts a new curve in front and returns
  // false. Values are copied (non-finite ones made finite); a negative count
  // or a missing array counts as no points.
  bool SetPlot(const double* x, const double* y, int count, int id, QColor color,
               TMyPlotStyle style);
  TPlotListMember* Find(int id);
  const TPlotListMember* Find(int id) const;
  bool Remove(int id);
  // SetPlot with each curve of `other`, from its front on.
  void Append(const TPlotList& other);
  void Clear() { members_.clear(); }

  bool Empty() const { return members_.empty(); }
  // From the head on.
  const std::vector<TPlotListMember>& Members() const { return members_; }

 private:
  std::vector<TPlotListMember> members_;  // index 0 is the head
};
