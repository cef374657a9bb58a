// Rectangles side by side share display lists in the scene. What the shared lists show must be
// what each shape draws alone, pixel for pixel, also where shapes overlap and blend; a change to
// one shape, a shape added or deleted, or other draw flags must show on the next frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/display_list_queue.h"
#include "core/shape_list.h"
#include "core/tool.h"
#include "fixtures/builtin_tools_test.h"
#include "fixtures/gl_scene.h"
#include "shapes/my_line.h"
#include "shapes/my_rect.h"
#include "shapes/my_spline.h"

namespace {

constexpr COLORREF kPanel = RGB(40, 60, 200);

CmyRect* Rect(double l, double b, double r, double t, int type, BYTE fillAlpha = 255, BYTE lineAlpha = 255) {
  auto* rect = new CmyRect;
  rect->SetRectFromCDRect(CDRect(l, b, r, t));
  rect->m_mode = WithMachiningType(rect->m_mode, type);
  rect->m_lineColor = RGB(255, 0, 0);
  rect->m_fillColor = RGB(0, 200, 40);
  rect->m_fillAlpha = fillAlpha;
  rect->m_lineAlpha = lineAlpha;
  return rect;
}

class SharedLists : public fixtures::BuiltinToolsTest {
 protected:
  void TearDown() override {
    m_root.DeleteChildren();
    m_root.ReleaseSharedDisplayLists();
    DeleteQueued();
    BuiltinToolsTest::TearDown();
  }
  void DeleteQueued() {
    for (int32_t id : TakeQueuedDisplayLists()) {
      glDeleteLists(static_cast<GLuint>(id), 1);
      m_deleted.push_back(id);
    }
  }
  // Every list deleted through the queue so far, in order (GL may hand an id out again later).
  std::vector<int32_t> m_deleted;
  // A frame as the view draws the shapes: through the root list.
  std::vector<uint8_t> Frame(int flags) {
    DeleteQueued();
    m_scene.Clear(kPanel);
    CShape::ResetPickNames();
    glInitNames();
    glPushName(0);
    m_root.Draw(nullptr, 1.0, flags, &m_tools);
    return m_scene.Pixels();
  }
  // The same shapes, each drawn on its own in chain order with its own list.
  std::vector<uint8_t> Alone(int flags) {
    m_scene.Clear(kPanel);
    for (CShape* c = m_root.GetFirst(); c != nullptr; c = c->NextSibling())
      c->Draw(nullptr, 1.0, flags | DRAW_NO_PICK_NAME, &m_tools);
    return m_scene.Pixels();
  }
  // How many pixels differ by more than one step in a channel, so a failure says how far apart
  // the frames are. The shared lists keep colours as bytes, as the frame does; a colour given
  // in floats may land on the other side of a half step when GL interpolates it.
  static int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
      bool apart = false;
      for (size_t k = i; k < i + 4; ++k) apart = apart || std::abs(a[k] - b[k]) > 1;
      n += apart ? 1 : 0;
    }
    return n;
  }
  CShapeList m_root;
  GLScene m_scene{240, 120, 50};
};

// A line from (x1, y1) to (x2, y2) bulged by h, or a spline when the controls are given.
CShape* Path(double x1, double y1, double x2, double y2, int type, double h = 0) {
  auto* line = new CmyLine;
  line->SetRectPts(CDPoint(x1, y1), CDPoint(x2, y2));
  line->m_height = h;
  line->m_mode = WithMachiningType(line->m_mode, type);
  line->m_lineColor = RGB(255, 0, 0);
  line->m_fillColor = RGB(0, 200, 40);
  line->m_fillAlpha = 160;
  return line;
}
CShape* Curve(double x1, double y1, double x2, double y2, int type, double lift) {
  auto* spline = new CmySpline;
  spline->SetRectPts(CDPoint(x1, y1), CDPoint(x2, y2));
  spline->SetControlPoint(1, CDPoint(x1, y1 + lift));
  spline->SetControlPoint(2, CDPoint(x2, y2 - lift));
  spline->m_mode = WithMachiningType(spline->m_mode, type);
  spline->m_toolIndex = 3;
  spline->m_lineColor = RGB(250, 250, 0);
  return spline;
}

struct Design {
  const char* what;
  std::function<void(CShapeList&)> build;
};

const Design kDesigns[] = {
    {"every machining type side by side, a box the tool does not fit and one without a tool",
     [](CShapeList& root) {
       const int types[] = {MT_CENTER, MT_OUTSIDE, MT_INSIDE, MT_CAVITY, MT_ENGRAVING, MT_THRU_HOLE};
       for (int i = 0; i < 6; ++i)
         root.AddTail(Rect(525 + i * 1900, 1025, 1925 + i * 1900, 3025, types[i], 160, 200), 0);
       root.AddTail(Rect(1025, 4025, 1225, 4225, MT_THRU_HOLE), 0);
       CmyRect* none = Rect(2025, 4025, 4025, 5025, MT_CAVITY);
       none->SetTool(0);
       root.AddTail(none, 0);
     }},
    {"overlapping: holes inside a pocket, a half-clear engraving across them, two pockets blending",
     [](CShapeList& root) {
       root.AddTail(Rect(1025, 1025, 7025, 5025, MT_CAVITY), 0);
       root.AddTail(Rect(1525, 1525, 2525, 2525, MT_THRU_HOLE), 0);
       root.AddTail(Rect(3025, 1525, 4025, 2525, MT_THRU_HOLE, 255, 128), 0);
       root.AddTail(Rect(525, 2025, 8025, 2825, MT_ENGRAVING, 120, 120), 0);
       root.AddTail(Rect(6025, 3025, 11025, 5525, MT_CAVITY, 90, 90), 0);
       root.AddTail(Rect(2025, 3025, 3025, 4025, MT_CENTER, 255, 90), 0);
     }},
    {"a group between rectangles that overlap it",
     [](CShapeList& root) {
       root.AddTail(Rect(1025, 1025, 4025, 4025, MT_CAVITY), 0);
       auto* group = new CShapeList;
       group->AddTail(Rect(3025, 2025, 6025, 3025, MT_THRU_HOLE), ADD_NO_PARENT);
       group->AddTail(Rect(5025, 1025, 8025, 5025, MT_ENGRAVING, 128, 128), ADD_NO_PARENT);
       root.AddTail(group, ADD_NO_PARENT);
       root.AddTail(Rect(7025, 2025, 10025, 4025, MT_CAVITY, 100, 100), 0);
     }},
    {"lines and splines of every machining type across boxes, one of them selected",
     [](CShapeList& root) {
       const int types[] = {MT_CENTER, MT_OUTSIDE, MT_INSIDE, MT_CAVITY, MT_ENGRAVING, MT_THRU_HOLE};
       root.AddTail(Rect(1025, 1025, 5025, 3025, MT_CAVITY), 0);
       for (int i = 0; i < 6; ++i) {
         root.AddTail(Path(525 + i * 1900, 525, 1925 + i * 1900, 2525, types[i], i % 2 == 0 ? 300 : -500), 0);
         root.AddTail(Curve(525 + i * 1900, 3025, 1925 + i * 1900, 5025, types[i], 1500), 0);
       }
       root.AddTail(Rect(6025, 2025, 9025, 4025, MT_THRU_HOLE, 255, 128), 0);
       CShape* selected = Path(1025, 5525, 11025, 4525, MT_ENGRAVING, 800);
       root.AddTail(selected, 0);
       selected->Select(TRUE);
       root.AddTail(Path(2025, 5025, 2025, 5025, MT_ENGRAVING, 100), 0);  // no length
     }},
};

TEST_F(SharedLists, ShowWhatEachShapeDrawsAlone) {
  for (const Design& d : kDesigns) {
    SCOPED_TRACE(d.what);
    m_root.DeleteChildren();
    d.build(m_root);
    for (const int flags : {0, static_cast<int>(DRAW_NO_TOOL_MARKS)}) {
      SCOPED_TRACE(flags);
      const std::vector<uint8_t> alone = Alone(flags);
      EXPECT_EQ(Differing(Frame(flags), alone), 0);
      ASSERT_FALSE(m_root.GetSharedDisplayLists().empty());
      // Called again, the lists show the same.
      EXPECT_EQ(Differing(Frame(flags), alone), 0);
    }
  }
}

TEST_F(SharedLists, FollowChangesOfTheirShapes) {
  CmyRect* a = Rect(1025, 1025, 3025, 3025, MT_CAVITY);
  CmyRect* b = Rect(4025, 1025, 6025, 3025, MT_THRU_HOLE);
  m_root.AddTail(a, 0);
  m_root.AddTail(b, 0);
  Frame(0);
  // Usually one list; where a stretch ends is picked by the shapes' addresses, so it may be two.
  const std::vector<int32_t> before = m_root.GetSharedDisplayLists();
  ASSERT_FALSE(before.empty());

  struct Step {
    const char* what;
    std::function<void()> change;
    int flags;
  };
  CmyRect* added = nullptr;
  const Step steps[] = {
      {"moved", [&] { b->SetRectFromCDRect(CDRect(7025, 2025, 9025, 4025)); }, 0},
      {"recoloured and invalidated",
       [&] {
         a->m_fillColor = RGB(250, 250, 0);
         a->m_mode = WithMachiningType(a->m_mode, MT_CENTER);
         a->InvalidateCache();
       },
       0},
      {"tool marks hidden", [] {}, DRAW_NO_TOOL_MARKS},
      {"a shape added",
       [&] {
         added = Rect(1025, 4025, 3025, 5025, MT_THRU_HOLE);
         m_root.AddTail(added, 0);
       },
       0},
      {"a shape deleted", [&] { m_root.RemoveChild(a); }, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    const std::vector<uint8_t> shared = Frame(s.flags);
    EXPECT_EQ(Differing(shared, Alone(s.flags)), 0);
  }
  // The first lists went through the queue when they were made again; new ones hold the design.
  EXPECT_FALSE(m_root.GetSharedDisplayLists().empty());
  for (int32_t id : before) EXPECT_NE(std::find(m_deleted.begin(), m_deleted.end(), id), m_deleted.end()) << id;
}

TEST_F(SharedLists, AChangeMakesOnlyTheListAroundTheShapeAgain) {
  // Enough shapes for several lists, all small ones in one tight grid.
  std::vector<CmyRect*> shapes;
  for (int i = 0; i < 2000; ++i) {
    const double x = 25 + (i % 50) * 200.0, y = 25 + (i / 50) * 100.0;
    shapes.push_back(Rect(x, y, x + 150, y + 50, MT_CENTER));
    m_root.AddTail(shapes.back(), 0);
  }
  Frame(DRAW_NO_TOOL_MARKS);
  std::vector<int32_t> lists = m_root.GetSharedDisplayLists();
  ASSERT_GT(lists.size(), 3u);
  std::sort(lists.begin(), lists.end());

  shapes[1000]->m_lineColor = RGB(0, 0, 0);
  shapes[1000]->InvalidateCache();
  Frame(DRAW_NO_TOOL_MARKS);
  // Exactly one list went to the queue; the others are still held.
  const std::vector<int32_t> dropped = TakeQueuedDisplayLists();
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_TRUE(std::binary_search(lists.begin(), lists.end(), dropped[0]));
  std::vector<int32_t> now = m_root.GetSharedDisplayLists();
  std::sort(now.begin(), now.end());
  std::vector<int32_t> kept;
  std::set_intersection(lists.begin(), lists.end(), now.begin(), now.end(), std::back_inserter(kept));
  EXPECT_EQ(kept.size(), lists.size() - 1);
  for (int32_t id : dropped) glDeleteLists(static_cast<GLuint>(id), 1);
}

TEST_F(SharedLists, FeedbackAndPickingSeeThePrimitivesThemselves) {
  m_root.AddTail(Rect(1025, 1025, 3025, 3025, MT_THRU_HOLE), 0);
  Frame(0);
  ASSERT_FALSE(m_root.GetSharedDisplayLists().empty());
  // A list compiled beforehand does not replay in feedback mode: the drawing must be direct.
  const auto prims = m_scene.Feedback([&] { m_root.Draw(nullptr, 1.0, 0, &m_tools); });
  EXPECT_GT(CountPrims(prims, GL_POLYGON_TOKEN), 0);
  EXPECT_GT(CountPrims(prims, GL_LINE_TOKEN), 0);
}

TEST_F(SharedLists, AreDeletedThroughTheQueueWithTheirList) {
  auto root = std::make_unique<CShapeList>();
  root->AddTail(Rect(1025, 1025, 3025, 3025, MT_THRU_HOLE), 0);
  m_scene.Clear(kPanel);
  root->Draw(nullptr, 1.0, 0, &m_tools);
  const std::vector<int32_t> lists = root->GetSharedDisplayLists();
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_TRUE(glIsList(static_cast<GLuint>(lists[0])));
  TakeQueuedDisplayLists();
  root.reset();
  EXPECT_EQ(TakeQueuedDisplayLists(), lists);
  glDeleteLists(static_cast<GLuint>(lists[0]), 1);
}

}  // namespace
