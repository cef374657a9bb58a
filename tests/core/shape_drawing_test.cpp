// The base shape drawing: pick names, the display-list cache and its deletion queue, the
// open-path drawing with its milled band and tool marks, and group naming.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/display_list_queue.h"
#include "core/shape.h"
#include "core/shape_list.h"
#include "core/tool.h"
#include "fixtures/builtin_tools_test.h"
#include "fixtures/gl_scene.h"

namespace {

constexpr COLORREF kPanel = RGB(20, 40, 60);

// An open path of three points drawn with the open-path drawing, like a line or an arc.
class PathShape : public CShape {
 public:
  PathShape() { m_toolIndex = 1; }
  int Draw(CDC* dc, double zoom, int flags, CArray<CTool>* tools) override {
    return DrawShapeGL(dc, zoom, flags, tools);
  }
  int GetOutline(CArray<CDPoint>& out, BOOL, double) const override {
    out = {CDPoint(1000.0, 1000.0), CDPoint(2000.0, 1000.0), CDPoint(2400.0, 1900.0)};
    return 3;
  }
};

class ShapeDrawing : public fixtures::BuiltinToolsTest {
 protected:
  int Lines(PathShape& s, int flags) {
    return CountPrims(m_scene.Feedback([&] { s.Draw(nullptr, 1, flags, &m_tools); }), GL_LINE_TOKEN);
  }
  GLScene m_scene{400, 400, 10};
};

TEST_F(ShapeDrawing, OpenPathFillsItsMilledBandBelowADashedOutline) {
  PathShape s;
  m_scene.Clear(kPanel);
  s.Draw(nullptr, 1, 0, &m_tools);
  // 3 mm groove along the path: 5 px either side of the line is inside the band.
  EXPECT_EQ(m_scene.PixelAt(1500, 1050), (std::array<int, 4>{160, 160, 160, 255}));
  EXPECT_EQ(m_scene.PixelAt(2154, 1470), (std::array<int, 4>{160, 160, 160, 255}));
  EXPECT_EQ(m_scene.PixelAt(1500, 1500), (std::array<int, 4>{20, 40, 60, 255}));
  // Without a tool table only the outline is drawn: no band.
  PathShape bare;
  m_scene.Clear(kPanel);
  bare.Draw(nullptr, 1, 0, nullptr);
  EXPECT_EQ(m_scene.PixelAt(1500, 1050), (std::array<int, 4>{20, 40, 60, 255}));
}

TEST_F(ShapeDrawing, SelectedOpenPathShowsToolMarks) {
  PathShape plain, selected;
  selected.Select(TRUE);
  const int base = Lines(plain, 0);
  const auto prims = m_scene.Feedback([&] { selected.Draw(nullptr, 1, 0, &m_tools); });
  const auto& path = selected.GetCachedToolPath();
  ASSERT_EQ(path.size(), 15u);  // 1 mm tool in a 3 mm groove: five passes over three points
  const int p = static_cast<int>(path.size());
  // A small circle at the start, a circle per point but the last, a double circle at the end,
  // then the path itself.
  const int marks = 30 + (p - 1) * 60 + 60 + (p - 1);
  EXPECT_EQ(CountPrims(prims, GL_LINE_TOKEN) - base, marks);

  // The marks come last: the first 30 lines ring the start at r / 3, the next 60 at r (50 units
  // = 5 px at this scale).
  std::vector<FeedbackPrim> lines;
  for (const auto& q : prims)
    if (q.token == GL_LINE_TOKEN) lines.push_back(q);
  const size_t first = lines.size() - marks;
  auto distance = [&](const FeedbackPrim& q, const CDPoint& c) {
    return std::hypot(q.vertices[0].x - c.x / 10, q.vertices[0].y - c.y / 10);
  };
  for (size_t i = first; i < first + 30; ++i) EXPECT_NEAR(distance(lines[i], path[0]), 5.0 / 3, 0.01);
  for (size_t i = first + 30; i < first + 90; ++i) EXPECT_NEAR(distance(lines[i], path[0]), 5.0, 0.01);
  for (const auto& v : lines[first].vertices) {
    EXPECT_FLOAT_EQ(v.r, 0.5f);
    EXPECT_FLOAT_EQ(v.a, 0.5f);
  }

  // The flags and a missing tool table leave them out.
  for (int flags : {int{DRAW_NO_TOOL_MARKS}, int{DRAW_PICKING}}) {
    PathShape s;
    s.Select(TRUE);
    PathShape reference;
    EXPECT_EQ(Lines(s, flags), Lines(reference, flags)) << flags;
  }
  PathShape noTable;
  noTable.Select(TRUE);
  const int withoutTable = CountPrims(m_scene.Feedback([&] { noTable.Draw(nullptr, 1, 0, nullptr); }), GL_LINE_TOKEN);
  PathShape noTableRef;
  EXPECT_EQ(withoutTable,
            CountPrims(m_scene.Feedback([&] { noTableRef.Draw(nullptr, 1, 0, nullptr); }), GL_LINE_TOKEN));
}

TEST_F(ShapeDrawing, ToolMarksFollowTheSelectionWhileTheListIsReused) {
  PathShape s;
  const int unselected = Lines(s, 0);
  s.Select(TRUE);
  const int32_t list = s.GetDisplayList();
  ASSERT_NE(list, 0);
  const int selected = Lines(s, 0);
  EXPECT_GT(selected, unselected);
  EXPECT_EQ(s.GetDisplayList(), list);  // selecting does not drop the list
  s.Select(FALSE);
  EXPECT_EQ(Lines(s, 0), unselected);
  s.Select(TRUE);
  EXPECT_EQ(Lines(s, DRAW_NO_TOOL_MARKS), unselected);
  EXPECT_EQ(s.GetDisplayList(), list);
}

TEST_F(ShapeDrawing, DisplayListIsCompiledOnceAndQueuedWhenDropped) {
  m_scene.Clear(kPanel);
  auto s = std::make_unique<PathShape>();
  s->Draw(nullptr, 1, 0, &m_tools);
  const int32_t id = s->GetDisplayList();
  ASSERT_NE(id, 0);
  EXPECT_TRUE(glIsList(static_cast<GLuint>(id)));
  s->Draw(nullptr, 1, 0, &m_tools);
  EXPECT_EQ(s->GetDisplayList(), id);
  EXPECT_TRUE(TakeQueuedDisplayLists().empty());

  s->InvalidateCache();
  EXPECT_EQ(s->GetDisplayList(), 0);
  EXPECT_EQ(TakeQueuedDisplayLists(), std::vector<int32_t>{id});
  // The model only queues: the list lives until the view deletes it in its own context.
  EXPECT_TRUE(glIsList(static_cast<GLuint>(id)));
  glDeleteLists(static_cast<GLuint>(id), 1);

  s->Draw(nullptr, 1, 0, &m_tools);
  const int32_t second = s->GetDisplayList();
  ASSERT_NE(second, 0);
  s.reset();
  EXPECT_EQ(TakeQueuedDisplayLists(), std::vector<int32_t>{second});
  glDeleteLists(static_cast<GLuint>(second), 1);
}

TEST_F(ShapeDrawing, OutlineOnlyAndDimmedDrawsCompileNoList) {
  struct Case {
    const char* what;
    int flags;
    bool editing;
  } cases[] = {{"editing flag", DRAW_EDITING, false},
               {"picking", DRAW_PICKING, false},
               {"immediate", DRAW_IMMEDIATE, false},
               {"print", DRAW_IMMEDIATE | DRAW_PRINT, false},
               {"editing state", 0, true},
               {"dimmed", DRAW_DIMMED, false}};
  for (const Case& c : cases) {
    PathShape s;
    if (c.editing) s.m_state |= STATE_EDITING;
    s.Draw(nullptr, 1, c.flags, &m_tools);
    EXPECT_EQ(s.GetDisplayList(), 0) << c.what;
  }
}

TEST_F(ShapeDrawing, DimmedDrawLimitsBothAlphas) {
  // Without a tool table given the open path is its outline alone: in the line colour and alpha
  // when the shape has a tool, else in the fill colour and alpha.
  struct Case {
    int toolIndex;
    int flags;
    double alpha;
  } cases[] = {{1, 0, 128}, {1, DRAW_DIMMED, 100}, {0, 0, 255}, {0, DRAW_DIMMED, 100}};
  for (const Case& c : cases) {
    PathShape s;
    s.m_toolIndex = c.toolIndex;
    s.m_fillAlpha = 255;
    s.m_lineAlpha = 128;
    const auto prims = m_scene.Feedback([&] { s.Draw(nullptr, 1, c.flags, nullptr); });
    ASSERT_FALSE(prims.empty());
    for (const auto& p : prims)
      for (const auto& v : p.vertices) EXPECT_NEAR(v.a * 255, c.alpha, 0.5) << c.toolIndex << " " << c.flags;
  }
}

TEST_F(ShapeDrawing, PickNamesRestartPerSceneAndGroupsNameTheirChildrenOnly) {
  CShapeList root;
  auto* a = new CShape;
  auto* group = new CShapeList;
  auto* c = new CShape;
  root.AddTail(a, 0);
  root.AddTail(group, 0);
  root.AddTail(c, 0);
  group->SetRectFromCDRect(CDRect(0.0, 0.0, 1000.0, 1000.0));
  auto* member = new CShape;
  member->SetRectFromCDRect(CDRect(100.0, 100.0, 200.0, 200.0));
  group->AddTail(member, 0);

  auto scene = [&] {
    CShape::ResetPickNames();
    root.Draw(nullptr, 1, 0, nullptr);
    return std::array<int, 3>{a->m_pickName, group->m_pickName, c->m_pickName};
  };
  // A name left on the member from before it was grouped equals the name c gets now.
  member->m_pickName = 4;
  const auto first = scene();
  EXPECT_EQ(first[1], first[0] + 1);
  EXPECT_EQ(first[2], first[1] + 1);
  EXPECT_EQ(scene(), first);
  EXPECT_EQ(g_pickName, first[2]);
  // The member draws under its group's name, so every name finds the top-level shape.
  EXPECT_EQ(member->m_pickName, group->m_pickName);
  EXPECT_EQ(root.FindById(first[0]), a);
  EXPECT_EQ(root.FindById(first[1]), group);
  EXPECT_EQ(root.FindById(first[2]), c);
}

TEST_F(ShapeDrawing, PickNameFlags) {
  CShape s;
  CShape::ResetPickNames();
  s.m_pickName = 77;
  s.Draw(nullptr, 1, DRAW_NO_PICK_NAME, nullptr);
  EXPECT_EQ(s.m_pickName, 77);
  EXPECT_EQ(g_pickName, 1);
  s.Draw(nullptr, 1, 0, nullptr);
  EXPECT_EQ(s.m_pickName, 2);
  CShape t;
  t.Draw(nullptr, 1, DRAW_SAME_PICK_NAME, nullptr);
  EXPECT_EQ(t.m_pickName, 2);
  EXPECT_EQ(g_pickName, 2);
}

TEST_F(ShapeDrawing, GripPointIsOnePointPrimitive) {
  // 10 internal units per pixel: (1000, 2000) lies at pixel (100, 200).
  const auto prims = m_scene.Feedback([] { CShape::DrawGLPoint(1000, 2000); });
  ASSERT_EQ(prims.size(), 1u);
  EXPECT_EQ(prims[0].token, GL_POINT_TOKEN);
  EXPECT_NEAR(prims[0].vertices[0].x, 100, 1e-3);
  EXPECT_NEAR(prims[0].vertices[0].y, 200, 1e-3);
}

TEST_F(ShapeDrawing, ToolDiscsUseTheGivenTable) {
  PathShape s;
  // Index inside the table: a 60-point circle around each path point.
  CArray<CDPoint> outline, path;
  s.GetOutline(outline, TRUE, 0);
  s.GetToolPath(path, 50, outline, 1.0, 0);
  const auto prims = m_scene.Feedback([&] { EXPECT_EQ(s.DrawToolPath(nullptr, &m_tools, 1, 0), 1); });
  EXPECT_EQ(CountPrims(prims, GL_LINE_TOKEN), static_cast<int>(path.size()) * 60);
  // No table or an index outside it: nothing drawn, result 1; a tool without radius: 0.
  s.m_toolIndex = 99;
  EXPECT_TRUE(m_scene.Feedback([&] { EXPECT_EQ(s.DrawToolPath(nullptr, &m_tools, 1, 0), 1); }).empty());
  EXPECT_TRUE(m_scene.Feedback([&] { EXPECT_EQ(s.DrawToolPath(nullptr, nullptr, 1, 0), 1); }).empty());
  s.m_toolIndex = 0;
  EXPECT_EQ(s.DrawToolPath(nullptr, &m_tools, 1, 0), 0);
}

}  // namespace
