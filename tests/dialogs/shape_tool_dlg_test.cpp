// The shape tool page: what it shows of the copy's machining, what each field writes into every
// selected object (only the fields the user changed, one undo step), the refused texts, the tool
// index rule and the pictures.
#include "dialogs/shape_tool_dlg.h"

#include <gtest/gtest.h>

#include "core/machining.h"
#include "object_sheet_fixture.h"
#include "platform/recording_painter.h"

namespace dialog_test {
namespace {

using T = CShapeToolDlg;
using fixtures::FakeControls;
using Codes = std::vector<int>;

class ShapeToolPageTest : public ObjectSheetTest {
 protected:
  // Gives the two objects different machining, so a test can tell whose value ended up where. The
  // page shows the values of a. The feed of 111 and the 7 passes of b are markers that reveal an
  // unwanted copy from a.
  void AddTwo() {
    a = AddRect(10, 30);
    b = AddRect(10, 60);
    a->m_mode = WithContourSide(WithMachiningType(a->m_mode, MT_CENTER), MODE_DIR_RIGHT);
    a->m_feedXY = 300;
    a->m_feedZ = 50;
    a->m_spindleSpeed = 12000;
    a->SetDepth(1.5);
    a->m_passes = 3;
    a->m_toolIndex = 2;
    b->m_mode = WithContourSide(WithMachiningType(b->m_mode, MT_INSIDE), MODE_DIR_LEFT);
    b->m_feedXY = 111;
    b->m_passes = 7;
    // The flag is cleared on both objects, so the check box starts unticked and a single click on
    // it means switching it on.
    for (CShape* s : {a, b}) s->m_mode &= ~MODE_FROM_TOOL_TABLE;
  }
  // Opens the page on the objects as they are at this moment. Objects have to be added and
  // adjusted before the call, as the tests below do.
  LoosePageRun<CShapeToolDlg> Run() { return LoosePageRun<CShapeToolDlg>(doc, &view, &doc.m_tools); }
  CShape* a = nullptr;
  CShape* b = nullptr;
};

TEST_F(ShapeToolPageTest, ShowsTheCopysMachining) {
  AddTwo();
  auto run = Run();
  FakeControls& p = run.Controls();
  EXPECT_EQ(p.Entries(T::IDC_TOOL).size(), doc.m_tools.size());
  EXPECT_EQ(p.Sel(T::IDC_TOOL), 2);
  EXPECT_EQ(p.Check(T::IDC_SIDE_CENTER), 1);
  EXPECT_EQ(p.Check(T::IDC_DIR_RIGHT), 1);
  EXPECT_EQ(p.Text(T::IDC_FEED_XY), "300");
  EXPECT_EQ(p.Text(T::IDC_FEED_Z), "50");
  EXPECT_EQ(p.Text(T::IDC_SPINDLE), "12000");
  EXPECT_EQ(p.Text(T::IDC_DEPTH), "1.5");
  EXPECT_EQ(p.Text(T::IDC_PASSES), "3");
  EXPECT_EQ(p.Check(T::IDC_FROM_TOOL_TABLE), 0);
  EXPECT_FALSE(run.model.IsApplyEnabled());
}

// Cavity machining with side 0 matches none of the five radios, so none is checked. The empty
// groups must not count as a choice: OK sends no notification and a is still a cavity afterwards.
TEST_F(ShapeToolPageTest, AnotherMachiningTypeOrSideShowsNoRadio) {
  AddTwo();
  a->m_mode = WithContourSide(WithMachiningType(a->m_mode, MT_CAVITY), 0);
  auto run = Run();
  for (int id : {T::IDC_SIDE_CENTER, T::IDC_SIDE_OUTSIDE, T::IDC_SIDE_INSIDE, T::IDC_DIR_RIGHT, T::IDC_DIR_LEFT})
    EXPECT_EQ(run.Controls().Check(id), 0) << id;
  EXPECT_TRUE(run.model.PressOK());
  EXPECT_TRUE(view.codes.empty()) << "showing nothing writes nothing";
  EXPECT_EQ(MachiningTypeOf(a->m_mode), MT_CAVITY);
}

// One field changed: what the primary's copy gives every selected object.
struct FieldCase {
  const char* name;
  // Plays the user's single edit; check then runs on both objects after OK.
  std::function<void(FakeControls&)> act;
  std::function<void(const CShape&)> check;
};

// Each row starts from a fresh pair, changes one field and presses OK. The edit has to reach a and
// b with one undo step and one pair of notifications for both objects together.
TEST_F(ShapeToolPageTest, EachChangedFieldReachesEverySelectedObjectAndNothingElse) {
  // The rows move away from what a already has, so center and right do not appear. " 20 " shows
  // that blanks around a number are accepted, and a depth of 25 is cut to 10.
  const FieldCase cases[] = {
      {"outside", [](FakeControls& p) { p.Click(T::IDC_SIDE_OUTSIDE); },
       [](const CShape& s) { EXPECT_EQ(MachiningTypeOf(s.m_mode), MT_OUTSIDE); }},
      {"inside", [](FakeControls& p) { p.Click(T::IDC_SIDE_INSIDE); },
       [](const CShape& s) { EXPECT_EQ(MachiningTypeOf(s.m_mode), MT_INSIDE); }},
      {"left", [](FakeControls& p) { p.Click(T::IDC_DIR_LEFT); },
       [](const CShape& s) { EXPECT_TRUE(IsContourLeft(s.m_mode)); }},
      {"tool", [](FakeControls& p) { p.Select(T::IDC_TOOL, 4); }, [](const CShape& s) { EXPECT_EQ(s.m_toolIndex, 4); }},
      {"from table", [](FakeControls& p) { p.Click(T::IDC_FROM_TOOL_TABLE); },
       [](const CShape& s) { EXPECT_NE(s.m_mode & MODE_FROM_TOOL_TABLE, 0); }},
      {"xy feed", [](FakeControls& p) { p.Type(T::IDC_FEED_XY, "250.5"); },
       [](const CShape& s) { EXPECT_FLOAT_EQ(s.m_feedXY, 250.5f); }},
      {"z feed", [](FakeControls& p) { p.Type(T::IDC_FEED_Z, " 20 "); },
       [](const CShape& s) { EXPECT_FLOAT_EQ(s.m_feedZ, 20.f); }},
      {"speed", [](FakeControls& p) { p.Type(T::IDC_SPINDLE, "18000"); },
       [](const CShape& s) { EXPECT_EQ(s.m_spindleSpeed, 18000); }},
      {"depth clamped", [](FakeControls& p) { p.Type(T::IDC_DEPTH, "25"); },
       [](const CShape& s) { EXPECT_DOUBLE_EQ(s.GetDepth(FALSE), 10); }},
      {"passes", [](FakeControls& p) { p.Type(T::IDC_PASSES, "5"); },
       [](const CShape& s) { EXPECT_EQ(s.m_passes, 5); }},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the pair of the previous row. The pointers a and b are set anew by AddTwo, so
    // nothing may use them between these two calls.
    Root().DeleteChildren();
    AddTwo();
    view.codes.clear();
    doc.SetModifiedFlag(FALSE);
    // Taken after the new pair is in place and the codes and modified flag are reset, so the
    // checks below see only what the run itself causes.
    const int undoBefore = UndoSize();
    {
      // The inner block ends the run before the results are looked at.
      auto run = Run();
      c.act(run.Controls());
      EXPECT_TRUE(run.model.IsApplyEnabled());
      EXPECT_TRUE(run.model.PressOK());
    }
    // The order matters as well as the content: the view is told before the change and again after
    // it.
    EXPECT_EQ(view.codes, (Codes{PN_BEFORE_CHANGE, PN_TOOL_OR_COLOR_CHANGED}));
    EXPECT_EQ(UndoSize(), undoBefore + 1);
    EXPECT_TRUE(doc.IsModified());
    c.check(*a);
    c.check(*b);
    // b keeps what the user did not change.
    if (std::string(c.name) != "xy feed") {
      EXPECT_FLOAT_EQ(b->m_feedXY, 111.f);
    }
    if (std::string(c.name) != "passes") {
      EXPECT_EQ(b->m_passes, 7);
    }
  }
}

// The background marks fields with an edit not yet applied. Typing in one edit must not colour
// another, and Apply takes the colour away while the page stays open.
TEST_F(ShapeToolPageTest, ChangedEditsAreHighlightedUntilApplied) {
  AddTwo();
  auto run = Run();
  FakeControls& p = run.Controls();
  p.Type(T::IDC_SPINDLE, "9000");
  EXPECT_EQ(p.Colours(T::IDC_SPINDLE).background, kChangedFieldColor);
  EXPECT_FALSE(p.Colours(T::IDC_FEED_Z).hasBackground);
  EXPECT_TRUE(run.model.Apply());
  EXPECT_FALSE(p.Colours(T::IDC_SPINDLE).hasBackground);
  EXPECT_EQ(a->m_spindleSpeed, 9000);
}

// The refusal comes at typing: the message is counted before OK is pressed. The field's text is
// selected, Apply stays disabled, and a later OK fails too.
TEST_F(ShapeToolPageTest, TextsThatAreNoNumberAndFeedsOutsideTheirRangeAreRefused) {
  // "1.5" is refused because the spindle speed is a whole number, "5x" for what follows the
  // digits, and the empty text because it holds no number. 1e300 and -1 are numbers, but outside
  // the feed range.
  const std::pair<int, const char*> cases[] = {{T::IDC_FEED_XY, "fast"},  {T::IDC_FEED_Z, "5x"},
                                               {T::IDC_SPINDLE, "1.5"},   {T::IDC_PASSES, ""},
                                               {T::IDC_FEED_XY, "1e300"}, {T::IDC_FEED_Z, "-1"}};
  AddTwo();
  for (const auto& [id, text] : cases) {
    SCOPED_TRACE(text);
    view.codes.clear();
    auto run = Run();
    run.Controls().Type(id, text);
    ASSERT_EQ(run.Messages().shown.size(), 1u);
    EXPECT_EQ(run.Controls().AllSelected(), id);
    EXPECT_FALSE(run.model.IsApplyEnabled());
    EXPECT_FALSE(run.model.PressOK());
  }
  EXPECT_FLOAT_EQ(a->m_feedXY, 300.f);
  EXPECT_TRUE(view.codes.empty());
}

TEST_F(ShapeToolPageTest, ToolIndexOutsideTheTableSelectsEntryZero) {
  // The two nearest misses, one below the first index and one past the last.
  for (int bad : {-1, static_cast<int>(doc.m_tools.size())}) {
    Root().DeleteChildren();
    AddTwo();
    a->m_toolIndex = bad;
    auto run = Run();
    EXPECT_EQ(run.Controls().Sel(T::IDC_TOOL), 0) << bad;
    // Not only the selection moves to entry 0. The page's working copy is corrected as well, just
    // by opening and without any user action.
    EXPECT_EQ(run.copy->m_toolIndex, 0) << bad;
  }
}

// The page paints straight into a recording DC of 60 by 40, without a sheet or controls, and with
// an empty tool table. The recorded call texts show where things were drawn.
TEST(ShapeToolPictures, ToolPathLiesOnTheChosenSideAndTheToolOnTheChosenHand) {
  CShape copy;
  CArray<CTool> tools;
  CShapeToolDlg page(&copy, &tools);
  // The tool path's first corner: outside lies further out than the outline at (10, 10).
  const std::pair<int, std::string> sides[] = {
      {T::SIDE_CENTER, "MoveTo 10 10"}, {T::SIDE_OUTSIDE, "MoveTo 5 5"}, {T::SIDE_INSIDE, "MoveTo 15 15"}};
  for (const auto& [side, corner] : sides) {
    page.m_side = side;
    CRecordingDC dc(60, 40);
    page.OnPaintControl(T::IDC_SIDE_PICTURE, dc);
    const auto moves = dc.CallsNamed("MoveTo");
    ASSERT_EQ(moves.size(), 2u) << side;
    // The first MoveTo starts the outline and the second the tool path. The path lies 5 units off
    // the outline's corner at (10, 10): (5, 5) outside, (15, 15) inside, and on the corner itself
    // for center.
    EXPECT_EQ(moves[1], corner) << side;
  }
  // With no side chosen only the outline is drawn, so one MoveTo remains.
  page.m_side = -1;
  CRecordingDC none(60, 40);
  page.OnPaintControl(T::IDC_SIDE_PICTURE, none);
  EXPECT_EQ(none.CallsNamed("MoveTo").size(), 1u) << "no side: the outline alone";

  // Both discs span 25 to 35 across. They differ in height only, 25 to 35 for right and 5 to 15
  // for left, which puts them equally far from the middle of the picture at 20.
  const std::pair<int, std::string> hands[] = {{T::DIR_RIGHT, "Ellipse 25 25 35 35"},
                                               {T::DIR_LEFT, "Ellipse 25 5 35 15"}};
  for (const auto& [dir, disc] : hands) {
    page.m_direction = dir;
    CRecordingDC dc(60, 40);
    page.OnPaintControl(T::IDC_DIRECTION_PICTURE, dc);
    EXPECT_EQ(dc.CallsNamed("Ellipse"), std::vector<std::string>{disc}) << dir;
  }
}

}  // namespace
}  // namespace dialog_test
