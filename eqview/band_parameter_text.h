// The parameter text the EQ overlay writes next to a band marker: which lines
// a band kind shows, their wording and their rows relative to the marker.
#pragma once
#include <string>
#include <vector>

// Like printf "%<width>.<decimals>f", but always with "." as decimal point.
std::string PrintFixed(double value, int width, int decimals);

struct ParamLine {
  int rowOffset;  // pixels below (or, negative, above) the marker row
  std::string text;
  friend bool operator==(const ParamLine&, const ParamLine&) = default;
};

// The lines of one parameter text block. Lines go above the marker when the
// level is at or below 0, below it otherwise. `selectedBand` is the text of
// the selected band, where every kind above 2 other than 5, 10 and 11 shows
// its Q and frequency.
std::vector<ParamLine> BandParameterLines(int kind, double level, double frequency, double q,
                                          bool selectedBand);
