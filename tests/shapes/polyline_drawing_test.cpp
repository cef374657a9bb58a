// The polyline's drawing in a small off-screen scene: the vertex grips and their three pick names,
// locked vertices, strips broken at glyph breaks, the filled bands, the tool marks that follow the
// selection past the display list, and the white bands of the painter preview.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/shape_list.h"
#include "fixtures/builtin_tools_test.h"
#include "fixtures/gl_scene.h"
#include "platform/recording_painter.h"
#include "shapes/my_polyline.h"

namespace {

constexpr COLORREF kPanel = RGB(40, 60, 200);

// A polyline whose vertex 2 starts a new contour, as a text's would.
class BrokenPolyline : public CmyPolyline {
 public:
  BOOL IsGlyphBreak(int index) const override { return index == 2 ? TRUE : FALSE; }
};

class PolylineDrawing : public fixtures::BuiltinToolsTest {
 protected:
  void TearDown() override {
    m_root.DeleteChildren();
    BuiltinToolsTest::TearDown();
  }
  // A chain through the points (1/100 mm) appended to the root list.
  template <class Kind = CmyPolyline>
  Kind* Add(std::initializer_list<CDPoint> pts) {
    auto* p = new Kind;
    auto it = pts.begin();
    const CDPoint a = *it++;
    p->SetRectPts(a, *it++);
    for (; it != pts.end(); ++it) p->AddPoint(*it, -1);
    m_root.AddTail(p, 0);
    return p;
  }
  void DrawScene(int flags, int selection) {
    CShape::ResetPickNames();
    glInitNames();
    glPushName(0);
    m_root.Draw(nullptr, 1.0, flags, &m_tools);
    m_root.DrawSelection(nullptr, 1.0, selection);
  }
  CShapeList m_root;
  GLScene m_scene{200, 100, 50};
};

bool HasRecord(const std::vector<HitRecord>& hits, const std::vector<GLuint>& names) {
  for (const auto& h : hits)
    if (h.names == names) return true;
  return false;
}

TEST_F(PolylineDrawing, VertexGripsArePickedWithTheirIndexUnlessTheSizeIsLocked) {
  CmyPolyline* p = Add({CDPoint(1025.0, 1025.0), CDPoint(5025.0, 1025.0), CDPoint(5025.0, 4025.0)});
  p->Select(TRUE);
  const int selection = SEL_VERTEX_LINE | SEL_BOX_FRAME;
  struct Case {
    double x, y;
    GLuint index;
  } grips[] = {{1025, 1025, 0}, {5025, 1025, 1}, {5025, 4025, 2}};
  for (const Case& c : grips) {
    SCOPED_TRACE(c.index);
    const auto hits = m_scene.Pick(c.x, c.y, [&] { DrawScene(DRAW_PICKING, selection); });
    EXPECT_TRUE(HasRecord(hits, {static_cast<GLuint>(p->m_pickName), PICK_VERTEX, c.index}));
  }
  // Along the vertex line between grips: the path name.
  const auto line = m_scene.Pick(3025, 1025, [&] { DrawScene(DRAW_PICKING, selection); });
  EXPECT_TRUE(HasRecord(line, {static_cast<GLuint>(p->m_pickName), PICK_PATH}));

  for (int lock : {PROTECT_WIDTH, PROTECT_HEIGHT}) {
    SCOPED_TRACE(lock);
    p->m_protection = lock;
    const auto hits = m_scene.Pick(5025, 1025, [&] { DrawScene(DRAW_PICKING, selection); });
    for (const auto& h : hits) EXPECT_LT(h.names.size(), 3u);
  }
  p->m_protection = 0;
  // The ordinary selection frame without the vertex modes: box grips, no vertices.
  const auto frame = m_scene.Pick(5025, 4025, [&] { DrawScene(DRAW_PICKING, 0); });
  EXPECT_TRUE(HasRecord(frame, {static_cast<GLuint>(p->m_pickName), PICK_CORNER_TR}));
  for (const auto& h : frame) EXPECT_LT(h.names.size(), 3u);
}

// A segment of the feedback joining the two panel points (pixel centres, 50 units a pixel).
bool Joins(const std::vector<FeedbackPrim>& prims, const CDPoint& a, const CDPoint& b) {
  const auto near = [](const FeedbackPrim::Vertex& v, const CDPoint& p) {
    return std::abs(v.x - p.x / 50) < 1 && std::abs(v.y - p.y / 50) < 1;
  };
  for (const auto& p : prims) {
    if (p.token != GL_LINE_TOKEN) continue;
    if ((near(p.vertices[0], a) && near(p.vertices[1], b)) || (near(p.vertices[0], b) && near(p.vertices[1], a)))
      return true;
  }
  return false;
}

TEST_F(PolylineDrawing, OutlineStripsRestartAtGlyphBreaks) {
  const CDPoint a(1025.0, 1025.0), b(3025.0, 1025.0), c(3025.0, 3025.0), d(5025.0, 3025.0);
  Add({a, b, c, d});
  auto prims = m_scene.Feedback([&] { DrawScene(DRAW_EDITING, 0); });
  EXPECT_TRUE(Joins(prims, a, b));
  EXPECT_TRUE(Joins(prims, b, c));
  EXPECT_TRUE(Joins(prims, c, d));

  m_root.DeleteChildren();
  Add<BrokenPolyline>({a, b, c, d});
  prims = m_scene.Feedback([&] { DrawScene(DRAW_EDITING, 0); });
  EXPECT_TRUE(Joins(prims, a, b));
  EXPECT_FALSE(Joins(prims, b, c));  // vertex 2 starts the second strip
  EXPECT_TRUE(Joins(prims, c, d));
}

TEST_F(PolylineDrawing, BandsAreFilledInTheMachiningColour) {
  struct Case {
    int32_t type;
    std::array<int, 4> pixel;
  } cases[] = {
      {MT_CAVITY, {171, 175, 203, 214}},     // 0.8 grey at alpha 0.8 over the panel
      {MT_THRU_HOLE, {242, 242, 255, 255}},  // the through-cut fill
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    m_root.DeleteChildren();
    CmyPolyline* p = Add({CDPoint(1000.0, 2500.0), CDPoint(9000.0, 2500.0)});
    p->m_toolIndex = 5;  // the 3 mm end mill: a band 3 mm wide
    p->m_mode = WithMachiningType(p->m_mode, c.type);
    m_scene.Clear(kPanel);
    DrawScene(0, 0);
    EXPECT_EQ(m_scene.PixelAt(5025, 2525), c.pixel);
    EXPECT_EQ(m_scene.PixelAt(5025, 4525), (std::array<int, 4>{40, 60, 200, 255}));  // outside the band
  }
}

bool HasToolCircleColour(const std::vector<FeedbackPrim>& prims) {
  for (const auto& p : prims)
    for (const auto& v : p.vertices)
      if (std::abs(v.r - 0.5f) < 0.01f && std::abs(v.g - 0.5f) < 0.01f && std::abs(v.b - 0.5f) < 0.01f &&
          std::abs(v.a - 0.5f) < 0.01f)
        return true;
  return false;
}

// The marks follow the selection even when the cached list is called instead of drawing again.
TEST_F(PolylineDrawing, ToolMarksFollowTheSelectionNotTheDisplayList) {
  CmyPolyline* p = Add({CDPoint(1000.0, 2500.0), CDPoint(9000.0, 2500.0)});
  p->Select(TRUE);
  auto prims = m_scene.Feedback([&] { DrawScene(0, 0); });
  EXPECT_TRUE(HasToolCircleColour(prims));
  const int32_t list = p->GetDisplayList();
  ASSERT_NE(list, 0);

  p->Select(FALSE);
  prims = m_scene.Feedback([&] { DrawScene(0, 0); });
  EXPECT_EQ(p->GetDisplayList(), list);      // the same cached drawing ...
  EXPECT_FALSE(HasToolCircleColour(prims));  // ... without the marks

  p->Select(TRUE);
  prims = m_scene.Feedback([&] { DrawScene(DRAW_NO_TOOL_MARKS, 0); });
  EXPECT_FALSE(HasToolCircleColour(prims));
}

TEST(PolylinePreview, PainterFillsEachBandWhite) {
  CArray<CTool> tools = fixtures::BuiltinToolTable();
  g_toolTable = &tools;
  CmyPolyline p;
  p.SetRectPts(CDPoint(0.0, 0.0), CDPoint(1000.0, 0.0));
  p.AddPoint(CDPoint(1000.0, 600.0), -1);
  CRecordingDC dc(200, 100);
  p.Draw(&dc, 1.0, 0, &tools);
  EXPECT_EQ(dc.Calls().front(), "FillSolidRect 0 0 200 100 #c8c8dc");
  EXPECT_EQ(dc.CallsNamed("SelectBrush"), std::vector<std::string>{"SelectBrush #ffffff"});
  EXPECT_EQ(dc.CallsNamed("FillPath").size(), 2u);  // one band per segment
  EXPECT_EQ(dc.CallsNamed("LineTo").size(), 2u * (CmyPolyline::kBandPoints - 1));
  // The first band starts round the end of the first segment, right of travel, at the tool
  // radius (0.2 mm).
  EXPECT_EQ(dc.CallsNamed("MoveTo").front(), "MoveTo 1000 -20");
  g_toolTable = nullptr;
}

}  // namespace
