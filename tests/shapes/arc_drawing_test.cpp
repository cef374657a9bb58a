// Ellipses and arcs in a small off-screen scene: the pick names of every grip (also of a
// mirrored or locked arc), the arc's end grips by colour, its open-path drawing, and ellipses in
// the rectangles' shared display lists.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/display_list_queue.h"
#include "core/shape_list.h"
#include "fixtures/builtin_tools_test.h"
#include "fixtures/gl_scene.h"
#include "shapes/my_arc.h"
#include "shapes/my_ellipse.h"

namespace {

constexpr COLORREF kPanel = RGB(40, 60, 200);
const std::array<int, 4> kPanelPixel{40, 60, 200, 255};

// At 50 units per pixel, coordinates of 25 + 50 k lie on pixel centres. The arc's centre is
// (5025, 2525), its radius 2000: it starts at (7025, 2525) and a quarter ends at (5025, 4525).
constexpr double kCx = 5025, kCy = 2525, kR = 2000;

CmyArc* MakeArc(double start, double sweep) {
  auto* a = new CmyArc;
  a->SetRectXYXY(kCx - kR, kCy - kR, kCx + kR, kCy + kR);
  a->SetStartAngle(start);
  a->SetSweep(sweep);
  a->m_lineColor = RGB(255, 0, 0);
  a->m_fillColor = RGB(255, 255, 0);
  a->m_lineAlpha = 255;
  a->m_fillAlpha = 255;
  return a;
}

bool HasRecord(const std::vector<HitRecord>& hits, const std::vector<GLuint>& names) {
  for (const auto& h : hits)
    if (h.names == names) return true;
  return false;
}

class ArcDrawing : public fixtures::BuiltinToolsTest {
 protected:
  void TearDown() override {
    m_root.DeleteChildren();
    m_root.ReleaseSharedDisplayLists();
    for (int32_t id : TakeQueuedDisplayLists()) glDeleteLists(static_cast<GLuint>(id), 1);
    BuiltinToolsTest::TearDown();
  }
  void DrawScene(int flags, int selection = 0) {
    CShape::ResetPickNames();
    glInitNames();
    glPushName(0);
    m_root.Draw(nullptr, 1.0, flags, &m_tools);
    m_root.DrawSelection(nullptr, 1.0, selection);
  }
  std::vector<HitRecord> PickAt(double x, double y, int selection) {
    return m_scene.Pick(x, y, [&] { DrawScene(DRAW_PICKING, selection); });
  }
  CShapeList m_root;
  GLScene m_scene{200, 100, 50};
};

TEST_F(ArcDrawing, PickNamesOfEveryGrip) {
  CmyArc* arc = MakeArc(0, 90);
  m_root.AddTail(arc, 0);
  arc->Select(TRUE);
  const double sx = kCx + kR, sy = kCy, ex = kCx, ey = kCy + kR;
  const double px = kCx + kR * std::cos(0.5), py = kCy + kR * std::sin(0.5);  // on the path
  struct Case {
    const char* what;
    double x, y;
    int selection;
    int protection;
    bool flipH, flipV;
    int present;  // part expected below the pick name (0: the name alone)
    int absent;   // part that must not be hit (0: none)
  } cases[] = {
      {"start", sx, sy, 0, 0, false, false, PICK_ARC_START, PICK_ARC_END},
      {"end", ex, ey, 0, 0, false, false, PICK_ARC_END, PICK_ARC_START},
      {"path", px, py, 0, 0, false, false, PICK_PATH, PICK_ARC_START},
      {"pin", kCx, kCy, SEL_SHOW_PIN, 0, false, false, PICK_PIN, 0},
      {"centre without the pin", kCx, kCy, 0, 0, false, false, 0, PICK_PIN},
      {"frame only: no grips", sx, sy, SEL_FRAME_ONLY, 0, false, false, PICK_PATH, PICK_ARC_START},
      {"rotation locked: no grips", ex, ey, 0, PROTECT_ROTATION, false, false, PICK_PATH, PICK_ARC_END},
      // Flipped left-right about its centre the start lies at (kCx - kR, kCy): the names follow
      // the points.
      {"flipped: start", kCx - kR, sy, 0, 0, true, false, PICK_ARC_START, PICK_ARC_END},
      {"flipped: end", ex, ey, 0, 0, true, false, PICK_ARC_END, PICK_ARC_START},
      {"flipped both ways: start", kCx - kR, sy, 0, 0, true, true, PICK_ARC_START, PICK_ARC_END},
      {"flipped both ways: end", ex, kCy - kR, 0, 0, true, true, PICK_ARC_END, PICK_ARC_START},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    arc->m_protection = c.protection;
    arc->m_mirror = (c.flipH ? MIRROR_X : 0) | (c.flipV ? MIRROR_Y : 0);
    arc->InvalidateCache();
    const auto hits = PickAt(c.x, c.y, c.selection);
    ASSERT_FALSE(hits.empty());
    const GLuint id = hits.front().names.at(0);
    EXPECT_EQ(m_root.FindById(static_cast<int>(id)), arc);
    if (c.present != 0) {
      EXPECT_TRUE(HasRecord(hits, {id, static_cast<GLuint>(c.present)}));
    } else {
      EXPECT_TRUE(HasRecord(hits, {id}));
    }
    if (c.absent != 0) {
      EXPECT_FALSE(HasRecord(hits, {id, static_cast<GLuint>(c.absent)}));
    }
    // The grip the pick names is where the arc's start (end) point is in the world.
    if (c.present == PICK_ARC_START) {
      EXPECT_NEAR(arc->GetArcStartPoint(TRUE).x, c.x, 1e-6);
      EXPECT_NEAR(arc->GetArcStartPoint(TRUE).y, c.y, 1e-6);
    }
  }
  // Off the arc, inside its box: nothing.
  EXPECT_TRUE(PickAt(kCx - 1000, kCy - 1000, 0).empty());
}

TEST_F(ArcDrawing, PickNamesOfTheEllipsesBoxGrips) {
  auto* e = new CmyEllipse;
  e->SetRectXYXY(2025, 1025, 6025, 3025);
  m_root.AddTail(e, 0);
  e->Select(TRUE);
  const double L = 2025, R = 6025, B = 1025, T = 3025, cx = 4025, cy = 2025;
  const struct {
    double x, y;
    int part;
  } grips[] = {{L, T, PICK_CORNER_TL},  {R, T, PICK_CORNER_TR},    {L, B, PICK_CORNER_BL},
               {R, B, PICK_CORNER_BR},  {cx, T, PICK_EDGE_TOP},    {R, cy, PICK_EDGE_RIGHT},
               {L, cy, PICK_EDGE_LEFT}, {cx, B, PICK_EDGE_BOTTOM}, {cx, cy, PICK_PIN}};
  for (const auto& g : grips) {
    SCOPED_TRACE(g.part);
    const auto hits = PickAt(g.x, g.y, SEL_SHOW_PIN);
    ASSERT_FALSE(hits.empty());
    const GLuint id = hits.front().names.at(0);
    EXPECT_EQ(m_root.FindById(static_cast<int>(id)), e);
    EXPECT_TRUE(HasRecord(hits, {id, static_cast<GLuint>(g.part)}));
  }
}

TEST_F(ArcDrawing, EndGripsShowStartAndEndByColour) {
  struct Case {
    const char* what;
    int mirror;
    int protection;
    std::array<int, 3> atStart, atEnd;  // RGB of the 5-pixel grips
  } cases[] = {
      {"plain", 0, 0, {0, 255, 0}, {255, 0, 76}},
      // Mirrored, the first mark in the selection colour is the arc's end.
      {"flipped top-bottom", MIRROR_Y, 0, {255, 0, 76}, {0, 255, 0}},
      {"rotation locked", 0, PROTECT_ROTATION, {0, 255, 0}, {153, 153, 153}},
  };
  CmyArc* arc = MakeArc(0, 90);
  m_root.AddTail(arc, 0);
  arc->Select(TRUE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    arc->m_mirror = c.mirror;
    arc->m_protection = c.protection;
    arc->InvalidateCache();
    m_scene.Clear(kPanel);
    DrawScene(DRAW_NO_TOOL_MARKS);
    const CDPoint s = arc->GetArcStartPoint(TRUE), e = arc->GetArcEndPoint(TRUE);
    const auto ps = m_scene.PixelAt(s.x, s.y), pe = m_scene.PixelAt(e.x, e.y);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(ps[k], c.atStart[k], 1) << "start channel " << k;
      EXPECT_NEAR(pe[k], c.atEnd[k], 1) << "end channel " << k;
    }
  }
}

TEST_F(ArcDrawing, DrawsItsMilledBandAsAnOpenPath) {
  CmyArc* arc = MakeArc(0, 90);  // engraving with the 0.4 mm tool's diameter
  arc->m_mode = WithMachiningType(arc->m_mode, MT_CENTER) & ~MODE_USE_TOOL_DIAMETER;
  arc->SetTool(3);  // 2 mm in a 3 mm line: a band 3 mm wide
  m_root.AddTail(arc, 0);
  EXPECT_FALSE(arc->DrawsInBatch(0));
  m_scene.Clear(kPanel);
  DrawScene(DRAW_NO_TOOL_MARKS);
  // Inside the band, off the dashed centre line: the fill colour.
  const double a = 45 * 3.14159265358979 / 180;
  const auto in = m_scene.PixelAt(kCx + (kR + 100) * std::cos(a), kCy + (kR + 100) * std::sin(a));
  EXPECT_EQ(in, (std::array<int, 4>{255, 255, 0, 255}));
  // The rest of the circle is not drawn.
  EXPECT_EQ(m_scene.PixelAt(kCx - kR, kCy), kPanelPixel);
  EXPECT_EQ(m_scene.PixelAt(kCx, kCy - kR), kPanelPixel);
  EXPECT_TRUE(m_root.GetSharedDisplayLists().empty());
}

TEST_F(ArcDrawing, EllipsesShareTheRectanglesDisplayLists) {
  std::vector<CmyEllipse*> ellipses;
  for (int i = 0; i < 4; ++i) {
    auto* e = new CmyEllipse;
    e->SetRectXYXY(525 + 2000 * i, 1025, 2025 + 2000 * i, 3025);
    e->m_mode = WithMachiningType(e->m_mode, MT_CAVITY);
    e->SetTool(1);
    m_root.AddTail(e, 0);
    ellipses.push_back(e);
  }
  ASSERT_TRUE(ellipses[0]->DrawsInBatch(0));
  m_scene.Clear(kPanel);
  DrawScene(DRAW_NO_TOOL_MARKS);
  EXPECT_FALSE(m_root.GetSharedDisplayLists().empty());
  // Each ellipse shows the cavity grey at its centre and the panel at its box's corner.
  for (CmyEllipse* e : ellipses) {
    const CDPoint c = e->GetCenter(TRUE);
    EXPECT_NE(m_scene.PixelAt(c.x, c.y), kPanelPixel);
    EXPECT_EQ(m_scene.PixelAt(e->GetLeft() + 50, e->GetTop() - 50), kPanelPixel);
  }
}

}  // namespace
