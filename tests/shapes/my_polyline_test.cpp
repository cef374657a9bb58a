// The polyline's model: its defaults, every vertex operation with the box that follows the
// vertices, removal of the whole polyline by its last segment, bounds through groups, flips,
// the status text and its record against hand-made bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/shape_list.h"
#include "core/units.h"
#include "fixtures/shape_record_bytes.h"
#include "platform/archive.h"
#include "shapes/my_polyline.h"

namespace {

using Points = std::vector<std::pair<double, double>>;

// The world vertices of a polyline.
Points WorldVertices(const CmyPolyline& p) {
  // EXPECT rather than ASSERT is used below because ASSERT returns without a value and so cannot
  // stand in a function that returns one. A vertex that cannot be read is reported and the loop
  // goes on.
  Points out;
  for (int i = 0; i < p.GetPointCount(); ++i) {
    CDPoint q;
    EXPECT_EQ(p.GetWorldPoint(i, q, 1), 1);
    out.emplace_back(q.x, q.y);
  }
  return out;
}

// A size mismatch leaves only this helper, before the loop could index past the shorter list; the
// calling test carries on.
void ExpectNear(const Points& got, const Points& want, double tol = 1e-9) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].first, want[i].first, tol) << "vertex " << i;
    EXPECT_NEAR(got[i].second, want[i].second, tol) << "vertex " << i;
  }
}

// The box as left, bottom, right, top.
std::vector<double> Box(const CShape& s) { return {s.GetLeft(), s.GetBottom(), s.GetRight(), s.GetTop()}; }

// Every stored fraction lies inside the box after a refit.
void ExpectFractionsInBox(const CmyPolyline& p) {
  // The limits have no tolerance, so a refit that rounds a fraction to slightly above 1 fails
  // here. A box without width or height passes with fractions of 0.
  for (const CDPoint& f : p.GetFractions()) {
    EXPECT_GE(f.x, 0.0);
    EXPECT_LE(f.x, 1.0);
    EXPECT_GE(f.y, 0.0);
    EXPECT_LE(f.y, 1.0);
  }
}

TEST(Polyline, StartsWithoutVerticesAsAnEngravingWithToolSeven) {
  CmyPolyline p;
  EXPECT_EQ(p.GetPointCount(), 0);
  EXPECT_EQ(p.m_mode, 0x50210);
  EXPECT_EQ(p.GetName(), "Polyline");
  EXPECT_EQ(p.m_toolIndex, 7);
  EXPECT_TRUE(p.IsOpenPath());
  EXPECT_EQ(p.GetType(), 6);
  EXPECT_EQ(p.GetClassName(), "CmyPolyline");
  // The values differ from the default zeros, so the last check can tell an output left alone from
  // one that was cleared.
  CDPoint q(1.0, 2.0);
  EXPECT_EQ(p.GetWorldPoint(0, q, 1), 0);
  EXPECT_EQ(q, CDPoint(1.0, 2.0));
}

// Each case starts from the segment (0, 0)-(1000, 0) made by SetRectPts and applies its steps.
TEST(Polyline, VertexOperationsMoveTheVerticesAndRefitTheBox) {
  enum Op { ADD, MOVE, DEL };
  struct Step {
    Op op;
    int index;
    double x, y;
    int result;  // of MovePoint and DeletePoint
  };
  // The vertices and the box are those expected after all steps of the case, the box in the order
  // of Box: left, bottom, right, top.
  struct Case {
    const char* what;
    std::vector<Step> steps;
    Points vertices;
    std::vector<double> box;
  } cases[] = {
      {"append with -1", {{ADD, -1, 1000, 500, 0}}, {{0, 0}, {1000, 0}, {1000, 500}}, {0, 0, 1000, 500}},
      {"append with the last index", {{ADD, 1, 1000, 500, 0}}, {{0, 0}, {1000, 0}, {1000, 500}}, {0, 0, 1000, 500}},
      {"append with the count", {{ADD, 2, 1000, 500, 0}}, {{0, 0}, {1000, 0}, {1000, 500}}, {0, 0, 1000, 500}},
      {"index 0 prepends", {{ADD, 0, -200, -300, 0}}, {{-200, -300}, {0, 0}, {1000, 0}}, {-200, -300, 1000, 0}},
      {"a middle index inserts before it",
       {{ADD, -1, 1000, 500, 0}, {ADD, 1, 500, 800, 0}},
       {{0, 0}, {500, 800}, {1000, 0}, {1000, 500}},
       {0, 0, 1000, 800}},
      {"an index beyond the count adds nothing", {{ADD, 3, 5, 5, 0}}, {{0, 0}, {1000, 0}}, {0, 0, 1000, 0}},
      {"an index below -1 adds nothing", {{ADD, -2, 5, 5, 0}}, {{0, 0}, {1000, 0}}, {0, 0, 1000, 0}},
      {"move a vertex out of the box", {{MOVE, 1, 1500, -400, 1}}, {{0, 0}, {1500, -400}}, {0, -400, 1500, 0}},
      {"move outside the vertices", {{MOVE, 2, 7, 7, 0}, {MOVE, -1, 7, 7, 0}}, {{0, 0}, {1000, 0}}, {0, 0, 1000, 0}},
      {"delete from three leaves two and refits",
       {{ADD, -1, 1000, 500, 0}, {DEL, 0, 0, 0, DELETE_POINT_VERTEX}},
       {{1000, 0}, {1000, 500}},
       {1000, 0, 1000, 500}},
      {"delete outside the vertices", {{DEL, 2, 0, 0, DELETE_POINT_NONE}}, {{0, 0}, {1000, 0}}, {0, 0, 1000, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CmyPolyline p;
    // Two vertices exist before the first step, so -1, 1 and 2 all append. After one append there
    // are three and index 1 is a middle one: (500, 800) then goes between (0, 0) and (1000, 0).
    p.SetRectPts(CDPoint(0.0, 0.0), CDPoint(1000.0, 0.0));
    for (const Step& s : c.steps) {
      switch (s.op) {
        case ADD:
          // No result is compared for an addition. A refused index shows only in the vertices and
          // the box, which must be the same as before.
          p.AddPoint(CDPoint(s.x, s.y), s.index);
          break;
        case MOVE:
          EXPECT_EQ(p.MovePoint(s.index, CDPoint(s.x, s.y)), s.result);
          break;
        case DEL:
          EXPECT_EQ(p.DeletePoint(s.index), s.result);
          break;
      }
    }
    ExpectNear(WorldVertices(p), c.vertices);
    // The box is compared exactly, not within a tolerance. Deleting (0, 0) from the three vertices
    // leaves both others at x = 1000, so left and right are equal and the box has no width.
    EXPECT_EQ(Box(p), c.box);
    ExpectFractionsInBox(p);
  }
}

TEST(Polyline, AVerticalChainHasNoWidthUntilAVertexLeavesItsLine) {
  CmyPolyline p;
  p.SetRectPts(CDPoint(300.0, 0.0), CDPoint(300.0, 1000.0));
  p.AddPoint(CDPoint(300.0, 2000.0), -1);
  EXPECT_EQ(p.GetWidth(), 0);
  // With a width of 0 a fraction cannot be had by dividing by the width; it has to be 0, which
  // puts each vertex on the left edge at x = 300.
  for (const CDPoint& f : p.GetFractions()) EXPECT_EQ(f.x, 0);
  ExpectNear(WorldVertices(p), {{300, 0}, {300, 1000}, {300, 2000}});

  // The box now runs from 300 to 800. The older vertices keep x = 300 as the left edge, and the
  // new one lies on the right edge, 500 further on.
  p.AddPoint(CDPoint(800.0, 2000.0), -1);
  EXPECT_EQ(p.GetWidth(), 500);
  ExpectNear(WorldVertices(p), {{300, 0}, {300, 1000}, {300, 2000}, {800, 2000}});
  EXPECT_EQ(Box(p), (std::vector<double>{300, 0, 800, 2000}));
}

TEST(Polyline, AddPointsReplacesTheVerticesAndFitsTheBoxToThem) {
  CmyPolyline p;
  p.SetRectPts(CDPoint(0.0, 0.0), CDPoint(10.0, 10.0));
  const POINT pts[] = {{100, 200}, {400, 200}, {400, 600}, {100, 600}};
  p.AddPoints(pts, 4);
  ExpectNear(WorldVertices(p), {{100, 200}, {400, 200}, {400, 600}, {100, 600}});
  // The left edge would be 0 if the vertices (0, 0) and (10, 10) from SetRectPts still counted
  // towards the box.
  EXPECT_EQ(Box(p), (std::vector<double>{100, 200, 400, 600}));
  ExpectFractionsInBox(p);
  p.AddPoints(pts, -3);  // a negative count is no vertex at all
  EXPECT_EQ(p.GetPointCount(), 0);
}

// The refit moves the pin of a rotated polyline; the vertices that were not edited stay where
// they are on the panel.
TEST(Polyline, RefitOfARotatedPolylineKeepsTheOtherVerticesInPlace) {
  // The vertices turn about the pin, so a box that grows on one side cannot just take a new
  // centre: unless the pin is placed to make up for the rotation, every vertex would shift on the
  // panel.
  CmyPolyline p;
  p.SetRectPts(CDPoint(0.0, 0.0), CDPoint(1000.0, 0.0));
  p.AddPoint(CDPoint(1000.0, 600.0), -1);
  p.SetAngle(30);
  // Taken after the turn, so that the comparison below shows only what the refit does.
  const Points before = WorldVertices(p);
  // A vertex beyond the box, in the unrotated box's coordinates as the view passes them.
  p.AddPoint(p.WorldToLocal(CDPoint(-500.0, 900.0)), -1);
  const Points after = WorldVertices(p);
  ASSERT_EQ(after.size(), 4u);
  // The tolerance is wider than the default because these coordinates have been through the
  // rotation in both directions.
  ExpectNear(Points(after.begin(), after.begin() + 3), before, 1e-6);
  ExpectNear(Points{after[3]}, Points{{-500, 900}}, 1e-6);
  ExpectFractionsInBox(p);

  // The point is converted only now, against the box and pin left by the addition. Local
  // coordinates worked out before that refit would belong to the earlier pin.
  EXPECT_EQ(p.MovePoint(0, p.WorldToLocal(CDPoint(200.0, -700.0))), 1);
  const Points moved = WorldVertices(p);
  ExpectNear(Points{moved[0]}, Points{{200, -700}}, 1e-6);
  ExpectNear(Points(moved.begin() + 1, moved.end()), Points(after.begin() + 1, after.end()), 1e-6);
}

TEST(Polyline, DeletingFromTheLastSegmentRemovesThePolylineAndSaysSo) {
  CShapeList root;
  auto* group = new CShapeList;
  root.AddTail(group, 0);
  auto* keep = new CmyPolyline;
  keep->SetRectPts(CDPoint(0.0, 0.0), CDPoint(100.0, 100.0));
  auto* doomed = new CmyPolyline;
  doomed->SetRectPts(CDPoint(0.0, 0.0), CDPoint(500.0, 0.0));
  group->AddTail(keep, 0);
  group->AddTail(doomed, 0);
  // The polyline to keep was added first, so GetHead can show below that it is the other one that
  // went.
  ASSERT_EQ(group->GetChildCount(), 2);
  // A single segment cannot lose a vertex and remain a polyline. After this result the pointer
  // must not be used again, which is why the checks that follow ask the group alone.
  EXPECT_EQ(doomed->DeletePoint(1), DELETE_POINT_REMOVED);
  ASSERT_EQ(group->GetChildCount(), 1);
  EXPECT_EQ(group->GetHead(), keep);

  auto* top = new CmyPolyline;
  top->SetRectPts(CDPoint(0.0, 0.0), CDPoint(500.0, 0.0));
  root.AddTail(top, 0);
  EXPECT_EQ(root.GetChildCount(), 2);
  // The same rule directly under the root list, and for the first vertex instead of the last:
  // either end of the only segment removes the whole.
  EXPECT_EQ(top->DeletePoint(0), DELETE_POINT_REMOVED);
  EXPECT_EQ(root.GetChildCount(), 1);

  // Without a parent it deletes itself (the sanitizer build sees a leak or a double free).
  auto* alone = new CmyPolyline;
  // It has to come from new and must have no other owner, since the next call ends its life.
  alone->SetRectPts(CDPoint(0.0, 0.0), CDPoint(500.0, 0.0));
  EXPECT_EQ(alone->DeletePoint(0), DELETE_POINT_REMOVED);
}

// The bounds are those of the drawn outline, for polylines in mirrored and nested turned groups.
TEST(Polyline, BoundsFollowTheShapeAndAllItsGroups) {
  // Each case puts the polyline inside both groups. Where a group has angle 0 and no mirroring it
  // adds no turn or flip, so the first case is about the polyline's own angle alone.
  struct Case {
    const char* what;
    double ownAngle;
    bool ownMirror;
    double innerAngle;
    bool innerMirror;
    double outerAngle;
    bool outerMirror;
  } cases[] = {
      {"top level, turned", 25, false, 0, false, 0, false},
      {"in a mirrored group", 0, false, 0, true, 0, false},
      {"in a turned group in a mirrored and turned group", 10, true, 35, false, -60, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CShapeList root;
    auto* outer = new CShapeList;
    auto* inner = new CShapeList;
    auto* p = new CmyPolyline;
    p->SetRectPts(CDPoint(100.0, 100.0), CDPoint(900.0, 300.0));
    p->AddPoint(CDPoint(400.0, 1200.0), -1);
    // The polyline is turned and then flipped while it still has no parent, so these steps work on
    // its absolute coordinates.
    p->SetAngle(c.ownAngle);
    if (c.ownMirror) p->FlipH(0);
    auto* other = new CmyPolyline;
    other->SetRectPts(CDPoint(-300.0, -200.0), CDPoint(200.0, 0.0));
    // Group the polyline twice, each group with a second member so its box differs from it.
    inner->AddTail(p, 0);
    inner->AddTail(other, 0);
    // The inner box must cover its members before the outer group takes it in, because the outer
    // box is in turn built from the inner one.
    inner->RecalcBounds();
    auto* third = new CmyPolyline;
    third->SetRectPts(CDPoint(1500.0, 1500.0), CDPoint(2000.0, 1800.0));
    outer->AddTail(inner, 0);
    outer->AddTail(third, 0);
    outer->RecalcBounds();
    root.AddTail(outer, 0);
    // The groups are flipped and turned only once the whole tree is built, so that the members are
    // carried along by their parents' transforms.
    if (c.innerMirror) inner->FlipV(0);
    inner->SetAngle(c.innerAngle);
    if (c.outerMirror) outer->FlipH(0);
    outer->SetAngle(c.outerAngle);

    CArray<CDPoint> outline;
    p->GetOutline(outline, TRUE, 0);
    // The expected box comes from the outline points and not from written numbers, so the test
    // asks that GetOutline and GetBoundRect agree through every level of nesting.
    const CDRect want = GetPointsBounds(outline);
    const CDRect got = p->GetBoundRect(0);
    EXPECT_NEAR(got.left, want.left, 1e-6);
    EXPECT_NEAR(got.right, want.right, 1e-6);
    EXPECT_NEAR(got.bottom, want.bottom, 1e-6);
    EXPECT_NEAR(got.top, want.top, 1e-6);
  }
}

TEST(Polyline, FlipReversesTheVertexOrderAndTheContourSide) {
  CmyPolyline p;
  p.SetRectPts(CDPoint(0.0, 0.0), CDPoint(1000.0, 0.0));
  p.AddPoint(CDPoint(1000.0, 500.0), -1);
  // FlipH maps x to 1000 - x, which gives (1000, 0), (0, 0), (0, 500); reversing that order gives
  // the list expected below.
  p.FlipH(0);
  EXPECT_EQ(p.m_mode & MODE_SIDE_MASK, MODE_DIR_RIGHT);
  // Mirrored about the pin (500, 250) and walked the other way round.
  ExpectNear(WorldVertices(p), {{0, 500}, {0, 0}, {1000, 0}});
  // The second flip reverses the order again, so the two reversals cancel. Each vertex ends up
  // turned by half a circle about the pin, (0, 0) at (1000, 500), and the side is back to left.
  p.FlipV(0);
  EXPECT_EQ(p.m_mode & MODE_SIDE_MASK, MODE_DIR_LEFT);
  ExpectNear(WorldVertices(p), {{1000, 500}, {0, 500}, {0, 0}});

  CmyPolyline single;  // one vertex or none: nothing to reverse, the side stays
  single.ReverseDirection();
  EXPECT_EQ(single.m_mode & MODE_SIDE_MASK, MODE_DIR_LEFT);
}

TEST(Polyline, MovingThePinCarriesTheVerticesAndNotTheUnusedPoints) {
  CmyPolyline p;
  p.SetRectPts(CDPoint(0.0, 0.0), CDPoint(1000.0, 400.0));
  // The pin starts at the centre of the box, (500, 200), so going to (1500, 700) is a shift of
  // (1000, 500).
  const CDPoint shift = p.MoveTo(1500, 700, 1);
  EXPECT_EQ(shift, CDPoint(1000.0, 500.0));
  ExpectNear(WorldVertices(p), {{1000, 500}, {2000, 900}});
  // The vertices are fractions of the box and follow it. These two members are not filled by
  // SetRectPts for a polyline and must stay at zero when it moves.
  EXPECT_EQ(p.m_point1, CDPoint(0.0, 0.0));
  EXPECT_EQ(p.m_point2, CDPoint(0.0, 0.0));
}

TEST(Polyline, StatusTextShowsSizeAndAngleOrTheEdges) {
  CmyPolyline p;
  p.SetRectPts(CDPoint(100.0, 200.0), CDPoint(1100.0, 700.0));
  p.SetAngle(12.345);
  std::string text;
  // The byte above the unit selects the text: 1 gives the edges, and 2 gives size and angle. A
  // length of 1000 units reads as 10.00mm.
  EXPECT_EQ(p.GetStatusText(text, 0x200 | LENGTH_MM, 0, 0), 1);
  EXPECT_EQ(text, "Width: 10.00mm   Height: 5.00mm  Angle: 12.35 \xB0  ");
  // The origin is added to the edges: left is 100 + 50 = 150, shown as 1.50mm, and bottom is 200 -
  // 100 = 100, shown as 1.00mm. The edges are those of the unrotated box, and the new text
  // replaces the old one.
  EXPECT_EQ(p.GetStatusText(text, 0x100 | LENGTH_MM, 50, -100), 1);
  EXPECT_EQ(text, "Left: 1.50mm    Right: 11.50mm    Bottom: 1.00mm    Top: 6.00mm");
}

// ---- Record ---------------------------------------------------------------------------------

fixtures::ShapeFields PolylineFields() {
  fixtures::ShapeFields f;
  f.name = "Polyline";
  f.toolIndex = 7;
  f.mode = 0x50210;
  return f;
}

// A polyline record by hand: tag, version, shape record, the count and the fraction pairs.
fixtures::RecordBytes PolylineRecord(const fixtures::ShapeFields& f, int32_t count, const Points& fractions) {
  // The count is passed apart from the fractions so that a record can claim more or fewer vertices
  // than it carries.
  fixtures::RecordBytes b;
  b.I32(6).I32(1);
  fixtures::AppendShapeRecord(b, f);
  b.I32(count);
  for (const auto& [x, y] : fractions) b.F64(x).F64(y);
  return b;
}

std::unique_ptr<CmyPolyline> LoadPolyline(const std::vector<uint8_t>& bytes) {
  CArchive ar(bytes);
  // Serialize writes the tag when storing but expects it to be already consumed when loading, so
  // it is read here first.
  EXPECT_EQ(ar.ReadInt32(), 6);
  auto p = std::make_unique<CmyPolyline>();
  p->Serialize(ar);
  EXPECT_EQ(ar.Remaining(), 0u);
  return p;
}

TEST(PolylineRecord, StoresTheShapeRecordAndTheFractions) {
  CmyPolyline p;
  p.SetRectPts(CDPoint(0.0, 0.0), CDPoint(1000.0, 500.0));
  // The new vertex lies on the top edge, so the box stays as it was and the first two fractions
  // remain (0, 0) and (1, 1). Its own are 250 / 1000 = 0.25 and 500 / 500 = 1.
  p.AddPoint(CDPoint(250.0, 500.0), -1);
  fixtures::ShapeFields f = PolylineFields();
  f.width = 1000;
  f.height = 500;
  f.pinX = 500;
  f.pinY = 250;
  f.pinFracX = 0.5;
  f.pinFracY = 0.5;
  CArchive ar;
  p.Serialize(ar);
  EXPECT_EQ(ar.Bytes(), PolylineRecord(f, 3, {{0, 0}, {1, 1}, {0.25, 1}}).Bytes());
}

TEST(PolylineRecord, ReadsTheFractionsAsTheyAreStored) {
  fixtures::ShapeFields f = PolylineFields();
  f.width = 2000;
  f.height = 1000;
  f.pinX = 3000;
  f.pinY = 1500;
  f.pinFracX = 0.5;
  f.pinFracY = 0.5;
  const auto p = LoadPolyline(PolylineRecord(f, 3, {{0, 0}, {0.5, 1}, {1, 0.25}}).Bytes());
  // The left edge is 3000 - 0.5 * 2000 = 2000 and the bottom 1500 - 0.5 * 1000 = 1000. The
  // fraction (1, 0.25) therefore lands on (4000, 1250).
  ExpectNear(WorldVertices(*p), {{2000, 1000}, {3000, 2000}, {4000, 1250}});
  EXPECT_EQ(p->m_savedWidth, 2000);  // the state is saved after reading

  const auto empty = LoadPolyline(PolylineRecord(f, 0, {}).Bytes());
  EXPECT_EQ(empty->GetPointCount(), 0);
  // It starts with one point in it, so an empty result shows that the call cleared the array.
  CArray<CDPoint> area{CDPoint(1.0, 1.0)};
  CArray<CDPoint> outline;
  empty->GetOutline(outline, TRUE, 0);
  // No segment, no band: the area is empty rather than of a negative size.
  empty->GetMilledArea(area, 30, outline, 1.0);
  EXPECT_TRUE(area.empty());
}

TEST(PolylineRecord, RefusesCountsTheBytesCannotHoldAndEveryTruncation) {
  const fixtures::ShapeFields f = PolylineFields();
  // A vertex takes 16 bytes, so three need 48 where two leave 32. The extreme counts do not fit
  // when multiplied by 16 in 32 bits: INT32_MIN would wrap to 0 and look as if it needed nothing.
  struct Case {
    const char* what;
    int32_t count;
    Points fractions;
  } bad[] = {
      {"negative count", -1, {}},
      {"most negative count", INT32_MIN, {}},
      {"one vertex more than stored", 3, {{0, 0}, {1, 1}}},
      {"huge count", INT32_MAX, {{0, 0}}},
  };
  for (const Case& c : bad) {
    SCOPED_TRACE(c.what);
    const auto bytes = PolylineRecord(f, c.count, c.fractions).Bytes();
    CArchive ar(bytes);
    ar.ReadInt32();
    CmyPolyline p;
    // EXPECT_THROW would check only the type; catching the exception by hand lets the cause be
    // compared too.
    try {
      p.Serialize(ar);
      ADD_FAILURE() << "read without an error";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::badFormat);
    }
  }

  const auto whole = PolylineRecord(f, 2, {{0, 0}, {1, 1}}).Bytes();
  // The cuts begin at 4 because the tag is read outside the expected throw. They run from a record
  // with nothing after its tag to one that lacks just its last byte.
  for (size_t cut = 4; cut < whole.size(); ++cut) {
    SCOPED_TRACE(cut);
    CArchive ar(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
    ar.ReadInt32();
    CmyPolyline p;
    EXPECT_THROW(p.Serialize(ar), CArchiveException);
  }
}

}  // namespace
