/*
 * Builds the preset labels' texts: a bank letter plus a number of at least two digits, and the
 * name decoded from the 14 stored bytes.
 */
#include "app/preset_labels.h"

#include "app/name_codec.h"

namespace {
constexpr std::size_t kPresetNameSize = 14;
}  // namespace

QString PresetNumberLabel(int presetNumber) {
  // Only numbers from 1 are user presets: 7 gives "U07" and 0 gives "F00". rightJustified pads but
  // never cuts, so 123 gives "U123".
  const QChar bank = presetNumber >= 1 ? QChar('U') : QChar('F');
  return bank + QString::number(presetNumber).rightJustified(2, '0');
}

QString PresetNumberText(const QString& presetWord, int currentPreset) {
  return presetWord + ' ' + PresetNumberLabel(currentPreset);
}

QString PresetNameText(std::string_view nameBytes) {
  return NameFromBytes(nameBytes, kPresetNameSize);
}
