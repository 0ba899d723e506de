// Fixed texts of the EQ band panels.
#pragma once

#include <array>
#include <string_view>

// Entries of every type list, in PeqType order.
inline constexpr std::array<std::string_view, 7> PeqTypeNames = {
    " Peak       ", " Low Shelf  ", " High Shelf ", " Low Cut    ",
    " High Cut   ", " Allpass 1  ", " Allpass 2  "};
inline constexpr std::string_view BypassCaption = "   BYPASS   ";
inline constexpr std::array<std::string_view, 6> BandColumnTitles = {
    "EQ", "Frequency", "Q", "Gain", "Type", "Bypass"};
