// Delay values in the units the delay windows show and accept, and the reader
// of a typed delay. Pure functions: no widgets, no locale ("." is always the
// decimal point).
//
// A delay is held as a DelayCode: steps of 1/96 ms on the inputs and of
// 1/48 ms (one sample at 48 kHz) on the outputs, 680 ms at most on both.
#pragma once

#include <QString>
#include <optional>
#include <string_view>

enum class DelayUnit { Milliseconds = 0, Metres = 1, Feet = 2 };
inline constexpr int kDelayUnitCount = 3;

// The steps of one side: how many make a millisecond, and the largest code.
struct DelayScale {
  int stepsPerMs;
  int maxCode;
};
inline constexpr DelayScale kInputDelayScale{96, 65280};
inline constexpr DelayScale kOutputDelayScale{48, 32640};

// The delay of `code` steps in `unit`: ms = code / steps per ms, metres at
// 343.5 m/s, feet = metres x 3.2808.
double DelayValue(int code, DelayUnit unit, DelayScale scale);
// That value as the windows show it: "%4.3f" ("10.000", "3.435", "11.270").
QString DelayValueText(int code, DelayUnit unit, DelayScale scale);

// The steps a value in `unit` stands for, before rounding.
double DelaySteps(double value, DelayUnit unit, DelayScale scale);
// The nearest whole step: a fraction above one half rounds up, exactly one
// half rounds down. Not limited.
int NearestDelayStep(double steps);

// The largest value of each unit (680 ms) as the text a larger number is
// replaced with: "680", "233.580", "766.329".
std::string_view DelayLimitText(DelayUnit unit);

// The number a typed delay text stands for, held within 0 and the unit's
// largest value (a negative number means 0); nullopt when the text is
// refused. A "dB" suffix in any letter case found anywhere cuts two
// characters from the end (so "12dB" is 12; any other unit, "ms" included,
// is refused). What is left must read as a whole as one number: a leading
// sign, digits and one point. Blanks, commas, a sign elsewhere, a lone sign
// or point and an empty text are refused.
std::optional<double> ReadDelayNumber(const QString& text, DelayUnit unit);

// What a delay typed into an edit does to a delay now at `currentCode`.
struct TypedDelay {
  bool accepted;  // the delay changes to `code` (which differs from before)
  int code;       // the delay afterwards, within 0..scale.maxCode
  QString text;   // what the edit shows afterwards, in its own unit
};
// A refused text, or one that lands on the current code, leaves the delay
// and shows the current code again.
TypedDelay ReadTypedDelay(const QString& text, int currentCode, DelayUnit unit, DelayScale scale);
