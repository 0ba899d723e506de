// Constants shared by every part of the editor: program identity, sample
// rate, grids, value-label tables, filter prototype coefficients, plot colours
// and the Q table. Plain data only; the model-dependent ones come from the
// build configuration.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "model_config.h"

// Main-window caption: ProgramTitle, a blank, ProgramVersion.
inline constexpr std::string_view ProgramTitle = model::kProgramTitle;
inline constexpr std::string_view ProgramVersion = "V1.0";
// The processor's factory network address, the initial address of the client.
inline constexpr std::string_view DefaultDeviceAddress = "192.168.1.100";

inline constexpr float SampleRateKHz = 48.0f;
inline constexpr float SpeedOfSound = 343.5f;  // m/s
// Feet in a metre, as the delay conversions use it (a double: as a float it
// would be 3.28080010...).
inline constexpr double FeetPerMetre = 3.2808;
// One step of the 1/30-octave frequency grid: 2^(1/30).
inline constexpr double FreqStep = 1.023373891996775;

// Unit suffixes the typed-value parsers strip, in nine groups (in order):
// frequency "Hz" (4), "dB" (4), kilo "k" (2), delay units with blanks (3),
// "dB" again (4), "ms" (4), "ms" again (4), metres (2), feet (4).
inline constexpr std::array<std::string_view, 31> UnitSuffixes = {
    "HZ", "Hz", "hZ", "hz",                  //
    "DB", "Db", "dB", "db",                  //
    "k",  "K",                               //
    " ms", "  m", " ft",                     //
    "dB", "DB", "db", "Db",                  //
    "ms", "Ms", "mS", "MS",                  //
    "ms", "Ms", "mS", "MS",                  //
    "m",  "M",                               //
    "ft", "Ft", "fT", "FT"};
// Start index and length of each suffix group inside UnitSuffixes.
struct SuffixGroup {
  int first;
  int count;
};
inline constexpr std::array<SuffixGroup, 9> UnitSuffixGroups = {
    SuffixGroup{0, 4}, {4, 4}, {8, 2}, {10, 3}, {13, 4}, {17, 4}, {21, 4}, {25, 2}, {27, 4}};

// Compressor ratio per CompRatio code; 15 is the limiter (20.1 stands for it).
inline constexpr std::array<std::string_view, 16> RatioLabels = {
    "1.0", "1.1", "1.3", "1.5", "1.7", "2.0",  "2.5",  "3.0",
    "3.5", "4.0", "5.0", "6.0", "8.0", "10.0", "20.0", "Limit"};
inline constexpr std::array<double, 16> RatioValues = {
    1.0, 1.1, 1.3, 1.5, 1.7, 2.0, 2.5, 3.0, 3.5, 4.0, 5.0, 6.0, 8.0, 10.0, 20.0, 20.1};

// Crossover filter names, indexed by CrossoverType (BW Butterworth,
// BL Bessel, LK Linkwitz-Riley; 6 dB per octave per filter order).
inline constexpr std::array<std::string_view, 21> CrossoverTypeNames = {
    " Bypass",  "BW -6dB",  "BL -6dB",  "BW -12dB", "BL -12dB", "LK -12dB", "BW -18dB",
    "BL -18dB", "BW -24dB", "BL -24dB", "LK -24dB", "BW -30dB", "BL -30dB", "BW -36dB",
    "BL -36dB", "LK -36dB", "BW -42dB", "BL -42dB", "BW -48dB", "BL -48dB", "LK -48dB"};

// CrossoverType -> prototype row: 0 flat, 1..8 Butterworth of order 1..8,
// 9..16 Bessel of order 1..8, 17..20 Linkwitz-Riley of order 2, 4, 6, 8.
inline constexpr std::array<int, 21> CrossoverRowTable = {
    0, 1, 9, 2, 10, 17, 3, 11, 4, 12, 18, 5, 13, 6, 14, 19, 7, 15, 8, 16, 20};

// PeqType -> FilterBlockType of the response calculator.
inline constexpr std::array<int, 7> PeqBlockTypeTable = {1, 2, 3, 5, 4, 7, 17};

// The 31 third-octave frequencies of the test generator, by SineFreqIndex.
inline constexpr std::array<std::string_view, 31> SineFreqLabels = {
    "20Hz",    "25Hz",    "31.5Hz", "40Hz",    "50Hz",    "63Hz",  "80Hz",   "100Hz",
    "125Hz",   "160Hz",   "200Hz",  "250Hz",   "315Hz",   "400Hz", "500Hz",  "630Hz",
    "800Hz",   "1KHz",    "1.25KHz", "1.6KHz", "2KHz",    "2.5KHz", "3.15KHz", "4KHz",
    "5KHz",    "6.3KHz",  "8KHz",   "10KHz",   "12.5KHz", "16KHz", "20KHz"};

inline constexpr double ShelfPassQMax = 3.0;
inline constexpr double ShelfPassQDefault = 0.71;
// Pixels between the plot's left edge and its first frequency.
inline constexpr double PlotLeftMargin = 42.0;

// Butterworth prototypes; ButterworthTable[order - 1]. Column 0 is 1 when the
// order is odd (one first-order section); columns 1..4 hold coefficient a of
// the second-order sections, 2 sin((2k - 1) pi / (2 order)) to four decimals.
inline constexpr std::array<std::array<float, 5>, 8> ButterworthTable = {{
    {1, 0, 0, 0, 0},
    {0, 1.4142f, 0, 0, 0},
    {1, 1.0f, 0, 0, 0},
    {0, 0.7654f, 1.8478f, 0, 0},
    {1, 0.618f, 1.618f, 0, 0},
    {0, 0.5176f, 1.4142f, 1.9319f, 0},
    {1, 0.445f, 1.247f, 1.8019f, 0},
    {0, 0.3902f, 1.1111f, 1.6629f, 1.9616f},
}};

// Bessel low-pass prototypes normalised to -3 dB at the corner;
// BesselTable[order - 1]. Columns 0, 1: a, b of the first-order section (a 0
// when the order is even, b always 0); columns 2 + 2s, 3 + 2s: a, b of
// second-order section s.
inline constexpr std::array<std::array<float, 10>, 8> BesselTable = {{
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 1.3617f, 0.618f, 0, 0, 0, 0, 0, 0},
    {0.756f, 0, 0.9996f, 0.4772f, 0, 0, 0, 0, 0, 0},
    {0, 0, 1.3397f, 0.4889f, 0.7743f, 0.389f, 0, 0, 0, 0},
    {0.6656f, 0, 1.1402f, 0.4128f, 0.6216f, 0.3245f, 0, 0, 0, 0},
    {0, 0, 1.2217f, 0.3887f, 0.9686f, 0.3505f, 0.5131f, 0.2756f, 0, 0},
    {0.5937f, 0, 1.0944f, 0.3395f, 0.8304f, 0.3011f, 0.4332f, 0.2381f, 0, 0},
    {0, 0, 1.1112f, 0.3126f, 0.9754f, 0.2979f, 0.7202f, 0.2621f, 0.3728f, 0.2087f},
}};

struct Rgb {
  uint8_t r, g, b;
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

namespace colour {
inline constexpr Rgb Red{255, 0, 0};
inline constexpr Rgb Yellow{255, 255, 0};
inline constexpr Rgb Fuchsia{255, 0, 255};
inline constexpr Rgb Aqua{0, 255, 255};
inline constexpr Rgb Lime{0, 255, 0};
inline constexpr Rgb Blue{0, 0, 255};
inline constexpr Rgb SkyBlue{166, 202, 240};
inline constexpr Rgb Purple{128, 0, 128};
inline constexpr Rgb Teal{0, 128, 128};
inline constexpr Rgb Maroon{128, 0, 0};
inline constexpr Rgb Cream{255, 251, 240};
inline constexpr Rgb Olive{128, 128, 0};
inline constexpr Rgb Grey{128, 128, 128};
inline constexpr Rgb Navy{0, 0, 128};
}  // namespace colour

// Colour of filter block i of the response plot: a 14-colour sequence, three times.
inline constexpr std::array<Rgb, 42> BlockColours = [] {
  constexpr std::array<Rgb, 14> sequence = {
      colour::Red,    colour::Yellow, colour::Fuchsia, colour::Aqua,  colour::Lime,
      colour::Blue,   colour::SkyBlue, colour::Purple, colour::Teal,  colour::Maroon,
      colour::Cream,  colour::Olive,  colour::Grey,    colour::Navy};
  std::array<Rgb, 42> all{};
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = sequence[i % sequence.size()];
  return all;
}();

// Colour of the summed curve, by the ChannelIndex of the EQ window.
inline constexpr std::array<Rgb, 12> SumColours = {
    colour::Purple, colour::Olive, colour::Teal,    colour::Maroon, colour::Red,     colour::Lime,
    colour::Yellow, colour::Blue,  colour::Fuchsia, colour::Aqua,   colour::SkyBlue, colour::Cream};

// Q of each QIndex. Close to 0.4 * 320^(n/100) but the table is the definition.
inline constexpr std::array<double, 101> QTable = {
    0.4,  0.42, 0.45, 0.47, 0.5,  0.53, 0.56, 0.59, 0.63,  0.67,  0.71,  0.75,  0.79,  0.84,
    0.89, 0.94, 1.0,  1.06, 1.12, 1.19, 1.26, 1.3,  1.4,   1.5,   1.6,   1.7,   1.8,   1.9,
    2.0,  2.1,  2.2,  2.4,  2.5,  2.7,  2.8,  3.0,  3.2,   3.4,   3.6,   3.8,   4.0,   4.2,
    4.5,  4.8,  5.0,  5.3,  5.7,  6.0,  6.3,  6.7,  7.1,   7.6,   8.0,   8.5,   9.0,   9.5,
    10.1, 10.7, 11.3, 12.0, 12.7, 13.5, 14.0, 15.0, 16.0,  17.0,  18.0,  19.0,  20.0,  21.0,
    23.0, 24.0, 25.0, 27.0, 29.0, 30.0, 32.0, 34.0, 36.0,  38.0,  40.0,  43.0,  45.0,  48.0,
    51.0, 54.0, 57.0, 60.0, 64.0, 68.0, 72.0, 76.0, 81.0,  85.0,  91.0,  96.0,  102.0, 108.0,
    114.0, 121.0, 128.0};
