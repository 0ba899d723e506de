/*
 * Converts device codes to the values they stand for, one formula per kind of code. Only the Q
 * index is clamped, to the table's ends; every other code goes through its formula whatever its
 * value.
 */
#include "device/value_encodings.h"

#include <algorithm>
#include <cmath>

#include "device/channel_index.h"
#include "device/shared_constants.h"

double FreqIndexToHz(int index) { return 1000.0 * std::pow(FreqStep, index - 170); }

double PeqGainIndexToDb(int index) { return (index - 120) * 0.1; }

double QIndexToQ(int index) {
  return QTable[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(QTable.size()) - 1))];
}

// Code 80 gives position -200 and -20.0 dB on the first branch; code 0 gives -(80 x 0.5 + 20) =
// -60 dB.
double ChannelGainCodeToDb(int code) {
  const int position = code - 280;
  if (position >= -200) return position * 0.1;
  return -((-position - 200) * 0.5 + 20.0);
}

double ThresholdCodeToDb(int code) { return (code - 180) * 0.5; }

int TimeCodeToMs(int code) { return code + 1; }

double InputDelayCodeToMs(int code) { return code / 96.0; }

double OutputDelayCodeToMs(int code) { return code / static_cast<double>(SampleRateKHz); }

double DelayCodeToMs(int ch, int code) {
  return IsInputChannel(ch) ? InputDelayCodeToMs(code) : OutputDelayCodeToMs(code);
}
