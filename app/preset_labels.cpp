#include "app/preset_labels.h"

#include "app/name_codec.h"

namespace {
constexpr std::size_t kPresetNameSize = 14;
}  // namespace

QString PresetNumberText(const QString& presetWord, int currentPreset) {
  const QChar bank = currentPreset >= 1 ? QChar('U') : QChar('F');
  return presetWord + ' ' + bank + QString::number(currentPreset).rightJustified(2, '0');
}

QString PresetNameText(std::string_view nameBytes) {
  return NameFromBytes(nameBytes, kPresetNameSize);
}
