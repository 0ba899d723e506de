// The fixed-width names the name dialogs edit, between what the user types
// or reads and the bytes the processor keeps: preset names of 14 bytes,
// blank-padded, and channel names of 8 bytes, NUL-padded. Every conversion
// goes through the program's name codec (app/name_codec.h), so a character
// the codec cannot hold becomes one byte and a name never grows past its
// field.
#pragma once
#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t kPresetNameBytes = 14;
inline constexpr std::size_t kChannelNameBytes = 8;

// What the user typed as a preset name: cut to 14 bytes, blank-padded.
std::string TypedPresetName(const QString& text);
// What the user typed as a channel name: cut to 8 bytes, NUL-padded.
std::string TypedChannelName(const QString& text);

// A preset name from elsewhere (the processor, the model) as a list keeps
// it: cut or blank-padded to exactly 14 bytes.
std::string FitPresetName(std::string_view bytes);

// A name put into a name edit: trailing blanks and CR characters cut (a name
// of blanks only leaves the edit empty).
QString NameForEdit(const QString& name);

// The row label of a preset list: the store list's row `index` is U01..U30
// (index 0..29); the recall list's is F00 (index 0) or U01..U30 (1..30).
QString PresetRowLabel(bool recallList, int index);

// The channel as the one-channel name dialog labels it: "InA :" or "Out8 :".
QString ChannelNameLabel(int ch);
