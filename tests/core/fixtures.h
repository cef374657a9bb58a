// Shared fixtures of the core tests: a byte writer that lays out records field by field as the
// record tables give them (independent of the code under test), the shape-record fields with
// their defaults, a stand-in open path, and a checker of sibling chains.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/shape.h"
#include "core/shape_list.h"
#include "core/tool.h"

namespace fixtures {

// Little-endian bytes appended item by item.
class Bytes {
 public:
  Bytes& I32(int32_t v) { return Raw(&v, 4); }
  Bytes& U32(uint32_t v) { return Raw(&v, 4); }
  Bytes& F32(float v) { return Raw(&v, 4); }
  Bytes& F64(double v) { return Raw(&v, 8); }
  Bytes& U8(uint8_t v) { return Raw(&v, 1); }
  // A string below 255 bytes: one length byte, then the bytes.
  Bytes& Str(const std::string& s) {
    EXPECT_LT(s.size(), 255u);
    U8(static_cast<uint8_t>(s.size()));
    return Raw(s.data(), s.size());
  }
  Bytes& Raw(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    m_bytes.insert(m_bytes.end(), b, b + n);
    return *this;
  }
  Bytes& Append(const Bytes& other) {
    m_bytes.insert(m_bytes.end(), other.m_bytes.begin(), other.m_bytes.end());
    return *this;
  }
  const std::vector<uint8_t>& Get() const { return m_bytes; }
  size_t Size() const { return m_bytes.size(); }

 private:
  std::vector<uint8_t> m_bytes;
};

// The stored fields of a shape, defaulting to a new CShape's values.
struct ShapeFields {
  int32_t userInts[10] = {};
  uint8_t userBytes[10] = {};
  double userDoubles[10] = {};
  std::string name;
  std::string description = "Description";
  uint32_t lineColor = 0;
  uint32_t fillColor = 0xA0A0A0;
  double lineWidth = 3.0;
  int32_t libraryMark = 0;
  uint8_t fillAlpha = 255;
  uint8_t lineAlpha = 128;
  int32_t spare1 = 0, protection = 0, state = 0x200, options = 0, spare2 = 0, mirror = 0;
  int32_t toolIndex = 5;
  float feedXY = 200.0f, feedZ = 60.0f;
  int32_t spindleSpeed = 3000, ncCommands = 0x406, mode = 0x40201, passes = 2, treeFlags = 2;
  double angle = 0, width = 0, height = 0, pinX = 0, pinY = 0, pinFracX = 0, pinFracY = 0, paramA = 0, paramB = 0;
  double p1x = 0, p1y = 0, p2x = 0, p2y = 0;
  double depth = 1.0;
  int32_t lfHeight = 0, lfWidth = 0, lfEscapement = 0, lfOrientation = 0, lfWeight = 0;
  uint8_t lfBytes[8] = {};
  char faceName[32] = {};
};

// The fields a new CShapeList differs in.
inline ShapeFields ListFields() {
  ShapeFields f;
  f.mode = 0x50201;
  f.name = "List";
  f.treeFlags = 0;
  return f;
}

// Items 1 to 21 of the shape record, in the record's order and widths.
inline Bytes ShapeRecord(const ShapeFields& f) {
  Bytes b;
  for (int32_t v : f.userInts) b.I32(v);
  for (uint8_t v : f.userBytes) b.U8(v);
  for (double v : f.userDoubles) b.F64(v);
  b.Str(f.name).Str(f.description);
  b.U32(f.lineColor).U32(f.fillColor).F64(f.lineWidth).I32(f.libraryMark);
  b.U8(f.fillAlpha).U8(f.lineAlpha);
  b.I32(f.spare1).I32(f.protection).I32(f.state).I32(f.options).I32(f.spare2).I32(f.mirror);
  b.I32(f.toolIndex).F32(f.feedXY).F32(f.feedZ);
  b.I32(f.spindleSpeed).I32(f.ncCommands).I32(f.mode).I32(f.passes).I32(f.treeFlags);
  b.F64(f.angle)
      .F64(f.width)
      .F64(f.height)
      .F64(f.pinX)
      .F64(f.pinY)
      .F64(f.pinFracX)
      .F64(f.pinFracY)
      .F64(f.paramA)
      .F64(f.paramB);
  b.F64(f.p1x).F64(f.p1y).F64(f.p2x).F64(f.p2y);
  b.F64(f.depth);
  b.I32(f.lfHeight).I32(f.lfWidth).I32(f.lfEscapement).I32(f.lfOrientation).I32(f.lfWeight);
  for (uint8_t v : f.lfBytes) b.U8(v);
  b.Raw(f.faceName, 32);
  return b;
}

// A list record's head: tag 1, version 1, the child count, the list's shape record. The
// children's records follow it.
inline Bytes ListRecordHead(const ShapeFields& f, int32_t count) {
  Bytes b;
  b.I32(1).I32(1).I32(count);
  b.Append(ShapeRecord(f));
  return b;
}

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
  ASSERT_EQ(list.m_head, expected.empty() ? nullptr : expected.front());
  const CShape* prev = nullptr;
  for (size_t i = 0; i < expected.size(); ++i) {
    const CShape* c = expected[i];
    EXPECT_EQ(c->m_prev, prev) << "child " << i;
    EXPECT_EQ(c->m_next, i + 1 < expected.size() ? expected[i + 1] : nullptr) << "child " << i;
    EXPECT_EQ(c->m_parent, &list) << "child " << i;
    EXPECT_EQ(c->m_owner, &list) << "child " << i;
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

// A derived list that has no arena placement of its own: copies of it must still be whole.
class TaggedList : public CShapeList {
 public:
  TaggedList() = default;
  TaggedList(const TaggedList& other) = default;
  CShape* Clone() const override { return new TaggedList(*this); }
};

}  // namespace fixtures
