// The scale of the editor windows' level meters: a level in dB to a bar
// position 0..100. Below -68 dB the bar is empty, above -18 dB full, and in
// between it shows trunc(((level + 68) * 0.02) * 100) with the fraction
// (level + 68) * 0.02 held in single precision: -60 dB gives 15 and -55 dB
// 25, where exact arithmetic gives 16 and 26 and -43 dB gives 50.
#pragma once

int levelMeterPosition(float levelDb);

// A limiter indicator value to a bar position: truncated toward zero and held
// within 0..100 (a value that is not a number shows empty).
int limitMeterPosition(float value);
