// The hole and D-hole dialogs in the real program: a click of each tool opens its real dialog,
// whose OK and Apply follow the dialog's checks; OK places the hole it shows in the design, in
// one undo step; Shape > Properties edits the selected hole in the same dialog; F1 asks for
// the dialog's own help.
#include <wx/uiaction.h>

#include "app/view/velnor_view.h"
#include "app/view_canvas.h"
#include "core/shape_list.h"
#include "dialogs/dhole_dlg.h"
#include "dialogs/hole_dlg.h"
#include "real_program_fixture.h"
#include "shapes/d_hole.h"
#include "shapes/hole_macro.h"

namespace velnor_test {
namespace {

using H = CHoleDlg;
using D = CDHoleDlg;

// The shared pattern of these tests: a driver is installed with SetDialogDriver, a click or a menu
// command opens the dialog, and the driver fills it in and closes it. Only then does the test body
// go on, to look at the design and the undo count.
class HoleDialogsTest : public RealProgramTest {
 protected:
  void TearDown() override {
    // The driver and help callbacks capture locals of the test body by reference. Those locals are
    // gone by now, so both callbacks are emptied before the program is stopped.
    SetDialogDriver({});
    SetDialogHelp({});
    StopProgram();
  }
  bool Start() {
    if (!StartProgram() || !PumpUntil([&] { return Frame()->IsShownOnScreen(); })) return false;
    canvas = dynamic_cast<CViewCanvas*>(Frame()->ViewWindow());
    // Waits for a client width above zero, so that ClickAt does not convert points for a view that
    // has not been sized yet.
    return canvas != nullptr && PumpUntil([&] { return canvas->View().m_clientSize.cx > 0; });
  }
  // A click of the chosen tool at a panel point (1/100 mm), as the view receives it.
  void ClickAt(double x, double y) {
    // The button handlers are called directly, with no pointer input. The tests read the dialog's
    // outcome as soon as ClickAt returns, so the dialog has to open, be driven and close within
    // these calls.
    CVelnorView& view = canvas->View();
    const CPoint p = view.PanelToScreenD(CDPoint(x, y));
    view.OnLButtonDown(MK_LBUTTON, p);
    view.OnLButtonUp(0, p);
  }
  // Gives null unless the root holds exactly one shape and that shape is a T. A non-null result
  // therefore also proves that nothing else was added.
  template <class T>
  T* Only() {
    CShapeList* root = Doc().m_rootList.get();
    if (root == nullptr || root->GetChildCount() != 1) return nullptr;
    return dynamic_cast<T*>(root->GetAt(0));
  }
  // A control that does not exist counts as disabled.
  static bool Enabled(wxDialog& d, int id) { return d.FindWindow(id) != nullptr && d.FindWindow(id)->IsEnabled(); }

  // Null until Start has returned true; ClickAt uses it unchecked.
  CViewCanvas* canvas = nullptr;
};

TEST_F(HoleDialogsTest, AHoleToolClickPlacesTheHoleTypedIntoTheRealDialog) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Frame()->IsCommandEnabled(ID_INSERT_DIN_HOLE));
  Send(ID_INSERT_DIN_HOLE);
  ASSERT_EQ(canvas->View().m_toolState.GetTool(), TOOL_DIN_HOLE);
  const int undoBefore = Doc().m_undo.GetSize();
  // The expectations inside the driver run only if the dialog opens, so this flag is asserted
  // after the click to show that they did run.
  bool driven = false;
  SetDialogDriver([&](wxDialog& d) {
    driven = true;
    EXPECT_EQ(d.GetTitle(), "Hole properties");
    EXPECT_FALSE(d.FindWindow(H::IDC_APPLY)->IsShown()) << "a new hole has no Apply";
    // Millimetres are chosen before any number is typed, because the sizes expected below depend
    // on that unit.
    ClickRadio(d, H::IDC_UNIT_MM);
    // A parametric cone narrower than its drill makes no hole: OK stays disabled until it is wider.
    ClickRadio(d, H::IDC_KIND_PARAMETRIC);
    TypeInto(d, H::IDC_DRILL, "8");
    TypeInto(d, H::IDC_CONE, "6");
    EXPECT_FALSE(Enabled(d, IDOK));
    TypeInto(d, H::IDC_CONE, "12");
    // The cone of 12 is now wider than the drill of 8, so the angle alone keeps OK disabled; 90
    // degrees then enables it.
    TypeInto(d, H::IDC_ANGLE, "180");
    EXPECT_FALSE(Enabled(d, IDOK)) << "a cone of 180 degrees";
    TypeInto(d, H::IDC_ANGLE, "90");
    EXPECT_TRUE(Enabled(d, IDOK));
    ClickRadio(d, H::IDC_KIND_NORMAL);
    TypeInto(d, H::IDC_HOLE, "6");
    // The typed pin differs on purpose from the clicked point (5000, 4000): the hole must end up
    // where the dialog says.
    TypeInto(d, H::IDC_PIN_X, "30");
    TypeInto(d, H::IDC_PIN_Y, "20");
    PressButton(d, IDOK);
  });
  ClickAt(5000, 4000);
  ASSERT_TRUE(driven);
  auto* hole = Only<CHoleMacro>();
  ASSERT_NE(hole, nullptr);
  EXPECT_EQ(hole->m_kind, HOLE_NORMAL);
  EXPECT_DOUBLE_EQ(hole->m_holeDiameter, 6);
  const CDRect box = hole->GetBoundRect(0);
  // Pin 30, 20 mm is (3000, 2000) in panel units and the radius of 3 mm is 300, giving 2700 to
  // 3300 across and 1700 to 2300 in the other direction. Min and max keep the check independent of
  // which edge holds the larger value.
  EXPECT_DOUBLE_EQ(std::min(box.left, box.right), 2700);
  EXPECT_DOUBLE_EQ(std::max(box.left, box.right), 3300);
  EXPECT_DOUBLE_EQ(std::min(box.top, box.bottom), 1700);
  EXPECT_DOUBLE_EQ(std::max(box.top, box.bottom), 2300);
  EXPECT_GT(hole->GetChildCount(), 0) << "its rings are built";
  EXPECT_EQ(hole->GetUnit(), UNIT_MM);
  EXPECT_EQ(Doc().m_undo.GetSize(), undoBefore + 1);

  // The next hole starts from this one, in the unit chosen last; Cancel adds nothing.
  std::string shownDiameter;
  bool mmChecked = false;
  SetDialogDriver([&](wxDialog& d) {
    shownDiameter = wxDynamicCast(d.FindWindow(H::IDC_HOLE), wxTextCtrl)->GetValue().ToStdString();
    mmChecked = wxDynamicCast(d.FindWindow(H::IDC_UNIT_MM), wxRadioButton)->GetValue();
    PressButton(d, IDCANCEL);
  });
  ClickAt(7000, 6000);
  // The text starts empty and the flag false, so these two checks also fail if the second dialog
  // never opened.
  EXPECT_EQ(shownDiameter, "6");
  EXPECT_TRUE(mmChecked);
  EXPECT_EQ(Doc().m_rootList->GetChildCount(), 1);
  EXPECT_EQ(Doc().m_undo.GetSize(), undoBefore + 1);
}

TEST_F(HoleDialogsTest, ShapePropertiesEditsTheSelectedHoleInItsDialogInOneUndoStep) {
  ASSERT_TRUE(Start());
  Send(ID_INSERT_DIN_HOLE);
  SetDialogDriver([&](wxDialog& d) {
    ClickRadio(d, H::IDC_UNIT_MM);
    PressButton(d, IDOK);
  });
  ClickAt(4000, 3000);
  auto* hole = Only<CHoleMacro>();
  ASSERT_NE(hole, nullptr);
  Send(ID_TOOL_ARROW);
  // Clears the selection through the root first, so that the hole is the one shape Properties
  // applies to.
  Doc().m_rootList->Select(FALSE);
  hole->Select(TRUE);
  ASSERT_TRUE(Frame()->IsCommandEnabled(ID_SHAPE_PROPERTIES));
  // Read after the hole was placed, so the step made by placing it is not counted as part of the
  // edit.
  const int undoBefore = Doc().m_undo.GetSize();
  bool driven = false;
  SetDialogDriver([&](wxDialog& d) {
    driven = true;
    EXPECT_EQ(d.GetTitle(), "Hole properties");
    ASSERT_TRUE(d.FindWindow(H::IDC_APPLY)->IsShown()) << "editing has Apply";
    EXPECT_FALSE(Enabled(d, H::IDC_APPLY)) << "nothing changed yet";
    TypeInto(d, H::IDC_HOLE, "5");
    EXPECT_TRUE(Enabled(d, H::IDC_APPLY));
    PressButton(d, IDOK);
  });
  Send(ID_SHAPE_PROPERTIES);
  ASSERT_TRUE(driven);
  // The shape is looked up again instead of using the earlier pointer, so the test does not depend
  // on the edit keeping the same object.
  auto* edited = Only<CHoleMacro>();
  ASSERT_NE(edited, nullptr);
  EXPECT_DOUBLE_EQ(edited->m_holeDiameter, 5);
  const CDRect box = edited->GetBoundRect(0);
  EXPECT_DOUBLE_EQ(std::fabs(box.right - box.left), 500);
  EXPECT_EQ(Doc().m_undo.GetSize(), undoBefore + 1);
}

TEST_F(HoleDialogsTest, ADHoleToolClickPlacesTheDHoleOfTheRealDialogAtItsPin) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Frame()->IsCommandEnabled(ID_INSERT_DHOLE));
  Send(ID_INSERT_DHOLE);
  ASSERT_EQ(canvas->View().m_toolState.GetTool(), TOOL_DHOLE);
  const int undoBefore = Doc().m_undo.GetSize();
  bool driven = false;
  SetDialogDriver([&](wxDialog& d) {
    driven = true;
    EXPECT_EQ(d.GetTitle(), "D-Hole Prperties");
    EXPECT_FALSE(d.FindWindow(D::IDC_APPLY)->IsShown()) << "a new D-hole has no Apply";
    ClickRadio(d, D::IDC_UNIT_MM);
    TypeInto(d, D::IDC_PIN_X, "40");
    TypeInto(d, D::IDC_PIN_Y, "25");
    ASSERT_TRUE(Enabled(d, IDOK));
    PressButton(d, IDOK);
  });
  ClickAt(6000, 5000);
  ASSERT_TRUE(driven);
  auto* dhole = Only<CDHole>();
  ASSERT_NE(dhole, nullptr);
  // 40 and 25 mm become 4000 and 2500, although the click was at (6000, 5000).
  EXPECT_DOUBLE_EQ(dhole->GetPinX(), 4000);
  EXPECT_DOUBLE_EQ(dhole->GetPinY(), 2500);
  EXPECT_EQ(dhole->GetSelectionState(), 1);
  EXPECT_EQ(Doc().m_undo.GetSize(), undoBefore + 1);

  // Escape is the dialog's Cancel.
  SetDialogDriver([&](wxDialog& d) {
    wxWindow* field = d.FindWindow(D::IDC_PIN_X);
    ASSERT_NE(field, nullptr);
    d.Raise();
    field->SetFocus();
    // The simulated key goes to whatever has the keyboard focus, so the test waits for the field
    // to have it before sending Escape.
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == field; }));
    wxUIActionSimulator sim;
    sim.Char(WXK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return !d.IsShown(); }));
    EXPECT_EQ(d.GetReturnCode(), IDCANCEL);
  });
  ClickAt(2000, 2000);
  EXPECT_EQ(Doc().m_rootList->GetChildCount(), 1) << "Cancel places nothing";
  EXPECT_EQ(Doc().m_undo.GetSize(), undoBefore + 1);
}

TEST_F(HoleDialogsTest, ShapePropertiesEditsTheSelectedDHoleInItsDialogInOneUndoStep) {
  ASSERT_TRUE(Start());
  auto* dhole = new CDHole;
  // The driver below picks no unit, so the shape's own unit is what makes the typed 45 mean 45 mm,
  // or 4500.
  dhole->SetUnit(UNIT_MM);
  dhole->MoveTo(3000, 3000, 1);
  Doc().m_rootList->AddTail(dhole, 0);
  dhole->Select(TRUE);
  ASSERT_TRUE(Frame()->IsCommandEnabled(ID_SHAPE_PROPERTIES));
  const int undoBefore = Doc().m_undo.GetSize();
  bool driven = false;
  SetDialogDriver([&](wxDialog& d) {
    driven = true;
    EXPECT_EQ(d.GetTitle(), "D-Hole Prperties");
    ASSERT_TRUE(d.FindWindow(D::IDC_APPLY)->IsShown()) << "editing has Apply";
    TypeInto(d, D::IDC_PIN_X, "45");
    PressButton(d, IDOK);
  });
  Send(ID_SHAPE_PROPERTIES);
  ASSERT_TRUE(driven);
  auto* edited = Only<CDHole>();
  ASSERT_NE(edited, nullptr);
  EXPECT_DOUBLE_EQ(edited->GetPinX(), 4500);
  // Only X was typed; Y must keep the 3000 given by MoveTo.
  EXPECT_DOUBLE_EQ(edited->GetPinY(), 3000);
  EXPECT_EQ(Doc().m_undo.GetSize(), undoBefore + 1);
}

TEST_F(HoleDialogsTest, F1InEitherDialogAsksForItsOwnHelp) {
  ASSERT_TRUE(Start());
  const struct {
    int command;
    int field;
    int helpId;
  } cases[] = {{ID_INSERT_DIN_HOLE, H::IDC_PIN_X, H::IDD}, {ID_INSERT_DHOLE, D::IDC_PIN_X, D::IDD}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.helpId);
    Send(c.command);
    // A fresh list for each case, so a request from the first dialog cannot satisfy the second.
    std::vector<int> asked;
    SetDialogDriver([&](wxDialog& d) {
      SetDialogHelp([&](int id) { asked.push_back(id); });
      wxWindow* field = d.FindWindow(c.field);
      ASSERT_NE(field, nullptr);
      d.Raise();
      field->SetFocus();
      ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == field; }));
      wxUIActionSimulator sim;
      sim.Char(WXK_F1);
      // The help request arrives through the event loop, so Cancel is pressed only after it has
      // been recorded.
      ASSERT_TRUE(PumpUntil([&] { return !asked.empty(); }));
      PressButton(d, IDCANCEL);
    });
    ClickAt(5000, 4000);
    // Comparing the whole list demands exactly one request, with this dialog's id; a repeated or
    // foreign id fails.
    EXPECT_EQ(asked, std::vector<int>{c.helpId});
    EXPECT_EQ(Doc().m_rootList->GetChildCount(), 0);
  }
}

}  // namespace
}  // namespace velnor_test
