// What the filter-response calculator draws on. The response plot widget
// implements it; the calculator itself stays free of any GUI library, so it
// can be tested and benchmarked without one.
#pragma once

#include "device/shared_constants.h"

class ResponseGraph {
 public:
  virtual ~ResponseGraph() = default;

  // Places marker `index` at plot value `y` and horizontal domain position
  // `x` (0..4096), drawn in `colour` with shape `kind` (0 numbered square,
  // 1 numbered circle, 2 "LPF" square, 3 "HPF" square).
  virtual void DrawBlock(double y, double x, Rgb colour, int index, bool hidden, int kind) = 0;
  // The values the marker's parameter text shows; `type` is a FilterBlockType.
  virtual void SetBlockParameter(int index, double frequency, double gain, double q,
                                 int type) = 0;
  // The selected band's parameter text; `kind` is the band's PeqType, or 10
  // (high-pass corner) or 11 (low-pass corner).
  virtual void DrawParam(int kind, double level, double x, float frequency, double q,
                         Rgb colour) = 0;
  // The selected band's curve, `count` points on the 0..4095 domain grid.
  virtual void DrawCurveFill(int kind, const double* curve, int count) = 0;
  virtual void SetCurveDisplay(bool show) = 0;
  // Draws (or replaces) curve `curveId` from `count` Y values at X = 0, 1, ...
  // Returns true when a curve with that id already existed.
  virtual bool FFTDraw(const double* y, int count, int curveId, Rgb colour, int style) = 0;
};
