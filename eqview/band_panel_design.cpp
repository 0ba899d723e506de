#include "eqview/band_panel_design.h"

#include <array>

#include "eqview/band_panel_texts.h"

namespace {

using D = BandPanelDesign;

// The fifteen-row panels colour their row numbers from their own table.
constexpr std::array<Rgb, 15> kFifteenRowColours = {
    colour::Red,  colour::Yellow, colour::Fuchsia, colour::Aqua,  colour::Lime,
    colour::Blue, colour::SkyBlue, colour::Purple, colour::Teal,  colour::Maroon,
    colour::Cream, colour::Olive, colour::Grey,    Rgb{192, 192, 192}, Rgb{0, 0, 0}};
constexpr std::span<const Rgb> kPlainRowColours(kFifteenRowColours.data(), 10);
constexpr std::span<const std::string_view> kFiveColumnTitles(BandColumnTitles.data(), 5);

}  // namespace

// Columns: look, rows (max, min), size, types, bypass caption, titles,
// row colours, gain grid, gain text, frequency rule, gain rule of
// SetEqParamValue, after a row count, first frequency text, single precision,
// comma, SetQValue changes.
const BandPanelDesign kBandStoreDesign{
    D::Look::Styled, 50, 1, QSize(490, 420), PeqTypeNames, BypassCaption, BandColumnTitles,
    BlockColours, D::GainGrid::Tenths, D::GainText::OneDecimal, D::FrequencyRule::TwoDecimals,
    D::GainParamRule::TruncatesNegatives, D::AfterRowCount::Change, true, false, true, true};

const BandPanelDesign kType8Design{
    D::Look::Styled, 50, 1, QSize(490, 420), NineTypeNames, BypassCaption, BandColumnTitles,
    BlockColours, D::GainGrid::Tenths, D::GainText::OneDecimal, D::FrequencyRule::TwoDecimals,
    D::GainParamRule::TruncatesNegatives, D::AfterRowCount::Change, true, false, true, true};

const BandPanelDesign kGainDesign{
    D::Look::Styled, 50, 1, QSize(490, 420), FiveTypeNames, BypassCaption, BandColumnTitles,
    BlockColours, D::GainGrid::Tenths, D::GainText::Shortest, D::FrequencyRule::ThreeDigits,
    D::GainParamRule::Symmetric, D::AfterRowCount::Change, true, false, true, true};

const BandPanelDesign kHpLpDesign{
    D::Look::Styled, 15, 1, QSize(490, 420), FiveTypeNames, BypassCaption, BandColumnTitles,
    kFifteenRowColours, D::GainGrid::Halves, D::GainText::Shortest, D::FrequencyRule::ThreeDigits,
    D::GainParamRule::Symmetric, D::AfterRowCount::RePaint, false, true, true, true};

// Its layout divides by the row count plus one, so no rows is a valid count.
const BandPanelDesign kPlainDesign{
    D::Look::Plain, 15, 0, QSize(490, 220), ThreeTypeNames, BypassCheckCaption, kFiveColumnTitles,
    kPlainRowColours, D::GainGrid::Halves, D::GainText::Shortest, D::FrequencyRule::FifteenDigits,
    D::GainParamRule::Symmetric, D::AfterRowCount::RePaint, false, true, false, false};
