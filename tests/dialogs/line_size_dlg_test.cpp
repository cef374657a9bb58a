// The "Size" page of lines: typed end points and radii reach every selected line in one undo
// step, in mm and inch; the information texts; a field that is no number keeps the sheet open.
#include "dialogs/line_size_dlg.h"

#include <gtest/gtest.h>

#include <cmath>

#include "dialogs/data_exchange.h"
#include "object_sheet_fixture.h"
#include "shapes/my_line.h"

namespace dialog_test {
namespace {

using L = CLineSizeDlg;
using fixtures::FakeControls;
using Codes = std::vector<int>;

// Each test adds its lines first and then calls RunSheet, since the page works on what is
// selected. Where the lines differ, the fields show the values of the one added first.
class LineSizePageTest : public ObjectSheetTest {
 protected:
  // A selected straight line between two points in mm; the first one added is the primary.
  CmyLine* AddLine(double x1, double y1, double x2, double y2, int unit = UNIT_MM) {
    auto* l = new CmyLine;
    // Points are stored in 1/100 mm, so 30 mm becomes 3000. The unit set below does not scale
    // them; it only decides how the page shows and reads numbers.
    l->SetRectPts(CDPoint(x1 * 100, y1 * 100), CDPoint(x2 * 100, y2 * 100));
    l->SetUnit(unit);
    Root().AddTail(l, 0);
    l->Select(TRUE);
    return l;
  }
};

TEST_F(LineSizePageTest, TypedEndPointReachesEverySelectedLineInOneUndoStep) {
  CmyLine* a = AddLine(0, 0, 30, 40);
  CmyLine* b = AddLine(10, 10, 20, 10);
  // Cleared after the lines are added, so that IsModified() further down can only be true because
  // of the sheet.
  doc.SetModifiedFlag(FALSE);
  const int undoBefore = UndoSize();
  RunSheet([](SheetRun& s) {
    EXPECT_EQ(s.fake.Captions(), (std::vector<std::string>{"Size", "Type", "Tool", "Protection"}));
    EXPECT_EQ(s.model.GetActiveIndex(), 0);
    FakeControls& p = s.Page("Size");
    EXPECT_EQ(p.Text(L::IDC_END_X), "30");
    EXPECT_EQ(p.Check(L::IDC_LINE), 1);
    EXPECT_FALSE(p.Enabled(L::IDC_RADIUS)) << "a straight line has no radius to type";
    // Only X is typed: 50.5 mm is stored as 5050. The Y field must stay unmarked, as the
    // background checks below show.
    p.Type(L::IDC_END_X, "50.5");
    EXPECT_TRUE(s.model.IsApplyEnabled());
    EXPECT_EQ(p.Colours(L::IDC_END_X).background, kChangedFieldColor);
    EXPECT_FALSE(p.Colours(L::IDC_END_Y).hasBackground);
    EXPECT_TRUE(s.model.PressOK());
  });
  EXPECT_EQ(a->GetEndPoint(), CDPoint(5050, 4000));
  EXPECT_EQ(a->GetStartPoint(), CDPoint(0, 0));
  // b ended at (2000, 1000). It takes the whole end point of the first line, Y included, although
  // only X was typed; its start point was not changed and stays its own.
  EXPECT_EQ(b->GetEndPoint(), CDPoint(5050, 4000)) << "the changed end point is taken over";
  EXPECT_EQ(b->GetStartPoint(), CDPoint(1000, 1000));
  EXPECT_EQ(UndoSize(), undoBefore + 1);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(view.codes, (Codes{PN_BEFORE_CHANGE, PN_LINE_CHANGED}));
  doc.UndoStep();
  // The lines are fetched again through Root() after the undo, so the checks do not rely on a and
  // b still pointing at the objects in the document. One step must bring back both.
  EXPECT_EQ(Root().GetAt(0)->GetEndPoint(), CDPoint(3000, 4000));
  EXPECT_EQ(Root().GetAt(1)->GetEndPoint(), CDPoint(2000, 1000));
}

struct InfoCase {
  int unit;
  const char* endX;  // the end X field as shown
  const char* length;
  const char* angle;
  const char* radius;
};

// A 30 by 40 mm line is 50 mm long at atan(40/30) = 53.13 degrees, and no arc over it can have a
// radius below half the chord, 25 mm. In inches these are 50/25.4 = 1.969 and 25/25.4 = 0.984,
// with three decimals instead of two.
TEST_F(LineSizePageTest, ShowsPointsAndTextsInTheLinesUnit) {
  const InfoCase cases[] = {
      {UNIT_MM, "30", "Start to end: 50.00mm       Arc height: 0.00mm",
       "Start to end angle: 53.13 degree    Arc angle: 0.00 degree", "Minimum possible radius: 25.00mm"},
      {UNIT_INCH, "1.181", "Start to end: 1.969in.       Arc height: 0.000in.",
       "Start to end angle: 53.13 degree    Arc angle: 0.00 degree", "Minimum possible radius: 0.984in."},
  };
  for (const InfoCase& c : cases) {
    SCOPED_TRACE(c.unit);
    // The document outlives a pass of the loop, so the line of the previous pass has to go, or it
    // would still be the first selected one.
    Root().DeleteChildren();
    AddLine(0, 0, 30, 40, c.unit);
    RunSheet([&](SheetRun& s) {
      FakeControls& p = s.Page("Size");
      EXPECT_EQ(p.Check(c.unit == UNIT_MM ? L::IDC_UNIT_MM : L::IDC_UNIT_INCH), 1);
      EXPECT_EQ(p.Text(L::IDC_END_X), c.endX);
      EXPECT_EQ(p.Text(L::IDC_LENGTH_INFO), c.length);
      EXPECT_EQ(p.Text(L::IDC_ANGLE_INFO), c.angle);
      EXPECT_EQ(p.Text(L::IDC_RADIUS_INFO), c.radius);
      s.model.PressCancel();
    });
  }
}

struct TypedCase {
  int unit;
  int field;
  const char* text;
  CDPoint start, end;  // afterwards, 1/100 mm
};

// -12.345 mm is -1234.5 hundredths and becomes -1235. 0.5 inch is 12.7 mm, so 1270. 1.0001 inch is
// 25.40254 mm and is expected as 25.402 mm, with the digits past the micrometre dropped. The
// coordinates that are not typed must come through unchanged.
TEST_F(LineSizePageTest, TypedCoordinatesConvertFromThePageUnit) {
  const TypedCase cases[] = {
      {UNIT_MM, L::IDC_START_X, "-12.345", {-1235., 0.}, {3000., 4000.}},  // hundredths, half away from 0
      {UNIT_MM, L::IDC_START_Y, "7", {0., 700.}, {3000., 4000.}},
      {UNIT_INCH, L::IDC_END_Y, "0.5", {0., 0.}, {3000., 1270.}},
      {UNIT_INCH, L::IDC_END_X, "1.0001", {0., 0.}, {2540.2, 4000.}},  // whole micrometres
  };
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.text);
    Root().DeleteChildren();
    CmyLine* l = AddLine(0, 0, 30, 40, c.unit);
    RunSheet([&](SheetRun& s) {
      s.Page("Size").Type(c.field, c.text);
      EXPECT_TRUE(s.model.PressOK());
    });
    // Compared with a tolerance because a value such as 2540.2 has no exact binary form.
    EXPECT_NEAR(l->GetStartPoint().x, c.start.x, 1e-9);
    EXPECT_NEAR(l->GetStartPoint().y, c.start.y, 1e-9);
    EXPECT_NEAR(l->GetEndPoint().x, c.end.x, 1e-9);
    EXPECT_NEAR(l->GetEndPoint().y, c.end.y, 1e-9);
    EXPECT_EQ(l->GetUnit(), c.unit);
  }
}

TEST_F(LineSizePageTest, ArcRadiusBulgesEverySelectedLineAndLineMakesThemStraight) {
  CmyLine* a = AddLine(0, 0, 30, 40);
  CmyLine* b = AddLine(0, 10, 30, 50);
  RunSheet([](SheetRun& s) {
    FakeControls& p = s.Page("Size");
    p.Click(L::IDC_ARC);
    EXPECT_TRUE(p.Enabled(L::IDC_RADIUS) && p.Enabled(L::IDC_RADIUS_LABEL));
    // The chord is 50 mm, so a radius of 10 mm cannot span it and is raised to 25 mm. The height
    // then equals the radius, and the arc angle is 180 degrees.
    p.Type(L::IDC_RADIUS, "10");  // below half the chord: a half circle
    EXPECT_TRUE(s.model.Apply());
    EXPECT_EQ(p.Text(L::IDC_RADIUS), "25") << "the page shows what the line became";
    EXPECT_EQ(p.Check(L::IDC_ARC), 1);
    EXPECT_EQ(p.Text(L::IDC_LENGTH_INFO), "Start to end: 50.00mm       Arc height: -25.00mm");
    s.model.PressCancel();
  });
  // Both chords are 50 mm long, so one expected height serves both lines. The sign only tells the
  // side of the bulge and is left out here.
  for (CmyLine* l : {a, b}) {
    EXPECT_NEAR(std::fabs(l->GetHeight()), 2500, 1e-6);
    EXPECT_NEAR(std::fabs(l->GetArcAngle()), 180, 1e-6);
  }
  RunSheet([](SheetRun& s) {
    FakeControls& p = s.Page("Size");
    p.Type(L::IDC_RADIUS, "-30");  // the bigger arc
    EXPECT_TRUE(s.model.Apply());
    // Clicked after the Apply, so the OK below is a second change with its own undo step.
    p.Click(L::IDC_LINE);
    EXPECT_FALSE(p.Enabled(L::IDC_RADIUS));
    EXPECT_TRUE(s.model.PressOK());
  });
  EXPECT_DOUBLE_EQ(a->GetHeight(), 0);
  EXPECT_DOUBLE_EQ(b->GetHeight(), 0);
  EXPECT_EQ(a->GetEndPoint(), CDPoint(3000, 4000));
  doc.UndoStep();
  // The bigger arc has the height r + sqrt(r² - (chord/2)²). With r = 30 and a chord of 50 this is
  // 30 + sqrt(275) = 46.58 mm; the line computes it from the doubled values. One undo must return
  // to this arc, not to the half circle before it.
  const double bigger = (60 + std::sqrt(3600.0 - 2500)) / 2 * 100;
  EXPECT_NEAR(std::fabs(Root().GetAt(0)->GetHeight()), bigger, 1e-6) << "one undo step per apply";
}

TEST_F(LineSizePageTest, TypedRadiusKeepsTheBulgeOnItsSide) {
  for (double bulgeMm : {5.0, -5.0}) {
    SCOPED_TRACE(bulgeMm);
    Root().DeleteChildren();
    CmyLine* a = AddLine(0, 0, 50, 0);
    // 65 - sqrt(65² - 25²) = 65 - 60 = 5 mm, and TRUE as the second argument makes the height
    // negative. Typing 25, half the chord, must then give 25 mm with the same sign.
    a->SetBulgeFromRadius(6500, bulgeMm < 0);  // h = +-5 mm on a 50 mm chord
    ASSERT_NEAR(a->GetHeight(), bulgeMm * 100, 1e-6);
    RunSheet([](SheetRun& s) {
      FakeControls& p = s.Page("Size");
      EXPECT_EQ(p.Check(L::IDC_ARC), 1);
      EXPECT_EQ(p.Text(L::IDC_RADIUS), "65");
      p.Type(L::IDC_RADIUS, "25");
      EXPECT_TRUE(s.model.PressOK());
    });
    EXPECT_NEAR(a->GetHeight(), bulgeMm > 0 ? 2500 : -2500, 1e-6);
  }
}

// OK on an untouched page still announces PN_BEFORE_CHANGE and takes an undo step, but
// PN_LINE_CHANGED must not follow.
TEST_F(LineSizePageTest, EveryApplyTakesAnUndoStepButOnlyAChangeReachesTheLines) {
  CmyLine* a = AddLine(0, 0, 30, 40);
  doc.SetModifiedFlag(FALSE);
  const int undoBefore = UndoSize();
  RunSheet([](SheetRun& s) { EXPECT_TRUE(s.model.PressOK()); });
  EXPECT_EQ(view.codes, (Codes{PN_BEFORE_CHANGE}));
  EXPECT_EQ(UndoSize(), undoBefore + 1);
  EXPECT_EQ(a->GetEndPoint(), CDPoint(3000, 4000));
}

TEST_F(LineSizePageTest, UnitRadioRedisplaysAndReachesTheLinesWithTheNextChange) {
  CmyLine* a = AddLine(0, 0, 30, 40);
  CmyLine* b = AddLine(0, 0, 10, 10);
  RunSheet([](SheetRun& s) {
    FakeControls& p = s.Page("Size");
    p.Click(L::IDC_UNIT_INCH);
    EXPECT_EQ(p.Text(L::IDC_END_Y), "1.575");
    EXPECT_EQ(p.Text(L::IDC_RADIUS_INFO), "Minimum possible radius: 0.984in.");
    EXPECT_FALSE(s.model.IsApplyEnabled()) << "a unit alone marks nothing";
    // Apply succeeds with nothing marked and yields the first PN_BEFORE_CHANGE in the list below.
    // The new unit waits until the typed start X makes a real change.
    EXPECT_TRUE(s.model.Apply());
    p.Type(L::IDC_START_X, "1");
    EXPECT_TRUE(s.model.PressOK());
  });
  EXPECT_EQ(view.codes, (Codes{PN_BEFORE_CHANGE, PN_BEFORE_CHANGE, PN_LINE_CHANGED}));
  for (CmyLine* l : {a, b}) {
    EXPECT_EQ(l->GetUnit(), UNIT_INCH);
    EXPECT_DOUBLE_EQ(l->GetStartPoint().x, 2540);
  }
}

// Text after a number, an empty field and "-0" are refused just like letters.
TEST_F(LineSizePageTest, FieldThatIsNoNumberKeepsTheSheetOpenAndChangesNothing) {
  for (const char* bad : {"abc", "", "5x", "-0"}) {
    SCOPED_TRACE(bad);
    Root().DeleteChildren();
    view.codes.clear();
    CmyLine* a = AddLine(0, 0, 30, 40);
    const int undoBefore = UndoSize();
    RunSheet([&](SheetRun& s) {
      FakeControls& p = s.Page("Size");
      // A valid entry next to the bad one: it must not reach the line either, so all fields are
      // checked before anything is written or an undo step is taken.
      p.Type(L::IDC_START_X, "5");
      p.Type(L::IDC_END_Y, bad);
      EXPECT_FALSE(s.model.PressOK()) << "the sheet stays open";
      EXPECT_EQ(p.Focus(), L::IDC_END_Y);
      EXPECT_EQ(p.AllSelected(), L::IDC_END_Y);
      s.model.PressCancel();
    });
    // ASSERT rather than EXPECT, because the next line reads element 0.
    ASSERT_EQ(host.shownMessages.size(), 1u);
    EXPECT_EQ(host.shownMessages[0].text, kEnterNumberText);
    EXPECT_EQ(a->GetStartPoint(), CDPoint(0, 0));
    EXPECT_EQ(UndoSize(), undoBefore);
    EXPECT_TRUE(view.codes.empty());
  }
}

}  // namespace
}  // namespace dialog_test
