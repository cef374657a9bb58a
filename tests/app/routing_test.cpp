// Command routing: keys, menus and buttons reach the view, then the document, then the frame and
// the application; every key fires its command once; a disabled command never runs.
#include <wx/accel.h>
#include <wx/aui/auibar.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <iterator>
#include <vector>

#include "app/accelerator_table.h"
#include "app/app_fixture.h"
#include "resources/accelerators.h"
#include "resources/command_ids.h"

namespace velnor_test {
namespace {

class RoutingTest : public AppTest {
 protected:
  // The frame under the pointer with the keyboard focus in its client area (no window manager
  // gives it focus).
  void Focus() {
    Frame()->Raise();
    Frame()->ViewWindow()->SetFocus();
    wxUIActionSimulator sim;
    const wxPoint centre = Frame()->ViewWindow()->GetScreenRect().GetPosition() + wxPoint(50, 50);
    sim.MouseMove(centre);
    ASSERT_TRUE(PumpUntil([&] { return wxGetMousePosition() == centre; }));
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == Frame()->ViewWindow(); }));
    Frame()->ViewWindow()->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& e) {
      ++m_keyUps;
      e.Skip();
    });
  }
  // Presses a key and waits until its release reached the focused window (the press was handled
  // before it), then lets everything pending run, so a second firing would be counted too.
  void Press(int key, int wxModifiers) {
    const int before = m_keyUps;
    wxUIActionSimulator sim;
    sim.Char(key, wxModifiers);
    EXPECT_TRUE(PumpUntil([&] { return m_keyUps > before; }, 5000)) << "key " << key << " never arrived";
    ASSERT_TRUE(PumpUntilIdle());
  }
  int m_keyUps = 0;
  void Send(int id) {
    wxCommandEvent e(wxEVT_MENU, WxCommandId(id));
    e.SetEventObject(Frame());
    Frame()->ProcessWindowEvent(e);
  }
};

// The simulator takes modifiers where the accelerator table has its own flags.
int WxModifiersOf(int accelFlags) {
  int f = wxMOD_NONE;
  if (accelFlags & wxACCEL_CTRL) f |= wxMOD_CONTROL;
  if (accelFlags & wxACCEL_SHIFT) f |= wxMOD_SHIFT;
  if (accelFlags & wxACCEL_ALT) f |= wxMOD_ALT;
  return f;
}

TEST_F(RoutingTest, EveryAcceleratorFiresItsCommandExactlyOnce) {
  ASSERT_TRUE(Start());
  viewTarget.handlesAll = true;
  doc.modified = true;  // else Save is disabled and its key refused
  Focus();
  // The keys as the frame binds them, each row's command from the program's own table.
  const std::vector<wxAcceleratorEntry> keys = MainAcceleratorEntries();
  ASSERT_EQ(keys.size(), std::size(kMainAccelerators));
  for (size_t i = 0; i < keys.size(); ++i) {
    const AccelEntry& a = kMainAccelerators[i];
    viewTarget.commands.clear();
    // Letters go to the simulator in lower case; Shift is its own modifier.
    const int code = keys[i].GetKeyCode();
    const int key = code >= 'A' && code <= 'Z' ? code - 'A' + 'a' : code;
    Press(key, WxModifiersOf(keys[i].GetFlags()));
    EXPECT_EQ(viewTarget.Count(a.id), 1) << "key " << a.key << " modifiers " << a.modifiers;
    EXPECT_EQ(viewTarget.Total(), 1) << "key " << a.key << " modifiers " << a.modifiers;
  }
}

TEST_F(RoutingTest, KeysOfDeletedMenuEntriesStayInForce) {
  ASSERT_TRUE(Start());
  viewTarget.handlesAll = true;
  wxMenuBar* bar = Frame()->GetMenuBar();
  for (int id : {ID_VIEW_TOOL_PATH, ID_SHAPE_REVERSE_ENDS}) {
    wxMenu* owner = nullptr;
    ASSERT_NE(bar->FindItem(WxCommandId(id), &owner), nullptr);
    owner->Destroy(WxCommandId(id));
    ASSERT_EQ(bar->FindItem(WxCommandId(id)), nullptr);
  }
  Focus();
  Press('t', wxMOD_CONTROL);
  EXPECT_EQ(viewTarget.Count(ID_VIEW_TOOL_PATH), 1);
  Press('p', wxMOD_CONTROL | wxMOD_SHIFT | wxMOD_ALT);
  EXPECT_EQ(viewTarget.Count(ID_VIEW_TOOL_PATH), 2);
  Press('r', wxMOD_CONTROL | wxMOD_SHIFT | wxMOD_ALT);
  EXPECT_EQ(viewTarget.Count(ID_SHAPE_REVERSE_ENDS), 1);
}

TEST_F(RoutingTest, DisabledCommandIsRefusedFromKeyMenuAndButton) {
  ASSERT_TRUE(Start());
  viewTarget.handlesAll = true;
  docTarget.states[ID_EDIT_COPY] = false;
  Focus();
  Press('c', wxMOD_CONTROL);
  Press(WXK_INSERT, wxMOD_CONTROL);
  Send(ID_EDIT_COPY);
  wxAuiToolBar* bar = Frame()->ToolBar(CMainFrame::IDR_MAINFRAME);
  wxCommandEvent click(wxEVT_MENU, WxCommandId(ID_EDIT_COPY));
  click.SetEventObject(bar);
  bar->ProcessWindowEvent(click);
  EXPECT_EQ(viewTarget.Count(ID_EDIT_COPY), 0);
  // Enabled again, the same paths run it.
  docTarget.states[ID_EDIT_COPY] = true;
  Send(ID_EDIT_COPY);
  bar->ProcessWindowEvent(click);
  EXPECT_EQ(viewTarget.Count(ID_EDIT_COPY), 2);
}

TEST_F(RoutingTest, ViewComesBeforeDocumentBeforeFrameAndApplication) {
  ASSERT_TRUE(Start());
  viewTarget.handles = {ID_EDIT_CUT};
  docTarget.handles = {ID_EDIT_CUT, ID_SHAPE_GROUP};
  Send(ID_EDIT_CUT);
  Send(ID_SHAPE_GROUP);
  EXPECT_EQ(viewTarget.Count(ID_EDIT_CUT), 1);
  EXPECT_EQ(docTarget.Count(ID_EDIT_CUT), 0);
  EXPECT_EQ(docTarget.Count(ID_SHAPE_GROUP), 1);
  // Neither handles New: the application's file command makes a new design.
  const int before = doc.newCount;
  Send(ID_FILE_NEW);
  EXPECT_EQ(doc.newCount, before + 1);
  // A document handler for New takes it before the application.
  docTarget.handles.insert(ID_FILE_NEW);
  Send(ID_FILE_NEW);
  EXPECT_EQ(doc.newCount, before + 1);
  EXPECT_EQ(docTarget.Count(ID_FILE_NEW), 1);
}

// A document whose handler sends another command to the frame while it runs.
class SendingTarget : public RecordingTarget {
 public:
  bool HandleCommand(int id) override {
    if (id == ID_EDIT_PANEL_PREFERENCE && frame) {
      wxCommandEvent e(wxEVT_MENU, WxCommandId(ID_SHAPE_GROUP));
      frame->ProcessWindowEvent(e);
    }
    return RecordingTarget::HandleCommand(id);
  }
  wxWindow* frame = nullptr;
};

TEST_F(RoutingTest, ACommandSentFromAHandlerTakesTheWholeRoute) {
  SendingTarget sender;
  sender.handles = {ID_EDIT_PANEL_PREFERENCE};
  viewTarget.handles = {ID_SHAPE_GROUP};
  ASSERT_TRUE(Start());
  Frame()->SetDocumentTarget(&sender);
  sender.frame = Frame();
  Send(ID_EDIT_PANEL_PREFERENCE);
  Frame()->SetDocumentTarget(&docTarget);
  EXPECT_EQ(sender.Count(ID_EDIT_PANEL_PREFERENCE), 1);
  EXPECT_EQ(viewTarget.Count(ID_SHAPE_GROUP), 1);
}

TEST_F(RoutingTest, ContextMenuCommandsAreRoutedLikeTheMainMenu) {
  ASSERT_TRUE(Start());
  docTarget.handles = {ID_SHAPE_PROPERTIES};
  std::unique_ptr<wxMenu> popup(CMainFrame::CreateEditorMenu());
  wxMenuItem* item = popup->FindItem(WxCommandId(ID_SHAPE_PROPERTIES));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetItemLabel(), "Properties");
  // A popup shown on the frame sends its command to the frame.
  popup->SetInvokingWindow(Frame());
  popup->SendEvent(WxCommandId(ID_SHAPE_PROPERTIES));
  EXPECT_EQ(docTarget.Count(ID_SHAPE_PROPERTIES), 1);
}

TEST_F(RoutingTest, UpdateHandlersSetTheMenuEntriesWhenTheMenuOpens) {
  ASSERT_TRUE(Start());
  wxMenuBar* bar = Frame()->GetMenuBar();
  wxMenu* edit = bar->GetMenu(1);
  docTarget.states[ID_EDIT_CUT] = false;
  viewTarget.states[ID_EDIT_PASTE] = false;
  edit->UpdateUI(Frame());
  EXPECT_FALSE(bar->FindItem(WxCommandId(ID_EDIT_CUT))->IsEnabled());
  EXPECT_FALSE(bar->FindItem(WxCommandId(ID_EDIT_PASTE))->IsEnabled());
  EXPECT_TRUE(bar->FindItem(WxCommandId(ID_EDIT_COPY))->IsEnabled()) << "no handler: the entry keeps its state";
  docTarget.states[ID_EDIT_CUT] = true;
  edit->UpdateUI(Frame());
  EXPECT_TRUE(bar->FindItem(WxCommandId(ID_EDIT_CUT))->IsEnabled());
  // An entry the program greyed stays grey: nothing enables entries without a handler.
  bar->Enable(WxCommandId(ID_FILE_EXPORT_GCODE), false);
  bar->GetMenu(0)->UpdateUI(Frame());
  EXPECT_FALSE(bar->FindItem(WxCommandId(ID_FILE_EXPORT_GCODE))->IsEnabled());
}

TEST_F(RoutingTest, TheButtonUnderTheMouseShowsItsPrompt) {
  ASSERT_TRUE(Start());
  wxAuiToolBar* bar = Frame()->ToolBar(CMainFrame::IDR_MAINFRAME);
  const wxRect r = bar->GetToolRect(WxCommandId(ID_INSERT_RECTANGLE));
  ASSERT_FALSE(r.IsEmpty());
  wxUIActionSimulator sim;
  const wxPoint at = bar->ClientToScreen(r.GetPosition() + wxPoint(r.width / 2, r.height / 2));
  sim.MouseMove(at);
  EXPECT_TRUE(PumpUntil([&] { return Frame()->GetStatusBar()->GetStatusText(PANE_PROMPT) == "Add new Rectangle"; }));
  sim.MouseMove(Frame()->ViewWindow()->GetScreenRect().GetPosition() + wxPoint(100, 100));
  EXPECT_TRUE(PumpUntil([&] { return Frame()->GetStatusBar()->GetStatusText(PANE_PROMPT) == "For Help, press F1"; }));
}

TEST_F(RoutingTest, KeyStatePanesFollowTheLockKeys) {
  ASSERT_TRUE(Start());
  Focus();
  wxStatusBar* status = Frame()->GetStatusBar();
  const bool numOn = wxGetKeyState(WXK_NUMLOCK);
  ASSERT_TRUE(PumpUntil([&] { return status->GetStatusText(PANE_NUM) == (numOn ? "NUM" : ""); }));
  Press(WXK_NUMLOCK, wxMOD_NONE);
  EXPECT_TRUE(PumpUntil([&] { return status->GetStatusText(PANE_NUM) == (numOn ? "" : "NUM"); }))
      << "pane: '" << status->GetStatusText(PANE_NUM) << "'";
  Press(WXK_NUMLOCK, wxMOD_NONE);
  EXPECT_TRUE(PumpUntil([&] { return status->GetStatusText(PANE_NUM) == (numOn ? "NUM" : ""); }));
  Press(WXK_CAPITAL, wxMOD_NONE);
  EXPECT_TRUE(PumpUntil([&] { return status->GetStatusText(PANE_CAPS) == "CAP"; }));
  Press(WXK_CAPITAL, wxMOD_NONE);
  EXPECT_TRUE(PumpUntil([&] { return status->GetStatusText(PANE_CAPS).empty(); }));
}

TEST_F(RoutingTest, UpdateHandlersSetTheToolbarButtons) {
  ASSERT_TRUE(Start());
  wxAuiToolBar* bar = Frame()->ToolBar(CMainFrame::IDR_MAINFRAME);
  docTarget.states[ID_EDIT_CUT] = false;
  ASSERT_TRUE(PumpUntil([&] { return !bar->GetToolEnabled(WxCommandId(ID_EDIT_CUT)); }));
  docTarget.states[ID_EDIT_CUT] = true;
  ASSERT_TRUE(PumpUntil([&] { return bar->GetToolEnabled(WxCommandId(ID_EDIT_CUT)); }));
  // Save follows the modified flag.
  doc.modified = false;
  ASSERT_TRUE(PumpUntil([&] { return !bar->GetToolEnabled(WxCommandId(ID_FILE_SAVE)); }));
  doc.modified = true;
  ASSERT_TRUE(PumpUntil([&] { return bar->GetToolEnabled(WxCommandId(ID_FILE_SAVE)); }));
}

}  // namespace
}  // namespace velnor_test
