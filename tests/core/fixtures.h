// Shared fixtures of the core tests: the hand-made record bytes of tests/fixtures, a stand-in open
// path, boxes, and a checker of sibling chains.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/shape.h"
#include "core/shape_list.h"
#include "core/tool.h"
#include "fixtures/shape_record_bytes.h"
#include "fixtures/tool_table.h"

namespace fixtures {

using Bytes = RecordBytes;

// Bytes a shape writes.
inline std::vector<uint8_t> Store(CShape& shape) {
  CArchive ar;
  shape.Serialize(ar);
  return ar.TakeBytes();
}

// Reads a list record whose tag is already consumed, as a container does.
inline std::unique_ptr<CShapeList> LoadList(const std::vector<uint8_t>& bytes) {
  CArchive ar(bytes);
  EXPECT_EQ(ar.ReadInt32(), 1);
  auto list = std::make_unique<CShapeList>();
  list->Serialize(ar);
  EXPECT_EQ(ar.Remaining(), 0u);
  return list;
}

// An open path from m_point1 to m_point2 through their midpoint, standing in for a line.
class FakeOpenPath : public CShape {
 public:
  FakeOpenPath(double x1, double y1, double x2, double y2) {
    m_point1 = CDPoint(x1, y1);
    m_point2 = CDPoint(x2, y2);
  }
  FakeOpenPath(const FakeOpenPath& other) = default;
  BOOL IsOpenPath() const override { return TRUE; }
  CDPoint GetStartPoint() const override { return m_point1; }
  CDPoint GetEndPoint() const override { return m_point2; }
  int GetOutline(CArray<CDPoint>& out, BOOL, double) const override {
    out = {m_point1, CDPoint((m_point1.x + m_point2.x) / 2, (m_point1.y + m_point2.y) / 2), m_point2};
    return 3;
  }
  CShape* Clone() const override { return new FakeOpenPath(*this); }
};

// A plain shape with a box at (x, y) of size w x h, pin at the centre.
inline CShape* Box(double x, double y, double w, double h, const std::string& name = {}) {
  auto* s = new CShape;
  s->SetRectXYXY(x - w / 2, y - h / 2, x + w / 2, y + h / 2);
  s->m_name = name;
  return s;
}

// A root list of named boxes s1..sn, 10 mm apart on the x axis, 4 mm x 2 mm each.
struct BoxRow {
  CShapeList root;
  std::vector<CShape*> shapes;

  explicit BoxRow(int n) {
    root.SetRectXYXY(0, 0, 20000, 10000);
    for (int i = 1; i <= n; ++i) {
      CShape* s = Box(1000.0 * i, 1000, 400, 200, "s" + std::to_string(i));
      root.AddTail(s, 0);
      shapes.push_back(s);
    }
  }
  CShape* operator[](int i) const { return shapes.at(i - 1); }
  // Selects the shapes named by their 1-based numbers, in the order given.
  void Select(const std::vector<int>& which) {
    for (int i : which) (*this)[i]->Select(TRUE);
  }
};

// The list's chain is exactly `expected`, linked both ways, each child's parent the list.
inline void ExpectChain(const CShapeList& list, const std::vector<CShape*>& expected) {
  SCOPED_TRACE("chain of " + list.m_name);
  ASSERT_EQ(list.GetHead(), expected.empty() ? nullptr : expected.front());
  const CShape* prev = nullptr;
  for (size_t i = 0; i < expected.size(); ++i) {
    const CShape* c = expected[i];
    EXPECT_EQ(c->PrevSibling(), prev) << "child " << i;
    EXPECT_EQ(c->NextSibling(), i + 1 < expected.size() ? expected[i + 1] : nullptr) << "child " << i;
    EXPECT_EQ(c->GetParent(), &list) << "child " << i;
    EXPECT_EQ(c->GetOwner(), &list) << "child " << i;
    prev = c;
  }
  EXPECT_EQ(list.GetChildCount(), static_cast<int>(expected.size()));
  EXPECT_EQ(list.GetTail(), expected.empty() ? nullptr : expected.back());
}

// Points agree to within tol on both axes.
inline void ExpectNear(const CDPoint& actual, const CDPoint& expected, double tol = 1e-9) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
}

inline void ExpectNear(const CDRect& actual, const CDRect& expected, double tol = 1e-9) {
  EXPECT_NEAR(actual.left, expected.left, tol);
  EXPECT_NEAR(actual.top, expected.top, tol);
  EXPECT_NEAR(actual.right, expected.right, tol);
  EXPECT_NEAR(actual.bottom, expected.bottom, tol);
}

// The shape's outline in world coordinates.
inline CArray<CDPoint> WorldOutline(const CShape& s) {
  CArray<CDPoint> out;
  s.GetOutline(out, TRUE, 0);
  return out;
}

inline void ExpectSameOutline(const CArray<CDPoint>& actual, const CArray<CDPoint>& expected, double tol = 1e-9) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectNear(actual[i], expected[i], tol);
  }
}

// Makes table the current tool table for the scope of a test.
class ToolTableScope {
 public:
  explicit ToolTableScope(CArray<CTool>* table) : m_saved(g_toolTable) { g_toolTable = table; }
  ~ToolTableScope() { g_toolTable = m_saved; }
  ToolTableScope(const ToolTableScope&) = delete;
  ToolTableScope& operator=(const ToolTableScope&) = delete;

 private:
  CArray<CTool>* m_saved;
};

// Fills the shape's caches as a screen draw of an open path leaves them: the outline, the tool
// path and the milled band with the first built-in tool, and the display list; the shape's own
// tool index stays. Needs a current GL context. A shape without an outline (a list that is no
// closed chain) gets its display list alone.
inline void DrawCaches(CShape& s) {
  CArray<CTool> tools = BuiltinToolTable();
  ToolTableScope scope(&tools);
  const int32_t tool = s.m_toolIndex;
  s.m_toolIndex = 1;
  s.DrawShapeGL(nullptr, 1, DRAW_NO_PICK_NAME, &tools);
  s.m_toolIndex = tool;
}

// A derived list that has no arena placement of its own: copies of it must still be whole.
class TaggedList : public CShapeList {
 public:
  TaggedList() = default;
  TaggedList(const TaggedList& other) = default;
  CShape* Clone() const override { return new TaggedList(*this); }
};

}  // namespace fixtures
