/*
 * Owns 27 filter blocks and keeps their phase mode in step with the plot. It hands block markers,
 * the summed curve and the selected band's overlay to a ResponseGraph, which may be null. DrawSum
 * reads blocks 0..11 and writes block 12 before drawing it.
 */
#include "eqview/plot.h"

#include <cmath>

namespace {

// Non-finite values become 0 before they reach the graph.
double FiniteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }

}  // namespace

Plot::Plot(ResponseGraph* graph) : Graph(graph) {
  for (auto& block : Blocks) {
    block = std::make_unique<FilterBlock>();
    block->PhaseMode = 0;
    // A 0 dB high shelf: flat in both modes.
    block->SetFilter(0.0, 1000.0, 0.4, kHighShelf);
  }
}

Plot::~Plot() = default;

FilterBlock* Plot::Block(int index) {
  if (index < 0 || index >= BlockCount) return nullptr;
  return Blocks[index].get();
}

const FilterBlock* Plot::Block(int index) const {
  if (index < 0 || index >= BlockCount) return nullptr;
  return Blocks[index].get();
}

void Plot::SetPhaseMode(uint8_t mode) {
  // Any nonzero mode is stored as 1, so 5 becomes 1.
  PhaseMode = mode != 0 ? 1 : 0;
  for (auto& block : Blocks) block->PhaseMode = PhaseMode;
}

void Plot::DrawBlock(int index, float level, int markerKind) {
  const FilterBlock* block = Block(index);
  if (block == nullptr || Graph == nullptr) return;
  const double x = PlotDomainX(block->Frequency);
  // The marker colour comes from BlockColours at the block's index.
  Graph->DrawBlock(FiniteOrZero(level), x, BlockColours[index], index, false, markerKind);
  Graph->SetBlockParameter(index, FiniteOrZero(block->Frequency), FiniteOrZero(block->Gain),
                           FiniteOrZero(block->Q), block->Type);
}

void Plot::DrawSum(int colourIndex) {
  if (colourIndex < 0 || colourIndex >= static_cast<int>(SumColours.size())) return;
  FilterBlock& total = *Blocks[TotalBlock];
  for (int i = 0; i < kResponsePoints; ++i) {
    double sum = 0;
    for (int j = 0; j < SummedBlocks; ++j) sum += Blocks[j]->Response[i];
    // In phase mode, the summed phases are wrapped by WrapPhaseSum before they are stored.
    if (PhaseMode == 1) sum = WrapPhaseSum(sum);
    // Curves written directly by a caller may hold anything; the plot gets
    // finite values only.
    total.Response[i] = FiniteOrZero(sum);
  }
  if (Graph != nullptr) {
    Graph->FFTDraw(total.Response.data(), kResponsePoints, TotalCurveId, SumColours[colourIndex],
                   0);
  }
}

void Plot::ShowBand(int kind, int index, float level, float q, bool show) {
  if (Graph == nullptr) return;
  if (!show) {
    Graph->SetCurveDisplay(false);
    return;
  }
  // A negative index shows block 0; indices past 26 show nothing.
  if (index < 0) index = 0;
  const FilterBlock* block = Block(index);
  if (block == nullptr) return;
  const double x = PlotDomainX(block->Frequency);
  Graph->DrawParam(kind, FiniteOrZero(level), x, static_cast<float>(FiniteOrZero(block->Frequency)),
                   FiniteOrZero(q), colour::Yellow);
  Graph->DrawCurveFill(kind, block->Response.data(), kResponsePoints);
  Graph->SetCurveDisplay(true);
}
