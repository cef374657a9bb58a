// The library dialog in the real program: a selected group goes into a library through the real
// dialog, and the library tool places it in a new design with a click on the view.
#include <wx/glcanvas.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include "app/app_fixture.h"
#include "app/view/velnor_view.h"
#include "app/view_canvas.h"
#include "app/wx_text.h"
#include "core/shape_list.h"
#include "dialogs/lib_dlg.h"
#include "dialogs/settings_pages.h"
#include "dialogs/wx/dialog_runner.h"
#include "dialogs/wx/lib_dialog.h"
#include "document/library_file.h"
#include "real_program_fixture.h"
#include "resources/command_ids.h"
#include "shapes/my_rect.h"
#include "x_input.h"
#include "x_keys.h"

namespace velnor_test {
namespace {

namespace fs = std::filesystem;

// Each test writes a Parts.lib into its own folder, starts the program, points the library folder
// setting there and installs a driver that works the dialog once a command or a click opens it.
// The driver finds tree items by their text, moves through the dialog with pointer, key and
// control input, and closes it with a button. What the dialog did is then read back from the
// library file's bytes and from the open document, not from the dialog's own state.
class LibraryDialogTest : public RealProgramTest {
 protected:
  void TearDown() override {
    // A test that stops between press and release would leave the button held down on the X server
    // for the next one.
    FakeButton(1, false);
    // The driver holds references to locals of the test body, which no longer exist at this point.
    SetDialogDriver({});
    StopProgram();
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the teardown.
    fs::remove_all(folder, ec);
  }
  static wxTreeCtrl* Tree(wxDialog& d) {
    // Null when no window of that name lies below the dialog or when it is not a tree, so callers
    // check before they dereference it.
    return dynamic_cast<wxTreeCtrl*>(wxWindow::FindWindowByName(kLibraryTreeName, &d));
  }
  // The tree item with the text below parent; invalid when there is none.
  static wxTreeItemId Child(wxTreeCtrl& tree, const wxTreeItemId& parent, const std::string& text) {
    // GetFirstChild fills the cookie and GetNextChild goes on from it. Only direct children are
    // visited, so a member is looked up below its library and not below the root.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId i = tree.GetFirstChild(parent, cookie); i.IsOk(); i = tree.GetNextChild(parent, cookie))
      if (WxToUtf8(tree.GetItemText(i)) == text) return i;
    return {};
  }
  // A left click on a tree item with the real pointer, until the tree has selected it.
  static void ClickItem(wxTreeCtrl& tree, const wxTreeItemId& item) {
    wxRect r;
    // The last argument asks for the rectangle of the label alone, so its centre falls on the
    // text. The call fails for an item that is not visible, such as one below a collapsed parent.
    ASSERT_TRUE(tree.GetBoundingRect(item, r, true));
    const wxPoint centre = tree.ClientToScreen(r.GetPosition() + wxPoint(r.width / 2, r.height / 2));
    wxUIActionSimulator sim;
    sim.MouseMove(centre);
    // Pointer input passes through the X server, so the click waits until the pointer has arrived.
    ASSERT_TRUE(PumpUntil([&] { return wxGetMousePosition() == centre; }));
    sim.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return tree.GetSelection() == item; }));
  }

  fs::path folder = Home() / "libraries";
};

TEST_F(LibraryDialogTest, AGroupAddedInTheRealDialogIsPlacedInANewDesignByTheLibraryTool) {
  fs::create_directories(folder);
  CShapeList parts;
  parts.SetName("Parts");
  // The library starts empty, so the single member found later can only have come from the dialog.
  WriteLibraryFile(folder / "Parts.lib", parts);
  ASSERT_TRUE(StartProgram());
  theApp().Settings().SetString(kSettingsSection, kLibraryFolderKey, folder.string());

  // A group of one 20 x 10 mm rectangle, selected.
  auto* rect = new CmyRect;
  // Coordinates are in 1/100 mm: 3000 - 1000 = 2000 is 20 mm wide and 2000 - 1000 = 1000 is 10 mm
  // high.
  rect->SetRectXYXY(1000, 1000, 3000, 2000);
  auto* group = new CShapeList;
  group->SetRectFromCDRect(rect->GetBoundRect(3));
  group->AddTail(rect, 0);
  Doc().m_rootList->AddTail(group, 0);
  group->Select(TRUE);
  ASSERT_TRUE(Frame()->IsCommandEnabled(ID_SHAPE_ADD_TO_LIBRARY));

  // A failed ASSERT inside the driver leaves only the lambda. The flag is set by its last
  // statement, so it tells the test body whether the driver got to the end.
  bool added = false;
  SetDialogDriver([&](wxDialog& d) {
    EXPECT_EQ(WxToUtf8(d.GetTitle()), "Add new sample to library");
    wxTreeCtrl* tree = Tree(d);
    ASSERT_NE(tree, nullptr);
    // The click goes to whatever window is on top at that spot, so the dialog must be raised and
    // visible first.
    d.Raise();
    ASSERT_TRUE(PumpUntil([&] { return tree->IsShownOnScreen(); }));
    const wxTreeItemId lib = Child(*tree, tree->GetRootItem(), "Parts");
    ASSERT_TRUE(lib.IsOk());
    ClickItem(*tree, lib);
    TypeInto(d, CLibDlg::IDC_NAME, "Knob");
    PressButton(d, CLibDlg::IDC_OK);
    added = true;
  });
  // The dialog runs inside this call, so the flag can be checked right after it.
  Send(ID_SHAPE_ADD_TO_LIBRARY);
  ASSERT_TRUE(added);
  {
    const std::string bytes = ReadFile(folder / "Parts.lib");
    LibraryReadResult read =
        ReadLibraryBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "Parts.lib");
    ASSERT_TRUE(read.library) << read.error;
    ASSERT_EQ(read.library->GetChildCount(), 1);
    // The display name joins the member and its library with a colon.
    EXPECT_EQ(read.library->GetAt(0)->GetDisplayName(1), "Knob:Parts");
  }

  Send(ID_FILE_NEW);
  ASSERT_EQ(Doc().m_rootList->GetChildCount(), 0);
  auto* canvas = dynamic_cast<CViewCanvas*>(Frame()->ViewWindow());
  ASSERT_NE(canvas, nullptr);
  CVelnorView& view = canvas->View();
  // The click point is worked out from the client size, so the view must have been laid out and
  // painted before.
  ASSERT_TRUE(PumpUntil([&] { return view.m_clientSize.cx > 0 && !view.m_redrawPending; }));
  Send(ID_INSERT_LIBRARY);
  ASSERT_EQ(view.m_toolState.GetTool(), TOOL_LIBRARY);

  bool placed = false;
  SetDialogDriver([&](wxDialog& d) {
    EXPECT_EQ(WxToUtf8(d.GetTitle()), "Place from library to design");
    wxTreeCtrl* tree = Tree(d);
    ASSERT_NE(tree, nullptr);
    d.Raise();
    ASSERT_TRUE(PumpUntil([&] { return tree->IsShownOnScreen(); }));
    const wxTreeItemId lib = Child(*tree, tree->GetRootItem(), "Parts");
    ASSERT_TRUE(lib.IsOk());
    tree->Expand(lib);
    const wxTreeItemId knob = Child(*tree, lib, "Knob");
    ASSERT_TRUE(knob.IsOk());
    // The view holds the pointer while its click runs the dialog without a modal loop here, so
    // the item is chosen as the keyboard would choose it.
    tree->SelectItem(knob);
    ASSERT_EQ(WxToUtf8(tree->GetItemText(tree->GetSelection())), "Knob");
    // With millimetres chosen, 30 and 40 become the pin 3000, 4000 in 1/100 mm. The typed pin
    // decides the place, not the clicked spot.
    ClickRadio(d, CLibDlg::IDC_UNIT_MM);
    TypeInto(d, CLibDlg::IDC_PIN_X, "30");
    TypeInto(d, CLibDlg::IDC_PIN_Y, "40");
    PressButton(d, CLibDlg::IDC_OK);
    placed = true;
  });
  // A click in the middle of the view.
  const double s = canvas->PixelScale();
  const wxPoint screen = canvas->GLCanvas()->ClientToScreen(
      wxPoint(static_cast<int>(view.m_clientSize.cx / 2 / s), static_cast<int>(view.m_clientSize.cy / 2 / s)));
  ASSERT_TRUE(FakePointerTo(screen.x, screen.y));
  ASSERT_TRUE(PumpUntil([&] { return view.m_lastMouse.x > 0; }));
  ASSERT_TRUE(FakeButton(1, true));
  // The view must have seen the press before the release is sent.
  ASSERT_TRUE(PumpUntil([&] { return view.m_screenTracker.IsLeftDragging() != FALSE; }));
  ASSERT_TRUE(FakeButton(1, false));
  // No Send wraps the dialog this time; the driver runs while events are pumped, so its flag is
  // part of the condition.
  ASSERT_TRUE(PumpUntil([&] { return placed && view.m_screenTracker.IsLeftDragging() == FALSE; }));
  ASSERT_TRUE(PumpUntil([&] { return Doc().m_rootList->GetChildCount() == 1; }));
  CShape* object = Doc().m_rootList->GetAt(0);
  EXPECT_EQ(object->GetDisplayName(1), "Knob:Parts");
  EXPECT_TRUE(object->IsTreeLeaf());
  // Compared for equality, so an extra protection flag fails as well as a missing one.
  EXPECT_EQ(object->m_protection, PROTECT_WIDTH | PROTECT_HEIGHT | PROTECT_GROUP_RESIZE);
  EXPECT_DOUBLE_EQ(object->GetPinX(), 3000);
  EXPECT_DOUBLE_EQ(object->GetPinY(), 4000);
  EXPECT_DOUBLE_EQ(object->GetWidth(), 2000);
  EXPECT_EQ(Doc().m_lastLibraryItem, "Knob:Parts");
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

TEST_F(LibraryDialogTest, TheDeleteKeyInTheTreeAsksAndRemovesTheMemberFromItsFile) {
  fs::create_directories(folder);
  CShapeList parts;
  parts.SetName("Parts");
  auto* member = new CShapeList;
  member->SetName("Knob");
  member->SetTreeLeaf(TRUE);
  parts.AddTail(member, ADD_PATH_NAME);
  WriteLibraryFile(folder / "Parts.lib", parts);
  ASSERT_TRUE(StartProgram());
  theApp().Settings().SetString(kSettingsSection, kLibraryFolderKey, folder.string());
  // This group only serves to open the dialog, which is cancelled in the end.
  auto* group = new CShapeList;
  Doc().m_rootList->AddTail(group, 0);
  group->Select(TRUE);

  // Reads the file anew at each call. An unreadable file counts as -1, so it cannot pass for an
  // empty library.
  auto members = [&] {
    const std::string bytes = ReadFile(folder / "Parts.lib");
    LibraryReadResult read =
        ReadLibraryBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "Parts.lib");
    return read.library ? read.library->GetChildCount() : -1;
  };
  bool driven = false;
  SetDialogDriver([&](wxDialog& d) {
    wxTreeCtrl* tree = Tree(d);
    ASSERT_NE(tree, nullptr);
    d.Raise();
    ASSERT_TRUE(PumpUntil([&] { return tree->IsShownOnScreen(); }));
    const wxTreeItemId lib = Child(*tree, tree->GetRootItem(), "Parts");
    ASSERT_TRUE(lib.IsOk());
    // An item below a collapsed library has no rectangle to click.
    tree->Expand(lib);
    const wxTreeItemId knob = Child(*tree, lib, "Knob");
    ASSERT_TRUE(knob.IsOk());
    ClickItem(*tree, knob);
    // The key press goes to the focused window, so selection alone is not enough.
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == tree; }));
    // The answer is queued before the key, because the question comes up while the key is being
    // handled.
    messages.answers = {IDYES};
    ASSERT_TRUE(FakeKeyPress(XKey::Delete));
    ASSERT_TRUE(PumpUntil([&] { return members() == 0; }));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Press yes if you want to delete library item: Knob");
    EXPECT_EQ(messages.shown[0].caption, "Are you sure ?");
    // The library item is looked up afresh at each try, since the tree may have been refilled.
    // Either outcome is accepted: the library gone from the tree, or still there without children.
    ASSERT_TRUE(PumpUntil([&] {
      return !Child(*tree, tree->GetRootItem(), "Parts").IsOk() ||
             tree->GetChildrenCount(Child(*tree, tree->GetRootItem(), "Parts")) == 0;
    }));
    // Cancel does not bring the member back: the file was already written, and it is read once
    // more after the dialog.
    PressButton(d, CLibDlg::IDC_CANCEL);
    driven = true;
  });
  Send(ID_SHAPE_ADD_TO_LIBRARY);
  EXPECT_TRUE(driven);
  EXPECT_EQ(members(), 0);
  EXPECT_EQ(Doc().m_rootList->GetChildCount(), 1) << "the design keeps its group";
}

}  // namespace
}  // namespace velnor_test
