// The "Type" and "Tool" pages: the operation, depth, fill colour, line width and tool reach every
// selected object; what they show for open and closed objects; the clamps and the colour table.
#include <gtest/gtest.h>

#include "core/machining.h"
#include "dialogs/data_exchange.h"
#include "dialogs/user_tool.h"
#include "dialogs/work_type.h"
#include "object_sheet_fixture.h"
#include "platform/recording_painter.h"

namespace dialog_test {
namespace {

using fixtures::FakeControls;
using W = CWorkType;
using Codes = std::vector<int>;

// An open, line-like path standing in for the line kinds: its sheet has "Type" and "Tool".
class OpenPath : public CShape {
 public:
  OpenPath() { m_mode = WithMachiningType(m_mode, MT_ENGRAVING); }
  OpenPath(const OpenPath&) = default;
  // Copies lineLike along with the base, so a clone brings up the same controls as its original.
  // The caller gets a new object.
  CShape* Clone() const override { return new OpenPath(*this); }
  int GetType() const override { return SHAPE_SPLINE; }
  BOOL IsOpenPath() const override { return TRUE; }
  // A switch, so that one class can stand for lines and for open paths that are not line-like.
  BOOL IsLineLike() const override { return lineLike; }
  BOOL lineLike = TRUE;
};

class MachiningPagesTest : public ObjectSheetTest {
 protected:
  OpenPath* AddPath(BOOL lineLike = TRUE) {
    auto* p = new OpenPath;
    // Set before the path is selected and a sheet is run, as the controls of the "Type" page
    // depend on it.
    p->lineLike = lineLike;
    p->SetRectXYXY(1000, 1000, 3000, 2000);
    p->SetUnit(UNIT_MM);
    Root().AddTail(p, 0);
    p->Select(TRUE);
    return p;
  }
};

TEST_F(MachiningPagesTest, RectangleTypePageForcesToolDiameterOnEverySelectedObject) {
  CShape* a = AddRect(10, 30);
  CShape* b = AddRect(10, 60);
  // The flag is cleared on both, so finding it set afterwards proves that the page wrote it.
  for (CShape* r : {a, b}) r->m_mode &= ~MODE_USE_TOOL_DIAMETER;
  RunSheet([](SheetRun& s) {
    // A rectangle's sheet does not open on "Type", so the page has to be shown first. For an
    // OpenPath it is the first page and needs no such call.
    ASSERT_TRUE(s.fake.Show("Type"));
    FakeControls& p = s.Page("Type");
    EXPECT_EQ(p.Check(W::IDC_USE_TOOL_DIAMETER), 1);
    EXPECT_FALSE(p.Enabled(W::IDC_USE_TOOL_DIAMETER));
    // Nothing has been clicked or typed at this point. Forcing the check mark counts as a change,
    // and that is what makes OK write the flag to both rectangles.
    EXPECT_TRUE(s.model.IsApplyEnabled()) << "the forced mark makes the page modified";
    EXPECT_TRUE(s.model.PressOK());
  });
  EXPECT_EQ(view.codes, (Codes{PN_BEFORE_CHANGE, PN_SHAPE_CHANGED}));
  for (CShape* r : {a, b}) EXPECT_NE(r->m_mode & MODE_USE_TOOL_DIAMETER, 0);
}

TEST_F(MachiningPagesTest, OperationRadiosWriteTheMachiningType) {
  const std::pair<int, int> cases[] = {
      {W::IDC_OP_CAVITY, MT_CAVITY}, {W::IDC_OP_ENGRAVING, MT_ENGRAVING}, {W::IDC_OP_THRU_HOLE, MT_THRU_HOLE}};
  for (const auto& c : cases) {
    // Named copies: clang 14 lets no lambda capture a structured binding.
    const int radio = c.first, type = c.second;
    Root().DeleteChildren();
    CShape* a = AddRect(10, 30);
    CShape* b = AddRect(10, 60);
    // a starts with an operation other than the one under test: engraving when cavity is clicked,
    // cavity otherwise. Without this the test could pass with nothing written.
    a->m_mode = WithMachiningType(a->m_mode, type == MT_CAVITY ? MT_ENGRAVING : MT_CAVITY);
    RunSheet([&](SheetRun& s) {
      ASSERT_TRUE(s.fake.Show("Type"));
      s.Page("Type").Click(radio);
      EXPECT_TRUE(s.model.PressOK());
    });
    EXPECT_EQ(MachiningTypeOf(a->m_mode), type);
    EXPECT_EQ(MachiningTypeOf(b->m_mode), type);
  }
}

// What the page shows for each operation on open and closed objects.
struct ShowCase {
  // The list names the controls that must be visible; any other id in the test's table must be
  // hidden.
  const char* name;
  bool open, lineLike;
  int op;
  std::vector<int> shown;
};

// The operation picks the first group: thickness note for a through hole, depth for a cavity,
// colour for engraving. Line-like paths add the width controls to it. The line width note appears
// instead for closed engraving and for an open path that is not line-like.
TEST_F(MachiningPagesTest, ControlsShownFollowOperationAndPathKind) {
  const int all[] = {W::IDC_NOTE_THICKNESS,   W::IDC_DEPTH_LABEL,      W::IDC_DEPTH,
                     W::IDC_FILL_COLOR,       W::IDC_FILL_COLOR_LABEL, W::IDC_COLOR_SWATCH,
                     W::IDC_LINE_WIDTH_LABEL, W::IDC_LINE_WIDTH,       W::IDC_USE_TOOL_DIAMETER,
                     W::IDC_NOTE_LINE_WIDTH};
  const ShowCase cases[] = {
      {"closed thru", false, false, MT_THRU_HOLE, {W::IDC_NOTE_THICKNESS}},
      {"closed cavity", false, false, MT_CAVITY, {W::IDC_DEPTH_LABEL, W::IDC_DEPTH}},
      {"closed engraving",
       false,
       false,
       MT_ENGRAVING,
       {W::IDC_FILL_COLOR, W::IDC_FILL_COLOR_LABEL, W::IDC_COLOR_SWATCH, W::IDC_NOTE_LINE_WIDTH}},
      {"line thru",
       true,
       true,
       MT_THRU_HOLE,
       {W::IDC_NOTE_THICKNESS, W::IDC_LINE_WIDTH_LABEL, W::IDC_LINE_WIDTH, W::IDC_USE_TOOL_DIAMETER}},
      {"line engraving",
       true,
       true,
       MT_ENGRAVING,
       {W::IDC_FILL_COLOR, W::IDC_FILL_COLOR_LABEL, W::IDC_COLOR_SWATCH, W::IDC_LINE_WIDTH_LABEL, W::IDC_LINE_WIDTH,
        W::IDC_USE_TOOL_DIAMETER}},
      {"other open path cavity", true, false, MT_CAVITY, {W::IDC_DEPTH_LABEL, W::IDC_DEPTH, W::IDC_NOTE_LINE_WIDTH}},
  };
  for (const ShowCase& c : cases) {
    SCOPED_TRACE(c.name);
    Root().DeleteChildren();
    CShape* s = c.open ? static_cast<CShape*>(AddPath(c.lineLike)) : AddRect(10, 30);
    // Set before the sheet runs, so this checks what the page shows on loading, not its response
    // to a click on a radio button.
    s->m_mode = WithMachiningType(s->m_mode, c.op);
    RunSheet([&](SheetRun& run) {
      if (!c.open) {
        ASSERT_TRUE(run.fake.Show("Type"));
      }
      FakeControls& p = run.Page("Type");
      for (int id : all) {
        const bool expected = std::find(c.shown.begin(), c.shown.end(), id) != c.shown.end();
        EXPECT_EQ(p.Visible(id), expected) << id;
      }
      run.model.PressCancel();
    });
  }
}

TEST_F(MachiningPagesTest, UseToolDiameterShowsTheToolsDiameterAndDisablesTheWidth) {
  OpenPath* p = AddPath();
  p->m_toolIndex = 3;
  p->SetLineWidth(0.5);
  // Read from the document's own table, so the test holds whatever diameter tool 3 has. The page
  // shows it rounded to two decimals.
  const double dia = doc.m_tools[3].GetDiameter();
  RunSheet([&](SheetRun& s) {
    FakeControls& t = s.Page("Type");
    EXPECT_EQ(t.Text(W::IDC_LINE_WIDTH), "0.5");
    // The width field switches from the path's own 0.5 to the tool's diameter and is locked, since
    // the tool now determines the width.
    t.Click(W::IDC_USE_TOOL_DIAMETER);
    EXPECT_EQ(t.Text(W::IDC_LINE_WIDTH), FormatDialogDouble(RoundDecimals(dia, 2)));
    EXPECT_FALSE(t.Enabled(W::IDC_LINE_WIDTH));
    EXPECT_TRUE(s.model.PressOK());
  });
  EXPECT_NE(p->m_mode & MODE_USE_TOOL_DIAMETER, 0);
}

TEST_F(MachiningPagesTest, ToolIndexOutsideTheTableShowsTheLineWidth) {
  OpenPath* p = AddPath();
  p->m_mode |= MODE_USE_TOOL_DIAMETER;
  p->SetLineWidth(0.7);
  // The size of the table is the first index past its end. The flag asks for the tool's diameter,
  // but with no such tool the page falls back to the stored width of 0.7.
  p->m_toolIndex = static_cast<int>(doc.m_tools.size());
  RunSheet([](SheetRun& s) {
    EXPECT_EQ(s.Page("Type").Text(W::IDC_LINE_WIDTH), "0.7");
    s.model.PressCancel();
  });
}

struct ClampCase {
  int id;
  const char* typed;
  double stored;  // mm
  const char* shownAfter;
};

// The upper limits are 10 mm for the depth and 20 mm for the line width, so 25 is cut to 10 or 20
// while 2.5 and 0.3 pass unchanged.
TEST_F(MachiningPagesTest, DepthAndLineWidthAreClampedAndTheWidthShownAsStored) {
  const ClampCase cases[] = {
      {W::IDC_DEPTH, "25", 10, "25"},  // the depth shows as typed until the page reloads
      {W::IDC_DEPTH, "2.5", 2.5, "2.5"},
      {W::IDC_LINE_WIDTH, "25", 20, "20"},
      {W::IDC_LINE_WIDTH, "0.3", 0.3, "0.3"},
  };
  for (const ClampCase& c : cases) {
    SCOPED_TRACE(c.typed);
    Root().DeleteChildren();
    OpenPath* p = AddPath();
    // Cavity is set because the depth field is shown for that operation, while a new path starts
    // as engraving.
    p->m_mode = WithMachiningType(p->m_mode, MT_CAVITY);
    RunSheet([&](SheetRun& s) {
      FakeControls& t = s.Page("Type");
      t.Type(c.id, c.typed);
      EXPECT_TRUE(s.model.Apply());
      // Apply shows the page anew, which reloads it; the field shows what the copy holds.
      EXPECT_TRUE(s.model.PressOK());
    });
    // Checked after both Apply and OK, so applying a second time must leave the clamped value as
    // it is.
    EXPECT_DOUBLE_EQ(c.id == W::IDC_DEPTH ? p->GetDepth(FALSE) : p->GetLineWidth(), c.stored);
  }
  // Shown right after the apply, before the page reloads.
  Root().DeleteChildren();
  OpenPath* p = AddPath();
  p->m_mode = WithMachiningType(p->m_mode, MT_CAVITY);
  RunSheet([&](SheetRun& s) {
    FakeControls& t = s.Page("Type");
    t.Type(W::IDC_LINE_WIDTH, "25");
    t.Type(W::IDC_DEPTH, "25");
    // Calls the page directly instead of going through the sheet's Apply, which would reload the
    // page and hide the difference: the width field already shows the clamped 20, the depth field
    // still the typed 25.
    ASSERT_TRUE(s.model.GetActivePage()->OnApply());
    EXPECT_EQ(t.Text(W::IDC_LINE_WIDTH), "20");
    EXPECT_EQ(t.Text(W::IDC_DEPTH), "25");
    s.model.PressCancel();
  });
}

TEST_F(MachiningPagesTest, NonNumberInAnEditShowsTheMessageAndKeepsTheValue) {
  OpenPath* p = AddPath();
  p->m_mode = WithMachiningType(p->m_mode, MT_CAVITY);
  p->SetDepth(3);
  RunSheet([](SheetRun& s) {
    FakeControls& t = s.Page("Type");
    t.Type(W::IDC_DEPTH, "4");
    t.Type(W::IDC_DEPTH, "x4");
    // The message comes while typing, before OK is pressed. A count of one also shows that the
    // valid "4" before it raised none.
    EXPECT_EQ(s.fake.messages.shown.size(), 1u);
    EXPECT_EQ(t.AllSelected(), W::IDC_DEPTH);
    // A valid number after the refused one is accepted as usual, and OK then stores it in place of
    // the initial 3.
    t.Type(W::IDC_DEPTH, "4");
    EXPECT_TRUE(s.model.PressOK());
  });
  EXPECT_DOUBLE_EQ(p->GetDepth(FALSE), 4);
}

// 1 mm is 0.03937 inch and shows as 0.039. The 0.1 typed after the switch is read as inches and
// stored as 2.54 mm, and the path takes over the new unit.
TEST_F(MachiningPagesTest, InchShowsThreeDecimals) {
  OpenPath* p = AddPath();
  p->m_mode = WithMachiningType(p->m_mode, MT_CAVITY);
  p->SetDepth(1);
  RunSheet([](SheetRun& s) {
    FakeControls& t = s.Page("Type");
    EXPECT_EQ(t.Text(W::IDC_DEPTH), "1");
    t.Click(W::IDC_UNIT_INCH);
    EXPECT_EQ(t.Text(W::IDC_DEPTH), "0.039");
    t.Type(W::IDC_DEPTH, "0.1");
    EXPECT_TRUE(s.model.PressOK());
  });
  EXPECT_DOUBLE_EQ(p->GetDepth(FALSE), 2.54);
  EXPECT_EQ(p->GetUnit(), UNIT_INCH);
}

TEST_F(MachiningPagesTest, FillColourComboFindsTheTableEntryOrKeepsAnOtherColour) {
  OpenPath* p = AddPath();
  // A COLORREF holds blue, green and red from the high byte down, so this is red 00, green 8C,
  // blue 46: entry 4, which the swatch test below sees as #008c46.
  p->SetFillColor(0x468C00);
  RunSheet([](SheetRun& s) {
    EXPECT_EQ(s.Page("Type").Sel(W::IDC_FILL_COLOR), 4);
    EXPECT_EQ(s.Page("Type").Entries(W::IDC_FILL_COLOR).back(), "No indexed color");
    s.model.PressCancel();
  });
  // One step of red away from entry 4. Only an exact match counts, so the combo goes to 11, the
  // entry for colours outside the table.
  p->SetFillColor(0x468C01);
  RunSheet([](SheetRun& s) {
    FakeControls& t = s.Page("Type");
    EXPECT_EQ(t.Sel(W::IDC_FILL_COLOR), 11);
    // Choosing entry 11 marks the combo as changed, yet OK must leave the path's own colour alone,
    // as the entry stands for no colour to write.
    t.Select(W::IDC_FILL_COLOR, 11);
    EXPECT_EQ(t.Colours(W::IDC_FILL_COLOR).background, RGB(255, 111, 111));
    EXPECT_TRUE(s.model.PressOK());
  });
  EXPECT_EQ(p->GetFillColorRef(), 0x468C01u);
  RunSheet([](SheetRun& s) {
    s.Page("Type").Select(W::IDC_FILL_COLOR, 3);
    EXPECT_TRUE(s.model.PressOK());
  });
  EXPECT_EQ(p->GetFillColorRef(), g_fillColors[3].color);
}

// Needs no document or sheet: the page is built on a bare path and an empty tool table. Entry 2 is
// white and gets an outline, one MoveTo and four LineTo calls that follow the fill; entry 11 is
// filled white without one.
TEST(ColorSwatch, PaintsTheChosenEntry) {
  const std::pair<int, std::vector<std::string>> cases[] = {
      {0, {"FillSolidRect 0 0 30 12 #c0c0c0"}},
      {2, {"FillSolidRect 0 0 30 12 #ffffff", "SelectPen", "MoveTo", "LineTo", "LineTo", "LineTo", "LineTo"}},
      {4, {"FillSolidRect 0 0 30 12 #008c46"}},
      {11, {"FillSolidRect 0 0 30 12 #ffffff"}},
  };
  OpenPath copy;
  CArray<CTool> tools;
  for (const auto& [sel, calls] : cases) {
    CWorkType page(&copy, &tools);
    // Set directly, as there is no combo box here to select from.
    page.m_colorSel = sel;
    CRecordingDC dc(30, 12);
    page.OnPaintControl(CWorkType::IDC_COLOR_SWATCH, dc);
    // The counts must agree before the loop below indexes both lists.
    ASSERT_EQ(dc.Calls().size(), calls.size()) << sel;
    // rfind with position 0 is a prefix test, so the coordinates after MoveTo and LineTo are not
    // compared.
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(dc.Calls()[i].rfind(calls[i], 0), 0u) << dc.Calls()[i];
  }
}

TEST_F(MachiningPagesTest, ToolPageGivesEverySelectedObjectTheChosenTool) {
  OpenPath* a = AddPath();
  OpenPath* b = AddPath();
  RunSheet([](SheetRun& s) {
    EXPECT_EQ(s.fake.Captions(), (std::vector<std::string>{"Type", "Tool", "Protection"}));
    ASSERT_TRUE(s.fake.Show("Tool"));
    FakeControls& t = s.Page("Tool");
    EXPECT_FALSE(t.Visible(CUserTool::IDC_AUTO_TOOL));
    // The position in the combo is the tool index itself: entry 3 gives both paths m_toolIndex 3.
    t.Select(CUserTool::IDC_TOOL, 3);
    EXPECT_TRUE(s.model.PressOK());
  });
  EXPECT_EQ(a->m_toolIndex, 3);
  EXPECT_EQ(b->m_toolIndex, 3);
}

TEST_F(MachiningPagesTest, ToolPageNotifiesToolChange) {
  AddPath();
  RunSheet([&](SheetRun& s) {
    ASSERT_TRUE(s.fake.Show("Tool"));
    // Emptied once the page is showing, so the list checked below holds only what the selection
    // and OK send.
    view.codes.clear();
    s.Page("Tool").Select(CUserTool::IDC_TOOL, 2);
    EXPECT_TRUE(s.model.PressOK());
  });
  EXPECT_EQ(view.codes, (Codes{PN_BEFORE_CHANGE, PN_TOOL_OR_COLOR_CHANGED}));
}

TEST_F(MachiningPagesTest, ToolPageSelectsEntryZeroForAnIndexOutsideTheTable) {
  for (int bad : {-1, 1000}) {
    Root().DeleteChildren();
    OpenPath* a = AddPath();
    // 1000 is just a marker and is never stored; it is replaced by the table size, the first index
    // past the end. -1 is used as it is and covers the lower side.
    a->m_toolIndex = bad == 1000 ? static_cast<int>(doc.m_tools.size()) : bad;
    RunSheet([](SheetRun& s) {
      ASSERT_TRUE(s.fake.Show("Tool"));
      // The combo must fall back to a valid entry for both indexes. Cancel follows, so the test
      // says nothing about what would be stored.
      EXPECT_EQ(s.Page("Tool").Sel(CUserTool::IDC_TOOL), 0);
      s.model.PressCancel();
    });
  }
}

}  // namespace
}  // namespace dialog_test
