// The "Object properties" sheet on real windows: Shape > Properties opens it for the selected
// rectangle or line, a width or an end point typed into the real edit reaches the rectangle on Apply as one undo step,
// and F1 asks for the shown page's help.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/treebook.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include "app/wx_text.h"
#include "core/shape_list.h"
#include "dialogs/line_size_dlg.h"
#include "dialogs/protect_dlg.h"
#include "dialogs/rect_size_dlg.h"
#include "dialogs/wx/dialog_runner.h"
#include "dialogs/wx/tree_prop_sheet.h"
#include "real_program_fixture.h"
#include "shapes/my_line.h"
#include "shapes/my_rect.h"

namespace velnor_test {
namespace {

// Drives the modal property sheet of a selected shape through a real window, so focus, keys and
// clicks take the same path as a user's. Each test starts the program with one shape, installs a
// dialog driver and then sends the menu command. The driver runs while the sheet is open and has
// to press OK or Cancel itself, and the checks after the command look at the shape or the recorded
// help requests. Lengths are stored as 100 units per mm, so a typed 40 becomes 4000.
class ObjectSheetTest : public RealProgramTest {
 protected:
  // The drivers and the help handler hold references to locals of the test body, which are gone by
  // now. Clearing both before the program stops means that nothing during shutdown can call into
  // them.
  void TearDown() override {
    SetDialogDriver({});
    SetDialogHelp({});
    StopProgram();
  }
  // Starts the program with a selected 10 x 10 mm rectangle shown in mm.
  CShape* StartWithRect() {
    if (!StartProgram() || !PumpUntil([&] { return Frame()->IsShownOnScreen(); })) return nullptr;
    auto* r = new CmyRect;
    // The sides are 1000 units long, which the sheet shows as "10.00mm".
    r->SetRectXYXY(2000, 2000, 3000, 3000);
    r->SetUnit(UNIT_MM);
    Doc().m_rootList->AddTail(r, 0);
    r->Select(TRUE);
    return r;
  }
  // Starts the program with a selected line from (20, 20) to (30, 20) mm shown in mm.
  CShape* StartWithLine() {
    if (!StartProgram() || !PumpUntil([&] { return Frame()->IsShownOnScreen(); })) return nullptr;
    auto* l = new CmyLine;
    l->SetRectPts(CDPoint(2000.0, 2000.0), CDPoint(3000.0, 2000.0));
    l->SetUnit(UNIT_MM);
    Doc().m_rootList->AddTail(l, 0);
    l->Select(TRUE);
    return l;
  }
  // A left click at the centre of a screen rectangle, once the pointer is there.
  static bool ClickAt(const wxRect& screenRect) {
    const wxPoint centre = screenRect.GetPosition() + wxPoint(screenRect.width / 2, screenRect.height / 2);
    wxUIActionSimulator sim;
    sim.MouseMove(centre);
    // The simulated click lands wherever the pointer is, so it must wait until the move has taken
    // effect. A false result means that nothing was clicked.
    if (!PumpUntil([&] { return wxGetMousePosition() == centre; })) return false;
    sim.MouseClick();
    return true;
  }
  // Sends the button's event straight to its handlers, without pointer or focus. The button must
  // not be null, and its enabled state isn't checked here, so tests check that separately.
  static void Press(wxButton* button) {
    wxCommandEvent e(wxEVT_BUTTON, button->GetId());
    e.SetEventObject(button);
    button->ProcessWindowEvent(e);
  }
};

TEST_F(ObjectSheetTest, TypedWidthAppliedAndOkChangesTheRectangleInOneUndoStep) {
  CShape* rect = StartWithRect();
  ASSERT_NE(rect, nullptr);
  ASSERT_TRUE(Frame()->IsCommandEnabled(ID_SHAPE_PROPERTIES));
  const int undoBefore = Doc().m_undo.GetSize();
  bool driven = false;
  SetDialogDriver([&](wxDialog& dialog) {
    auto* sheet = dynamic_cast<CTreePropSheet*>(&dialog);
    ASSERT_NE(sheet, nullptr);
    // A failed ASSERT inside the driver leaves only the lambda, not the test. The flag is set
    // after the type check, so the test can tell afterwards that the right sheet was opened.
    driven = true;
    EXPECT_EQ(WxToUtf8(sheet->GetTitle()), "Object properties");
    ASSERT_EQ(sheet->Book()->GetPageCount(), 3u);
    EXPECT_EQ(WxToUtf8(sheet->Book()->GetPageText(0)), "Size");
    EXPECT_EQ(WxToUtf8(sheet->Book()->GetPageText(1)), "Type");
    EXPECT_EQ(WxToUtf8(sheet->Book()->GetPageText(2)), "Protection");
    EXPECT_EQ(sheet->Book()->GetSelection(), 0);
    EXPECT_FALSE(sheet->ApplyButton()->IsEnabled());
    auto* width = wxDynamicCast(sheet->FindWindow(CRectSizeDlg::IDC_WIDTH), wxTextCtrl);
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(WxToUtf8(width->GetValue()), "10.00mm");
    sheet->Raise();
    width->SetFocus();
    // With everything selected, the typed text replaces "10.00mm" instead of being inserted into
    // it.
    width->SelectAll();
    // Simulated keys go to the focused window, so typing has to wait for the focus.
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == width; }));
    wxUIActionSimulator sim;
    sim.Text("40");
    ASSERT_TRUE(PumpUntil([&] { return width->GetValue() == "40"; })) << WxToUtf8(width->GetValue());
    EXPECT_TRUE(sheet->ApplyButton()->IsEnabled()) << "typing marks the page";
    Press(sheet->ApplyButton());
    EXPECT_DOUBLE_EQ(rect->GetWidth(), 4000) << "Apply writes at once";
    EXPECT_FALSE(sheet->ApplyButton()->IsEnabled());
    EXPECT_EQ(WxToUtf8(width->GetValue()), "40.00mm") << "the page shows what it applied";
    // Nothing was edited since Apply, so OK must not add a second undo step; the count after the
    // command checks this.
    Press(static_cast<wxButton*>(sheet->FindWindow(wxID_OK)));
    EXPECT_EQ(sheet->GetReturnCode(), wxID_OK);
  });
  Send(ID_SHAPE_PROPERTIES);
  EXPECT_TRUE(driven);
  EXPECT_DOUBLE_EQ(rect->GetWidth(), 4000);
  // The width grows about the centre: x ran from 2000 to 3000 and now runs from 500 to 4500, with
  // the middle still at 2500.
  EXPECT_DOUBLE_EQ(rect->GetCenter(FALSE).x, 2500);
  EXPECT_EQ(Doc().m_undo.GetSize(), undoBefore + 1);
  EXPECT_TRUE(Doc().IsModified());
}

TEST_F(ObjectSheetTest, TypedEndPointAndOkChangesTheLineInOneUndoStep) {
  CShape* line = StartWithLine();
  ASSERT_NE(line, nullptr);
  const int undoBefore = Doc().m_undo.GetSize();
  bool driven = false;
  SetDialogDriver([&](wxDialog& dialog) {
    auto* sheet = dynamic_cast<CTreePropSheet*>(&dialog);
    ASSERT_NE(sheet, nullptr);
    driven = true;
    std::vector<std::string> pages;
    for (size_t i = 0; i < sheet->Book()->GetPageCount(); ++i) pages.push_back(WxToUtf8(sheet->Book()->GetPageText(i)));
    // A line has a Tool page that the rectangle lacks, which moves Protection from index 2 to
    // index 3.
    EXPECT_EQ(pages, (std::vector<std::string>{"Size", "Type", "Tool", "Protection"}));
    EXPECT_EQ(sheet->Book()->GetSelection(), 0);
    auto* endX = wxDynamicCast(sheet->PageControls(0).Window(CLineSizeDlg::IDC_END_X), wxTextCtrl);
    ASSERT_NE(endX, nullptr);
    EXPECT_EQ(WxToUtf8(endX->GetValue()), "30");
    sheet->Raise();
    endX->SetFocus();
    endX->SelectAll();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == endX; }));
    wxUIActionSimulator sim;
    sim.Text("45.5");
    ASSERT_TRUE(PumpUntil([&] { return endX->GetValue() == "45.5"; })) << WxToUtf8(endX->GetValue());
    EXPECT_TRUE(sheet->ApplyButton()->IsEnabled()) << "typing marks the page";
    EXPECT_DOUBLE_EQ(line->GetEndPoint().x, 3000) << "nothing is written before OK";
    Press(static_cast<wxButton*>(sheet->FindWindow(wxID_OK)));
    EXPECT_EQ(sheet->GetReturnCode(), wxID_OK);
  });
  Send(ID_SHAPE_PROPERTIES);
  EXPECT_TRUE(driven);
  // 45.5 mm is 4550 units; y and the start point must stay as they were.
  EXPECT_EQ(line->GetEndPoint(), CDPoint(4550.0, 2000.0));
  EXPECT_EQ(line->GetStartPoint(), CDPoint(2000.0, 2000.0));
  EXPECT_EQ(Doc().m_undo.GetSize(), undoBefore + 1);
  EXPECT_TRUE(Doc().IsModified());
}

TEST_F(ObjectSheetTest, LockClickedOnTheProtectionPageIsStoredInOneUndoStep) {
  CShape* rect = StartWithRect();
  ASSERT_NE(rect, nullptr);
  const int undoBefore = Doc().m_undo.GetSize();
  bool driven = false;
  SetDialogDriver([&](wxDialog& dialog) {
    auto* sheet = dynamic_cast<CTreePropSheet*>(&dialog);
    ASSERT_NE(sheet, nullptr);
    driven = true;
    sheet->Raise();
    // The tree's third item is the protection page.
    wxTreeCtrl* tree = sheet->Book()->GetTreeCtrl();
    wxTreeItemIdValue cookie;
    wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie);
    // Two steps from the first child reach index 2, and the loop stops early if the tree has fewer
    // items.
    for (int i = 0; i < 2 && item.IsOk(); ++i) item = tree->GetNextSibling(item);
    ASSERT_TRUE(item.IsOk());
    EXPECT_EQ(WxToUtf8(tree->GetItemText(item)), "Protection");
    wxRect itemRect;
    ASSERT_TRUE(tree->GetBoundingRect(item, itemRect, true));
    // The item's rectangle is in the tree's client coordinates, while ClickAt expects screen
    // coordinates.
    ASSERT_TRUE(ClickAt(wxRect(tree->ClientToScreen(itemRect.GetPosition()), itemRect.GetSize())));
    ASSERT_TRUE(PumpUntil([&] { return sheet->Book()->GetSelection() == 2; }));
    auto* width = wxDynamicCast(sheet->PageControls(2).Window(CProtectDlg::IDC_WIDTH), wxCheckBox);
    ASSERT_NE(width, nullptr);
    // The page must be on screen before the click, or the click would hit whatever is shown there
    // instead.
    ASSERT_TRUE(PumpUntil([&] { return width->IsShownOnScreen(); }));
    EXPECT_FALSE(width->GetValue());
    EXPECT_FALSE(sheet->ApplyButton()->IsEnabled());
    ASSERT_TRUE(ClickAt(width->GetScreenRect()));
    ASSERT_TRUE(PumpUntil([&] { return width->GetValue(); }));
    ASSERT_TRUE(PumpUntil([&] { return sheet->ApplyButton()->IsEnabled(); })) << "the click marks the page";
    EXPECT_EQ(rect->m_protection, 0) << "nothing is stored before OK";
    Press(static_cast<wxButton*>(sheet->FindWindow(wxID_OK)));
    EXPECT_EQ(sheet->GetReturnCode(), wxID_OK);
  });
  Send(ID_SHAPE_PROPERTIES);
  EXPECT_TRUE(driven);
  // Comparing the whole value also proves that no other protection flag was set.
  EXPECT_EQ(rect->m_protection, PROTECT_WIDTH);
  EXPECT_EQ(Doc().m_undo.GetSize(), undoBefore + 1);
  EXPECT_TRUE(Doc().IsModified());
}

TEST_F(ObjectSheetTest, F1AsksForTheShownPagesHelp) {
  ASSERT_NE(StartWithRect(), nullptr);
  std::vector<int> asked;
  SetDialogDriver([&](wxDialog& dialog) {
    auto* sheet = dynamic_cast<CTreePropSheet*>(&dialog);
    ASSERT_NE(sheet, nullptr);
    SetDialogHelp([&](int id) { asked.push_back(id); });
    auto* width = sheet->FindWindow(CRectSizeDlg::IDC_WIDTH);
    sheet->Raise();
    width->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == width; }));
    wxUIActionSimulator sim;
    sim.Char(WXK_F1);
    ASSERT_TRUE(PumpUntil([&] { return !asked.empty(); }));
    Press(static_cast<wxButton*>(sheet->FindWindow(wxID_CANCEL)));
  });
  Send(ID_SHAPE_PROPERTIES);
  // The whole list is compared, so a second request or another page's id fails too.
  EXPECT_EQ(asked, std::vector<int>{CRectSizeDlg::IDD});
}

}  // namespace
}  // namespace velnor_test
