// The two dialogs of the G-code export that no command opens yet: the "Commands" page, whose
// clicked bits reach every selected object, and "GCode generation options" with its frame tool
// list of the leading end mills.
#include <gtest/gtest.h>

#include "core/gcode.h"
#include "dialogs/gcode_options_dlg.h"
#include "dialogs/nc_command_dlg.h"
#include "object_sheet_fixture.h"

namespace dialog_test {
namespace {

using D = CNCCommandDlg;
using fixtures::FakeControls;
using Codes = std::vector<int>;

// Pairs a check box id with the one bit of m_ncCommands it stands for. The eleven bits are
// distinct and together fill 0x7FF, so 0x800 is the lowest bit that no check covers.
constexpr std::pair<int, int> kChecks[] = {
    {D::IDC_BEFORE_STOP, 0x100},      {D::IDC_BEFORE_COOLANT_ON, 0x10},  {D::IDC_BEFORE_SPINDLE_ON, 0x2},
    {D::IDC_BEFORE_SPINDLE_OFF, 0x1}, {D::IDC_BEFORE_COOLANT_OFF, 0x20}, {D::IDC_SPINDLE_OFF_ON_RETURN, 0x400},
    {D::IDC_AFTER_STOP, 0x200},       {D::IDC_AFTER_COOLANT_OFF, 0x80},  {D::IDC_AFTER_SPINDLE_ON, 0x8},
    {D::IDC_AFTER_SPINDLE_OFF, 0x4},  {D::IDC_AFTER_COOLANT_ON, 0x40},
};

class CommandsPageTest : public ObjectSheetTest {};

TEST_F(CommandsPageTest, ChecksShowTheCommandsOfThePrimary) {
  for (const auto& [id, bit] : kChecks) {
    SCOPED_TRACE(id);
    // Removes the rectangle of the round before, which carries another bit; what the page shows
    // can then come only from the one added next.
    Root().DeleteChildren();
    // In the first round the word is 0x100 | 0x800 = 0x900, and just IDC_BEFORE_STOP may be
    // checked.
    AddRect(10, 30)->m_ncCommands = bit | 0x800;  // a bit no check edits stays out of sight
    LoosePageRun<CNCCommandDlg> run(doc, &view);
    EXPECT_EQ(run.page.GetCaption(), "Commands");
    for (const auto& [other, otherBit] : kChecks) EXPECT_EQ(run.Controls().Check(other), other == id ? 1 : 0) << other;
    // Filling the checks from the object must not count as an edit, or Apply would be offered on a
    // page nobody touched.
    EXPECT_FALSE(run.model.IsApplyEnabled());
  }
}

TEST_F(CommandsPageTest, ClickedBitsReachEverySelectedObjectInOneUndoStep) {
  CShape* a = AddRect(10, 30);
  CShape* b = AddRect(10, 60);
  // The page shows the state of a: its spindle-off-after bit is set and b's is not, so the click
  // on IDC_AFTER_SPINDLE_OFF below unchecks the box and clears the bit in both.
  a->m_ncCommands = NC_SPINDLE_ON_BEFORE | NC_SPINDLE_OFF_AFTER;
  b->m_ncCommands = NC_COOLANT_ON_AFTER | NC_STOP_AFTER;
  // Adding the rectangles is not what is tested. The flag is cleared and the undo size taken here,
  // so the checks at the end measure the dialog alone.
  doc.SetModifiedFlag(FALSE);
  const int undoBefore = doc.m_undo.GetSize();
  {
    LoosePageRun<CNCCommandDlg> run(doc, &view);
    run.Controls().Click(D::IDC_BEFORE_STOP);        // on
    run.Controls().Click(D::IDC_AFTER_SPINDLE_OFF);  // off
    run.Controls().Click(D::IDC_SPINDLE_OFF_ON_RETURN);
    run.Controls().Click(D::IDC_SPINDLE_OFF_ON_RETURN);  // on and off again: still changed, off
    EXPECT_TRUE(run.model.IsApplyEnabled());
    EXPECT_TRUE(run.model.PressOK());
  }
  // One pair of notifications covers both objects; a pair per object would give four codes and a
  // second undo step.
  EXPECT_EQ(view.codes, (Codes{PN_BEFORE_CHANGE, PN_COMMANDS_CHANGED}));
  EXPECT_EQ(a->m_ncCommands, NC_SPINDLE_ON_BEFORE | NC_STOP_BEFORE);
  // b keeps its coolant and stop-after bits although a, whose state the page showed, lacks them:
  // bits of checks that were not clicked are left alone in the other objects.
  EXPECT_EQ(b->m_ncCommands, NC_COOLANT_ON_AFTER | NC_STOP_AFTER | NC_STOP_BEFORE);
  EXPECT_EQ(doc.m_undo.GetSize(), undoBefore + 1);
  EXPECT_TRUE(doc.IsModified());
}

// A tool table whose entries have the given types, named by their index.
CArray<CTool> Tools(std::initializer_list<int> types) {
  CArray<CTool> tools;
  for (int type : types) {
    CTool t;
    t.SetType(type);
    // The name is taken before the push, so size() is still the index of the new entry: the first
    // becomes "tool 0".
    t.GetName() = "tool " + std::to_string(tools.size());
    tools.push_back(t);
  }
  return tools;
}

// The member order matters: ui takes references to dlg and messages, so both are declared, and
// therefore built, before it and destroyed after it.
struct OptionsRun {
  OptionsRun(const CArray<CTool>* tools, int options, int frame) : dlg(tools, options, frame), ui(dlg, messages) {
    // Runs last, because the dialog fills its controls here and ui has to be attached by then.
    dlg.OnInitDialog();
  }
  CGCodeOptionsDlg dlg;
  RecordingMessageBox messages;
  FakeControls ui;
};

TEST(GCodeOptionsDialog, FrameToolsAreTheLeadingEndMills) {
  // The end mill at index 4 stands behind the engraver. The list ends at the first tool of another
  // type, so it offers tools 0 to 2 and leaves 4 out.
  const CArray<CTool> tools =
      Tools({TOOLTYPE_NONE, TOOLTYPE_END_MILL, TOOLTYPE_END_MILL, TOOLTYPE_ENGRAVER, TOOLTYPE_END_MILL});
  struct Case {
    int frame;
    int sel;
    int dropDowns;
  } cases[] = {{2, 2, 0}, {0, 0, 0}, {3, 0, 1}, {4, 0, 1}, {-1, 0, 1}};
  // Frame tool 2 is in the list and is selected as it is. For 3, 4 and -1, which are not in it,
  // entry 0 is selected and the list is opened once so that the user chooses.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    OptionsRun run(&tools, 0, c.frame);
    EXPECT_EQ(run.dlg.Template().caption, std::string("GCode generation options"));
    EXPECT_EQ(run.ui.Entries(CGCodeOptionsDlg::IDC_FRAME_TOOL),
              (std::vector<std::string>{"tool 0", "tool 1", "tool 2"}));
    EXPECT_EQ(run.ui.Sel(CGCodeOptionsDlg::IDC_FRAME_TOOL), c.sel);
    EXPECT_EQ(run.ui.DropDowns(CGCodeOptionsDlg::IDC_FRAME_TOOL), c.dropDowns);
  }
  // A null tool table is accepted and gives an empty list, even with a frame tool index of 1.
  OptionsRun none(nullptr, 0, 1);
  EXPECT_TRUE(none.ui.Entries(CGCodeOptionsDlg::IDC_FRAME_TOOL).empty());
}

TEST(GCodeOptionsDialog, ButtonsStoreTheOptions) {
  using G = CGCodeOptionsDlg;
  const CArray<CTool> tools = Tools({TOOLTYPE_NONE, TOOLTYPE_END_MILL, TOOLTYPE_END_MILL});
  const int others = GC_NO_M30 | GC_UNIT_INCH;  // bits the dialog does not show stay as they were
  struct Case {
    int button;
    int result;
    BOOL generate;
    int options;
    int frame;
  } cases[] = {
      {G::IDC_GENERATE, IDOK, TRUE, others | GC_FRAME_CODE | GC_MULTI_DIRECTION, 1},
      {IDOK, IDOK, FALSE, others | GC_FRAME_CODE | GC_MULTI_DIRECTION, 1},
      {IDCANCEL, IDCANCEL, FALSE, others | GC_ALWAYS_M06, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Every row starts from the same options and makes the same edits, so the rows differ only by
    // the button that ends the dialog.
    OptionsRun run(&tools, others | GC_ALWAYS_M06, 2);
    EXPECT_EQ(run.ui.Check(G::IDC_ALWAYS_M06), 1);
    EXPECT_EQ(run.ui.Check(G::IDC_FRAME_CODE), 0);
    run.ui.Click(G::IDC_FRAME_CODE);
    run.ui.Click(G::IDC_ALWAYS_M06);
    run.ui.Click(G::IDC_MULTI_DIRECTION);
    run.ui.Select(G::IDC_FRAME_TOOL, 1);
    run.ui.Click(c.button);
    EXPECT_EQ(run.dlg.GetResult(), c.result);
    // Generate and OK both end with IDOK and store the same options; m_generate alone tells the
    // caller which was pressed. Cancel keeps GC_ALWAYS_M06 and frame tool 2 in spite of the edits.
    EXPECT_EQ(run.dlg.m_generate, c.generate);
    EXPECT_EQ(run.dlg.m_options, c.options);
    EXPECT_EQ(run.dlg.m_frameTool, c.frame);
  }
}

}  // namespace
}  // namespace dialog_test
