// What the typed entries of the gate and compressor windows accept, and the
// texts they show. Pure functions: a text in, the slider or holder position
// it asks for out. A result without a value means the entry reverts to the
// value the window holds (nothing is stored or sent). Numbers are read with
// "." as the decimal point whatever the user's locale; a text is taken as
// 8-bit characters, so anything beyond Latin-1 is simply not accepted.
#pragma once

#include <QString>
#include <optional>
#include <string_view>

// Unit suffixes are cut the blunt way the entries always did: for each
// listed suffix, in order, found anywhere in the text, the text loses as many
// characters from its end as the suffix has ("2ms5" becomes "2m").
std::string StripUnitSuffixes(std::string_view text, int suffixGroup);
// The suffix groups the dynamics entries use.
inline constexpr int kDecibelSuffixes = 4;       // "dB", "DB", "db", "Db"
inline constexpr int kMillisecondSuffixes = 5;  // "ms", "Ms", "mS", "MS"

// Reads an optional sign and digits with at most one "." among them (at
// least one digit); nothing else, no blanks. Locale-free.
std::optional<double> ReadDecimalNumber(std::string_view text);
// An optional sign and at least one digit, within the 32-bit range.
std::optional<int> ReadWholeNumber(std::string_view text);

// A whole-number entry of a value held in [minimum, maximum] and shown as
// position + offset (times: offset 1, "10" ms holds 9; knee: offset 0). An
// "ms" suffix is stripped; the rest must be digits forming a 32-bit number.
// Returns the value to show, clamped to [minimum + offset, maximum + offset];
// the entry is unchanged (and reverts) when that value - offset equals the
// position held, which the caller checks.
std::optional<int> ReadWholeEntry(const QString& typed, int minimum, int maximum, int offset);

// A threshold typed for a slider of half decibels now at `position`. A "dB"
// suffix is stripped; digits, ".", "-" and "+" are accepted, at most one "."
// and one "-". The first decimal decides the half-decibel step toward zero
// (.0-.4 give the whole dB, .5-.9 the half), the value is held within
// -90..+20 dB. Returns the slider position asked for (twice the dB,
// truncated toward zero); nothing when the text is invalid or asks for
// exactly the present position.
std::optional<int> ReadThresholdEntry(const QString& typed, int position);

// A compressor ratio typed as "4", "4.0", "1:4" or "1:2.5" (a "dB" suffix is
// stripped, except after "1:"). Returns the ratio index asked for: the first
// whose value is not below the number, 16 above the last (the slider holds
// it at 15, Limit); nothing when the text is invalid.
std::optional<int> ReadRatioEntry(const QString& typed);

// "+0.0dB", "-20.5dB", "+20.0dB": a threshold slider position in half dB.
QString ThresholdText(int position);
// The label of a ratio index; every index from 15 up shows "Limit".
QString RatioText(int index);
// A time as a reload shows it: right-aligned in three characters ("  1").
QString PaddedWholeText(int value);
