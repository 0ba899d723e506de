// The static transfer curves of the gate and the compressor (output level
// over input level, in dB, on axes from -100 to +20 dB) and the marker at the
// threshold, from the positions the windows' sliders and holders hold.
#pragma once

#include <QList>
#include <QPointF>

struct TransferCurve {
  QList<QPointF> curve;  // joined by straight lines
  QPointF marker;        // just right of and below the threshold
};

// The gate: unity gain from the top right corner down to the threshold, then
// straight down to the bottom of the plot. thresholdPosition in half dB.
TransferCurve GateTransferCurve(int thresholdPosition);

// The compressor: the unity line below the knee, a line of slope 1/ratio
// through the threshold above it up to an input of +20 dB, and the knee as
// the chord between them; at the Limit index the part above the knee is flat
// at the threshold. Threshold in half dB, knee in dB, ratio as its index;
// an index outside the table draws as Limit. Computed in single precision,
// as the processor's own figures are.
TransferCurve CompTransferCurve(int thresholdPosition, int knee, int ratioIndex);

// The curves a window shows before its first load.
TransferCurve GateSeedCurve();
TransferCurve CompSeedCurve();
