// The built-in hole tables and CHoleMacro: the tables as listed, the rings that Rebuild makes for
// table rows worked by hand, indices from a file checked on use, the automatic tool, the outline,
// the record with its rings, the plain hole's estimate, the take-over of edits and the drawing
// (the thread symbol on screen and in the preview).
#include "shapes/hole_macro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/units.h"
#include "fixtures/builtin_tools_test.h"
#include "fixtures/gl_scene.h"
#include "fixtures/record_bytes.h"
#include "platform/archive.h"
#include "platform/recording_painter.h"
#include "shapes/d_hole.h"
#include "shapes/my_ellipse.h"

namespace {

using fixtures::RecordBytes;

// Cuts at the first zero byte or after 16 characters, so a name that fills its array without a
// terminator is still read within bounds. The padding blanks stay, unlike with TrimmedRowName,
// which lets the tests check the padding itself.
std::string Name(const char (&name)[16]) { return std::string(name, strnlen(name, sizeof name)); }

// CountListedRows has to stop at the end row, so each expected count also serves as the index of
// that row: with 14 listed sizes, rows 0 to 13 are sizes and row 14 is the end.
TEST(HoleTables, TitlesRowsNamesAndEndsAsListed) {
  const char* const csTitles[] = {"DIN 74A middle", "DIN 74A fine", "DIN 74B middle",
                                  "DIN 74B fine",   "ANSI 100\xB0", "ANSI 80\xB0"};
  const int csRows[] = {14, 14, 9, 9, 9, 9};
  for (int i = 0; i < kCountersinkTableCount; ++i) {
    SCOPED_TRACE(csTitles[i]);
    const CountersinkTable& t = g_countersinkTables[i];
    EXPECT_STREQ(t.title, csTitles[i]);
    EXPECT_EQ(t.capacity, 20);
    EXPECT_EQ(CountListedRows(t), csRows[i]);
    // After the last size: nine blanks and zeros, then all zero.
    const CountersinkRow& end = t.rows[csRows[i]];
    EXPECT_EQ(Name(end.name), "         ");
    EXPECT_EQ(end.nominal + end.throughHole + end.cone + end.totalDepth + end.sinkDepth, 0);
    for (int r = csRows[i] + 1; r < 20; ++r) EXPECT_EQ(Name(t.rows[r].name), "");
  }
  EXPECT_STREQ(g_threadTables[0].title, "Metric normal");
  EXPECT_STREQ(g_threadTables[1].title, "Metric fine");
  // The third thread table is an empty slot with a null title and no rows. Later tests use index 2
  // as a table that exists but has nothing to offer.
  EXPECT_EQ(g_threadTables[2].title, nullptr);
  EXPECT_EQ(CountListedRows(g_threadTables[0]), 8);
  EXPECT_EQ(CountListedRows(g_threadTables[1]), 7);
  EXPECT_EQ(CountListedRows(g_threadTables[2]), 0);

  // Spot rows, names padded to nine characters.
  const CountersinkRow& m18 = g_countersinkTables[1].rows[12];
  EXPECT_EQ(Name(m18.name), "M18      ");
  EXPECT_EQ(m18.throughHole, 19.0);
  EXPECT_EQ(m18.cone, 34.0);
  EXPECT_EQ(m18.totalDepth, 8.7);
  EXPECT_EQ(m18.sinkDepth, 1.2);
  const CountersinkRow& quarter = g_countersinkTables[5].rows[8];
  EXPECT_EQ(TrimmedRowName(quarter.name), "1/4");
  EXPECT_EQ(quarter.totalDepth, 4.01);
  EXPECT_EQ(g_countersinkTables[4].rows[8].totalDepth, 2.82);
  EXPECT_EQ(Name(g_threadTables[0].rows[6].name), "M6 x 1   ");
  // The fine M2.5 row keeps the M2 row's diameters.
  const ThreadRow& fine = g_threadTables[1].rows[1];
  EXPECT_EQ(Name(fine.name), "M2.5x0.25");
  EXPECT_EQ(fine.nominal, 2.0);
  EXPECT_EQ(fine.core, 1.6);
  EXPECT_EQ(fine.pitch, 0.25);
  EXPECT_EQ(g_threadTables[0].rows[2].core, 2.46);
}

// The Find functions answer null for a bad index, while the OrFirst functions always have to give
// a row. Row 13 is the last of the 14 in table 0; row 14 lies within the array's capacity of 20
// but is the end row, so it is refused as well.
TEST(HoleTables, LookupsRefuseIndicesOutsideTheListedRows) {
  EXPECT_NE(FindCountersinkRow(0, 13), nullptr);
  EXPECT_EQ(FindCountersinkRow(0, 14), nullptr);
  EXPECT_EQ(FindCountersinkRow(6, 0), nullptr);
  EXPECT_EQ(FindCountersinkRow(-1, 0), nullptr);
  EXPECT_EQ(FindThreadRow(2, 0), nullptr);
  EXPECT_EQ(FindThreadRow(1, -1), nullptr);
  // The fallback is the first row of the first table, not the first row of the table asked for:
  // table 3 with row 99 gives table 0, row 0.
  EXPECT_EQ(&CountersinkRowOrFirst(3, 99), &g_countersinkTables[0].rows[0]);
  EXPECT_EQ(&ThreadRowOrFirst(2, 0), &g_threadTables[0].rows[0]);
}

// The tests rely on the tool table of the base fixture, m_tools, in which index 5 is the 3 mm end
// mill. Lengths in the macro's fields are in millimetres, while boxes and ring widths are in
// hundredths of a millimetre.
class HoleMacroTest : public fixtures::BuiltinToolsTest {
 protected:
  // A macro of the kind with its box a square of side mm centred on (0, 0).
  static std::unique_ptr<CHoleMacro> Make(int kind, double mm, int table = 0, int row = 0) {
    auto m = std::make_unique<CHoleMacro>();
    m->m_kind = kind;
    // Only the index pair that belongs to the kind is set; the other pair keeps its defaults.
    if (kind == HOLE_THREAD) {
      m->m_threadTable = table;
      m->m_threadRow = row;
    } else {
      m->m_countersinkTable = table;
      m->m_countersinkRow = row;
    }
    // Half the side in hundredths of a millimetre is mm * 50: a side of 3 gives a box from -150 to
    // 150, which is 300 wide.
    m->SetRectXYXY(-mm * 50, mm * 50, mm * 50, -mm * 50);
    return m;
  }
  // GetNext takes no argument, so the position of the walk is kept by the macro. Collecting the
  // pointers first lets a test index the rings from the outermost inwards. They are the macro's
  // own children, not copies.
  static std::vector<CShape*> Rings(CHoleMacro& m) {
    std::vector<CShape*> out;
    for (CShape* c = m.GetFirst(); c != nullptr; c = m.GetNext()) out.push_back(c);
    return out;
  }
};

TEST_F(HoleMacroTest, Defaults) {
  CHoleMacro m;
  EXPECT_EQ(m.GetType(), 11);
  EXPECT_EQ(m.GetClassName(), "CHoleMacro");
  EXPECT_EQ(m.m_fillAlpha, 200);
  EXPECT_EQ(m.m_lineAlpha, 255);
  EXPECT_EQ(m.m_protection, 0xCC);
  EXPECT_EQ(m.m_mode, 0x40208);
  EXPECT_EQ(m.GetName(), "HoleMacro");
  EXPECT_EQ(m.m_treeFlags, 2);
  EXPECT_EQ(m.m_toolIndex, 5);
  EXPECT_EQ(m.GetChildCount(), 0);
  EXPECT_FALSE(m.IsGroup());
  EXPECT_EQ(m.m_holeDiameter, 3.0);
  EXPECT_EQ(m.m_kind, HOLE_NORMAL);
  CArray<CDPoint> path = {CDPoint(1, 1)};
  // A macro adds no path of its own: the call returns 0 and the point already in the array stays
  // alone.
  EXPECT_EQ(m.GetToolPath(path, 100, path, 1, 0), 0);
  EXPECT_EQ(path.size(), 1u);
}

// The number of cone steps n is (total - sink) / 0.15 + 1, cut to a whole number, and one more
// ring is the drilled hole. For DIN 74A middle M3 that is 1.55 / 0.15 + 1 = 11.33, so 11 steps and
// 12 rings; for DIN 74B middle M4 it is 2.25 / 0.15 + 1 = 16, so 17 rings.
TEST_F(HoleMacroTest, CountersinkRingsForTableRowsWorkedByHand) {
  struct Case {
    const char* what;
    int table, row;
    int rings;       // n + 1
    double through;  // innermost diameter, mm
    double cone;     // outermost, mm
    double total, sink;
  } cases[] = {
      {"DIN 74A middle M3", 0, 2, 12, 3.4, 6.5, 1.55, 0},
      {"DIN 74A fine M3", 1, 2, 11, 3.2, 6.0, 1.65, 0.25},
      // (8.7 - 1.2) / 0.15 + 1 is 50.99999999999999 in doubles: 50 steps, not 51.
      {"DIN 74A fine M18", 1, 12, 51, 19.0, 34.0, 8.7, 1.2},
      {"DIN 74A fine M2", 1, 0, 9, 2.2, 4.3, 1.2, 0.15},
      {"DIN 74B middle M4", 2, 1, 17, 4.5, 9.0, 2.25, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = Make(HOLE_STANDARD_COUNTERSINK, c.cone, c.table, c.row);
    // The innermost ring takes its pass count from the macro, whereas the cone rings work out
    // their own. A known value set before Rebuild makes that visible.
    m->m_passes = 4;
    m->Rebuild(0.15);
    const std::vector<CShape*> rings = Rings(*m);
    ASSERT_EQ(static_cast<int>(rings.size()), c.rings);
    const int n = c.rings - 1;
    double previous = 0;
    for (int i = 0; i <= n; ++i) {
      SCOPED_TRACE(i);
      CShape* ring = rings[static_cast<size_t>(i)];
      EXPECT_EQ(ring->GetType(), SHAPE_ELLIPSE);
      EXPECT_EQ(ring->GetParent(), m.get());
      // Diameters fall evenly from the cone to the through-hole. For the first case ring 0 is 6.5
      // mm, ring 1 is 6.5 - 3.1 / 11 = 6.218 mm and ring 11 is 3.4 mm.
      const double d = c.cone - i * (c.cone - c.through) / n;
      EXPECT_NEAR(ring->GetWidth(), d * 100, 1e-6);
      EXPECT_NEAR(ring->GetHeight(), d * 100, 1e-6);
      EXPECT_NEAR(ring->GetCenter(TRUE).x, 0, 1e-6);
      // Each ring starts where the one before it ended, stored as a negative height. Ring 0 starts
      // at 0, and the drilled hole starts at minus the total depth, because the last cone ring
      // ends there.
      EXPECT_DOUBLE_EQ(ring->Cold().m_userDoubles[0], -previous);
      // The sink is added to every cone ring, so ring 0 already reaches one step below it and ring
      // n - 1 ends at the total depth. In DIN 74A fine M3, ring 0 goes to 0.25 + 1.4 / 10 = 0.39
      // mm.
      const double depth = c.sink + (i + 1) * (c.total - c.sink) / n;
      if (i < n) {
        EXPECT_NEAR(ring->m_depth, depth, 1e-12);
        // The count comes from the sum of this ring's depth and the previous one's. For ring 2 of
        // the first case, (0.4227 + 0.2818) / 0.15 = 4.70 rounds to 5 and gives 4 passes. Below 3
        // steps the result is a single pass.
        const int steps = RoundToInt((depth + previous) / 0.15);
        EXPECT_EQ(ring->m_passes, steps >= 3 ? steps - 1 : 1);
      } else {
        EXPECT_EQ(ring->m_depth, 0) << "the drill goes through";
        EXPECT_EQ(ring->m_passes, 4);
      }
      EXPECT_EQ(ring->m_mode, m->m_mode);
      previous = depth;
    }
  }
  // The first rings of DIN 74A middle M3 by hand: 0.141 mm a step, one and two passes.
  auto m = Make(HOLE_STANDARD_COUNTERSINK, 6.5, 0, 2);
  m->Rebuild(0.15);
  const std::vector<CShape*> rings = Rings(*m);
  EXPECT_NEAR(rings[0]->m_depth, 0.1409, 1e-4);
  EXPECT_NEAR(rings[1]->m_depth, 0.2818, 1e-4);
  EXPECT_EQ(rings[0]->m_passes, 1);
  EXPECT_EQ(rings[1]->m_passes, 2);
  // Over the whole cone the radius shrinks by 1.55 mm, exactly as much as the depth grows. One
  // step of 0.1409 mm down therefore also takes 14.09 units off each side, leaving 621.82.
  EXPECT_NEAR(rings[1]->GetWidth(), 650 - 2 * 14.09, 0.01);
}

TEST_F(HoleMacroTest, PlainHoleAndThreadAreOneRingOfTheBox) {
  auto plain = Make(HOLE_NORMAL, 3);
  plain->Rebuild(0.15);
  ASSERT_EQ(plain->GetChildCount(), 1);
  EXPECT_NEAR(plain->GetFirst()->GetWidth(), 300, 1e-9);
  // A ring depth of 0 stands for a hole right through the panel, not for no cut. The innermost
  // ring of a countersink uses the same value.
  EXPECT_EQ(plain->GetFirst()->m_depth, 0);
  EXPECT_DOUBLE_EQ(plain->GetHoleRadius(), 1.5);

  // M3 x0.5: the box is the core, the hole radius the nominal's half, so the 3 mm mill fits.
  auto thread = Make(HOLE_THREAD, 2.46, 0, 2);
  thread->Rebuild(0.15);
  ASSERT_EQ(thread->GetChildCount(), 1);
  EXPECT_NEAR(thread->GetFirst()->GetWidth(), 246, 1e-9);
  EXPECT_DOUBLE_EQ(thread->GetHoleRadius(), 1.5);
  EXPECT_EQ(thread->m_toolIndex, 5);
  EXPECT_EQ(thread->GetFirst()->m_toolIndex, 5);
}

// Rebuild and the display treat a bad index differently: Rebuild leaves the existing rings alone,
// while GetHoleRadius and GetOutline go on with the first row. The radii show this: 1.2 is half
// the 2.4 mm through-hole of M2, and 1.0 is half the 2 mm nominal of the first thread row.
TEST_F(HoleMacroTest, IndicesFromAFileAreCheckedOnUse) {
  struct Case {
    const char* what;
    int kind, table, row;
    double radius;  // what the display falls back to, mm
  } cases[] = {
      {"countersink table 9", HOLE_STANDARD_COUNTERSINK, 9, 0, 1.2},
      {"countersink row 99", HOLE_STANDARD_COUNTERSINK, 0, 99, 1.2},
      {"thread table 2, which has no rows", HOLE_THREAD, 2, 0, 1.0},
      {"thread row -1", HOLE_THREAD, 0, -1, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = Make(HOLE_NORMAL, 5);
    m->Rebuild(0.15);
    // Kept to compare addresses later. An equal count alone would not tell an untouched ring from
    // one deleted and made again.
    CShape* ring = m->GetFirst();
    m->m_kind = c.kind;
    // Both index pairs get the bad values, so the same lines serve the countersink and the thread
    // cases; the kind decides which pair is looked at.
    m->m_countersinkTable = m->m_threadTable = c.table;
    m->m_countersinkRow = m->m_threadRow = c.row;
    m->Rebuild(0.15);
    EXPECT_EQ(m->GetChildCount(), 1);
    EXPECT_EQ(m->GetFirst(), ring) << "the rings stay as they are";
    EXPECT_DOUBLE_EQ(m->GetHoleRadius(), c.radius);
    CArray<CDPoint> outline;
    EXPECT_EQ(m->GetOutline(outline, TRUE, 0), 8 * 10);
  }
  // A kind outside 0 to 3 leaves the rings too.
  auto m = Make(HOLE_NORMAL, 5);
  m->Rebuild(0.15);
  CShape* ring = m->GetFirst();
  m->m_kind = 7;
  m->Rebuild(0.15);
  EXPECT_EQ(m->GetFirst(), ring);
}

// This kind takes its sizes from the macro's own fields instead of a table row. With the total
// depth above the sink the step formula gives (0.5 - 1.0) / 0.15 + 1 = -2.33, so the count has to
// be held at 1 or more: the ring diameters and depths are divided by it.
TEST_F(HoleMacroTest, ParametricCountersinkWithoutConeHeightStillHasRings) {
  auto m = Make(HOLE_PARAMETRIC_COUNTERSINK, 6);
  m->m_drillDiameter = 3;
  m->m_coneDiameter = 6;
  m->m_totalDepth = 0.5;
  m->m_sinkDepth = 1.0;  // below the sink: no cone
  m->Rebuild(0.15);
  const std::vector<CShape*> rings = Rings(*m);
  ASSERT_EQ(rings.size(), 2u);
  for (CShape* r : rings) {
    EXPECT_TRUE(std::isfinite(r->GetWidth()));
    EXPECT_TRUE(std::isfinite(r->m_depth));
  }
  // The inner ring still has the drill's 3 mm.
  EXPECT_NEAR(rings[1]->GetWidth(), 300, 1e-6);
}

TEST_F(HoleMacroTest, AutomaticToolIsTheLastEndMillNotWiderThanTheHole) {
  // Slot 0 of each table below is the entry for no tool, so a result of index 0 with diameter 0
  // means that nothing was chosen. For radius 1.2 the limit is a diameter of 2.4 mm, which rules
  // out the 3 mm mill.
  auto mill = [](double d, int type = TOOLTYPE_END_MILL) {
    CTool t;
    t.m_diameter = d;
    t.m_type = type;
    return t;
  };
  struct Case {
    const char* what;
    CArray<CTool> tools;
    double radius;
    int index;
    double diameter;
  } cases[] = {
      {"1, 2, 3 mm for r 1.2", {mill(0, TOOLTYPE_NONE), mill(1), mill(2), mill(3)}, 1.2, 2, 2.0},
      {"engravers are skipped", {mill(0, TOOLTYPE_NONE), mill(0.2, TOOLTYPE_ENGRAVER), mill(1)}, 1.2, 2, 1.0},
      {"nothing fits: no tool", {mill(0, TOOLTYPE_NONE), mill(3), mill(0.5, TOOLTYPE_ENGRAVER)}, 1.2, 0, 0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The global now points into an array local to this test and has to be set back before the
    // test returns. For that reason the loop uses only EXPECT checks, which do not leave the
    // function on failure.
    g_toolTable = &c.tools;
    auto m = Make(HOLE_NORMAL, c.radius * 2);
    // A start value that is no valid index shows that GetAutoTool also writes the index when it
    // finds no tool.
    int index = -7;
    EXPECT_DOUBLE_EQ(m->GetAutoTool(index), c.diameter);
    EXPECT_EQ(index, c.index);
    m->Rebuild(0.15);
    // Rebuild stores the chosen index in the macro and hands it on to the ring.
    EXPECT_EQ(m->m_toolIndex, c.index);
    EXPECT_EQ(m->GetFirst()->m_toolIndex, c.index);
  }
  g_toolTable = &m_tools;
}

// The two curves share the array in equal halves: 40 points each for the 6.5 mm box and 108 each
// for the 40 mm one. For a plain hole both halves have the same radius, since the hole is the box.
TEST_F(HoleMacroTest, OutlineIsTheOuterEllipseThenTheHoleCircle) {
  struct Case {
    double mm;
    int kind;
    size_t points;
  } cases[] = {{6.5, HOLE_STANDARD_COUNTERSINK, 80}, {40, HOLE_NORMAL, 216}};
  for (const Case& c : cases) {
    auto m = Make(c.kind, c.mm, 0, 2);
    CArray<CDPoint> out;
    ASSERT_EQ(m->GetOutline(out, TRUE, 0), static_cast<int>(c.points));
    const double hole = m->GetHoleRadius() * 100;
    EXPECT_NEAR(out[0].y, c.mm * 50, 0.01);  // the outer ellipse starts at its top
    EXPECT_NEAR(out[c.points / 2].y, hole, 0.01);
    for (size_t i = c.points / 2; i < c.points; ++i) EXPECT_NEAR(std::hypot(out[i].x, out[i].y), hole, 0.02);
  }
  // Mirrored, the points keep their order: the first still on the outer ellipse's top.
  // (A list without a parent is a design's root, which maps nothing: the macro lies in one.)
  CShapeList root;
  CHoleMacro* m = Make(HOLE_STANDARD_COUNTERSINK, 6.5, 0, 2).release();
  root.AddTail(m, 0);
  m->MoveBy(1000, 0);
  m->FlipH(0);
  CArray<CDPoint> out;
  m->GetOutline(out, TRUE, 0);
  EXPECT_NEAR(out[0].y, 325, 0.01);
  EXPECT_NEAR(out[0].x, 1000, 0.01);
  // Unmirrored, the second point lies to the right of the top. If mirroring reversed the order to
  // keep the direction of travel, this point would be on the right again.
  EXPECT_LT(out[1].x, 1000) << "the unmirrored second point, mirrored";
}

TEST_F(HoleMacroTest, RecordCarriesItsRingsAndTheDescription) {
  auto m = Make(HOLE_STANDARD_COUNTERSINK, 6.5, 0, 2);
  m->Rebuild(0.15);
  // Set after Rebuild, so the rings remain those of the table row. The values differ from one
  // another, so two exchanged doubles in the record would show in the comparison below.
  m->m_drillDiameter = 1.5;
  m->m_coneDiameter = 2.5;
  m->m_holeDiameter = 3.5;
  m->m_totalDepth = 4.5;
  m->m_sinkDepth = 0.5;
  m->m_threadTable = 1;
  m->m_threadRow = 4;
  // A ring edited after the rebuild is stored and read back as it is.
  m->GetFirst()->SetDepth(0.77);
  CArchive ar;
  m->Serialize(ar);
  const std::vector<uint8_t> bytes = ar.TakeBytes();
  RecordBytes head;
  // The last of the three numbers is the child count, 11 cone steps and the drilled hole.
  head.I32(11).I32(1).I32(12);
  ASSERT_GT(bytes.size(), 12u + 60u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 12), head.Bytes());
  RecordBytes tail;
  // The macro's own fields come last in the record, after the rings: five doubles and five 32-bit
  // integers, 5 * 8 + 5 * 4 = 60 bytes. The kind stands before the two index pairs.
  tail.F64(1.5).F64(2.5).F64(3.5).F64(4.5).F64(0.5).I32(HOLE_STANDARD_COUNTERSINK).I32(0).I32(2).I32(1).I32(4);
  EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 60, bytes.end()), tail.Bytes());

  CArchive in(bytes);
  // The type tag has to be taken off the archive first, because Serialize starts reading after it
  // although it writes the tag itself.
  ASSERT_EQ(in.ReadInt32(), 11);
  CHoleMacro loaded;
  loaded.Serialize(in);
  EXPECT_EQ(in.Remaining(), 0u);
  EXPECT_EQ(loaded.GetChildCount(), 12);
  EXPECT_DOUBLE_EQ(loaded.GetFirst()->m_depth, 0.77);
  EXPECT_EQ(loaded.m_countersinkRow, 2);
  EXPECT_EQ(loaded.m_threadRow, 4);
  EXPECT_DOUBLE_EQ(loaded.m_sinkDepth, 0.5);
}

TEST_F(HoleMacroTest, ChildrenAreReadByTheListsReader) {
  // A macro whose record holds a D-hole: read like any member of a list.
  CHoleMacro withDHole;
  withDHole.AddTail(new CDHole, 0);
  CArchive ar;
  withDHole.Serialize(ar);
  std::vector<uint8_t> bytes = ar.TakeBytes();
  {
    CArchive in(bytes);
    in.ReadInt32();
    CHoleMacro loaded;
    loaded.Serialize(in);
    ASSERT_EQ(loaded.GetChildCount(), 1);
    EXPECT_EQ(loaded.GetFirst()->GetType(), SHAPE_DHOLE);
  }
  // An unknown tag where the child's tag stands fails the read with the format error.
  const size_t childTag = 12 + 380 + 2 + std::string("HoleMacro").size() + std::string("Description").size();
  ASSERT_LT(childTag + 4, bytes.size());
  // Stops the test if the layout has shifted, before a byte that is not the tag gets overwritten.
  ASSERT_EQ(bytes[childTag], 8);
  bytes[childTag] = 99;
  CArchive in(bytes);
  in.ReadInt32();
  CHoleMacro loaded;
  try {
    loaded.Serialize(in);
    FAIL() << "read";
  } catch (const CArchiveException& e) {
    // The cause has to be checked as well as the type, hence the written-out catch. Any other
    // exception passes through and fails the test.
    EXPECT_EQ(e.m_cause, CArchiveException::badFormat);
  }
}

TEST_F(HoleMacroTest, PlainHoleEstimateFromItsFirstRing) {
  auto m = Make(HOLE_NORMAL, 5);
  m->Rebuild(0.15);
  // The expected time below is worked out with tool 5, so a different choice of tool would make
  // the comparison meaningless.
  ASSERT_EQ(m->m_toolIndex, 5);  // the 3 mm end mill
  const double length = m->GetFirst()->GetPathLength();
  ASSERT_GT(length, 0);
  // The estimate draws on two sources: the feeds come from the built-in estimate tool, the depth
  // per pass from the tool table given to the call.
  const DefaultToolSpec* feeds = GetEstimateTool(5);
  const int passes = RoundToInt(2 / m_tools[5].m_passDepth);
  EXPECT_DOUBLE_EQ(m->GetMachiningTime(&m_tools, 2, 0),
                   passes * (length / feeds->feedXY + 2 / feeds->feedZ) * 1.15 + 0.1);
  // A thickness of 0 gives exactly 0, without the constant 0.1 that the other cases without a
  // result still return.
  EXPECT_EQ(m->GetMachiningTime(&m_tools, 0, 0), 0);
  EXPECT_EQ(m->GetMachiningTime(nullptr, 2, 0), 0.1);
  // A start height of -3 lies under a panel 2 mm thick, so there is nothing to cut.
  m->EditCold().m_userDoubles[0] = -3;
  EXPECT_EQ(m->GetMachiningTime(&m_tools, 2, 0), 0.1) << "face below the panel";
  CHoleMacro empty;
  EXPECT_EQ(empty.GetMachiningTime(&m_tools, 2, 0), 0.1) << "no ring";
  // Countersinks and threads: the rings' sum.
  auto cs = Make(HOLE_STANDARD_COUNTERSINK, 6.5, 0, 2);
  cs->Rebuild(0.15);
  double sum = 0;
  for (CShape* r : Rings(*cs)) sum += r->GetMachiningTime(&m_tools, 2, 0);
  // The sum is exact: the macro adds no 0.1 of its own on top of what the rings return.
  EXPECT_DOUBLE_EQ(cs->GetMachiningTime(&m_tools, 2, 0), sum);
}

TEST_F(HoleMacroTest, TakeOverOfAnEditRebuilds) {
  auto design = Make(HOLE_NORMAL, 3);
  design->Rebuild(0.15);
  CHoleMacro copy(*design);
  copy.m_kind = HOLE_STANDARD_COUNTERSINK;
  copy.m_countersinkRow = 2;
  copy.SuspendProtection();
  // The box is set to the 6.5 mm cone of row 2, because the outer ring follows the box. The copy
  // itself is not rebuilt after the change.
  copy.SetRectXYXY(-325, 325, 325, -325);
  copy.ResumeProtection(1);
  design->ApplyChanges(*design, copy, TRUE);
  EXPECT_EQ(design->m_kind, HOLE_STANDARD_COUNTERSINK);
  // Twelve rings can only come from a rebuild during ApplyChanges, as the design had a single one
  // before.
  EXPECT_EQ(design->GetChildCount(), 12);
  EXPECT_DOUBLE_EQ(design->GetWidth(), 650);
  EXPECT_EQ(design->m_protection, 0xCC);

  // A copy of another kind: only the shape's attributes.
  CDHole other;
  other.m_lineColor = RGB(1, 2, 3);
  auto plain = Make(HOLE_NORMAL, 3);
  plain->Rebuild(0.15);
  CShape* ring = plain->GetFirst();
  plain->ApplyChanges(*plain, other, FALSE);
  EXPECT_EQ(plain->m_lineColor, RGB(1, 2, 3));
  // The same address shows that taking over from another class does not rebuild the rings.
  EXPECT_EQ(plain->GetFirst(), ring);
}

class HoleMacroDrawing : public fixtures::BuiltinToolsTest {
 protected:
  // A view of 200 by 100 pixels at 50 units a pixel, so the point (5000, 2500) falls on the centre
  // pixel (100, 50).
  GLScene m_scene{200, 100, 50};
};

TEST_F(HoleMacroDrawing, ThreadSymbolLeavesTheUpperLeftQuarterOpen) {
  auto m = std::make_unique<CHoleMacro>();
  m->m_kind = HOLE_THREAD;
  m->m_threadRow = 6;  // M6 x 1: core 4.92, nominal 6
  m->SetRectXYXY(5000 - 246, 2500 + 246, 5000 + 246, 2500 - 246);
  m->Rebuild(0.15);
  const auto prims = m_scene.Feedback([&] { m->Draw(nullptr, 1.0, 0, &m_tools); });
  // Line vertices on the nominal circle (radius 300 = 6 pixels about pixel (100, 50)).
  int upperLeft = 0, others = 0;
  for (const auto& p : prims) {
    if (p.token != GL_LINE_TOKEN) continue;
    for (const auto& v : p.vertices) {
      const double dx = v.x - 100, dy = v.y - 50;
      // The core circle has a radius of 246 / 50 = 4.92 pixels, so a tolerance of 0.1 about 6
      // keeps its vertices out of the count.
      if (std::fabs(std::hypot(dx, dy) - 6) > 0.1) continue;
      // The half-pixel margin leaves out the ends of the arc, which lie on the axes at the far
      // left and the top and belong to the drawn part.
      if (dx < -0.5 && dy > 0.5) {
        ++upperLeft;
      } else {
        ++others;
      }
    }
  }
  EXPECT_EQ(upperLeft, 0);
  // Without this check a drawing with no thread circle at all would pass, since it too has no
  // vertex in the open quarter.
  EXPECT_GT(others, 20);
}

// The sizes come from two places: the outer disc from the box, the thread arc and the
// countersink's hole from the table row. The box of the thread case is 250 on purpose unrelated to
// the arc's 300, half of the 6 mm nominal.
TEST(HoleMacroPreview, CirclesLayeredAsOnTheScreen) {
  struct Case {
    int kind;
    double half;  // half the box side
    std::vector<std::string> calls;
  } cases[] = {
      {HOLE_NORMAL, 300, {"SelectBrush #ffffff", "Ellipse -300 300 300 -300"}},
      // The core disc, then three quarters of the nominal circle from its left to its top.
      {HOLE_THREAD, 250, {"SelectBrush #ffffff", "Ellipse -250 250 250 -250", "Arc -300 300 300 -300 -300 0 0 300"}},
      {HOLE_STANDARD_COUNTERSINK,
       300,
       {"SelectBrush #c0c0c0", "Ellipse -300 300 300 -300", "SelectBrush #ffffff", "Ellipse -120 120 120 -120"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CHoleMacro m;
    m.m_kind = c.kind;
    m.m_threadTable = 1;
    m.m_threadRow = 5;       // M6 x0.75: nominal 6
    m.m_countersinkRow = 0;  // M2, through-hole 2.4
    m.SetRectXYXY(-c.half, c.half, c.half, -c.half);
    CRecordingDC dc(200, 200);
    m.Draw(&dc, 100, 0, nullptr);
    std::vector<std::string> shapes;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Pens and other calls are dropped, while the order of brushes and shapes is kept, as it
    // decides which disc covers which.
    for (const std::string& call : dc.Calls())
      if (call.rfind("SelectBrush", 0) == 0 || call.rfind("Ellipse", 0) == 0 || call.rfind("Arc", 0) == 0)
        shapes.push_back(call);
    EXPECT_EQ(shapes, c.calls);
  }
}

}  // namespace
