// The rectangle's drawing in a small off-screen scene: colours by machining type, the selection
// frame's grips and their pick names, the painter preview, and the cases of the closed-box
// drawing (empty tool path, engraving band, cavity tessellation, dimming, tool marks).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "core/display_list_queue.h"
#include "core/shape_drawing_gl.h"
#include "core/shape_list.h"
#include "core/tool.h"
#include "fixtures/builtin_tools_test.h"
#include "fixtures/gl_scene.h"
#include "fixtures/tool_table.h"
#include "platform/recording_painter.h"
#include "shapes/my_line.h"
#include "shapes/my_rect.h"

namespace {

constexpr COLORREF kPanel = RGB(40, 60, 200);
const std::array<int, 4> kPanelPixel{40, 60, 200, 255};

// At 50 units (0.5 mm) per pixel, coordinates of 25 + 50 k lie on pixel centres.
CmyRect* MakeRect(double l, double b, double r, double t, int type) {
  auto* rect = new CmyRect;
  rect->SetRectFromCDRect(CDRect(l, b, r, t));
  rect->m_mode = WithMachiningType(rect->m_mode, type);
  rect->m_lineColor = RGB(255, 0, 0);
  rect->m_lineAlpha = 255;
  return rect;
}

class RectDrawing : public fixtures::BuiltinToolsTest {
 protected:
  void TearDown() override {
    m_root.DeleteChildren();
    BuiltinToolsTest::TearDown();
  }
  // The scene as the view draws it: names restart, the root list, then the selection marks.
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

bool HasRecord(const std::vector<HitRecord>& hits, const std::vector<GLuint>& names) {
  for (const auto& h : hits)
    if (h.names == names) return true;
  return false;
}

TEST_F(RectDrawing, SceneShowsFillsOutlineAndGrip) {
  CmyRect* thru = MakeRect(2025, 1025, 6025, 3025, MT_THRU_HOLE);
  CmyRect* cavity = MakeRect(7025, 1025, 9025, 3025, MT_CAVITY);
  m_root.AddTail(thru, 0);
  m_root.AddTail(cavity, 0);
  thru->Select(TRUE);
  m_scene.Clear(kPanel);
  DrawScene(DRAW_NO_TOOL_MARKS);

  EXPECT_EQ(m_scene.PixelAt(500, 500), kPanelPixel);
  // Through hole: the light fill and its outline in the line colour.
  EXPECT_EQ(m_scene.PixelAt(4025, 2025), (std::array<int, 4>{242, 242, 255, 255}));
  EXPECT_EQ(m_scene.PixelAt(2025, 1525), (std::array<int, 4>{255, 0, 0, 255}));
  // Cavity: grey 0.8 at alpha 0.8 over the panel, no outline of its own.
  const auto c = m_scene.PixelAt(8025, 2025);
  EXPECT_NEAR(c[0], 0.8 * 204 + 0.2 * 40, 2);
  EXPECT_NEAR(c[1], 0.8 * 204 + 0.2 * 60, 2);
  EXPECT_NEAR(c[2], 0.8 * 204 + 0.2 * 200, 2);
  // The primary selection's top-left grip (5 px) on its black backing point (7 px).
  EXPECT_EQ(m_scene.PixelAt(2025, 3025), (std::array<int, 4>{0, 255, 0, 255}));
  EXPECT_EQ(m_scene.PixelAt(2025 + 150, 3025 - 150), (std::array<int, 4>{0, 0, 0, 255}));
  // The unselected cavity has no grips.
  EXPECT_EQ(m_scene.PixelAt(7025 + 150, 3025 - 150)[2], c[2]);
}

TEST_F(RectDrawing, PickingFindsTheShapeItsGripsAndItsPin) {
  CmyRect* rect = MakeRect(2025, 1025, 6025, 3025, MT_THRU_HOLE);
  m_root.AddTail(rect, 0);
  rect->Select(TRUE);
  const double L = 2025, R = 6025, B = 1025, T = 3025, cx = 4025, cy = 2025;
  struct Case {
    const char* what;
    double x, y;
    int selection;
    int protection;
    int present;  // part expected below the pick name (0: the name alone)
    int absent;   // part that must not be hit (0: none)
  } cases[] = {
      {"body", cx, cy, 0, 0, 0, PICK_PIN},
      {"top left", L, T, 0, 0, PICK_CORNER_TL, 0},
      {"top right", R, T, 0, 0, PICK_CORNER_TR, 0},
      {"bottom left", L, B, 0, 0, PICK_CORNER_BL, 0},
      {"bottom right", R, B, 0, 0, PICK_CORNER_BR, 0},
      {"top", cx, T, 0, 0, PICK_EDGE_TOP, 0},
      {"right", R, cy, 0, 0, PICK_EDGE_RIGHT, 0},
      {"left", L, cy, 0, 0, PICK_EDGE_LEFT, 0},
      {"bottom", cx, B, 0, 0, PICK_EDGE_BOTTOM, 0},
      {"frame", 3025, T, 0, 0, PICK_PATH, PICK_CORNER_TL},
      {"pin", cx, cy, SEL_SHOW_PIN, 0, PICK_PIN, 0},
      {"rotation grip", L, T, SEL_ROTATE | SEL_SHOW_PIN, 0, PICK_CORNER_TL, 0},
      {"width locked corner", L, T, 0, PROTECT_WIDTH, PICK_PATH, PICK_CORNER_TL},
      {"width locked left", L, cy, 0, PROTECT_WIDTH, PICK_PATH, PICK_EDGE_LEFT},
      {"width locked top", cx, T, 0, PROTECT_WIDTH, PICK_EDGE_TOP, 0},
      {"size locked top", cx, T, 0, PROTECT_SIZE, PICK_PATH, PICK_EDGE_TOP},
      {"rotation locked", L, T, SEL_ROTATE, PROTECT_ROTATION, PICK_PATH, PICK_CORNER_TL},
      {"frame only", L, T, SEL_FRAME_ONLY, 0, PICK_PATH, PICK_CORNER_TL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rect->m_protection = c.protection;
    const auto hits = PickAt(c.x, c.y, c.selection);
    ASSERT_FALSE(hits.empty());
    const GLuint id = hits.front().names.at(0);
    EXPECT_EQ(m_root.FindById(static_cast<int>(id)), rect);
    if (c.present != 0) {
      EXPECT_TRUE(HasRecord(hits, {id, static_cast<GLuint>(c.present)}));
    } else {
      EXPECT_TRUE(HasRecord(hits, {id}));
    }
    if (c.absent != 0) {
      EXPECT_FALSE(HasRecord(hits, {id, static_cast<GLuint>(c.absent)}));
    }
  }
  // Nothing there: no hit.
  EXPECT_TRUE(PickAt(8025, 4025, 0).empty());
}

TEST_F(RectDrawing, GripsTurnWithTheShape) {
  // 40 x 20 mm about its centre (4025, 2025), turned a quarter to the left: the top-left grip
  // lands 10 mm left of and 20 mm below the centre.
  CmyRect* rect = MakeRect(2025, 1025, 6025, 3025, MT_THRU_HOLE);
  m_root.AddTail(rect, 0);
  rect->SetAngle(90);
  rect->InvalidateCache();
  rect->Select(TRUE);
  auto hits = PickAt(3025, 25, 0);
  ASSERT_FALSE(hits.empty());
  const GLuint id = hits.front().names.at(0);
  EXPECT_TRUE(HasRecord(hits, {id, PICK_CORNER_TL}));
  hits = PickAt(2025, 3025, 0);  // where the unturned grip was: nothing of the shape there
  EXPECT_FALSE(HasRecord(hits, {id, PICK_CORNER_TL}));
  // The turned body is hit inside its new extent, above the old top edge.
  EXPECT_TRUE(HasRecord(PickAt(4025, 3825, 0), {id}));
}

TEST_F(RectDrawing, PickingNamesEachTopLevelShapeAndGroupsAsOne) {
  auto* group = new CShapeList;
  m_root.AddTail(MakeRect(1025, 1025, 3025, 3025, MT_THRU_HOLE), 0);
  m_root.AddTail(group, 0);
  group->SetRectFromCDRect(CDRect(4000.0, 1000.0, 9000.0, 4000.0));
  group->AddTail(MakeRect(4025, 1025, 6025, 3025, MT_THRU_HOLE), 0);
  group->AddTail(MakeRect(7025, 1025, 9025, 3025, MT_THRU_HOLE), 0);
  const auto first = PickAt(2025, 2025, 0);
  const auto member = PickAt(8025, 2025, 0);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(member.empty());
  EXPECT_EQ(m_root.FindById(static_cast<int>(first[0].names[0])), m_root.GetFirst());
  // A member's hit names its group; the next pass hands out the same names.
  EXPECT_EQ(m_root.FindById(static_cast<int>(member[0].names[0])), group);
  EXPECT_EQ(PickAt(8025, 2025, 0)[0].names, member[0].names);
}

TEST_F(RectDrawing, GroupFillsItsJoinedOutlineOnTopOfItsMembers) {
  auto* group = new CShapeList;
  m_root.AddTail(group, 0);
  group->SetRectFromCDRect(CDRect(1000.0, 1000.0, 9000.0, 4000.0));
  // Members that close a loop: the group's outline is the joined one.
  const CDPoint corners[] = {CDPoint(5025.0, 1025.0), CDPoint(5025.0, 3025.0), CDPoint(8025.0, 3025.0),
                             CDPoint(8025.0, 1025.0)};
  for (int i = 0; i < 4; ++i) {
    auto* side = new CmyLine;
    side->SetRectPts(corners[i], corners[(i + 1) % 4]);
    group->AddTail(side, 0);
  }
  struct Case {
    const char* what;
    int flags;
    bool editing;
    bool filled;
  } cases[] = {{"screen", 0, false, true},
               {"picking pass", DRAW_PICKING, false, false},
               {"group being edited", 0, true, false},
               {"print", DRAW_PRINT | DRAW_IMMEDIATE, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    group->InvalidateCache();
    group->BuildPaths();
    ASSERT_TRUE(group->IsClosedLoop());
    ASSERT_FALSE(group->GetCachedOutline().empty());
    group->SetEditing(c.editing ? TRUE : FALSE);
    m_scene.Clear(kPanel);
    DrawScene(c.flags | DRAW_NO_TOOL_MARKS);
    const std::array<int, 4> want = c.filled ? std::array<int, 4>{242, 242, 255, 255} : kPanelPixel;
    EXPECT_EQ(m_scene.PixelAt(6525, 2025), want);
    // Only a screen draw keeps the fill in a list; an editing draw leaves no empty one behind.
    EXPECT_EQ(group->GetDisplayList() != 0, c.flags == 0 && !c.editing);
  }
  group->SetEditing(FALSE);
}

TEST_F(RectDrawing, ClosedBoxCasesByMachiningType) {
  // Feedback shows which primitives each case draws.
  auto capture = [&](CmyRect& r, int flags) {
    return m_scene.Feedback([&] { r.Draw(nullptr, 1.0, flags, &m_tools); });
  };
  {
    SCOPED_TRACE("tool larger than the box: dashed outline in the fill colour only");
    std::unique_ptr<CmyRect> r(MakeRect(2025, 1025, 2225, 1225, MT_THRU_HOLE));
    const auto prims = capture(*r, 0);
    EXPECT_TRUE(r->GetCachedToolPath().empty());
    EXPECT_EQ(CountPrims(prims, GL_POLYGON_TOKEN), 0);
    ASSERT_GT(CountPrims(prims, GL_LINE_TOKEN), 0);
    for (const auto& p : prims)
      for (const auto& v : p.vertices) {
        EXPECT_NEAR(v.r * 255, 160, 0.5);
        EXPECT_FLOAT_EQ(v.a, 1.0f);
      }
  }
  {
    SCOPED_TRACE("cavity: tessellated grey, and grey without the tessellator at fill alpha 0");
    std::unique_ptr<CmyRect> r(MakeRect(2025, 1025, 6025, 3025, MT_CAVITY));
    auto prims = capture(*r, DRAW_NO_TOOL_MARKS);
    ASSERT_GT(CountPrims(prims, GL_POLYGON_TOKEN), 1);
    for (const auto& p : prims)
      if (p.token == GL_POLYGON_TOKEN) {
        EXPECT_EQ(p.vertices.size(), 3u);
        EXPECT_NEAR(p.vertices[0].r, 0.8, 1e-3);
        EXPECT_NEAR(p.vertices[0].a, 0.8, 1e-3);
      }
    r->m_fillAlpha = 0;
    r->InvalidateCache();
    // Without the tessellator the outline is one GL polygon, in the same grey.
    m_scene.Clear(kPanel);
    r->Draw(nullptr, 1.0, DRAW_NO_TOOL_MARKS, &m_tools);
    EXPECT_NEAR(m_scene.PixelAt(4025, 2025)[0], 0.8 * 204 + 0.2 * 40, 2);
  }
  {
    SCOPED_TRACE("engraving: the milled band as quads, no fill of the box");
    std::unique_ptr<CmyRect> r(MakeRect(2025, 1025, 6025, 3025, MT_ENGRAVING));
    m_scene.Clear(kPanel);
    r->Draw(nullptr, 1.0, DRAW_NO_TOOL_MARKS, &m_tools);
    EXPECT_EQ(m_scene.PixelAt(4025, 2025), kPanelPixel);
    EXPECT_EQ(m_scene.PixelAt(2025, 2025), (std::array<int, 4>{160, 160, 160, 255}));
    EXPECT_EQ(r->GetCachedMilledArea().size(), 4 * (r->GetCachedOutline().size() - 1));
  }
  {
    SCOPED_TRACE("dimmed: line and fill alpha at most 100");
    std::unique_ptr<CmyRect> r(MakeRect(2025, 1025, 6025, 3025, MT_THRU_HOLE));
    r->m_lineAlpha = 128;
    for (const auto& p : capture(*r, DRAW_DIMMED | DRAW_NO_TOOL_MARKS))
      if (p.token == GL_LINE_TOKEN) {
        EXPECT_NEAR(p.vertices[0].a * 255, 100, 0.5);
      }
    // No tool, drawn as an editing outline: the outline in the fill colour and fill alpha.
    r->m_toolIndex = 0;
    r->InvalidateCache();
    const auto prims = capture(*r, DRAW_DIMMED | DRAW_EDITING);
    ASSERT_FALSE(prims.empty());
    for (const auto& p : prims) EXPECT_NEAR(p.vertices[0].a * 255, 100, 0.5);
  }
  {
    SCOPED_TRACE("print: black outline, no display list");
    std::unique_ptr<CmyRect> r(MakeRect(2025, 1025, 6025, 3025, MT_THRU_HOLE));
    bool black = false;
    for (const auto& p : capture(*r, DRAW_PRINT))
      black = black || (p.token == GL_LINE_TOKEN && p.vertices[0].r == 0 && p.vertices[0].a == 1);
    EXPECT_TRUE(black);
    EXPECT_EQ(r->GetDisplayList(), 0);
  }
}

TEST_F(RectDrawing, ToolMarksCircleThePathAndFollowTheFlag) {
  std::unique_ptr<CmyRect> r(MakeRect(2025, 1025, 6025, 3025, MT_THRU_HOLE));
  // Feedback of a freshly compiled list each time (Mesa cannot replay these lists in feedback
  // mode; the program never does).
  auto lines = [&](int flags, CArray<CTool>* tools) {
    r->InvalidateCache();
    return CountPrims(m_scene.Feedback([&] { r->Draw(nullptr, 1.0, flags, tools); }), GL_LINE_TOKEN);
  };
  const int with = lines(0, &m_tools);
  const int p = static_cast<int>(r->GetCachedToolPath().size());
  ASSERT_EQ(p, 5);  // the 3 mm tool's inset rectangle
  // 60-point circles at all path points but the last, 30 at the last, then the path itself.
  const int without = lines(DRAW_NO_TOOL_MARKS, &m_tools);
  EXPECT_EQ(with - without, (p - 1) * 60 + 30 + (p - 1));
  EXPECT_EQ(lines(0, nullptr), without);  // no tool table, no marks
  r->InvalidateCache();
  TakeQueuedDisplayLists();

  // The view leaves the marks out above five selected shapes: a list holding them is dropped
  // into the queue and made anew, and made again when the marks come back.
  m_scene.Clear(kPanel);
  r->Draw(nullptr, 1.0, 0, &m_tools);
  const int32_t marked = r->GetDisplayList();
  ASSERT_NE(marked, 0);
  r->Draw(nullptr, 1.0, 0, &m_tools);
  EXPECT_EQ(r->GetDisplayList(), marked);
  EXPECT_TRUE(TakeQueuedDisplayLists().empty());
  r->Draw(nullptr, 1.0, DRAW_NO_TOOL_MARKS, &m_tools);
  EXPECT_EQ(TakeQueuedDisplayLists(), std::vector<int32_t>{marked});
  const int32_t plain = r->GetDisplayList();
  ASSERT_NE(plain, 0);
  r->Draw(nullptr, 1.0, DRAW_NO_TOOL_MARKS, &m_tools);
  EXPECT_EQ(r->GetDisplayList(), plain);
  r->Draw(nullptr, 1.0, 0, &m_tools);
  EXPECT_EQ(TakeQueuedDisplayLists(), std::vector<int32_t>{plain});
  EXPECT_NE(r->GetDisplayList(), 0);
}

TEST(PreviewMapping, PutsTheGrownBoundsIntoTheClientArea) {
  struct Case {
    int cw, ch;
    CDRect bounds;
    shape_drawing::PreviewMapping want;
  } cases[] = {
      // Wider client than bounds: centred in x, a twentieth of the height from the top.
      {200, 100, CDRect(2000.0, 1000.0, 6000.0, 3000.0), {4400, 2200, 200, -100, -82, 141}},
      // Taller client: centred in y, a twentieth of the width from the left.
      {100, 200, CDRect(0.0, 0.0, 1000.0, 1000.0), {1100, 1100, 100, -200, 5, 145}},
  };
  for (const Case& c : cases) {
    shape_drawing::PreviewMapping m;
    ASSERT_TRUE(shape_drawing::ComputePreviewMapping(c.cw, c.ch, c.bounds, m));
    EXPECT_EQ(m.windowExtX, c.want.windowExtX);
    EXPECT_EQ(m.windowExtY, c.want.windowExtY);
    EXPECT_EQ(m.viewportExtX, c.want.viewportExtX);
    EXPECT_EQ(m.viewportExtY, c.want.viewportExtY);
    EXPECT_EQ(m.originX, c.want.originX);
    EXPECT_EQ(m.originY, c.want.originY);
  }
  shape_drawing::PreviewMapping m;
  EXPECT_FALSE(shape_drawing::ComputePreviewMapping(200, 100, CDRect(0.0, 5.0, 100.0, 5.0), m));
  EXPECT_FALSE(shape_drawing::ComputePreviewMapping(200, 100, CDRect(0.0, 0.0, 0.5, 100.0), m));
}

TEST(RectPreview, PainterRecordsBackgroundMappingFillAndToolPath) {
  CArray<CTool> tools = fixtures::BuiltinToolTable();
  g_toolTable = &tools;
  std::unique_ptr<CmyRect> thru(MakeRect(2000, 1000, 6000, 3000, MT_THRU_HOLE));
  CRecordingDC dc(200, 100);
  EXPECT_EQ(thru->Draw(&dc, 1.0, 0, &tools), 1);
  const auto& calls = dc.Calls();
  ASSERT_GE(calls.size(), 5u);
  EXPECT_EQ(calls[0], "FillSolidRect 0 0 200 100 #c8c8dc");
  EXPECT_EQ(calls[1], "SetMapMode 7");
  EXPECT_EQ(calls[2], "SetWindowExt 4400 2200");
  EXPECT_EQ(calls[3], "SetViewportExt 200 -100");
  EXPECT_EQ(calls[4], "SetViewportOrg -82 141");
  // The through hole's outline filled, then its tool path in a white pen one tool wide, stroked
  // and filled.
  EXPECT_EQ(dc.CallsNamed("FillPath").size(), 1u);
  EXPECT_EQ(dc.CallsNamed("SelectPen"), std::vector<std::string>{"SelectPen #ffffff 300"});
  EXPECT_EQ(dc.CallsNamed("StrokeAndFillPath").size(), 1u);
  EXPECT_EQ(dc.CallsNamed("MoveTo").back(), "MoveTo 5850 2850");
  EXPECT_EQ(calls.back(), "StrokeAndFillPath");

  // An engraving is only stroked, in light grey.
  std::unique_ptr<CmyRect> engraving(MakeRect(2000, 1000, 6000, 3000, MT_ENGRAVING));
  dc.Clear();
  engraving->Draw(&dc, 1.0, 0, &tools);
  EXPECT_TRUE(dc.CallsNamed("FillPath").empty());
  EXPECT_EQ(dc.CallsNamed("SelectPen"), std::vector<std::string>{"SelectPen #e6e6e6 300"});
  EXPECT_EQ(dc.Calls().back(), "StrokePath");

  // Zero-height bounds (no tool to widen them): the background and nothing else.
  std::unique_ptr<CmyRect> flat(MakeRect(2000, 1000, 6000, 1000, MT_THRU_HOLE));
  flat->m_toolIndex = 0;
  dc.Clear();
  EXPECT_EQ(flat->Draw(&dc, 1.0, 0, &tools), 0);
  EXPECT_EQ(dc.Calls(), std::vector<std::string>{"FillSolidRect 0 0 200 100 #c8c8dc"});

  // The pin marker and the (absent) selection marks of a preview.
  dc.Clear();
  thru->DrawPin(&dc);
  EXPECT_EQ(dc.Calls(), (std::vector<std::string>{"SelectBrush #00ff2c", "Ellipse 3995 2005 4005 1995"}));
  thru->Select(TRUE);
  dc.Clear();
  EXPECT_EQ(thru->DrawSelection(&dc, 1.0, 0), 1);
  EXPECT_TRUE(dc.Calls().empty());
  g_toolTable = nullptr;
}

TEST(RectPreview, GroupMapsOnceAndDrawsItsMembers) {
  CArray<CTool> tools = fixtures::BuiltinToolTable();
  g_toolTable = &tools;
  CShapeList root;
  auto* group = new CShapeList;
  root.AddTail(group, 0);
  group->SetRectFromCDRect(CDRect(0.0, 0.0, 8000.0, 4000.0));
  group->AddTail(MakeRect(1000, 1000, 3000, 3000, MT_ENGRAVING), 0);
  group->AddTail(MakeRect(5000, 1000, 7000, 3000, MT_ENGRAVING), 0);
  CRecordingDC dc(200, 100);
  EXPECT_EQ(group->Draw(&dc, 1.0, 0, &tools), 1);
  EXPECT_EQ(dc.CallsNamed("FillSolidRect").size(), 1u);
  EXPECT_EQ(dc.CallsNamed("SetMapMode").size(), 1u);
  EXPECT_EQ(dc.CallsNamed("StrokePath").size(), 2u);
  g_toolTable = nullptr;
}

}  // namespace

// Boxes a crafted file can hold: a width or a corner radius that is not finite or beyond any
// panel. Each draws as nothing (or its outline) with tool paths shown and hidden, in a shared
// list and alone, picks without harm, and keeps the values it was read with.
TEST_F(RectDrawing, AbsurdBoxesDrawNothingAndKeepTheirValues) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    double width, radius;
  } cases[] = {
      {"NaN width", nan, 0},        {"infinite width", inf, 0},
      {"-infinite width", -inf, 0}, {"huge width", 1e300, 0},
      {"NaN radius", 4000, nan},    {"-infinite radius", 4000, -inf},
      {"huge radius", 4000, 1e308}, {"huge negative radius", 4000, -1e308},
  };
  for (const int type : {MT_CAVITY, MT_THRU_HOLE}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (type == MT_CAVITY ? ", cavity" : ", through hole"));
      CmyRect* r = MakeRect(2025, 1025, 6025, 3025, type);
      r->m_width = c.width;
      r->m_paramA = r->m_paramB = c.radius;
      m_root.AddTail(r, 0);
      // A sound neighbour shares the list and still draws.
      m_root.AddTail(MakeRect(7025, 1025, 9025, 3025, MT_THRU_HOLE), 0);
      for (const int flags : {0, static_cast<int>(DRAW_NO_TOOL_MARKS)}) {
        for (CArray<CTool>* tools : {&m_tools, static_cast<CArray<CTool>*>(nullptr)}) {
          m_scene.Clear(kPanel);
          CShape::ResetPickNames();
          glInitNames();
          glPushName(0);
          m_root.Draw(nullptr, 1.0, flags, tools);
          EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
          r->InvalidateCache();
          r->Draw(nullptr, 1.0, flags | DRAW_NO_PICK_NAME, tools);
        }
      }
      EXPECT_EQ(m_scene.PixelAt(8025, 2025), (std::array<int, 4>{242, 242, 255, 255}));
      PickAt(4025, 2025, 0);
      r->Select(TRUE);
      DrawScene(0);
      EXPECT_TRUE(std::isnan(c.width) ? std::isnan(r->m_width) : r->m_width == c.width);
      EXPECT_TRUE(std::isnan(c.radius) ? std::isnan(r->m_paramA) : r->m_paramA == c.radius);
      m_root.DeleteChildren();
      m_root.ReleaseSharedDisplayLists();
      for (int32_t id : TakeQueuedDisplayLists()) glDeleteLists(static_cast<GLuint>(id), 1);
    }
  }
}

// However deep groups nest, a frame leaves GL without error and every member shows: the GL
// attribute and matrix stacks hold only a few levels.
TEST_F(RectDrawing, DeeplyNestedGroupsDrawWithoutGLErrors) {
  m_root.AddTail(MakeRect(2025, 1025, 3025, 2025, MT_THRU_HOLE), 0);
  for (int level = 0; level < 60; ++level) {
    m_root.AddTail(MakeRect(7025, 1025, 9025, 3025, MT_CENTER), 0);
    m_root.Select(TRUE);
    m_root.GroupSelected();
  }
  for (const int flags : {0, static_cast<int>(DRAW_NO_TOOL_MARKS), static_cast<int>(DRAW_PICKING)}) {
    SCOPED_TRACE(flags);
    m_scene.Clear(kPanel);
    while (glGetError() != GL_NO_ERROR) {
    }
    DrawScene(flags);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
  m_scene.Clear(kPanel);
  DrawScene(DRAW_NO_TOOL_MARKS);
  EXPECT_EQ(m_scene.PixelAt(2525, 1525), (std::array<int, 4>{242, 242, 255, 255}));
  EXPECT_EQ(PickAt(2525, 1525, 0).size(), 1u);
  GLint attribDepth = -1, matrixDepth = -1;
  glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &attribDepth);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &matrixDepth);
  EXPECT_EQ(attribDepth, 0);
  EXPECT_EQ(matrixDepth, 1);
}
