// Filled contours through the GLU tessellator, self-crossing ones included, convex ones filled
// without it, and FillPolygon.
#include "core/tessellator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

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

// The contour filled by GLU's sweep alone, as every contour was before convex ones took a
// shortcut.
void SweepFill(const CArray<CDPoint>& points, GLenum rule) {
  GLUtesselator* tess = gluNewTess();
  ASSERT_NE(tess, nullptr);
  InstallTessCallbacks(tess);
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, rule);
  std::vector<std::array<GLdouble, 3>> vertices;
  for (const CDPoint& p : points) vertices.push_back({p.x, p.y, 0.0});
  std::deque<std::array<GLdouble, 3>> created;
  gluTessBeginPolygon(tess, &created);
  gluTessBeginContour(tess);
  for (auto& v : vertices) gluTessVertex(tess, v.data(), v.data());
  gluTessEndContour(tess);
  gluTessEndPolygon(tess);
  gluDeleteTess(tess);
}

// A box of 10 .. 190 by 10 .. 90 with corners rounded at radius r in steps of 10 degrees,
// clockwise, the first point repeated at the end when closed.
CArray<CDPoint> RoundedBox(double r, bool closed) {
  CArray<CDPoint> out;
  const double cx[4] = {190 - r, 190 - r, 10 + r, 10 + r}, cy[4] = {90 - r, 10 + r, 10 + r, 90 - r};
  for (int corner = 0; corner < 4; ++corner)
    for (int a = 0; a <= 90; a += 10) {
      const double t = (90 - corner * 90 - a) * M_PI / 180;
      out.push_back(CDPoint(cx[corner] + r * std::cos(t), cy[corner] + r * std::sin(t)));
    }
  if (closed) out.push_back(out.front());
  return out;
}

TEST(Tessellator, EveryContourCoversThePixelsOfTheSweep) {
  // Translucent, so a pixel filled twice shows; in the view's smoothing state. Convex contours
  // take the shortcut, the others (and the convex-looking ones that are not) the sweep.
  CArray<CDPoint> ccw = RoundedBox(25, false);
  std::reverse(ccw.begin(), ccw.end());
  const CArray<CDPoint> star = {CDPoint(100.0, 95.0), CDPoint(130.0, 5.0), CDPoint(20.0, 60.0), CDPoint(180.0, 60.0),
                                CDPoint(70.0, 5.0)};
  const struct {
    const char* name;
    CArray<CDPoint> points;
  } cases[] = {
      {"rounded box, clockwise", RoundedBox(25, false)},
      {"rounded box, closed", RoundedBox(25, true)},
      {"rounded box, counter-clockwise", ccw},
      {"sliver", {CDPoint(10.0, 50.0), CDPoint(190.0, 53.0), CDPoint(100.0, 47.5)}},
      {"straight corner on an edge",
       {CDPoint(20.0, 20.0), CDPoint(20.0, 50.0), CDPoint(20.0, 80.0), CDPoint(180.0, 80.0), CDPoint(180.0, 20.0)}},
      {"doubled point", {CDPoint(20.0, 20.0), CDPoint(20.0, 80.0), CDPoint(20.0, 80.0), CDPoint(180.0, 20.0)}},
      {"five-pointed star, turning one way twice round", star},
      {"L shape, going round once",
       {CDPoint(10.0, 10.0), CDPoint(190.0, 10.0), CDPoint(190.0, 40.0), CDPoint(60.0, 40.0), CDPoint(60.0, 90.0),
        CDPoint(10.0, 90.0)}},
      {"bow tie", kBowTie},
      {"notched",
       {CDPoint(20.0, 90.0), CDPoint(60.0, 90.0), CDPoint(60.0, 40.0), CDPoint(140.0, 40.0), CDPoint(140.0, 90.0),
        CDPoint(180.0, 90.0), CDPoint(180.0, 10.0), CDPoint(20.0, 10.0)}},
  };
  GLScene scene(200, 100, 1);
  scene.Clear(kPanel);
  const std::vector<uint8_t> blank = scene.Pixels();
  glEnable(GL_POLYGON_SMOOTH);
  glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
  for (const auto& c : cases)
    for (const GLenum rule : {GLU_TESS_WINDING_ODD, GLU_TESS_WINDING_POSITIVE}) {
      SCOPED_TRACE(c.name + std::string(rule == GLU_TESS_WINDING_ODD ? ", odd" : ", positive"));
      scene.Clear(kPanel);
      glColor4ub(255, 200, 0, 128);
      SweepFill(c.points, rule);
      const std::vector<uint8_t> swept = scene.Pixels();
      scene.Clear(kPanel);
      glColor4ub(255, 200, 0, 128);
      EXPECT_TRUE(TessellateContour(c.points, rule));
      EXPECT_EQ(scene.Pixels(), swept);
      EXPECT_NE(swept, blank);  // the case fills something
    }
  glDisable(GL_POLYGON_SMOOTH);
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
