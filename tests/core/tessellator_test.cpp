// Filled contours through the GLU tessellator, self-crossing ones included, and FillPolygon.
#include "core/tessellator.h"

#include <gtest/gtest.h>

#include "core/shape.h"
#include "fixtures/gl_scene.h"

namespace {

constexpr COLORREF kPanel = RGB(20, 40, 60);

// A bow tie: the two edges between the lobes cross at (100, 50).
const CArray<CDPoint> kBowTie = {CDPoint(20.0, 10.0), CDPoint(180.0, 90.0), CDPoint(180.0, 10.0), CDPoint(20.0, 90.0)};

TEST(Tessellator, SelfCrossingContourIsFilled) {
  // Without vertices made where the edges cross, GLU drops the whole polygon. A lopsided bow tie
  // (edges crossing at x = 73.3): the odd rule fills both lobes; under the positive rule the lobes
  // wind opposite ways and the larger one, which GLU orients positive, is filled.
  const CArray<CDPoint> lopsided = {CDPoint(20.0, 30.0), CDPoint(180.0, 90.0), CDPoint(180.0, 10.0),
                                    CDPoint(20.0, 70.0)};
  const std::array<int, 4> yellow{255, 255, 0, 255}, panel{20, 40, 60, 255};
  struct Case {
    GLenum rule;
    std::array<int, 4> left, right;
  } cases[] = {{GLU_TESS_WINDING_ODD, yellow, yellow}, {GLU_TESS_WINDING_POSITIVE, panel, yellow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    GLScene scene(200, 100, 1);
    scene.Clear(kPanel);
    glColor4ub(255, 255, 0, 255);
    ASSERT_TRUE(TessellateContour(lopsided, c.rule));
    EXPECT_FALSE(g_tessError);
    EXPECT_EQ(scene.PixelAt(40, 50), c.left);
    EXPECT_EQ(scene.PixelAt(160, 50), c.right);
    EXPECT_EQ(scene.PixelAt(100, 85), panel);  // above the crossing: outside both lobes
  }
}

TEST(Tessellator, ConcaveContourKeepsItsNotch) {
  GLScene scene(200, 100, 1);
  scene.Clear(kPanel);
  glColor4ub(255, 255, 255, 255);
  // A U shape: the notch between the arms stays empty.
  const CArray<CDPoint> u = {CDPoint(20.0, 90.0),  CDPoint(60.0, 90.0),  CDPoint(60.0, 40.0),  CDPoint(140.0, 40.0),
                             CDPoint(140.0, 90.0), CDPoint(180.0, 90.0), CDPoint(180.0, 10.0), CDPoint(20.0, 10.0)};
  ASSERT_TRUE(TessellateContour(u, GLU_TESS_WINDING_ODD));
  EXPECT_EQ(scene.PixelAt(40, 70)[0], 255);
  EXPECT_EQ(scene.PixelAt(100, 70)[0], 20);
  EXPECT_EQ(scene.PixelAt(100, 20)[0], 255);
}

TEST(Tessellator, TooFewPointsDrawNothing) {
  GLScene scene(20, 20, 1);
  EXPECT_FALSE(TessellateContour({}, GLU_TESS_WINDING_ODD));
  EXPECT_FALSE(TessellateContour({CDPoint(1.0, 1.0), CDPoint(5.0, 5.0)}, GLU_TESS_WINDING_ODD));
}

TEST(FillPolygon, FillsInTheThroughHoleColourAndDropsAClosingPoint) {
  GLScene scene(200, 100, 1);
  CShape shape;
  struct Case {
    const char* what;
    CArray<CDPoint> points;
    size_t feedbackVertices;  // vertices GLU hands on for the square (two triangles)
  };
  const CArray<CDPoint> open = {CDPoint(20.0, 20.0), CDPoint(20.0, 80.0), CDPoint(80.0, 80.0), CDPoint(80.0, 20.0)};
  CArray<CDPoint> closed = open;
  closed.push_back(CDPoint(20.004, 19.996));  // within 0.01 mm of the first point
  for (const auto& points : {open, closed}) {
    scene.Clear(kPanel);
    EXPECT_EQ(shape.FillPolygon(points, nullptr), 1);
    EXPECT_EQ(scene.PixelAt(50, 50), (std::array<int, 4>{242, 242, 255, 255}));
    EXPECT_EQ(scene.PixelAt(120, 50), (std::array<int, 4>{20, 40, 60, 255}));
  }
  // The bow tie as a shape fill: both lobes.
  scene.Clear(kPanel);
  EXPECT_EQ(shape.FillPolygon(kBowTie, nullptr), 1);
  EXPECT_EQ(scene.PixelAt(40, 50)[2], 255);
  EXPECT_EQ(scene.PixelAt(160, 50)[2], 255);
  // Nothing to fill: no crash, nothing drawn.
  EXPECT_EQ(shape.FillPolygon({}, nullptr), 0);
}

TEST(FillPolygon, ClosingPointIsDroppedOnlyWhenNearTheFirst) {
  GLScene scene(200, 100, 1);
  CShape shape;
  // A near-closing point would add a zero-length edge; a far one is a real vertex. Feedback shows
  // the contour's vertex count through the triangles GLU makes of it.
  auto triangles = [&](const CArray<CDPoint>& pts) {
    const auto prims = scene.Feedback([&] { shape.FillPolygon(pts, nullptr); });
    return CountPrims(prims, GL_POLYGON_TOKEN);
  };
  const CArray<CDPoint> square = {CDPoint(20.0, 20.0), CDPoint(20.0, 80.0), CDPoint(80.0, 80.0), CDPoint(80.0, 20.0)};
  CArray<CDPoint> closed = square;
  closed.push_back(CDPoint(20.0, 20.0));
  CArray<CDPoint> pentagon = square;
  pentagon.push_back(CDPoint(50.0, 5.0));
  EXPECT_EQ(triangles(square), 2);
  EXPECT_EQ(triangles(closed), 2);
  EXPECT_EQ(triangles(pentagon), 3);
}

}  // namespace
