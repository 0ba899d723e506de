// Where the channel strips stand and where a click on a block of the diagram
// sends the mouse pointer. The strip frame is at kStripsTop below the top of
// the main window's client area; strip x positions are relative to it.
#pragma once
#include <QPoint>

#include "device/channel_index.h"
#include "model_config.h"

struct StripGeometry {
  int pitch;             // distance between two strips' left edges
  int firstInputLeft;    // left edge of input A
  int firstOutputLeft;   // left edge of output 1
  int jumpOffset;        // pointer target right of a strip's left edge
  int jumpAddsChannel;   // 1: outputs add their channel index to the target
  // Meter column of a strip: the pointer target lands on it, so the
  // synthesised click touches neither the fader nor a button.
  int meterLeft;
  int meterWidth;
  // The meter's dB marks stand right of it where the strip is wide enough,
  // else between the fader and the meter.
  bool scaleRight;
};

inline constexpr StripGeometry kStripGeometry =
    model::kInputCount == 4 ? StripGeometry{90, 20, 395, 80, 0, 70, 14, false}
                            : StripGeometry{127, 60, 314, 60, 1, 54, 18, true};

inline constexpr int kStripWidth = kStripGeometry.pitch - 1;
inline constexpr int kStripHeight = 312;
inline constexpr int kStripsTop = 374;
// Vertical target of the pointer, in main-window coordinates.
inline constexpr int kJumpY = 625;

inline constexpr int StripLeft(int ch) {
  return IsInputChannel(ch)
             ? kStripGeometry.firstInputLeft + kStripGeometry.pitch * ch
             : kStripGeometry.firstOutputLeft + kStripGeometry.pitch * SideIndex(ch);
}

// The point of the main window (relative to its outer top-left corner) the
// pointer jumps to when the channel's strip is highlighted.
inline constexpr QPoint FaderJumpPoint(int ch) {
  const int extra = IsOutputChannel(ch) && kStripGeometry.jumpAddsChannel ? ch : 0;
  return {StripLeft(ch) + kStripGeometry.jumpOffset + extra, kJumpY};
}

// The width the strips need, from the left edge of the strip frame.
inline constexpr int kStripsWidth = StripLeft(model::kChannelCount - 1) + kStripWidth + 20;
