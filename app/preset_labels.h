// The texts of the main window's two preset labels: the current preset's
// number after the language's "Preset :" word, and the current program's name.
#pragma once
#include <QString>
#include <string_view>

// "U07" for user preset 7, "F00" for the factory preset 0.
QString PresetNumberLabel(int presetNumber);

// "Preset : U07" for user preset 7, "Preset : F00" for the factory preset 0.
QString PresetNumberText(const QString& presetWord, int currentPreset);

// The program's 14 name bytes as shown: up to the first NUL.
QString PresetNameText(std::string_view nameBytes);
