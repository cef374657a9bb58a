// Shape > Properties on every kind of object: the pages each kind's sheet holds, in order, and a
// change typed on one of them reaching both selected objects of that kind in one undo step, in
// mm and in inch. The kinds with dialogs of their own open those instead of a sheet.
#include <gtest/gtest.h>

#include <functional>

#include "core/machining.h"
#include "dialogs/line_size_dlg.h"
#include "dialogs/rect_size_dlg.h"
#include "dialogs/user_tool.h"
#include "dialogs/work_type.h"
#include "object_sheet_fixture.h"
#include "shapes/d_hole.h"
#include "shapes/hole_macro.h"
#include "shapes/my_arc.h"
#include "shapes/my_ellipse.h"
#include "shapes/my_line.h"
#include "shapes/my_polyline.h"
#include "shapes/my_spline.h"

namespace dialog_test {
namespace {

using fixtures::FakeControls;
using Captions = std::vector<std::string>;

// A top-level object of the kind with its box from (x, 40) to (x + 20, 60) mm.
using Make = std::function<CShape*(CShapeList& root, double xMm)>;
// Types one change on the sheet; inch tells the page's unit.
using Edit = std::function<void(SheetRun& s, bool inch)>;
// Checks one of the selected objects after the change.
using Check = std::function<void(const CShape& object, bool inch)>;

struct KindCase {
  const char* name;
  Make make;
  Captions captions;
  Edit edit;
  Check check;
};

template <class Kind>
CShape* Boxed(CShapeList& root, double x) {
  auto* s = new Kind;
  s->SetRectXYXY(x * 100, 4000, (x + 20) * 100, 6000.0);
  root.AddTail(s, 0);
  return s;
}

CShape* Grouped(CShapeList& root, double x) {
  Boxed<CmyRect>(root, x)->Select(TRUE);
  Boxed<CmyRect>(root, x + 10)->Select(TRUE);
  root.GroupSelected();
  CShape* group = root.GetTail();
  root.Select(FALSE);
  return group;
}

CShape* Line(CShapeList& root, double x) {
  auto* l = new CmyLine;
  l->SetRectPts(CDPoint(x * 100, 4000.0), CDPoint((x + 20) * 100, 6000.0));
  root.AddTail(l, 0);
  return l;
}

CShape* Spline(CShapeList& root, double x) {
  auto* s = new CmySpline;
  s->SetRectPts(CDPoint(x * 100, 4000.0), CDPoint((x + 20) * 100, 6000.0));
  root.AddTail(s, 0);
  return s;
}

CShape* Polyline(CShapeList& root, double x) {
  auto* p = new CmyPolyline;
  p->SetRectPts(CDPoint(x * 100, 4000.0), CDPoint((x + 20) * 100, 6000.0));
  p->AddPoint(CDPoint((x + 20) * 100, 4000.0), -1);
  root.AddTail(p, 0);
  return p;
}

// The box's width: 40 mm, or 2 inch.
void TypeWidth(SheetRun& s, bool inch) { s.Page("Size").Type(CRectSizeDlg::IDC_WIDTH, inch ? "2" : "40"); }
void WidthTyped(const CShape& o, bool inch) { EXPECT_DOUBLE_EQ(o.GetWidth(), inch ? 5080 : 4000); }

// A cavity 2 mm, or 0.1 inch, deep.
void TypeCavity(SheetRun& s, bool inch) {
  FakeControls& p = s.Page("Type");
  p.Click(CWorkType::IDC_OP_CAVITY);
  p.Type(CWorkType::IDC_DEPTH, inch ? "0.1" : "2");
}
void CavityTyped(const CShape& o, bool inch) {
  EXPECT_EQ(o.m_mode & MODE_TYPE_MASK, MT_CAVITY);
  EXPECT_DOUBLE_EQ(o.GetDepth(FALSE), inch ? 2.54 : 2);
}

TEST_F(ObjectSheetTest, EveryKindsSheetTakesATypedChangeToEverySelectedObjectInOneUndoStep) {
  const KindCase cases[] = {
      {"rectangle", Boxed<CmyRect>, {"Size", "Type", "Protection"}, TypeWidth, WidthTyped},
      {"ellipse",
       Boxed<CmyEllipse>,
       {"Size", "Type", "Protection"},
       TypeWidth,
       [](const CShape& o, bool inch) {
         WidthTyped(o, inch);
         EXPECT_DOUBLE_EQ(o.GetParamA(), o.GetWidth() / 2) << "the radii follow the box";
       }},
      {"arc", Boxed<CmyArc>, {"Size", "Type", "Protection"}, TypeWidth, WidthTyped},
      {"group", Grouped, {"Size", "Protection"}, TypeWidth, WidthTyped},
      {"line",
       Line,
       {"Size", "Type", "Tool", "Protection"},
       [](SheetRun& s, bool inch) { s.Page("Size").Type(CLineSizeDlg::IDC_END_Y, inch ? "3" : "75"); },
       [](const CShape& o, bool inch) { EXPECT_DOUBLE_EQ(o.GetEndPoint().y, inch ? 7620 : 7500); }},
      {"spline", Spline, {"Type", "Tool", "Protection"}, TypeCavity, CavityTyped},
      {"polyline", Polyline, {"Type", "Tool", "Protection"}, TypeCavity, CavityTyped},
  };
  for (const KindCase& c : cases) {
    for (bool inch : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (inch ? " inch" : " mm"));
      Root().DeleteChildren();
      doc.m_undo.Clear();
      CShape* a = c.make(Root(), 10);
      CShape* b = c.make(Root(), 50);
      for (CShape* o : {a, b}) {
        o->SetUnit(inch ? UNIT_INCH : UNIT_MM);
        o->Select(TRUE);
      }
      ASSERT_EQ(Root().GetPrimarySelected(), a);
      doc.SetModifiedFlag(FALSE);
      const int undoBefore = UndoSize();
      RunSheet([&](SheetRun& s) {
        EXPECT_EQ(s.fake.Captions(), c.captions);
        EXPECT_EQ(s.model.GetActiveIndex(), 0);
        if (c.captions[0] != "Size") {
          EXPECT_TRUE(s.fake.Show(c.captions[0]));
        }
        c.edit(s, inch);
        EXPECT_TRUE(s.model.IsApplyEnabled());
        EXPECT_TRUE(s.model.PressOK());
      });
      c.check(*a, inch);
      c.check(*b, inch);
      EXPECT_EQ(UndoSize(), undoBefore + 1);
      EXPECT_TRUE(doc.IsModified());
    }
  }
}

// The box page of the round kinds: no corners and no trapezoid, but the tool; the pin, rotation
// and flips reach every selected object.
TEST_F(ObjectSheetTest, EllipseAndArcSizePageMovesTurnsAndFlipsEverySelectedObject) {
  using D = CRectSizeDlg;
  const std::pair<const char*, Make> kinds[] = {{"ellipse", Boxed<CmyEllipse>}, {"arc", Boxed<CmyArc>}};
  for (const auto& [name, make] : kinds) {
    SCOPED_TRACE(name);
    Root().DeleteChildren();
    CShape* a = make(Root(), 10);
    CShape* b = make(Root(), 50);
    for (CShape* o : {a, b}) {
      o->SetUnit(UNIT_MM);
      o->Select(TRUE);
    }
    RunSheet([](SheetRun& s) {
      FakeControls& p = s.Page("Size");
      for (int id : {D::IDC_CORNERS_GROUP, D::IDC_XY_SYMMETRIC, D::IDC_RADIUS_X, D::IDC_RADIUS_Y,
                     D::IDC_TRAPEZOID_GROUP, D::IDC_ANGLE_RIGHT, D::IDC_ANGLE_LEFT})
        EXPECT_FALSE(p.Visible(id)) << id;
      for (int id : {D::IDC_WIDTH, D::IDC_HEIGHT, D::IDC_PIN_X, D::IDC_ROTATION, D::IDC_TOOL, D::IDC_AUTO_TOOL})
        EXPECT_TRUE(p.Visible(id) && p.Enabled(id)) << id;
      EXPECT_EQ(p.Text(D::IDC_PIN_X), "20.00mm");
      p.Type(D::IDC_PIN_Y, "80");
      p.Type(D::IDC_ROTATION, "30");
      p.Click(D::IDC_FLIP_H);
      EXPECT_TRUE(s.model.PressOK());
    });
    EXPECT_DOUBLE_EQ(a->GetPinY(), 8000);
    EXPECT_DOUBLE_EQ(b->GetPinY(), 8000) << "the typed pin is taken over";
    EXPECT_DOUBLE_EQ(b->GetPinX(), 6000) << "only the field typed";
    for (CShape* o : {a, b}) {
      EXPECT_DOUBLE_EQ(o->GetAngle(), -30) << "turned, then mirrored with its angle";
      EXPECT_TRUE(o->IsMirroredX());
      EXPECT_DOUBLE_EQ(o->GetWidth(), 2000);
    }
    // Turned objects: their place is where the world sees their centre.
    const CDPoint centreA = a->GetCenter(TRUE), centreB = b->GetCenter(TRUE);
    RunSheet([](SheetRun& s) {
      FakeControls& p = s.Page("Size");
      p.Click(D::IDC_PIN_ONLY);
      p.Type(D::IDC_PIN_X, "12");
      EXPECT_TRUE(s.model.PressOK());
    });
    for (CShape* o : {a, b}) {
      EXPECT_DOUBLE_EQ(o->GetPinX(), 1200) << "pin only";
      EXPECT_EQ(o->m_mode & MODE_PIN_ONLY, 0) << "the request holds for one apply";
    }
    for (const auto& [o, centre] : {std::pair{a, centreA}, std::pair{b, centreB}}) {
      EXPECT_NEAR(o->GetCenter(TRUE).x, centre.x, 1e-6) << "the object stays";
      EXPECT_NEAR(o->GetCenter(TRUE).y, centre.y, 1e-6);
    }
  }
}

// An engraving's "Type" page per kind: the line width for line-like kinds, the note that the
// tool's diameter is the width for the others; a closed kind always takes the tool's diameter.
TEST_F(ObjectSheetTest, EngravingTypePageFollowsTheKind) {
  using W = CWorkType;
  struct TypeCase {
    const char* name;
    Make make;
    bool lineWidth;  // the line width edit and "Use tool diameter" shown
    bool forced;     // "Use tool diameter" ticked and disabled
  };
  const TypeCase cases[] = {
      {"rectangle", Boxed<CmyRect>, false, true},
      {"ellipse", Boxed<CmyEllipse>, false, true},
      {"arc", Boxed<CmyArc>, true, false},
      {"line", Line, true, false},
      {"spline", Spline, true, false},
      {"polyline", Polyline, false, false},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Root().DeleteChildren();
    CShape* o = c.make(Root(), 10);
    o->m_mode = WithMachiningType(o->m_mode, MT_ENGRAVING);
    o->m_mode &= ~MODE_USE_TOOL_DIAMETER;
    o->SetUnit(UNIT_MM);
    o->Select(TRUE);
    RunSheet([&](SheetRun& s) {
      ASSERT_TRUE(s.fake.Show("Type"));
      FakeControls& p = s.Page("Type");
      EXPECT_EQ(p.Check(W::IDC_OP_ENGRAVING), 1);
      EXPECT_TRUE(p.Visible(W::IDC_FILL_COLOR));
      EXPECT_FALSE(p.Visible(W::IDC_DEPTH));
      EXPECT_EQ(p.Visible(W::IDC_LINE_WIDTH), c.lineWidth);
      EXPECT_EQ(p.Visible(W::IDC_USE_TOOL_DIAMETER), c.lineWidth);
      EXPECT_EQ(p.Visible(W::IDC_NOTE_LINE_WIDTH), !c.lineWidth);
      EXPECT_EQ(p.Check(W::IDC_USE_TOOL_DIAMETER), c.forced ? 1 : 0);
      if (c.lineWidth) {
        EXPECT_TRUE(p.Enabled(W::IDC_USE_TOOL_DIAMETER));
        EXPECT_TRUE(p.Enabled(W::IDC_LINE_WIDTH)) << "the width is typed while the tool's is not used";
      }
      EXPECT_TRUE(s.model.PressOK());
    });
    EXPECT_EQ((o->m_mode & MODE_USE_TOOL_DIAMETER) != 0, c.forced);
  }
}

TEST_F(ObjectSheetTest, DHoleAndHoleMacroOpenTheirOwnDialogsInsteadOfASheet) {
  for (int kind : {SHAPE_DHOLE, SHAPE_HOLEMACRO}) {
    SCOPED_TRACE(kind);
    Root().DeleteChildren();
    host.sheets.clear();
    host.dHoleDialogs.clear();
    host.holeDialogs.clear();
    CShape* s = kind == SHAPE_DHOLE ? static_cast<CShape*>(new CDHole) : new CHoleMacro;
    Root().AddTail(s, 0);
    s->Select(TRUE);
    bool sheetShown = false;
    RunSheet([&](SheetRun&) { sheetShown = true; });
    EXPECT_FALSE(sheetShown);
    EXPECT_EQ(host.dHoleDialogs.size(), kind == SHAPE_DHOLE ? 1u : 0u);
    EXPECT_EQ(host.holeDialogs.size(), kind == SHAPE_HOLEMACRO ? 1u : 0u);
  }
}

}  // namespace
}  // namespace dialog_test
