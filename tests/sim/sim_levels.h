// Moving levels, so that someone trying the editor against the simulated
// processor sees meters and limiter lamps at work: every channel swings on a
// slow wave of its own between near silence and -6 dB, and an output's
// limiter acts while that output is loud.
#pragma once
#include <cstdint>

#include "device/bytes.h"
#include "tests/sim/sim_model.h"

class SimulatedProcessor;

// The level reply payload at `tick` (one tick is kSimLevelTickMs): three
// bytes per channel, then the output limiter bits.
inline constexpr int kSimLevelTickMs = 50;
Bytes SimMovingLevels(const SimModel& model, unsigned tick);

// Gives the processor the levels of `tick`.
void SimApplyMovingLevels(SimulatedProcessor& sim, unsigned tick);
