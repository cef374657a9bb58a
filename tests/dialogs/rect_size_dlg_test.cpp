// The "Size" page of boxes: what the user types reaches every selected object in one undo step,
// in mm and inch; what it shows, hides and disables for each kind and lock; its immediate actions.
#include "dialogs/rect_size_dlg.h"

#include <gtest/gtest.h>

#include "core/machining.h"
#include "object_sheet_fixture.h"

namespace dialog_test {
namespace {

using D = CRectSizeDlg;
using fixtures::FakeControls;
using Codes = std::vector<int>;

TEST_F(ObjectSheetTest, TypedWidthReachesEverySelectedObjectInOneUndoStep) {
  // AddRect takes the width and the x of the centre in mm, while the shapes report 1/100 mm: b is
  // 2000 wide around 5000. Each new box joins the selection, and the sheet shows the first one.
  CShape* a = AddRect(10, 20);
  CShape* b = AddRect(20, 50);
  CShape* c = AddRect(30, 90);
  doc.SetModifiedFlag(FALSE);
  const int undoBefore = UndoSize();
  RunSheet([](SheetRun& s) {
    EXPECT_EQ(s.fake.Captions(), (std::vector<std::string>{"Size", "Type", "Protection"}));
    EXPECT_EQ(s.model.GetActiveIndex(), 0);
    EXPECT_EQ(s.Page("Size").Text(D::IDC_WIDTH), "10.00mm");
    s.Page("Size").Type(D::IDC_WIDTH, "40");
    EXPECT_TRUE(s.model.IsApplyEnabled());
    EXPECT_EQ(s.Page("Size").Colours(D::IDC_WIDTH).background, kChangedFieldColor);
    EXPECT_TRUE(s.model.PressOK());
  });
  for (CShape* r : {a, b, c}) EXPECT_DOUBLE_EQ(r->GetWidth(), 4000);
  EXPECT_DOUBLE_EQ(b->GetCenter(FALSE).x, 5000) << "the width keeps each box's centre";
  EXPECT_EQ(UndoSize(), undoBefore + 1);
  EXPECT_TRUE(doc.IsModified());
  // One pair of codes for three objects: the page announces the change once and the whole
  // selection follows, which is also why there is a single undo step.
  EXPECT_EQ(view.codes, (Codes{PN_BEFORE_CHANGE, PN_SHAPE_CHANGED}));
  doc.UndoStep();
  std::vector<double> widths;
  for (int i = 0; i < 3; ++i) widths.push_back(Root().GetAt(i)->GetWidth());
  EXPECT_EQ(widths, (std::vector<double>{1000, 2000, 3000}));
}

struct LengthCase {
  int unit;          // the copy's display unit
  const char* text;  // typed into the width
  double internal;   // the width afterwards, 1/100 mm
};

TEST_F(ObjectSheetTest, TypedLengthsConvertFromTheirSuffix) {
  // A suffix wins over the unit of the field: "1in" in a mm field is 25.4 mm, or 2540. Without one
  // the field decides, so "2" is 200 in mm and 5080 in inches. "inch" is not a known suffix, so
  // "2inch" in a mm field gives 200 as well.
  const LengthCase cases[] = {
      {UNIT_MM, "1in", 2540},     {UNIT_INCH, "25.4mm", 2540}, {UNIT_MM, "10", 1000},
      {UNIT_MM, "2inch", 200},  // a suffix that is no unit leaves the field's unit
      {UNIT_INCH, "1 in.", 2540}, {UNIT_INCH, "2", 5080},      {UNIT_MM, " 12.5 mm", 1250},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.text);
    Root().DeleteChildren();
    CShape* r = AddRect(10, 50, c.unit);
    RunSheet([&](SheetRun& s) {
      s.Page("Size").Type(D::IDC_WIDTH, c.text);
      EXPECT_TRUE(s.model.PressOK());
    });
    // The inch cases go through a factor of 25.4, so the result is compared with a small
    // tolerance.
    EXPECT_NEAR(r->GetWidth(), c.internal, 1e-9);
  }
}

TEST_F(ObjectSheetTest, LengthWithoutANumberIsRefusedAndChangesNothing) {
  CShape* r = AddRect(10, 50);
  const int undoBefore = UndoSize();
  RunSheet([](SheetRun& s) {
    s.Page("Size").Type(D::IDC_HEIGHT, "abc");
    // OK has to leave the page first, and the field that cannot be read stops it there. The focus
    // goes to the height with its text selected, ready to be typed over.
    EXPECT_FALSE(s.model.PressOK()) << "the sheet stays open";
    EXPECT_EQ(s.Page("Size").Focus(), D::IDC_HEIGHT);
    EXPECT_EQ(s.Page("Size").AllSelected(), D::IDC_HEIGHT);
    // The refused OK left the sheet open, so the script has to close it itself.
    s.model.PressCancel();
  });
  ASSERT_EQ(host.shownMessages.size(), 1u);
  EXPECT_EQ(host.shownMessages[0].text, "Enter a number.");
  EXPECT_DOUBLE_EQ(r->GetHeight(), 1000);
  EXPECT_EQ(UndoSize(), undoBefore);
}

TEST_F(ObjectSheetTest, ShowsTheCopyInItsUnitAndTheOtherUnitOnTheRadio) {
  CShape* r = AddRect(25.4, 50);
  r->SetAngle(12.345);
  RunSheet([](SheetRun& s) {
    FakeControls& p = s.Page("Size");
    EXPECT_EQ(p.Check(D::IDC_UNIT_MM), 1);
    EXPECT_EQ(p.Text(D::IDC_WIDTH), "25.40mm");
    // 12.345 is shown with two decimals, and \xB0 is the degree sign as a single byte.
    EXPECT_EQ(p.Text(D::IDC_ROTATION), "12.35\xB0");
    // The radio changes the unit and converts just the shown text: 2540 reads 25.40mm and then
    // 1.000in. The width of the object stays exactly 2540 through OK.
    p.Click(D::IDC_UNIT_INCH);
    EXPECT_EQ(p.Text(D::IDC_WIDTH), "1.000in.");
    EXPECT_EQ(p.Check(D::IDC_UNIT_INCH), 1);
    EXPECT_TRUE(s.model.PressOK());
  });
  EXPECT_EQ(r->GetUnit(), UNIT_INCH) << "the unit is a field of its own";
  EXPECT_DOUBLE_EQ(r->GetWidth(), 2540);
}

TEST_F(ObjectSheetTest, XySymmetricGivesBothRadiiTheXRadius) {
  CShape* a = AddRect(20, 30);
  CShape* b = AddRect(20, 70);
  // The two radii of a, 1 mm and 2 mm, differ, so the check starts off and the click turns it on.
  a->SetParamA(100);
  a->SetParamB(200);
  RunSheet([](SheetRun& s) {
    FakeControls& p = s.Page("Size");
    EXPECT_EQ(p.Check(D::IDC_XY_SYMMETRIC), 0) << "radii differ";
    p.Click(D::IDC_XY_SYMMETRIC);
    EXPECT_FALSE(p.Enabled(D::IDC_RADIUS_Y));
    // The X field speaks for both radii now: 3 mm becomes 300 in A and in B, for b as well, whose
    // radii were not shown.
    p.Type(D::IDC_RADIUS_X, "3");
    EXPECT_TRUE(s.model.PressOK());
  });
  for (CShape* r : {a, b}) {
    EXPECT_DOUBLE_EQ(r->GetParamA(), 300);
    EXPECT_DOUBLE_EQ(r->GetParamB(), 300);
  }
}

TEST_F(ObjectSheetTest, FlipTickedTwiceFlipsNothingTickedOnceFlipsEverySelected) {
  CShape* a = AddRect(10, 30);
  CShape* b = AddRect(10, 70);
  RunSheet([](SheetRun& s) {
    s.Page("Size").Click(D::IDC_FLIP_H);
    // The second tick takes the first one back, so OK finds nothing to apply and sends no
    // notification.
    s.Page("Size").Click(D::IDC_FLIP_H);
    EXPECT_TRUE(s.model.PressOK());
  });
  EXPECT_FALSE(a->IsMirroredX());
  EXPECT_TRUE(view.codes.empty()) << "nothing was left to apply";
  RunSheet([](SheetRun& s) {
    s.Page("Size").Click(D::IDC_FLIP_V);
    EXPECT_TRUE(s.model.PressOK());
  });
  EXPECT_TRUE(a->IsMirroredY());
  EXPECT_TRUE(b->IsMirroredY());
}

TEST_F(ObjectSheetTest, PinOnlyMovesThePinsAndLeavesTheBoxes) {
  CShape* a = AddRect(10, 30);
  CShape* b = AddRect(10, 70);
  const CDRect boxA = a->GetRect(), boxB = b->GetRect();
  CShape* copy = nullptr;
  RunSheet([&](SheetRun& s) {
    FakeControls& p = s.Page("Size");
    p.Click(D::IDC_PIN_ONLY);
    p.Type(D::IDC_PIN_X, "32");
    EXPECT_TRUE(s.model.PressOK());
    // The copy is looked at while the sheet is still open. If the flag stayed in its mode, the
    // next apply would be treated as pin-only too.
    copy = host.sheets.back().copy;
    EXPECT_EQ(copy->m_mode & MODE_PIN_ONLY, 0) << "the pin-only request holds for one apply";
  });
  EXPECT_DOUBLE_EQ(a->GetPinX(), 3200);
  EXPECT_EQ(a->GetRect(), boxA);
  EXPECT_EQ(b->GetRect(), boxB);
  // Just the departure from the centre at 7000 is checked, as the box itself must not have moved.
  EXPECT_NE(b->GetPinX(), 7000) << "every selected object's pin moves";
}

TEST_F(ObjectSheetTest, PinToCenterButtonNotifiesAndMovesEveryPin) {
  CShape* a = AddRect(10, 30);
  // Moves the pin off the centre, to 26 mm instead of 30, so that the button has something to do.
  a->MovePin(2600, 5000, 1);
  RunSheet([](SheetRun& s) {
    s.Page("Size").Click(D::IDC_PIN_TO_CENTER);
    EXPECT_EQ(s.Page("Size").Text(D::IDC_PIN_X), "30.00mm");
    // The button acts at once and does not wait for OK, so Cancel leaves the pin at the centre.
    s.model.PressCancel();
  });
  EXPECT_EQ(view.codes, (Codes{PN_BEFORE_CHANGE, PN_PIN_TO_CENTER}));
  EXPECT_DOUBLE_EQ(a->GetPinX(), 3000);
}

TEST_F(ObjectSheetTest, AutomaticToolThatFindsNoneShowsTheStatusAndStillApplies) {
  CShape* a = AddRect(10, 30);
  // Cuts the table down to its first entry, which is no real tool, so the automatic choice must
  // come up empty.
  doc.m_tools.resize(1);  // "NO Tool" only: nothing fits
  RunSheet([](SheetRun& s) {
    FakeControls& p = s.Page("Size");
    p.Click(D::IDC_AUTO_TOOL);
    EXPECT_EQ(p.Text(D::IDC_STATUS), "Change radius or tool diameter !");
    EXPECT_EQ(p.Colours(D::IDC_STATUS).text, RGB(255, 0, 0));
    EXPECT_FALSE(p.Enabled(D::IDC_TOOL));
    s.model.PressCancel();
  });
  // Ticking the check applies straight away, even though no tool was found: the notifications were
  // sent and the object keeps its automatic setting after Cancel.
  EXPECT_EQ(view.codes, (Codes{PN_BEFORE_CHANGE, PN_SHAPE_CHANGED}));
  EXPECT_TRUE(a->IsAutoTool());
  EXPECT_GE(a->m_toolIndex, 0);
}

TEST_F(ObjectSheetTest, ChangesAppliedOnLeavingThePageSurviveCancel) {
  CShape* a = AddRect(10, 30);
  RunSheet([](SheetRun& s) {
    s.Page("Size").Type(D::IDC_WIDTH, "15");
    // Going to another page applies what was typed on this one, so Cancel afterwards has nothing
    // left to throw away and the width stays 1500.
    EXPECT_TRUE(s.fake.Show("Type"));
    s.model.PressCancel();
  });
  EXPECT_DOUBLE_EQ(a->GetWidth(), 1500);
}

TEST_F(ObjectSheetTest, ToolIndexOutsideTheTableBecomesEntryZero) {
  // 0x7fff is a marker that is swapped below for the number of tools, one past the last valid
  // index, which is known once the document exists.
  for (int bad : {-1, 0x7fff, -5}) {
    Root().DeleteChildren();
    CShape* a = AddRect(10, 30);
    const int count = static_cast<int>(doc.m_tools.size());
    a->m_toolIndex = bad == 0x7fff ? count : bad;  // one past the end, or negative
    RunSheet([&](SheetRun& s) {
      EXPECT_EQ(s.Page("Size").Sel(D::IDC_TOOL), 0);
      EXPECT_EQ(s.Page("Size").Entries(D::IDC_TOOL).size(), static_cast<size_t>(count));
      // Showing entry 0 does not change the object yet. The typed height gives the page something
      // to apply, and the corrected index is written along with it.
      s.Page("Size").Type(D::IDC_HEIGHT, "12");
      EXPECT_TRUE(s.model.PressOK());
    });
    EXPECT_EQ(a->m_toolIndex, 0) << bad;
  }
}

// What the page shows and enables for each kind, machining type, radius and lock.
struct LayoutCase {
  const char* name;
  // Runs on the new rectangle before the sheet opens, so the layout is the one the page works out
  // when it is first shown.
  std::function<void(CShape&)> setUp;
  std::vector<int> hidden;
  std::vector<int> disabled;
  std::vector<int> shownEnabled;
};

TEST_F(ObjectSheetTest, LayoutFollowsKindTypeRadiiAndLocks) {
  // Hidden and disabled are separate answers: a cavity has no trapezoid, so those controls
  // disappear, while a lock, an automatic tool or a zero radius greys out what would otherwise
  // apply. One radius of 0 is enough to disable both trapezoid angles, and a lock greys out the
  // label with its field.
  const LayoutCase cases[] = {
      {"rectangle with radii",
       [](CShape&) {},
       {},
       {},
       {D::IDC_RADIUS_X, D::IDC_ANGLE_RIGHT, D::IDC_ANGLE_LEFT, D::IDC_TOOL}},
      {"cavity",
       [](CShape& s) { s.m_mode = WithMachiningType(s.m_mode, MT_CAVITY); },
       {D::IDC_TRAPEZOID_GROUP, D::IDC_ANGLE_RIGHT, D::IDC_ANGLE_LEFT, D::IDC_ANGLE_LEFT_DEG},
       {},
       {D::IDC_RADIUS_X}},
      {"zero radius", [](CShape& s) { s.SetParamB(0); }, {}, {D::IDC_ANGLE_RIGHT, D::IDC_ANGLE_LEFT}, {D::IDC_WIDTH}},
      {"locks",
       [](CShape& s) { s.SetProtection(PROTECT_WIDTH | PROTECT_HEIGHT | PROTECT_ROTATION, 1); },
       {},
       {D::IDC_WIDTH, D::IDC_WIDTH_LABEL, D::IDC_HEIGHT, D::IDC_ROTATION, D::IDC_ROTATION_LABEL},
       {D::IDC_PIN_X}},
      {"automatic tool", [](CShape& s) { s.SetAutoTool(TRUE); }, {}, {D::IDC_TOOL}, {D::IDC_AUTO_TOOL}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    Root().DeleteChildren();
    c.setUp(*AddRect(10, 30));
    RunSheet([&](SheetRun& s) {
      FakeControls& p = s.Page("Size");
      for (int id : c.hidden) EXPECT_FALSE(p.Visible(id)) << id;
      for (int id : c.disabled) EXPECT_FALSE(p.Enabled(id)) << id;
      for (int id : c.shownEnabled) EXPECT_TRUE(p.Visible(id) && p.Enabled(id)) << id;
      s.model.PressCancel();
    });
  }
}

TEST_F(ObjectSheetTest, GroupHasSizeAndNoCornersTrapezoidOrTool) {
  AddRect(10, 30);
  AddRect(10, 60);
  // Grouping replaces the two boxes by one object at the end of the list, which is then selected
  // so that the sheet opens on it. A group has no "Type" page.
  Root().GroupSelected();
  Root().GetTail()->Select(TRUE);
  RunSheet([](SheetRun& s) {
    EXPECT_EQ(s.fake.Captions(), (std::vector<std::string>{"Size", "Protection"}));
    FakeControls& p = s.Page("Size");
    for (int id : {D::IDC_CORNERS_GROUP, D::IDC_RADIUS_X, D::IDC_XY_SYMMETRIC, D::IDC_TRAPEZOID_GROUP,
                   D::IDC_ANGLE_LEFT, D::IDC_TOOL_GROUP, D::IDC_TOOL, D::IDC_AUTO_TOOL})
      EXPECT_FALSE(p.Visible(id)) << id;
    EXPECT_TRUE(p.Visible(D::IDC_WIDTH));
    s.model.PressCancel();
  });
}

TEST_F(ObjectSheetTest, UnknownDisplayUnitLeavesTheFieldsEmptyAndWritesNothing) {
  CShape* a = AddRect(10, 30);
  // Clears the unit bits, so the object is neither in mm nor in inches and its lengths cannot be
  // written as text. The fields stay empty, and OK must not take that for a width of 0.
  a->m_state &= ~STATE_UNIT_MASK;
  RunSheet([](SheetRun& s) {
    EXPECT_EQ(s.Page("Size").Text(D::IDC_WIDTH), "");
    EXPECT_TRUE(s.model.PressOK());
  });
  EXPECT_TRUE(view.codes.empty());
  EXPECT_DOUBLE_EQ(a->GetWidth(), 1000);
}

TEST_F(ObjectSheetTest, SheetWithoutAnEditingOwnerSendsNothing) {
  CShape* a = AddRect(10, 30);
  // Without a sink there is nobody to receive the notifications. OK still closes the sheet, but
  // the typed 40 mm does not reach the object and no undo step is made.
  host.sink = nullptr;
  const int undoBefore = UndoSize();
  RunSheet([](SheetRun& s) {
    s.Page("Size").Type(D::IDC_WIDTH, "40");
    EXPECT_TRUE(s.model.PressOK());
  });
  EXPECT_DOUBLE_EQ(a->GetWidth(), 1000);
  EXPECT_EQ(UndoSize(), undoBefore);
}

}  // namespace
}  // namespace dialog_test
