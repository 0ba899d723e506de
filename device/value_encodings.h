// Device codes to the values they stand for. The same codes are used in the
// image, on the wire and by the controls. Pure functions; codes outside their
// range are converted by the same formula (the Q index is clamped to the table).
#pragma once
#include <cstdint>

// FreqIndex 0..300 on the 1/30-octave grid: 1000 Hz x FreqStep^(n - 170).
double FreqIndexToHz(int index);
// PeqGainIndex 0..240: (n - 120) x 0.1 dB.
double PeqGainIndexToDb(int index);
// QIndex 0..100 into the Q table.
double QIndexToQ(int index);
// ChannelGainCode 0..400: 0.1 dB steps from -20 dB (code 80) to +12 dB,
// 0.5 dB steps below -20 dB down to -60 dB (code 0); 280 = 0 dB.
double ChannelGainCodeToDb(int code);
// ThresholdCode: (c - 180) x 0.5 dB, for gates and compressors alike.
double ThresholdCodeToDb(int code);
// Attack, hold and release codes: milliseconds minus one.
int TimeCodeToMs(int code);
// Input delays count 1/96 ms steps, output delays 1/48 ms (one sample).
double InputDelayCodeToMs(int code);
double OutputDelayCodeToMs(int code);
// The delay conversion of channel ch's side.
double DelayCodeToMs(int ch, int code);
