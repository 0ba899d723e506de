/*
 * Wrappers that fix each name's field width and padding byte around the name codec and the label
 * helpers.
 */
#include "app/dialogs/name_fields.h"

#include "app/channel_labels.h"
#include "app/name_codec.h"
#include "app/preset_labels.h"

std::string TypedPresetName(const QString& text) {
  return NameToFixedBytes(text, kPresetNameBytes, ' ');
}

std::string TypedChannelName(const QString& text) {
  return NameToFixedBytes(text, kChannelNameBytes, '\0');
}

std::string FitPresetName(std::string_view bytes) {
  std::string fitted(bytes.substr(0, kPresetNameBytes));
  fitted.resize(kPresetNameBytes, ' ');
  return fitted;
}

QString NameForEdit(const QString& name) {
  qsizetype end = name.size();
  // Example: "Bass  \r" becomes "Bass"; a name of blanks only ends with end at 0.
  while (end > 0 && (name.at(end - 1) == QLatin1Char(' ') || name.at(end - 1) == QLatin1Char('\r')))
    --end;
  return name.left(end);
}

QString PresetRowLabel(bool recallList, int index) {
  // The store list's row 0 is U01, so its index is shifted by one; the recall list's index is used
  // as is.
  return PresetNumberLabel(recallList ? index : index + 1);
}

QString ChannelNameLabel(int ch) { return ChannelNameSuffix(ch) + QStringLiteral(" :"); }
