#include "core/sunken_frame.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "platform/recording_painter.h"

namespace {

// Paints the recorded solid fills into a small pixel map so the frame can be read back.
std::map<std::pair<int, int>, std::string> Rasterise(const CRecordingDC& dc) {
  std::map<std::pair<int, int>, std::string> px;
  for (const auto& call : dc.CallsNamed("FillSolidRect")) {
    std::istringstream in(call);
    std::string name, colour;
    int x, y, w, h;
    in >> name >> x >> y >> w >> h >> colour;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) px[std::make_pair(i, j)] = colour;
  }
  return px;
}

TEST(PaintSunkenFrame, ThreeRingsOutsideAWhitePreview) {
  CRecordingDC dc(100, 100);
  PaintSunkenFrame(dc, 10, 20, 40, 30);
  auto px = Rasterise(dc);
  EXPECT_EQ(px[std::make_pair(10, 20)], "#ffffff");
  EXPECT_EQ(px[std::make_pair(49, 49)], "#ffffff");
  struct Probe {
    int ring;
    const char* topLeft;
    const char* bottomRight;
  };
  const Probe probes[] = {{1, "#585858", "#ebebeb"}, {2, "#8a8a8a", "#f5f5f5"}, {3, "#c6c6c6", "#ffffff"}};
  for (const auto& p : probes) {
    SCOPED_TRACE(p.ring);
    const int d = p.ring;
    EXPECT_EQ(px[std::make_pair(10 - d, 35)], p.topLeft);          // left edge
    EXPECT_EQ(px[std::make_pair(30, 20 - d)], p.topLeft);          // top edge
    EXPECT_EQ(px[std::make_pair(49 + d, 35)], p.bottomRight);      // right edge
    EXPECT_EQ(px[std::make_pair(30, 49 + d)], p.bottomRight);      // bottom edge
    EXPECT_EQ(px[std::make_pair(49 + d, 49 + d)], p.bottomRight);  // the shared corner is the light one
    EXPECT_EQ(px[std::make_pair(10 - d, 20 - d)], p.topLeft);
  }
  EXPECT_EQ(px.count(std::make_pair(6, 35)), 0u);  // nothing beyond the third ring
}

}  // namespace
