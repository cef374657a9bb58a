// The program's view window under real keys and the right button: the X server's key presses
// reach the view in the main frame, with the real design document behind it, and its context
// menu opens after the right button's release.
#include <wx/glcanvas.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include "app/app_document.h"
#include "app/app_fixture.h"
#include "app/view/velnor_view.h"
#include "app/view_canvas.h"
#include "app/wx_text.h"
#include "core/shape_list.h"
#include "real_program_fixture.h"
#include "resources/command_ids.h"
#include "shapes/my_rect.h"
#include "x_keys.h"

namespace velnor_test {
namespace {

class ViewKeysTest : public RealProgramTest {
 protected:
  void SetUp() override {
    RealProgramTest::SetUp();
    ASSERT_TRUE(StartProgram());
    Frame()->Raise();
    ASSERT_TRUE(PumpUntil([&] { return Frame()->IsShownOnScreen(); }));
    m_canvas = dynamic_cast<CViewCanvas*>(Frame()->ViewWindow());
    ASSERT_NE(m_canvas, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return View().m_clientSize.cx > 0 && m_canvas->PaintCount() > 0; }));

    // Two through-cut rectangles on the new design's panel, nothing selected, no undo step yet.
    for (const CDRect& r : {CDRect(2000, 2000, 5000, 4000), CDRect(8000, 5000, 12000, 8000)}) {
      auto* rect = new CmyRect;
      rect->SetRectFromCDRect(r);
      Root().AddTail(rect, 0);
    }
    View().ZoomAll();

    // Keys go to the focused window of the window under the pointer (there is no window manager).
    wxGLCanvas* gl = m_canvas->GLCanvas();
    gl->SetFocus();
    const wxPoint inside = gl->GetScreenRect().GetPosition() + wxPoint(60, 60);
    wxUIActionSimulator sim;
    sim.MouseMove(inside);
    ASSERT_TRUE(PumpUntil([&] { return wxGetMousePosition() == inside && wxWindow::FindFocus() == gl; }));
    gl->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
      ++m_keyDowns;
      e.Skip();
    });
    gl->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& e) {
      ++m_keyUps;
      e.Skip();
    });
  }
  void TearDown() override { StopProgram(); }

  CShapeList& Root() { return *Doc().m_rootList; }
  CVelnorView& View() { return m_canvas->View(); }
  // Presses or releases a key and waits until the view's window has had it; then everything
  // pending runs (the mouse moves a key handler posts, a command an accelerator sends).
  void Key(XKey key, bool down) {
    int& seen = down ? m_keyDowns : m_keyUps;
    const int before = seen;
    ASSERT_TRUE(FakeKey(key, down));
    ASSERT_TRUE(PumpUntil([&] { return seen > before; }, 5000))
        << "key " << static_cast<int>(key) << (down ? " down" : " up") << " never arrived";
    ASSERT_TRUE(PumpUntilIdle());
  }
  void Tap(XKey key) {
    Key(key, true);
    Key(key, false);
  }
  // The pointer one pixel further, so that the window sets the cursor again.
  void NudgePointer() {
    wxUIActionSimulator sim;
    const wxPoint to = wxGetMousePosition() + wxPoint(1, 0);
    sim.MouseMove(to);
    ASSERT_TRUE(PumpUntil([&] { return wxGetMousePosition() == to; }));
    ASSERT_TRUE(PumpUntilIdle());
  }
  std::string StatusPane0() { return WxToUtf8(Frame()->GetStatusBar()->GetStatusText(0)); }

  CViewCanvas* m_canvas = nullptr;
  int m_keyDowns = 0, m_keyUps = 0;
};

TEST_F(ViewKeysTest, CtrlAndShiftHeldWithoutADragGiveTheQuickZoomUntilEitherIsReleased) {
  struct Case {
    const char* what;
    XKey first, second, released;
  } cases[] = {
      {"Ctrl, then Shift; Shift released", XKey::Control, XKey::Shift, XKey::Shift},
      {"Shift, then Ctrl; Ctrl released", XKey::Shift, XKey::Control, XKey::Control},
      {"Ctrl, then Shift; Ctrl released", XKey::Control, XKey::Shift, XKey::Control},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Key(c.first, true);
    EXPECT_EQ(View().m_toolState.GetTool(), TOOL_SELECT) << "one key alone is no quick zoom";
    Key(c.second, true);
    EXPECT_EQ(View().m_toolState.GetTool(), TOOL_QUICK_ZOOM);
    EXPECT_EQ(m_canvas->CursorId(), IDC_CURSOR_QUICK_ZOOM);
    Key(c.released, false);
    EXPECT_EQ(View().m_toolState.GetTool(), TOOL_SELECT);
    // The arrow until the mouse moves; then the selection tool's own cursor.
    EXPECT_EQ(m_canvas->CursorId(), CURSOR_ARROW);
    NudgePointer();
    EXPECT_EQ(m_canvas->CursorId(), IDC_CURSOR_SELECT);
    Key(c.released == c.first ? c.second : c.first, false);
    EXPECT_EQ(View().m_toolState.GetTool(), TOOL_SELECT);
  }
  EXPECT_EQ(Root().GetChildCount(), 2);
  EXPECT_FALSE(Doc().IsModified());
}

TEST_F(ViewKeysTest, DelRemovesTheSelectionInOneUndoStepAndWithoutOneChangesNothing) {
  Tap(XKey::Delete);
  EXPECT_EQ(Root().GetChildCount(), 2);
  EXPECT_EQ(Doc().m_undo.GetSize(), 0) << "no undo step without a selection";
  EXPECT_FALSE(Doc().IsModified());

  CShape* first = Root().GetAt(0);
  ASSERT_NE(first, nullptr);
  first->Select(TRUE);
  Tap(XKey::Delete);
  ASSERT_EQ(Root().GetChildCount(), 1);
  EXPECT_NE(Root().GetAt(0), first);
  EXPECT_EQ(Doc().m_undo.GetSize(), 1);
  EXPECT_TRUE(Doc().IsModified());
  // That one step brings the rectangle back.
  Send(ID_EDIT_UNDO);
  EXPECT_EQ(Root().GetChildCount(), 2);
  EXPECT_TRUE(messages.shown.empty());
}

// Shift+Del is the frame's Cut (an accelerator), not the view's Del: the rectangle is never
// deleted without reaching the clipboard.
TEST_F(ViewKeysTest, ShiftDelGoesToTheFramesCutNotToTheViewsDel) {
  Root().GetAt(1)->Select(TRUE);
  Key(XKey::Shift, true);
  const int downs = m_keyDowns, ups = m_keyUps;
  ASSERT_TRUE(FakeKey(XKey::Delete, true));
  ASSERT_TRUE(FakeKey(XKey::Delete, false));
  ASSERT_TRUE(PumpUntil([&] { return m_keyUps > ups; }, 5000));
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(m_keyDowns, downs) << "the view had the press as well as the accelerator";
  Key(XKey::Shift, false);
  if (Root().GetChildCount() == 1) {
    EXPECT_TRUE(m_canvas->IsClipboardFormatAvailable()) << "deleted, not cut";
    EXPECT_EQ(Doc().m_undo.GetSize(), 1) << "one edit";
  } else {
    EXPECT_EQ(Root().GetChildCount(), 2);
    EXPECT_EQ(Doc().m_undo.GetSize(), 0);
  }
}

TEST_F(ViewKeysTest, EscWalksBackFromTheZoomToolToTheToolBeforeAndThenToTheSelectionTool) {
  Send(ID_INSERT_RECTANGLE);
  Send(ID_VIEW_ZOOM_WINDOW);
  ASSERT_EQ(View().m_toolState.GetTool(), TOOL_ZOOM_WINDOW);
  Tap(XKey::Escape);
  EXPECT_EQ(View().m_toolState.GetTool(), TOOL_RECTANGLE);
  EXPECT_EQ(m_canvas->CursorId(), IDC_CURSOR_RECTANGLE);
  Tap(XKey::Escape);
  EXPECT_EQ(View().m_toolState.GetTool(), TOOL_SELECT);
  EXPECT_EQ(m_canvas->CursorId(), CURSOR_ARROW);
  NudgePointer();
  EXPECT_EQ(m_canvas->CursorId(), IDC_CURSOR_SELECT);
}

TEST_F(ViewKeysTest, F9GroupsTheSelectionAndF5UngroupsIt) {
  Send(ID_EDIT_SELECT_ALL);
  const int steps = Doc().m_undo.GetSize();
  Tap(XKey::F9);
  ASSERT_EQ(Root().GetChildCount(), 1);
  EXPECT_EQ(Root().GetAt(0)->GetChildCount(), 2) << "both rectangles in one group";
  EXPECT_EQ(Root().CountSelectedGroups(), 1);
  EXPECT_EQ(Doc().m_undo.GetSize(), steps + 1);
  Tap(XKey::F5);
  EXPECT_EQ(Root().GetChildCount(), 2);
  EXPECT_EQ(Root().CountSelectedGroups(), 0) << "two rectangles again";
  EXPECT_EQ(Doc().m_undo.GetSize(), steps + 2);
  // Nothing left to ungroup: no edit.
  Tap(XKey::F5);
  EXPECT_EQ(Doc().m_undo.GetSize(), steps + 2);
}

TEST_F(ViewKeysTest, F2WithCtrlAddsAMirroredCopyInOneUndoStep) {
  CShape* original = Root().GetAt(0);
  original->Select(TRUE);
  Key(XKey::Control, true);
  Tap(XKey::F2);
  Key(XKey::Control, false);
  ASSERT_EQ(Root().GetChildCount(), 3);
  EXPECT_EQ(Root().GetAt(0), original);
  EXPECT_EQ(Root().CountSelected(), 1) << "the copy alone is selected";
  EXPECT_EQ(Root().GetPrimarySelected(), Root().GetTail());
  EXPECT_EQ(Doc().m_undo.GetSize(), 1);
  Send(ID_EDIT_UNDO);
  EXPECT_EQ(Root().GetChildCount(), 2);
}

// The server repeats a held key as further presses without releases; the view tells them apart
// itself: only the first press writes the status text, and the release writes it again.
TEST_F(ViewKeysTest, AHeldKeysRepeatsAreSeenAsRepeats) {
  ASSERT_TRUE(ServerRepeatsKeys()) << "the X server's keyboard does not repeat keys";
  Key(XKey::A, true);
  EXPECT_NE(StatusPane0(), "");
  Frame()->GetStatusBar()->SetStatusText("held", 0);
  const int firstDowns = m_keyDowns;
  EXPECT_TRUE(PumpUntil([&] { return m_keyDowns >= firstDowns + 3; }, 5000)) << "no repeats arrived";
  EXPECT_EQ(m_keyUps, 0) << "a repeat came as a release and a press";
  EXPECT_EQ(StatusPane0(), "held") << "a repeat wrote the status text";
  Key(XKey::A, false);
  EXPECT_NE(StatusPane0(), "held");
}

class ViewContextMenuTest : public ViewKeysTest {
 protected:
  void SetUp() override {
    ViewKeysTest::SetUp();
    m_canvas->GLCanvas()->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& e) {
      ++m_requests;
      e.Skip();
    });
    // The popup runs its own loop until it closes: it is read and closed from inside, with the
    // key a user would press.
    Frame()->Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& e) {
      if (e.IsPopup() && e.GetMenu()) {
        ++m_popups;
        m_labels.clear();
        for (wxMenuItem* item : e.GetMenu()->GetMenuItems())
          if (!item->IsSeparator()) m_labels.push_back(WxToUtf8(item->GetItemLabelText()));
        FakeKey(XKey::Escape, true);
        FakeKey(XKey::Escape, false);
      }
      e.Skip();
    });
  }
  int m_requests = 0, m_popups = 0;
  std::vector<std::string> m_labels;
};

const std::vector<std::string> kEditorMenu = {
    "Cut",       "Copy",   "Paste",     "Delete", "Duplicate", "Grouping", "Move pin to center",
    "Alignment", "Select", "Properties"};

TEST_F(ViewContextMenuTest, ARightClickOpensTheEditorMenuAtTheRelease) {
  wxUIActionSimulator sim;
  sim.MouseDown(wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(PumpUntil([&] { return m_requests == 1; }, 5000)) << "the toolkit asked for no menu";
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(m_popups, 0) << "the menu opened at the press";
  sim.MouseUp(wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(PumpUntil([&] { return m_popups == 1; }, 5000)) << "no menu after the release";
  EXPECT_EQ(m_labels, kEditorMenu);
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(m_popups, 1) << "one menu per click";
  EXPECT_EQ(m_requests, 1);
}

TEST_F(ViewContextMenuTest, TheMenuKeyOpensTheEditorMenuAtOnce) {
  ASSERT_TRUE(FakeKey(XKey::Menu, true));
  ASSERT_TRUE(PumpUntil([&] { return m_popups == 1; }, 5000)) << "no menu from the keyboard";
  Key(XKey::Menu, false);
  EXPECT_EQ(m_labels, kEditorMenu);
  EXPECT_EQ(m_requests, 1);
}

TEST_F(ViewContextMenuTest, NoMenuWhileCtrlAndShiftAreHeld) {
  Key(XKey::Control, true);
  Key(XKey::Shift, true);
  wxUIActionSimulator sim;
  sim.MouseDown(wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(PumpUntil([&] { return m_requests == 1; }, 5000));
  int releases = 0;
  m_canvas->GLCanvas()->Bind(wxEVT_RIGHT_UP, [&](wxMouseEvent& e) {
    ++releases;
    e.Skip();
  });
  sim.MouseUp(wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(PumpUntil([&] { return releases == 1; }, 5000));
  ASSERT_TRUE(PumpUntilIdle());
  Key(XKey::Shift, false);
  Key(XKey::Control, false);
  EXPECT_EQ(m_popups, 0);
}

}  // namespace
}  // namespace velnor_test
