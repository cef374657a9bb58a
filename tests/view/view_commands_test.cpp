// The view's commands and their update rules: tools and cursors, check marks, the insert tools
// that exist, grid, snap and tool paths, clipboard, undo and redo, settings and design info.
#include <gtest/gtest.h>

#include "fixtures/document_host_stub.h"
#include "resources/command_ids.h"
#include "view/view_fixtures.h"

namespace {

ViewCommandState Update(const CVelnorView& v, int id) {
  ViewCommandState s;
  EXPECT_TRUE(v.OnUpdateCommand(id, s)) << id;
  return s;
}

TEST(ViewCommands, ToolCommandsSetTheirToolCursorAndCheckMark) {
  struct Case {
    int id;
    int tool;
    int cursor;  // m_hCursor afterwards; -1 unchanged
    bool shown;  // the cursor is shown at once
    bool redraw;
  };
  const Case cases[] = {
      {ID_TOOL_ARROW, TOOL_SELECT, CURSOR_ARROW, true, true},
      {ID_VIEW_ZOOM_WINDOW, TOOL_ZOOM_WINDOW, IDC_CURSOR_ZOOM_WINDOW, false, false},
      {ID_VIEW_ZOOM_IN, TOOL_ZOOM_IN, IDC_CURSOR_ZOOM_IN, false, false},
      {ID_VIEW_ZOOM_OUT, TOOL_ZOOM_OUT, IDC_CURSOR_ZOOM_OUT, false, false},
      {ID_VIEW_HAND, TOOL_HAND, IDC_CURSOR_HAND, false, false},
      {ID_TOOLS_ROTATE, TOOL_ROTATE, -1, false, true},
      {ID_INSERT_RECTANGLE, TOOL_RECTANGLE, -1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SpyView f;
    CVelnorView& v = f.view;
    v.OnCommand(ID_INSERT_RECTANGLE);  // start from another tool
    if (c.id == ID_INSERT_RECTANGLE) v.OnCommand(ID_TOOL_ARROW);
    v.m_hCursor = 12345;
    const size_t shown = f.host.cursors.size();
    const int redraws = f.host.invalidations;
    EXPECT_FALSE(Update(v, c.id).checked == 1);
    ASSERT_TRUE(v.OnCommand(c.id));
    EXPECT_EQ(v.m_toolState.GetTool(), c.tool);
    EXPECT_EQ(v.m_toolState.GetEndMessage(), END_NEVER);
    EXPECT_EQ(v.m_hCursor, c.cursor == -1 ? 12345 : c.cursor);
    EXPECT_EQ(f.host.cursors.size() > shown, c.shown);
    EXPECT_EQ(f.host.invalidations > redraws, c.redraw);
    EXPECT_EQ(Update(v, c.id).checked, 1);
  }
}

TEST(ViewCommands, ZoomToolsAreCheckedByTheActiveToolTheOthersByTheMenuTool) {
  SpyView f;
  CVelnorView& v = f.view;
  v.OnCommand(ID_VIEW_HAND);
  v.m_toolState.SetTemporary(TOOL_MOVE);
  EXPECT_EQ(Update(v, ID_VIEW_HAND).checked, 1);
  v.m_toolState.SetTemporary(0);
  v.OnCommand(ID_VIEW_ZOOM_WINDOW);
  EXPECT_EQ(Update(v, ID_VIEW_ZOOM_WINDOW).checked, 1);
  v.m_toolState.SetTemporary(TOOL_GRIP_DRAG);
  EXPECT_EQ(Update(v, ID_VIEW_ZOOM_WINDOW).checked, 0);
  EXPECT_EQ(Update(v, ID_VIEW_HAND).checked, 0);
}

TEST(ViewCommands, InsertToolsAreEnabledOnlyWhenTheirKindAndDialogExist) {
  struct Case {
    int id;
    int tool;
    bool dialogRuns;
    bool enabled;
  };
  const Case cases[] = {
      {ID_INSERT_RECTANGLE, TOOL_RECTANGLE, false, true},
      {ID_INSERT_LINE, TOOL_LINE, false, true},
      {ID_INSERT_ARC, TOOL_ARC, false, true},
      {ID_INSERT_ELLIPSE, TOOL_ELLIPSE, false, true},
      {ID_INSERT_POLYLINE, TOOL_POLYLINE, false, true},
      {ID_INSERT_LIBRARY, TOOL_LIBRARY, false, false},  // groups exist, the dialog does not
      {ID_INSERT_LIBRARY, TOOL_LIBRARY, true, true},
      {ID_INSERT_DIN_HOLE, TOOL_DIN_HOLE, false, false},  // the kind alone is not enough
      {ID_INSERT_DIN_HOLE, TOOL_DIN_HOLE, true, true},
      {ID_INSERT_TEXT, TOOL_TEXT, false, false},  // the kind alone is not enough
      {ID_INSERT_TEXT, TOOL_TEXT, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << (c.dialogRuns ? " with its dialog" : ""));
    SpyView f;
    CVelnorView& v = f.view;
    if (c.dialogRuns) f.host.dialogs.push_back(c.id);
    EXPECT_EQ(Update(v, c.id).enabled, c.enabled ? 1 : 0);
    // A greyed command does nothing, also when an accelerator sends it.
    EXPECT_TRUE(v.OnCommand(c.id));
    EXPECT_EQ(v.m_toolState.GetTool(), c.enabled ? c.tool : TOOL_SELECT);
  }
}

TEST(ViewCommands, GridSnapAndToolPathToggleTheDisplaySettings) {
  DesignView f;
  CVelnorView& v = f.view;
  DisplaySettings& ds = f.doc.m_display;
  CmyRect* r = AddRect(f.Root(), 0, 0, 1000, 500, false);

  const BOOL grid = ds.IsGridShown();
  int redraws = f.host.invalidations;
  v.OnCommand(ID_VIEW_GRID);
  EXPECT_NE(ds.IsGridShown(), grid);
  EXPECT_EQ(Update(v, ID_VIEW_GRID).checked, ds.IsGridShown() ? 1 : 0);
  EXPECT_GT(f.host.invalidations, redraws);

  // Snap: tracker and settings together, no redraw, and not an edit of the design.
  const BOOL snap = ds.IsSnapOn();
  ASSERT_EQ(v.m_panelTracker.IsSnapOn(), snap);
  redraws = f.host.invalidations;
  v.OnCommand(ID_VIEW_SNAP);
  EXPECT_NE(ds.IsSnapOn(), snap);
  EXPECT_EQ(v.m_panelTracker.IsSnapOn(), ds.IsSnapOn());
  EXPECT_EQ(Update(v, ID_VIEW_SNAP).checked, ds.IsSnapOn() ? 1 : 0);
  EXPECT_EQ(f.host.invalidations, redraws);
  v.OnCommand(ID_VIEW_SNAP);
  EXPECT_EQ(ds.IsSnapOn(), snap);
  EXPECT_EQ(v.m_panelTracker.IsSnapOn(), snap);
  EXPECT_FALSE(f.doc.IsModified());

  // Tool paths: every cached path is dropped so that the next scene builds them.
  r->SetToolPath({CDPoint(0, 0), CDPoint(1, 1)});
  const BOOL paths = ds.IsToolPathShown();
  v.OnCommand(ID_VIEW_TOOL_PATH);
  EXPECT_NE(ds.IsToolPathShown(), paths);
  EXPECT_TRUE(r->GetCachedToolPath().empty());
  EXPECT_EQ(Update(v, ID_VIEW_TOOL_PATH).checked, ds.IsToolPathShown() ? 1 : 0);
}

TEST(ViewCommands, UndoAndRedoFollowTheDocumentsHistory) {
  DesignView f;
  CVelnorView& v = f.view;
  AddRect(f.Root(), 0, 0, 1000, 500, true);
  EXPECT_EQ(Update(v, ID_EDIT_UNDO).enabled, 0);
  EXPECT_EQ(Update(v, ID_EDIT_REDO).enabled, 0);
  v.OnKeyDown(VK_DELETE);
  // Available right after the first edit, before any step back.
  EXPECT_EQ(Update(v, ID_EDIT_UNDO).enabled, 1);
  EXPECT_EQ(Update(v, ID_EDIT_REDO).enabled, 0);
  v.m_hitShape = f.Root().GetHead();  // would dangle after the step
  ASSERT_TRUE(v.OnCommand(ID_EDIT_UNDO));
  EXPECT_EQ(f.Root().GetChildCount(), 1);
  EXPECT_EQ(v.m_hitShape, nullptr);
  EXPECT_EQ(Update(v, ID_EDIT_REDO).enabled, 1);
  ASSERT_TRUE(v.OnCommand(ID_EDIT_REDO));
  EXPECT_EQ(f.Root().GetChildCount(), 0);
}

TEST(ViewCommands, ClipboardCommandsFollowTheSelectionAndTheClipboardFormat) {
  {
    // A document without a clipboard: all three greyed, also with a selection.
    DesignView f;
    AddRect(f.Root(), 0, 0, 1000, 500, true);
    f.host.clipboardHasFormat = true;
    for (int id : {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE}) EXPECT_EQ(Update(f.view, id).enabled, 0) << id;
  }
  SpyView f;
  CVelnorView& v = f.view;
  f.doc.clipboard = TRUE;
  EXPECT_EQ(Update(v, ID_EDIT_COPY).enabled, 0);
  EXPECT_EQ(Update(v, ID_EDIT_CUT).enabled, 0);
  EXPECT_EQ(Update(v, ID_EDIT_PASTE).enabled, 0);
  CmyRect* r = AddRect(f.doc.root, 0, 0, 1000, 500, true);
  f.host.clipboardHasFormat = true;
  EXPECT_EQ(Update(v, ID_EDIT_COPY).enabled, 1);
  EXPECT_EQ(Update(v, ID_EDIT_CUT).enabled, 1);
  EXPECT_EQ(Update(v, ID_EDIT_PASTE).enabled, 1);

  int redraws = f.host.invalidations;
  v.OnCommand(ID_EDIT_COPY);
  EXPECT_EQ(f.doc.copies, 1);
  EXPECT_EQ(f.host.invalidations, redraws);
  v.m_hitShape = r;
  v.OnCommand(ID_EDIT_CUT);
  EXPECT_EQ(f.doc.cuts, 1);
  EXPECT_EQ(v.m_hitShape, nullptr);
  EXPECT_GT(f.host.invalidations, redraws);
  v.OnCommand(ID_EDIT_PASTE);
  v.OnKeyDown(VK_SHIFT);
  v.OnCommand(ID_EDIT_PASTE);
  EXPECT_EQ(f.doc.pastes, (std::vector<BOOL>{FALSE, TRUE}));
}

// Two views on two designs whose hosts share one clipboard: what the first copies, the second
// pastes, with Shift keeping its selection; a cut that the clipboard refuses keeps the objects.
TEST(ViewCommands, ClipboardCommandsCarryObjectsFromOneDesignToAnother) {
  struct Window {
    Window() : doc(&docHost), adapter(doc), view(host) {
      doc.OnNewDocument();
      view.SetDocument(&adapter);
    }
    CShapeList& Root() { return *doc.m_rootList; }
    fixtures::RecordingDocumentHost docHost;
    RecordingViewHost host;
    CVelnorDoc doc;
    CViewDocumentAdapter adapter;
    CVelnorView view;
  };
  Window from, to;
  to.docHost.clipboard = &from.docHost.ownClipboard;
  AddRect(from.Root(), 0, 0, 1000, 500, true);
  AddRect(to.Root(), 5000, 5000, 6000, 6000, true);
  EXPECT_EQ(Update(from.view, ID_EDIT_COPY).enabled, 1);
  ASSERT_TRUE(from.view.OnCommand(ID_EDIT_COPY));
  ASSERT_TRUE(from.docHost.ownClipboard.IsFormatAvailable());

  // The window answers the paste rule; while it has not seen the format, Paste stays greyed.
  ASSERT_TRUE(to.view.OnCommand(ID_EDIT_PASTE));
  EXPECT_EQ(to.Root().GetChildCount(), 1);
  to.host.clipboardHasFormat = true;
  to.view.OnKeyDown(VK_SHIFT);
  ASSERT_TRUE(to.view.OnCommand(ID_EDIT_PASTE));
  to.view.OnKeyUp(VK_SHIFT);
  ASSERT_EQ(to.Root().GetChildCount(), 2);
  EXPECT_EQ(to.Root().GetAt(0)->GetSelectionState(), 1) << "kept with Shift";
  EXPECT_EQ(to.Root().GetAt(1)->GetSelectionState(), 2);
  EXPECT_EQ(to.Root().GetAt(1)->GetRect().left, 500);
  EXPECT_EQ(to.doc.m_undo.GetSize(), 1);

  from.docHost.ownClipboard.refuseOpen = true;
  ASSERT_TRUE(from.view.OnCommand(ID_EDIT_CUT));
  EXPECT_EQ(from.Root().GetChildCount(), 1) << "not cut while the clipboard was refused";
  EXPECT_EQ(from.docHost.MessageTexts(), std::vector<std::string>{kMsgClipboardBusy});
  from.docHost.ownClipboard.refuseOpen = false;
  ASSERT_TRUE(from.view.OnCommand(ID_EDIT_CUT));
  EXPECT_EQ(from.Root().GetChildCount(), 0);
}

TEST(ViewCommands, SettingsSheetMarksTheDesignOnlyWhenAPageChanged) {
  for (bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "changed" : "unchanged");
    SpyView f;
    CVelnorView& v = f.view;
    CmyRect* r = AddRect(f.doc.root, 0, 0, 1000, 500, false);
    r->SetToolPath({CDPoint(0, 0), CDPoint(1, 1)});
    EXPECT_EQ(Update(v, ID_EDIT_SETTINGS).enabled, 0);
    v.OnCommand(ID_EDIT_SETTINGS);
    EXPECT_TRUE(f.host.settingsSheetRuns.empty());

    f.host.dialogs.push_back(ID_EDIT_SETTINGS);
    f.host.settingsSheetChanges = changed;
    f.doc.display.SetSnap(FALSE);
    EXPECT_EQ(Update(v, ID_EDIT_SETTINGS).enabled, 1);
    v.OnCommand(ID_EDIT_SETTINGS);
    ASSERT_EQ(f.host.settingsSheetRuns.size(), 1u);
    EXPECT_TRUE(f.host.settingsSheetRuns[0] == f.doc.display.GetData());
    EXPECT_EQ(f.doc.modifiedCalls, changed ? std::vector<BOOL>{TRUE} : std::vector<BOOL>{});
    EXPECT_EQ(r->GetCachedToolPath().empty(), changed);
  }
}

TEST(ViewCommands, DesignInfoInMillimetresAndInches) {
  struct Case {
    LengthUnit unit;
    const char* text;
  };
  const Case cases[] = {
      {LENGTH_MM,
       "Total number of drawn objects: 3\r\nMaterial tickness: 2.50 mm\r\nPanel size: "
       "200.00 x 100.05 mm"},
      {LENGTH_INCH,
       "Total number of drawn objects: 3\r\nMaterial tickness: 2.50 mm\r\nPanel size: "
       "7.874 x 3.939 inch"},
      // Units without a text of their own show millimetres.
      {LENGTH_CM,
       "Total number of drawn objects: 3\r\nMaterial tickness: 2.50 mm\r\nPanel size: "
       "200.00 x 100.05 mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    SpyView f;
    f.doc.size = CSize{20000, 10005};
    f.doc.thickness = 2.5;
    f.doc.display.SetUnit(c.unit);
    // Group members count one by one.
    AddRect(f.doc.root, 0, 0, 10, 10, false);
    auto* group = new CShapeList;
    f.doc.root.AddTail(group, 0);
    AddRect(*group, 0, 0, 10, 10, false);
    AddRect(*group, 20, 0, 30, 10, false);
    ASSERT_TRUE(f.view.OnCommand(ID_HELP_DESIGN_INFO));
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].text, c.text);
    EXPECT_EQ(f.host.messages[0].style, MB_OK);
    EXPECT_EQ(f.host.messages[0].caption, "");  // the application's title
  }
}

TEST(ViewCommands, SubStateKeyNeedsAHoveredShape) {
  SpyView f;
  CVelnorView& v = f.view;
  ASSERT_EQ(v.m_toolState.GetSubState(), EDIT_DRAW);
  v.OnCommand(ID_TOGGLE_SUBSTATE);
  EXPECT_EQ(v.m_toolState.GetSubState(), EDIT_DRAW);
  v.m_hitId = 4;
  v.OnCommand(ID_TOGGLE_SUBSTATE);
  EXPECT_EQ(v.m_toolState.GetSubState(), EDIT_GRIPS);
}

TEST(ViewCommands, UnknownCommandsAndCommandsWithoutUpdateRule) {
  SpyView f;
  ViewCommandState s;
  EXPECT_FALSE(f.view.OnCommand(57600));
  EXPECT_FALSE(f.view.OnUpdateCommand(57600, s));
  EXPECT_FALSE(f.view.OnUpdateCommand(ID_VIEW_ZOOM_ALL, s));
  EXPECT_FALSE(f.view.OnUpdateCommand(ID_HELP_DESIGN_INFO, s));
  EXPECT_EQ(s.enabled, -1);
  EXPECT_EQ(s.checked, -1);
}

TEST(ViewCursor, EachToolsCursorOverTheClientAreaAndTheArrowElsewhere) {
  struct Case {
    int tool;
    bool temporary;
    int cursor;
  };
  const Case cases[] = {
      {TOOL_SELECT, false, IDC_CURSOR_SELECT},
      {TOOL_ZOOM_WINDOW, false, IDC_CURSOR_ZOOM_WINDOW},
      {TOOL_ZOOM_IN, false, IDC_CURSOR_ZOOM_IN},
      {TOOL_ZOOM_OUT, false, IDC_CURSOR_ZOOM_OUT},
      {TOOL_HAND, false, IDC_CURSOR_HAND},
      {TOOL_MOVE, true, CURSOR_ARROW},
      {TOOL_ROTATE, false, IDC_CURSOR_SELECT},
      {TOOL_ROTATE, true, IDC_CURSOR_ROTATE},
      {TOOL_LINE, false, IDC_CURSOR_LINE},
      {TOOL_SPLINE, false, IDC_CURSOR_SPLINE},
      {TOOL_RECTANGLE, false, IDC_CURSOR_RECTANGLE},
      {TOOL_ELLIPSE, false, IDC_CURSOR_ELLIPSE},
      {TOOL_POLYLINE, false, IDC_CURSOR_POLYLINE},
      {TOOL_ARC, false, IDC_CURSOR_ARC},
      {TOOL_DIN_HOLE, false, IDC_CURSOR_DIN_HOLE},
      {TOOL_TEXT, false, IDC_CURSOR_TEXT},
      {TOOL_LIBRARY, false, IDC_CURSOR_LIBRARY},
      {TOOL_DHOLE, false, IDC_CURSOR_DHOLE},
      {5, false, CURSOR_ARROW},
      {13, false, CURSOR_ARROW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tool << (c.temporary ? " temporary" : ""));
    SpyView f;
    CVelnorView& v = f.view;
    if (c.temporary)
      v.m_toolState.SetTemporary(c.tool);
    else
      v.m_toolState.Init(c.tool, END_NEVER);
    EXPECT_TRUE(v.OnSetCursor(HTCLIENT));
    EXPECT_EQ(f.host.cursors.back(), c.cursor);
    EXPECT_EQ(v.m_hCursor, c.cursor);
    v.OnSetCursor(HTNOWHERE);
    EXPECT_EQ(f.host.cursors.back(), CURSOR_ARROW);
  }
}

TEST(ViewCursor, DragsAndHoverChangeSomeToolsCursors) {
  SpyView f;
  CVelnorView& v = f.view;
  v.m_toolState.Init(TOOL_HAND, END_NEVER);
  v.OnRButtonDown(MK_RBUTTON, CPoint(10, 10));
  EXPECT_EQ(v.GetToolCursor(), IDC_CURSOR_HAND_CLOSED);
  v.OnRButtonUp(0, CPoint(10, 10));
  EXPECT_EQ(v.GetToolCursor(), IDC_CURSOR_HAND);

  v.m_toolState.Init(TOOL_POLYLINE, END_NEVER);
  v.m_hitId = 2;
  v.m_hitPart = 29;  // a vertex
  EXPECT_EQ(v.GetToolCursor(), IDC_CURSOR_POLYLINE_VERTEX);

  // The grip drag keeps what the hover chose.
  v.m_toolState.SetTemporary(TOOL_GRIP_DRAG);
  v.m_hCursor = IDC_CURSOR_PIN;
  EXPECT_EQ(v.GetToolCursor(), IDC_CURSOR_PIN);
}

}  // namespace

namespace {

// The print commands are enabled with a design and hand the job to the window; without a design
// they are greyed and a key that reaches them starts nothing.
TEST(ViewCommands, PrintCommandsRunTheirJobWhileADesignIsOpen) {
  SpyView f;
  const std::vector<int> ids = {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW};
  for (int id : ids) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Update(f.view, id).enabled, 1);
    EXPECT_TRUE(f.view.OnCommand(id));
  }
  EXPECT_EQ(f.host.printJobs, ids);

  f.view.SetDocument(nullptr);
  f.host.printJobs.clear();
  for (int id : ids) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Update(f.view, id).enabled, 0);
    EXPECT_TRUE(f.view.OnCommand(id));  // claimed, so no other target runs it
  }
  EXPECT_TRUE(f.host.printJobs.empty());
}

}  // namespace
