// Fixed texts of the EQ band panels.
#pragma once

#include <array>
#include <string_view>

// Entries of every type list of the band store, in PeqType order.
inline constexpr std::array<std::string_view, 7> PeqTypeNames = {
    " Peak       ", " Low Shelf  ", " High Shelf ", " Low Cut    ",
    " High Cut   ", " Allpass 1  ", " Allpass 2  "};
// The five-type panels list the band store's first five names.
inline constexpr std::array<std::string_view, 5> FiveTypeNames = {
    PeqTypeNames[0], PeqTypeNames[1], PeqTypeNames[2], PeqTypeNames[3], PeqTypeNames[4]};
inline constexpr std::array<std::string_view, 9> NineTypeNames = {
    " Peak       ", " Low Shelf  ", " High Shelf ", " HPF -6dB   ", " HPF -12dB  ",
    " LPF -6dB   ", " LPF -12dB  ", " Allpass 1  ", " Allpass 2  "};
// The plain three-type panel's list and its check box.
inline constexpr std::array<std::string_view, 3> ThreeTypeNames = {"Peak", "Low Shelf",
                                                                   "High Shelf"};
inline constexpr std::string_view BypassCaption = "   BYPASS   ";
inline constexpr std::string_view BypassCheckCaption = "ByPass";
inline constexpr std::array<std::string_view, 6> BandColumnTitles = {
    "EQ", "Frequency", "Q", "Gain", "Type", "Bypass"};
