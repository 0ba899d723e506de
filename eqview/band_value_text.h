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
// Gain positions of the panels that step in half decibels.
inline constexpr int kHalfGainPositionMin = -24;
inline constexpr int kHalfGainPositionMax = 24;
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

// Frequency position of the sibling panels whose setters first round the
// step count to three significant digits (at most two decimals, a dropped
// digit of 5 or more rounding away from zero); the first decimal of that
// value then truncates up to .5 and moves away from zero from .6 up. The
// fraction is read from the decimal digits, so 13.59999 steps give 14 where
// the band store gives 13. Limits and non-numbers as FrequencySetterPosition.
int FrequencySetterPositionThreeDigits(double hz);
// The same with the step count read to fifteen significant digits: only its
// first decimal decides (13.59999 gives 13, 13.6 gives 14).
int FrequencySetterPositionFifteenDigits(double hz);
// Gain position in tenths that rounds both signs alike: whole hundredths of
// |dB|, a remaining hundredths digit of 6..9 moving one tenth up, the sign
// restored (3.47 gives 35, -3.47 gives -35, 3.45 gives 34). Within -120..120;
// nullopt for NaN.
std::optional<int> GainParamSetterPositionSymmetric(double db);
// Gain step in half decibels: dB * 2 truncated toward zero, within -24..24.
// nullopt for NaN.
std::optional<int> HalfStepGainPosition(double db);

// --- Display texts ---------------------------------------------------------

// "%4.2fKHz" of f/1000 from 1000 Hz up, "%4.1fHz" of f below.
std::string FrequencyText(double hz);
// "%1.2f" of a Q value.
std::string QText(double q);
// "%1.1fdB" of a gain in dB.
std::string GainText(double db);
// A gain in its shortest decimal form (at most 15 significant digits, no
// trailing zeros, no "+", never "-0") followed by "dB": 0dB, 0.5dB, -11.5dB.
std::string ShortestGainText(double db);
// The same for a value held in single precision: the shortest text that
// reads back as that float (3.47f shows as 3.47, not 3.47000002861023).
std::string ShortestSingleGainText(float db);

// --- Typed texts -------------------------------------------------------------

// A typed frequency (units "Hz" in any letter case, "k"/"K" for kHz):
// the FreqIndex it stands for, or nullopt when the text is refused. A comma
// ends the number where it is accepted and is refused where it is not.
std::optional<int> ParseTypedFrequency(std::string_view text, bool acceptComma = true);
// A typed Q: the QIndex (limited to Q 0.4..128), or nullopt when refused. A
// value that is a table entry (to two decimals) selects that entry.
std::optional<int> ParseTypedQ(std::string_view text, bool acceptComma = true);
// A typed gain (unit "dB" in any letter case): the gain position (-12..+12 dB
// in tenths, digits after the first decimal dropped), or nullopt when refused.
std::optional<int> ParseTypedGain(std::string_view text);
// A typed gain in half-decibel steps (unit "dB" in any letter case): the
// step (-24..24, the value limited to -12..+12 dB and truncated toward zero
// to a 0.5 dB step), or nullopt when refused (empty, "-", ".", a point at
// the end, two points or two minus signs, another character).
std::optional<int> ParseTypedHalfStepGain(std::string_view text, bool acceptComma = true);

// --- Locale-free number text ------------------------------------------------

// printf's "%<width>.<precision>f", always with ".".
std::string FormatFixed(double value, int precision, int width = 0);
// The leading decimal number of a text (sign, digits, one point), 0 when the
// text does not start with one; as C's atof but locale-free.
double LeadingNumber(std::string_view text);
