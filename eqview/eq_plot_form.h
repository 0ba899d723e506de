// The response plot as every EQ editor window lays it out: 595 x 301 pixels
// at (0, 20), grey axes and grid over the 966..3940 frequency domain, -18..18
// vertically, 1/30-octave curves of 4096 points at 48 kHz.
#pragma once

class LMyFFTDrawPhase;

inline constexpr int kEqPlotLeft = 0;
inline constexpr int kEqPlotTop = 20;
inline constexpr int kEqPlotWidth = 595;
inline constexpr int kEqPlotHeight = 301;

// Applies the window's values in the order its form lists them: position
// and size, then the properties through their setters, the fonts, and last
// the domain fields.
void ApplyEqPlotForm(LMyFFTDrawPhase& plot);
