// The scale of the editor windows' level meters: a level in dB to a bar
// position 0..100. Below -68 dB the bar is empty, above -18 dB full, and in
// between it shows trunc(((level + 68) * 0.02) * 100) with every step in
// single precision (so -53.5 dB gives 29 where double precision gives 28).
#pragma once

int levelMeterPosition(float levelDb);

// A limiter indicator value to a bar position: truncated toward zero and held
// within 0..100 (a value that is not a number shows empty).
int limitMeterPosition(float value);
