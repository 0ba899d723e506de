// What sets the five panels of the EQ band-panel family apart. They share one
// implementation (BandPanel); each panel is that implementation with one of
// the designs below.
#pragma once

#include <QSize>
#include <span>
#include <string_view>

#include "device/shared_constants.h"

struct BandPanelDesign {
  // The band-store look (group box, bypass buttons, optional titles and
  // up-downs with frames, highlight, colour properties, mouse events), or the
  // plain one (bypass check boxes, always-shown titles and up-downs inside
  // the edits, its own layout, none of the styling features).
  enum class Look { Styled, Plain };
  // Gain up-downs in tenths of a decibel (-120..120) or in halves (-24..24).
  enum class GainGrid { Tenths, Halves };
  // "%1.1fdB" or the shortest decimal form followed by "dB".
  enum class GainText { OneDecimal, Shortest };
  // How SetFreqValue turns the step count into a position.
  enum class FrequencyRule { TwoDecimals, ThreeDigits, FifteenDigits };
  // How SetEqParamValue turns a gain into a tenths position.
  enum class GainParamRule { TruncatesNegatives, Symmetric };
  // What a new row count is followed by: OnChange, or only a re-layout.
  enum class AfterRowCount { Change, RePaint };

  Look look;
  int maxRows;
  int minRows;
  QSize initialSize;
  std::span<const std::string_view> typeNames;
  std::string_view bypassCaption;
  std::span<const std::string_view> columnTitles;
  // Row-number colours (row i takes entry i % size): the label's text, or
  // its background in the plain look.
  std::span<const Rgb> numberColours;
  GainGrid gainGrid;
  GainText gainText;
  FrequencyRule frequencyRule;
  GainParamRule gainParamRule;
  AfterRowCount afterRowCount;
  // A new row's frequency edit shows its row number, or "1.00KHz".
  bool rowNumberAsFirstFrequency;
  // Value arguments are taken in single precision.
  bool singlePrecision;
  // A comma is accepted (and ends the number) in typed values.
  bool acceptComma;
  // SetQValue raises OnChange.
  bool qSetterChanges;
};

extern const BandPanelDesign kBandStoreDesign;  // TMyPEQAllpass
extern const BandPanelDesign kType8Design;      // TMyPEQType8
extern const BandPanelDesign kGainDesign;       // TMyPEQGain
extern const BandPanelDesign kHpLpDesign;       // TMyPEQHpLp
extern const BandPanelDesign kPlainDesign;      // TMyPEQ
