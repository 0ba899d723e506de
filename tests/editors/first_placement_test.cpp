#include "editors/first_placement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Failures show the rectangles, not their bytes.
static void PrintTo(const QRect& r, std::ostream* out) {
  *out << "(" << r.x() << ", " << r.y() << ") " << r.width() << "x" << r.height();
}

namespace {

// A screen whose usable part does not start at the origin (a panel at the
// left and one at the top), and a frame with a title bar: a rule that
// forgets either origin or margins lands somewhere else.
const QRect kAvailable(100, 50, 1000, 800);  // x 100..1099, y 50..849
const QMargins kFrame(4, 30, 4, 4);
const QSize kSmall(301, 201);  // its frame: 309 x 235
const QSize kHuge(1201, 901);  // its frame: 1209 x 935, larger than kAvailable

struct PlacementCase {
  const char* name;
  QSize contents;
  QRect centreOn;
  QRect available;
  QRect frame;  // where the frame goes
};

const PlacementCase kCases[] = {
    // Centre (650, 500): contents at (500, 400), its frame 4 left and 30 up.
    {"FitsStaysCentred", kSmall, QRect(400, 300, 501, 401), kAvailable,
     QRect(496, 370, 309, 235)},
    // The frame's right edge on the area's last column: already inside.
    {"TouchingTheRightEdgeStays", kSmall, QRect(795, 300, 301, 401), kAvailable,
     QRect(791, 370, 309, 235)},
    // Centred on y 800 the frame would reach y 904; it rises to end at 849
    // and keeps its centring across.
    {"OffTheBottomRises", kSmall, QRect(400, 600, 501, 401), kAvailable,
     QRect(496, 615, 309, 235)},
    {"OffTheRightMovesLeft", kSmall, QRect(800, 300, 501, 401), kAvailable,
     QRect(791, 370, 309, 235)},
    {"OffTheBottomRightCorner", kSmall, QRect(800, 600, 501, 401), kAvailable,
     QRect(791, 615, 309, 235)},
    // The title bar above the area comes down to its top.
    {"OffTheTopComesDown", kSmall, QRect(400, -200, 501, 401), kAvailable,
     QRect(496, 50, 309, 235)},
    {"OffTheLeftMovesRight", kSmall, QRect(-300, 300, 501, 401), kAvailable,
     QRect(100, 370, 309, 235)},
    // Too big either way: the top-left corner (title bar) stays inside,
    // wherever the window it centres on stands.
    {"LargerThanTheAreaKeepsItsCornerIn", kHuge, QRect(400, 300, 501, 401), kAvailable,
     QRect(100, 50, 1209, 935)},
    {"LargerThanTheAreaFromTheBottomRight", kHuge, QRect(800, 600, 501, 401), kAvailable,
     QRect(100, 50, 1209, 935)},
    // Only too wide: the left edge goes in, the height still fits and is
    // moved up only as far as the bottom needs.
    {"TooWideOffTheBottom", QSize(1201, 201), QRect(400, 600, 501, 401), kAvailable,
     QRect(100, 615, 1209, 235)},
    // No screen known: centred, however far out.
    {"NoAreaKeepsTheCentring", kSmall, QRect(800, 600, 501, 401), QRect(),
     QRect(896, 670, 309, 235)},
};

class FirstOpeningFrameTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(FirstOpeningFrameTest, CentresContentsAndKeepsTheFrameOnTheArea) {
  const PlacementCase& c = GetParam();
  EXPECT_EQ(FirstOpeningFrame(c.contents, kFrame, c.centreOn, c.available), c.frame);
}

INSTANTIATE_TEST_SUITE_P(Placements, FirstOpeningFrameTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
