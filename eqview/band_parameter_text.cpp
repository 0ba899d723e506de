/*
 * Turns a band's Q, frequency and level into the text lines drawn beside its marker, each with a
 * pixel row offset; PrintFixed writes every number locale-free and right-aligned.
 */
#include "eqview/band_parameter_text.h"

#include <charconv>
#include <cmath>


std::string PrintFixed(double value, int width, int decimals) {
  // Non-finite input prints as 0, and short results are padded on the left: PrintFixed(5, 4, 1)
  // gives " 5.0".
  if (!std::isfinite(value)) value = 0.0;
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text(buffer, result.ptr);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

std::vector<ParamLine> BandParameterLines(int kind, double level, double frequency, double q,
                                          bool selectedBand) {
  const std::string qLine = "Q:" + PrintFixed(q, 4, 2);
  // 1500 Hz gives "1.50KHz" and 440 Hz gives "440.0Hz".
  const std::string frequencyLine = frequency < 1000 ? PrintFixed(frequency, 4, 1) + "Hz"
                                                     : PrintFixed(frequency / 1000, 4, 2) + "KHz";
  const std::string gainLine = PrintFixed(level, 4, 1) + "dB";
  // A positive level puts the lines below the marker, any other level above it; rows are 13 pixels
  // apart.
  const bool below = level > 0;
  if (kind <= 2) {
    if (below) return {{20, qLine}, {33, frequencyLine}, {46, gainLine}};
    return {{-69, qLine}, {-56, frequencyLine}, {-43, gainLine}};
  }
  if (kind == 5 || kind == 10 || kind == 11) {
    if (below) return {{20, frequencyLine}};
    return {{-43, frequencyLine}};
  }
  if (kind == 3 || kind == 4 || kind == 6 || selectedBand) {
    if (below) return {{20, qLine}, {33, frequencyLine}};
    return {{-69, qLine}, {-56, frequencyLine}};
  }
  // Other kinds show no text unless the band is selected, and ShowParam then draws nothing.
  return {};
}
