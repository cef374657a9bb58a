// Grid line positions, including the pitches and origins from a file that must not stall.
#include "app/view/grid_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(GridLines, OriginIsReducedTowardsThePanelEdge) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double origin, step, reduced;
  } cases[] = {
      {3000, 1270, 460},     // 30 mm with 12.7 mm: lines from 4.6 mm
      {0, 1270, 0},          // zero stays
      {1270, 1270, 1270},    // one step stays one step
      {2540, 1270, 1270},    // two steps become one, never zero
      {500, 1270, 500},      // below one step it stays
      {-3000, 1270, -3000},  // a negative origin stays
      {inf, 1270, 0},        // not finite: as 0
      {std::nan(""), 1270, 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ReduceGridOrigin(c.origin, c.step), c.reduced) << c.origin;
  // A huge origin is reduced at once instead of step by step.
  const double r = ReduceGridOrigin(1e300, 1270);
  EXPECT_GT(r, 0);
  EXPECT_LE(r, 1270);
}

TEST(GridLines, PassesStartOneStepInWhenTheOriginIsZero) {
  EXPECT_EQ(GridPassPositions(0, 1270, 5000), (std::vector<double>{1270, 2540, 3810}));
  EXPECT_EQ(GridPassPositions(0, 635, 2000), (std::vector<double>{635, 1270, 1905}));
  EXPECT_EQ(GridPassPositions(460, 1270, 5000), (std::vector<double>{460, 1730, 3000, 4270}));
  // A line exactly on the far edge is left to the border.
  EXPECT_EQ(GridPassPositions(0, 1000, 3000), (std::vector<double>{1000, 2000}));
  // A negative origin draws from there, outside the panel too.
  EXPECT_EQ(GridPassPositions(-1500, 1000, 1000), (std::vector<double>{-1500, -500, 500}));
  EXPECT_TRUE(GridPassPositions(6000, 1270, 5000).empty());
}

TEST(GridLines, UnusableOrTooDenseGridsGiveNoLines) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(GridPassPositions(0, 0, 10000).empty());
  EXPECT_TRUE(GridPassPositions(0, -1270, 10000).empty());
  EXPECT_TRUE(GridPassPositions(0, std::nan(""), 10000).empty());
  EXPECT_TRUE(GridPassPositions(0, inf, 10000).empty());
  EXPECT_TRUE(GridPassPositions(std::nan(""), 100, 10000).empty());
  // 0.0001 mm over a metre, and a far negative origin.
  EXPECT_TRUE(GridPassPositions(0, 0.01, 100000).empty());
  EXPECT_TRUE(GridPassPositions(-1e300, 1270, 10000).empty());
  EXPECT_TRUE(GridPassPositions(-1e12, 1270, 10000).empty());
  // Right at the limit the lines are still drawn.
  EXPECT_EQ(GridPassPositions(0, 1, kMaxGridLinesPerPass + 1).size(), static_cast<size_t>(kMaxGridLinesPerPass));
  EXPECT_TRUE(GridPassPositions(0, 1, kMaxGridLinesPerPass + 2).empty());
}

}  // namespace
