// The response calculator of one EQ window: 27 filter sections, their sum,
// and the markers and selected-band overlay it hands to the response plot.
//
// Block roles: 0..9 EQ bands, 10 the high-pass crossover curve, 11 the
// low-pass crossover curve, 12 the total of blocks 0..11 (written by
// DrawSum), 13..26 working blocks for crossover sections.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "eqview/filter_block.h"
#include "eqview/response_graph.h"

class Plot {
 public:
  static constexpr int BlockCount = 27;
  static constexpr int SummedBlocks = 12;  // blocks 0..11 make the total
  static constexpr int TotalBlock = 12;
  static constexpr int TotalCurveId = 12;

  // `graph` is not owned and may be null (nothing is drawn then). Every block
  // starts as a 0 dB high shelf at 1 kHz: flat in both modes.
  explicit Plot(ResponseGraph* graph);
  ~Plot();
  Plot(const Plot&) = delete;
  Plot& operator=(const Plot&) = delete;

  ResponseGraph* GetGraph() const { return Graph; }

  // Block `index` (0..26), or null for any other index.
  FilterBlock* Block(int index);
  const FilterBlock* Block(int index) const;

  // Stores the mode (0 magnitude, any other value phase, stored as 1) in the
  // plot and every block. Curves are not recomputed: the caller sets again
  // every block it uses, then calls DrawSum.
  void SetPhaseMode(uint8_t mode);
  uint8_t GetPhaseMode() const { return PhaseMode; }

  // Places the marker of block `index` at the block's frequency and `level`.
  // markerKind: 0 numbered square, 1 numbered circle, 2 "LPF", 3 "HPF".
  void DrawBlock(int index, float level, int markerKind);
  // Sums blocks 0..11 into block 12 (phase wrapped into +/-18) and draws it as
  // curve 12 in SumColours[colourIndex]. An index outside 0..11 does nothing.
  void DrawSum(int colourIndex);
  // Shows (or with show false hides) the parameter text and filled curve of
  // block `index`; a negative index counts as 0. `kind` is the band's PeqType,
  // or 10 / 11 for the high-pass / low-pass curve.
  void ShowBand(int kind, int index, float level, float q, bool show);

 private:
  uint8_t PhaseMode = 0;
  ResponseGraph* Graph;
  std::array<std::unique_ptr<FilterBlock>, BlockCount> Blocks;
};
