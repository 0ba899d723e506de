// Conversions, display texts and typed-text parsing of the EQ band panels.
// Pure functions: no widgets, no locale (the decimal point is always ".").
//
// A band's frequency is held as a position p = FreqIndex - 170 (-170..130,
// f = 1000 * FreqStep^p Hz), its Q as the QIndex (0..100, QTable), its gain
// as a position in tenths of a dB (-120..120).
#pragma once

#include <optional>
#include <string>
#include <string_view>

inline constexpr int kFreqPositionMin = -170;
inline constexpr int kFreqPositionMax = 130;
inline constexpr int kFreqIndexOfPositionZero = 170;
inline constexpr int kFreqIndexMax = 300;
inline constexpr int kQPositionMax = 100;
inline constexpr int kGainPositionMin = -120;
inline constexpr int kGainPositionMax = 120;
// The Q ratio of the panel family's own Q conversions.
inline constexpr double kPanelQRatio = 1.0594;

// --- Conversions shared by the panel family -------------------------------

// FreqIndex (0..300) nearest to `value` Hz (kHz when inKHz is non-zero),
// halves rounding up. Zero, negative and NaN values give 0; +inf gives 300.
int FrequencyToPosition(double value, int inKHz);
// Hz of a FreqIndex: 1000 * FreqStep^(index - 170).
double PositionToFrequency(int index);
// QIndex of a Q value; above 100 for Q above 128 (callers clamp). A Q that is
// not a positive number gives 0.
int QToPosition(double q);
// Q of a position, 128 / 1.0594^(100 - position), rounded to two decimals.
double PositionToQ(int position);

// --- Setter rules ----------------------------------------------------------

// Frequency position of a frequency handed to a setter: the grid ratio's
// fraction truncates below .6 and rounds away from zero from .6 up. The
// result is kept within -170..130; a value that is not a positive finite
// number gives -170 (NaN, zero, negative) or 130 (+inf).
int FrequencySetterPosition(double hz);
// Gain position of SetGainValue: dB * 10 truncated toward zero, within
// -120..120. nullopt for NaN.
std::optional<int> GainSetterPosition(double db);
// Gain position of SetEqParamValue: hundredths truncated, then tenths with a
// remaining hundredths digit above 5 moving one tenth up (so a value on the
// 0.1 dB grid comes back unchanged for either sign). Within -120..120;
// nullopt for NaN.
std::optional<int> GainParamSetterPosition(double db);
// Q position of a Q index handed to a setter: truncated, within 0..100.
// nullopt for NaN.
std::optional<int> QSetterPosition(double qIndex);

// --- Display texts ---------------------------------------------------------

// "%4.2fKHz" of f/1000 from 1000 Hz up, "%4.1fHz" of f below.
std::string FrequencyText(double hz);
// "%1.2f" of a Q value.
std::string QText(double q);
// "%1.1fdB" of a gain in dB.
std::string GainText(double db);

// --- Typed texts -------------------------------------------------------------

// A typed frequency (units "Hz" in any letter case, "k"/"K" for kHz):
// the FreqIndex it stands for, or nullopt when the text is refused.
std::optional<int> ParseTypedFrequency(std::string_view text);
// A typed Q: the QIndex (limited to Q 0.4..128), or nullopt when refused. A
// value that is a table entry (to two decimals) selects that entry.
std::optional<int> ParseTypedQ(std::string_view text);
// A typed gain (unit "dB" in any letter case): the gain position (-12..+12 dB
// in tenths, digits after the first decimal dropped), or nullopt when refused.
std::optional<int> ParseTypedGain(std::string_view text);

// --- Locale-free number text ------------------------------------------------

// printf's "%<width>.<precision>f", always with ".".
std::string FormatFixed(double value, int precision, int width = 0);
// The leading decimal number of a text (sign, digits, one point), 0 when the
// text does not start with one; as C's atof but locale-free.
double LeadingNumber(std::string_view text);
