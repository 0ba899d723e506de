// What the EQ windows' value edits accept and show: the band frequency, gain
// and Q edits and the two crossover frequency edits. Pure functions, no
// locale: "." is the decimal point whatever the user's settings.
//
// A typed text is judged only when it is committed (Enter or leaving the
// edit). A refused text never reaches the band or the model; the edit shows
// the stored value again. An accepted value is limited to its range and
// snapped onto the processor's grid, and the edit shows the snapped value,
// so that committing the shown text again stores the same code.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The leading decimal number of a text: an optional sign, digits, at most one
// point and more digits. Reading stops at the first character that cannot
// continue the number (a comma, a second sign); a text that does not begin
// with a number reads as 0. A number too large for a double reads as
// +/-infinity, never as 0.
double ReadLeadingNumber(std::string_view text);

// A typed band or crossover frequency: units "Hz" in any letter case, "k" or
// "K" for kilohertz. Digits, "." and "," only; a text that reads as zero is
// refused. The result is the FreqIndex, limited to 0..300 (a number too large
// to hold gives 300).
std::optional<int> ReadTypedFrequency(std::string_view text);
// A typed band gain: unit "dB" in any letter case; digits, ".", ",", "-" and
// "+". One decimal is kept (truncated, not rounded), the value is limited to
// -12..+12 dB. The result is the gain in tenths of a dB (-120..120).
std::optional<int> ReadTypedGain(std::string_view text);
// A typed Q: digits, "." and "," only, no unit; a text that reads as zero is
// refused. A Q above 128 reads as 128 and one below 0.4 as 0.4, so the result
// is the QIndex 0..100 (a number too large to hold gives 100).
std::optional<int> ReadTypedQ(std::string_view text);

// The texts the edits show. Frequency: "1.00K" (kHz, two decimals) from
// 1000 Hz up, "977.2" below; the step buttons and the crossover drag put a
// blank before the number below 1000 Hz (" 977.2").
std::string FrequencyEditText(double hz);
std::string SteppedFrequencyEditText(double hz);
// Gain from tenths of a dB: "+3.2", "+0.0", "-3.2".
std::string GainEditText(int tenths);
// The Q-table entry of a QIndex (clamped to the table): "0.40" .. "128.00".
std::string QEditText(int qIndex);
