/*
 * Turns the texts typed into the dynamics entries into the slider, holder or ratio positions they
 * ask for, and turns positions back into the texts shown. The entry readers first take the text as
 * 8-bit characters and cut its unit suffixes. They then check which characters appear, and only
 * then hand the digits to std::from_chars, so no locale takes part. A missing result means the
 * text is refused, or for a threshold that it asks for the position already held.
 */
#include "editors/dynamics_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "device/shared_constants.h"
#include "editors/numeric_text.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string EightBit(const QString& text) {
  // Characters beyond Latin-1 become '?', which no entry accepts.
  const QByteArray bytes = text.toLatin1();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The sign of a number text and where its digits start.
struct Signed {
  bool negative;
  std::string_view digits;
};
// Only one leading sign is split off: "+-3" leaves "-3" as the digits, which both number readers
// then refuse.
Signed SplitSign(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-'))
    return {text.front() == '-', text.substr(1)};
  return {false, text};
}

// At most one of each counted character, every character accepted.
bool CharactersFit(std::string_view text, std::string_view accepted, std::string_view counted) {
  // Only the first two counted characters are tallied. With ".-", "-1.5" counts one of each and
  // fits, while "1..5" counts two points and does not.
  int counts[2] = {0, 0};
  for (char c : text) {
    if (!IsDigit(c) && accepted.find(c) == std::string_view::npos) return false;
    for (std::size_t i = 0; i < counted.size() && i < 2; ++i) counts[i] += c == counted[i];
  }
  return counts[0] <= 1 && counts[1] <= 1;
}

}  // namespace

std::string StripUnitSuffixes(std::string_view text, int suffixGroup) {
  std::string result(text);
  // An unknown group leaves the text as it is.
  if (suffixGroup < 0 || suffixGroup >= static_cast<int>(UnitSuffixGroups.size())) return result;
  const SuffixGroup group = UnitSuffixGroups[static_cast<std::size_t>(suffixGroup)];
  for (int i = group.first; i < group.first + group.count; ++i) {
    const std::string_view suffix = UnitSuffixes[static_cast<std::size_t>(i)];
    if (result.find(suffix) == std::string::npos) continue;
    // A suffix longer than what is left empties the text instead of wrapping the unsigned size.
    result.resize(result.size() > suffix.size() ? result.size() - suffix.size() : 0);
  }
  return result;
}

std::optional<double> ReadDecimalNumber(std::string_view text) {
  const Signed number = SplitSign(text);
  int digits = 0;
  int points = 0;
  for (char c : number.digits) {
    if (IsDigit(c)) ++digits;
    else if (c == '.') ++points;
    else return std::nullopt;
  }
  // A lone sign or a bare "." has no digit and is refused here, before from_chars sees it.
  if (digits == 0 || points > 1) return std::nullopt;
  double value = 0;
  const char* first = number.digits.data();
  const char* last = first + number.digits.size();
  // The sign was split off first because from_chars refuses a leading "+"; the whole digit run
  // must be consumed.
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
  if (error != std::errc() || end != last) return std::nullopt;
  return number.negative ? -value : value;
}

std::optional<int> ReadWholeNumber(std::string_view text) {
  const Signed number = SplitSign(text);
  if (number.digits.empty()) return std::nullopt;
  for (char c : number.digits)
    if (!IsDigit(c)) return std::nullopt;
  long long value = 0;
  const char* first = number.digits.data();
  const char* last = first + number.digits.size();
  // A digit run too long for long long fails here as out of range. The 32-bit check below catches
  // the rest after the sign is applied, so -2147483648 still fits.
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last) return std::nullopt;
  if (number.negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<int> ReadWholeEntry(const QString& typed, int minimum, int maximum, int offset) {
  const std::string text = StripUnitSuffixes(EightBit(typed), kMillisecondSuffixes);
  if (text.empty() || !IsNumericText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()))))
    return std::nullopt;
  const std::optional<int> read = ReadWholeNumber(text);
  if (!read) return std::nullopt;
  int value = *read;
  // Both ends are clamped in shown terms: with minimum 0 and offset 1, a typed "0" becomes 1,
  // which is the text of position 0.
  if (value <= minimum + offset) value = minimum + offset;
  if (value >= maximum + offset) value = maximum + offset;
  return value;
}

std::optional<int> ReadThresholdEntry(const QString& typed, int position) {
  std::string text = StripUnitSuffixes(EightBit(typed), kDecibelSuffixes);
  // A lone "-" or "." is refused here, because the character check below would let it pass.
  if (text.empty() || text == "-" || text == ".") return std::nullopt;
  if (!CharactersFit(text, ".-+", ".-")) return std::nullopt;

  // The first decimal puts the value on the half-decibel grid toward zero.
  const std::size_t point = text.find('.');
  if (point != std::string::npos) {
    if (point + 1 >= text.size() || !IsDigit(text[point + 1])) return std::nullopt;
    const char decimal = text[point + 1];
    // "3.7" keeps only "3.7", giving 7.4, truncated to 7 (+3.5 dB); "3.2" becomes "3", giving 6. A
    // decimal of exactly 5 keeps the whole text, so "-3.57" gives -7.14, truncated to -7.
    if (decimal > '5') {
      text.resize(point + 2);
    } else if (decimal < '5') {
      // The part before the point is read as a whole number, so "-0.2" becomes "0", and "-.2",
      // with no digit before the point, is refused.
      const std::optional<int> whole = ReadWholeNumber(std::string_view(text).substr(0, point));
      if (!whole) return std::nullopt;
      text = std::to_string(*whole);
    }
  }
  const std::optional<double> read = ReadDecimalNumber(text);
  if (!read) return std::nullopt;
  double db = *read;
  // -90 dB is slider position -180, the bottom of the threshold slider.
  if (db < -90) db = -90;
  else if (db > 20) db = 20;
  // Asking for the held position counts as no change: at position -40, "-20dB" gives nothing.
  if (db * 2 == position) return std::nullopt;
  // std::trunc moves toward zero: -20.5 dB gives -41, and +3.7 dB gives 7.
  return static_cast<int>(std::trunc(db * 2));
}

std::optional<int> ReadRatioEntry(const QString& typed) {
  const std::string asTyped = EightBit(typed);
  const std::string text = StripUnitSuffixes(asTyped, kDecibelSuffixes);
  if (text.empty() || text == ":" || text == ".") return std::nullopt;
  if (!CharactersFit(text, ":.", ".:")) return std::nullopt;

  // "1:N": N is read from the text as typed, so "1:4dB" keeps its suffix
  // and is refused.
  std::string_view number = text;
  if (text.find(':') != std::string::npos) {
    // Only a text starting with "1" may hold a colon. Since CharactersFit allows one colon, "1:4"
    // is read from its third character on.
    if (text.front() != '1') return std::nullopt;
    number = asTyped.size() > 2 ? std::string_view(asTyped).substr(2) : std::string_view();
  }
  const std::size_t point = number.find('.');
  // mustExist is the index that must still lie inside the number: 0 without a point, otherwise the
  // character after it. So an empty number or "4." is refused.
  const std::size_t mustExist = point == std::string_view::npos ? 0 : point + 1;
  if (mustExist >= number.size()) return std::nullopt;
  const std::optional<double> ratio = ReadDecimalNumber(number);
  if (!ratio) return std::nullopt;
  // The values are searched in order for the first one not below the ratio; a ratio above every
  // value gives one past the end.
  for (std::size_t i = 0; i < RatioValues.size(); ++i)
    if (!(RatioValues[i] < *ratio)) return static_cast<int>(i);
  return static_cast<int>(RatioValues.size());
}

QString ThresholdText(int position) {
  // The sign is written apart from the halves so that small negatives keep it: position -1 gives 1
  // half, shown "-0.5dB", and 41 halves give 20 and .5.
  const int halves = std::abs(position);
  return QStringLiteral("%1%2.%3dB")
      .arg(position < 0 ? QStringLiteral("-") : QStringLiteral("+"))
      .arg(halves / 2)
      .arg(halves % 2 ? 5 : 0);
}

QString RatioText(int index) {
  const int last = static_cast<int>(RatioLabels.size()) - 1;
  // The index is clamped into the label table, so any index past its end shows the last label.
  const std::string_view label = RatioLabels[static_cast<std::size_t>(std::clamp(index, 0, last))];
  return QString::fromLatin1(label.data(), static_cast<qsizetype>(label.size()));
}

// A field width of 3 pads with spaces on the left; wider values are not cut.
QString PaddedWholeText(int value) { return QStringLiteral("%1").arg(value, 3); }
