// Where a window opens the first time it is shown. A pure function of
// rectangles, so the rule can be pinned without a window system.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// The frame rectangle for a window whose contents are `contents` big and
// whose frame adds `frameMargins` around them. Its contents are centred on
// `centreOn`, another window's contents (two windows with the same
// decoration then line up frame over frame too). Where the frame would not
// fit inside `available` there, it moves inside just enough, along each axis
// on its own. A frame wider or taller than `available` keeps its left or top
// edge (the title bar) inside. An empty `available` (no screen known) leaves
// the centring alone.
QRect FirstOpeningFrame(QSize contents, QMargins frameMargins, const QRect& centreOn,
                        const QRect& available);
