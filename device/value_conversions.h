// Conversions between the values an engineer types or reads (Hz, dB, Q, the
// strips' decibel texts) and the processor's codes. Pure functions, no
// locale: numbers are formatted and read with "." whatever the user's
// settings. No clamping unless a function says so; only values far outside
// any code range (and NaN) are held at a bound, so that a conversion to int
// is always defined.
#pragma once
#include <string>
#include <string_view>

// Q value -> Q index into the 101-entry Q table (0.4 .. 128): steps of the
// ratio 1.0596 down from 128 at index 100, rounded half up on the 15-digit
// decimal form of the step count.
int QToIndex(double q);
// Gain in dB -> PEQ gain code (120 = 0 dB, 0.1 dB a step), truncated toward 0.
int GainToIndex(double db);
// Frequency in Hz -> index on the 1/30-octave grid (170 = 1 kHz); a fraction
// above one half rounds up, an exact half down.
int FreqToIndex(double hz);
// Grid index -> Hz: 1000 x 2^((n - 170) / 30).
double IndexToFreq(int index);
// PEQ gain code -> dB.
double IndexToGain(int code);

// The channel-gain fader: position p = channel gain code - 280, -280 .. 120.
// 0.1 dB steps from -20 dB (p = -200) to +12 dB; 0.5 dB steps below, down
// to -60 dB at p = -280.
inline constexpr int kFaderCodeOffset = 280;
inline constexpr int kFaderMin = -280;
inline constexpr int kFaderMax = 120;
inline int FaderPositionFromCode(int code) { return code - kFaderCodeOffset; }
inline int CodeFromFaderPosition(int position) { return position + kFaderCodeOffset; }
// The decibels a fader position stands for.
double FaderPositionToDb(int position);
// Tenths of a dB on the strips' grid -> fader position (not limited).
int FaderPositionFromTenths(int tenths);

// A strip's gain text for a fader position: "+0.0dB", "-20.5dB", "+12.0dB".
// Without the unit on request ("+0.0", "-20.5").
std::string GainReadout(int position, bool withUnit = true);

// What a gain typed into a strip's edit does.
struct TypedGain {
  bool accepted;     // the fader moves to `position` (it differs from before)
  int position;      // the fader's position afterwards, within the fader range
  std::string text;  // what the edit shows afterwards
};
// Reads a gain typed into a strip (a "dB" suffix in any case is stripped) for
// a fader now at `currentPosition`. One decimal is kept, the rest is dropped;
// below -20 dB the decimal moves toward zero onto the 0.5 dB grid; far
// out-of-range values are brought to -60 or +12 dB. The value is read as
// whole tenths, so the readout of every position reads back to it exactly.
// A text that cannot be read, or one that lands on the current position,
// leaves the fader and shows its readout again: with the unit when the edit
// was left, without it when Enter was pressed.
TypedGain ReadTypedGain(std::string_view text, int currentPosition, bool enterPressed);
