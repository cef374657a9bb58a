// The selection marks of lines and splines in a small off-screen scene: every grip found by its
// pick name where it is drawn, locked grips unpickable, the frame-only mode and the grip colours.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "core/shape_list.h"
#include "fixtures/builtin_tools_test.h"
#include "fixtures/gl_scene.h"
#include "shapes/my_line.h"
#include "shapes/my_spline.h"

namespace {

constexpr COLORREF kPanel = RGB(40, 60, 200);

struct GripCase {
  const char* what;
  double x, y;
  int selection;
  int protection;
  int present;  // part expected below the pick name (0: the name alone)
  int absent;   // part that must not be hit (0: none)
};

bool HasRecord(const std::vector<HitRecord>& hits, const std::vector<GLuint>& names) {
  for (const auto& h : hits)
    if (h.names == names) return true;
  return false;
}

class LineDrawing : public fixtures::BuiltinToolsTest {
 protected:
  void TearDown() override {
    m_root.DeleteChildren();
    BuiltinToolsTest::TearDown();
  }
  // The scene as the view draws it: names restart, the root list, then the selection marks.
  void DrawScene(int flags, int selection) {
    CShape::ResetPickNames();
    glInitNames();
    glPushName(0);
    m_root.Draw(nullptr, 1.0, flags, &m_tools);
    m_root.DrawSelection(nullptr, 1.0, selection);
  }
  std::vector<HitRecord> PickAt(double x, double y, int selection) {
    return m_scene.Pick(x, y, [&] { DrawScene(DRAW_PICKING, selection); });
  }
  // Each case picked at its point: the shape's name, the part present, the part absent.
  void ExpectGrips(CShape* shape, const GripCase* cases, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      const GripCase& c = cases[i];
      SCOPED_TRACE(c.what);
      shape->m_protection = c.protection;
      const auto hits = PickAt(c.x, c.y, c.selection);
      ASSERT_FALSE(hits.empty());
      const GLuint id = hits.front().names.at(0);
      EXPECT_EQ(m_root.FindById(static_cast<int>(id)), shape);
      EXPECT_TRUE(HasRecord(
          hits, c.present != 0 ? std::vector<GLuint>{id, static_cast<GLuint>(c.present)} : std::vector<GLuint>{id}));
      if (c.absent != 0) {
        EXPECT_FALSE(HasRecord(hits, {id, static_cast<GLuint>(c.absent)}));
      }
    }
  }
  CShapeList m_root;
  GLScene m_scene{200, 100, 50};
};

TEST_F(LineDrawing, EveryGripOfALineIsPickedByItsName) {
  // From (1025, 1025) to (5025, 1025), bulged to the left of travel: the apex at (3025, 2025).
  auto* line = new CmyLine;
  line->SetRectPts(CDPoint(1025.0, 1025.0), CDPoint(5025.0, 1025.0));
  line->m_height = -1000;
  m_root.AddTail(line, 0);
  line->Select(TRUE);
  const GripCase cases[] = {
      {"start", 1025, 1025, 0, 0, PICK_LINE_START, 0},
      {"end", 5025, 1025, 0, 0, PICK_LINE_END, 0},
      {"bulge", 3025, 2025, 0, 0, PICK_BULGE, 0},
      {"chord", 2025, 1025, 0, 0, PICK_PATH, PICK_LINE_START},
      {"height line", 3025, 1525, 0, 0, PICK_PATH, PICK_BULGE},
      {"the arc itself", 1325, 1358, 0, 0, 0, PICK_PATH},
      {"start, width locked", 1025, 1025, 0, PROTECT_WIDTH, PICK_PATH, PICK_LINE_START},
      {"end, height locked", 5025, 1025, 0, PROTECT_HEIGHT, PICK_PATH, PICK_LINE_END},
      {"bulge, width locked", 3025, 2025, 0, PROTECT_WIDTH, PICK_PATH, PICK_BULGE},
      {"start, frame only", 1025, 1025, SEL_FRAME_ONLY, 0, PICK_PATH, PICK_LINE_START},
      {"bulge, frame only", 3025, 2025, SEL_FRAME_ONLY, 0, PICK_PATH, PICK_BULGE},
  };
  ExpectGrips(line, cases, std::size(cases));
  // Not selected: the line alone, no marks.
  line->Select(FALSE);
  const auto hits = PickAt(1025, 1025, 0);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].names.size(), 1u);
}

TEST_F(LineDrawing, EveryGripOfASplineIsPickedByItsName) {
  auto* spline = new CmySpline;
  spline->SetRectPts(CDPoint(1025.0, 1025.0), CDPoint(5025.0, 1025.0));
  spline->SetControlPoint(1, CDPoint(1025.0, 3025.0));
  spline->SetControlPoint(2, CDPoint(5025.0, 3025.0));
  m_root.AddTail(spline, 0);
  spline->Select(TRUE);
  const GripCase cases[] = {
      {"start", 1025, 1025, 0, 0, PICK_SPLINE_START, 0},
      {"control 1", 1025, 3025, 0, 0, PICK_SPLINE_CONTROL1, 0},
      {"control 2", 5025, 3025, 0, 0, PICK_SPLINE_CONTROL2, 0},
      {"end", 5025, 1025, 0, 0, PICK_SPLINE_END, 0},
      {"curve top", 3025, 2525, 0, 0, PICK_PATH, 0},
      {"start, width locked", 1025, 1025, 0, PROTECT_WIDTH, PICK_PATH, PICK_SPLINE_START},
      {"control 1, height locked", 1025, 3025, 0, PROTECT_HEIGHT, 0, PICK_SPLINE_CONTROL1},
      {"end, width locked", 5025, 1025, 0, PROTECT_WIDTH, PICK_PATH, PICK_SPLINE_END},
      {"start, frame only", 1025, 1025, SEL_FRAME_ONLY, 0, PICK_PATH, PICK_SPLINE_START},
  };
  ExpectGrips(spline, cases, std::size(cases));
  // Frame only: neither handles nor grips, so nothing lies at a control point off the curve.
  spline->m_protection = 0;
  EXPECT_TRUE(PickAt(5025, 3025, SEL_FRAME_ONLY).empty());
  EXPECT_FALSE(PickAt(5025, 3025, 0).empty());
}

TEST_F(LineDrawing, GripColoursOfPrimaryAndSecondarySelections) {
  auto* first = new CmyLine;
  first->SetRectPts(CDPoint(1025.0, 1025.0), CDPoint(5025.0, 1025.0));
  auto* second = new CmySpline;
  second->SetRectPts(CDPoint(1025.0, 3025.0), CDPoint(5025.0, 3025.0));
  m_root.AddTail(first, 0);
  m_root.AddTail(second, 0);
  first->Select(TRUE);
  second->Select(TRUE);
  ASSERT_EQ(second->GetSelectionState(), 2);
  m_scene.Clear(kPanel);
  DrawScene(DRAW_NO_TOOL_MARKS, 0);
  using Px = std::array<int, 4>;
  EXPECT_EQ(m_scene.PixelAt(1025, 1025), (Px{0, 255, 0, 255}));    // primary start
  EXPECT_EQ(m_scene.PixelAt(5025, 1025), (Px{255, 0, 76, 255}));   // end grip
  EXPECT_EQ(m_scene.PixelAt(1025, 3025), (Px{0, 255, 255, 255}));  // secondary start
  EXPECT_EQ(m_scene.PixelAt(5025, 3025), (Px{255, 0, 76, 255}));
  // Locked: grey grips.
  first->m_protection = PROTECT_WIDTH;
  m_scene.Clear(kPanel);
  DrawScene(DRAW_NO_TOOL_MARKS, 0);
  EXPECT_EQ(m_scene.PixelAt(1025, 1025), (Px{153, 153, 153, 255}));
}

}  // namespace
