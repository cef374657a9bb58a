// The main frame as the user sees it: menus, toolbars, status bar, caption.
#include <wx/aui/auibar.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include "app/app_fixture.h"
#include "app/menu_accel_text.h"
#include "resources/command_ids.h"
#include "resources/toolbars.h"

namespace velnor_test {
namespace {

using MainFrameTest = AppTest;

// Compares the running main frame with literal tables of what a user should see: menu titles,
// entry texts and prompts, keys, toolbar buttons, status panes and the caption. Each test starts
// the program for itself and reaches the widgets through the frame, with WxCommandId turning a
// command number into the toolkit's id and CommandFromWxId turning it back. Menus are walked depth
// first into one flat list, so a rule for every entry also covers the submenus. Where behaviour
// matters, the tests resize the frame or hand it menu events, then read the widgets again.
void CollectItems(wxMenu* menu, std::vector<wxMenuItem*>& out) {
  for (wxMenuItem* item : menu->GetMenuItems()) {
    out.push_back(item);
    if (item->GetSubMenu()) CollectItems(item->GetSubMenu(), out);
  }
}

TEST_F(MainFrameTest, MenuBarCarriesTheMenusInOrder) {
  ASSERT_TRUE(Start());
  wxMenuBar* bar = Frame()->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  // GetMenuLabel keeps the ampersand that marks the mnemonic letter, so "&File" and "File" count
  // as different titles.
  const std::vector<wxString> titles = {"&File", "&Edit", "&View",   "Insert", "Shape",
                                        "Tools", "Order", "Mailing", "&Help"};
  // The counts must agree first, because the loop uses the same index on both sides.
  ASSERT_EQ(bar->GetMenuCount(), titles.size());
  for (size_t i = 0; i < titles.size(); ++i) EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);
}

TEST_F(MainFrameTest, EntriesHaveTheirTextsAndPromptsAndNoKeyInTheLabel) {
  ASSERT_TRUE(Start());
  struct Row {
    int id;
    const char* label;
    const char* prompt;
  };
  // Texts are compared character by character, including the blank at the start of the screw hole
  // prompt. An empty prompt means that the entry has no help text.
  const Row rows[] = {
      {ID_EDIT_COPY, "&Copy", "Copy the selection and put it on the Clipboard"},
      {ID_EDIT_CUT, "Cu&t", "Cut the selection and put it on the Clipboard"},
      {ID_EDIT_PASTE, "&Paste", "Insert Clipboard contents"},
      {ID_EDIT_UNDO, "&Undo", "Undo the last action"},
      {ID_EDIT_REDO, "&Redo", "Redo the previously undone action"},
      {ID_EDIT_SETTINGS, "Settings", ""},
      {ID_VIEW_ZOOM_WINDOW, "Window", "Press left key and drag over desired section to zoom it."},
      {ID_VIEW_ZOOM_IN, "In", "Left click to zoon in & right click to zoom out."},
      {ID_VIEW_ZOOM_OUT, "Out", ""},
      {ID_VIEW_GRID, "Grid", ""},
      {ID_VIEW_TOOL_PATH, "Tool Path", ""},
      {ID_INSERT_DIN_HOLE, "DIN Screw Hole", " Click to place a Hole"},
      {ID_INSERT_ARC, "Arc", "Add Arc"},
      {ID_TOOLS_ROTATE, "Rotate", "Rotate objects around their pin points"},
      {ID_EDIT_DUPLICATE, "Duplicate", "Make a copy from selected objects"},
      {ID_SHAPE_ALIGN_HORIZONTAL, "Horizontal",
       "Align all selected objects, horizontaly to center(pin) of first selected object"},
      {ID_SHAPE_REVERSE_ENDS, "Reverse Ends", ""},
      {ID_HELP_FINDER, "&Help Topics", "Show the help topics"},
      {ID_HELP_DESIGN_INFO, "Design info.", ""},
      {ID_APP_ABOUT, "&About Velnor...", "Show the program's version and the maker's addresses"},
      {ID_ORDER_FORM, "Order Form", ""},
  };
  wxMenuBar* bar = Frame()->GetMenuBar();
  for (const Row& r : rows) {
    // FindItem also searches submenus and gives null for an id it does not find. The id is
    // streamed into each message to tell which row failed.
    wxMenuItem* item = bar->FindItem(WxCommandId(r.id));
    ASSERT_NE(item, nullptr) << r.id;
    EXPECT_EQ(item->GetItemLabel(), wxString::FromUTF8(r.label)) << r.id;
    EXPECT_EQ(item->GetHelp(), wxString::FromUTF8(r.prompt)) << r.id;
  }
  // The table holds only some of the entries, while the rule about keys is checked on all of them.
  std::vector<wxMenuItem*> all;
  for (size_t i = 0; i < bar->GetMenuCount(); ++i) CollectItems(bar->GetMenu(i), all);
  for (wxMenuItem* item : all) {
    // wxWidgets reads what follows a tab in a label as an accelerator and would handle that key
    // itself.
    EXPECT_FALSE(item->GetItemLabel().Contains('\t')) << item->GetItemLabel();
    EXPECT_EQ(item->GetAccel(), nullptr) << item->GetItemLabel();
  }
  // The mouse tools carry check marks.
  for (int id : {ID_VIEW_ZOOM_IN, ID_VIEW_HAND, ID_INSERT_LINE, ID_INSERT_TEXT, ID_VIEW_GRID, ID_VIEW_SNAP})
    EXPECT_TRUE(bar->FindItem(WxCommandId(id))->IsCheckable()) << id;
  // The counterexample: an ordinary command carries no check mark.
  EXPECT_FALSE(bar->FindItem(WxCommandId(ID_EDIT_COPY))->IsCheckable());
}

TEST_F(MainFrameTest, EntriesShowTheirKeysBesideTheLabel) {
  ASSERT_TRUE(Start());
  // The modifiers are bits that add up: Ctrl, Shift and Alt together are 4 + 1 + 8 = 13.
  constexpr unsigned shift = 1, ctrl = 4, alt = 8;
  struct Row {
    int id;
    unsigned key, modifiers;
  };
  const Row rows[] = {{ID_EDIT_COPY, 'c', ctrl},       {ID_EDIT_UNDO, 'z', ctrl},
                      {ID_FILE_NEW, 'n', ctrl},        {ID_EDIT_DUPLICATE, 'd', ctrl},
                      {ID_SHAPE_GROUP, 'g', ctrl},     {ID_SHAPE_REVERSE_ENDS, 'r', ctrl | shift | alt},
                      {ID_EDIT_SELECT_ALL, 'a', ctrl}, {ID_MAILING_SEND_FILE, 'm', ctrl | shift | alt}};
  wxMenuBar* bar = Frame()->GetMenuBar();
  for (const Row& r : rows) {
    // Reset for each row, so that values left from the row before cannot make this one pass.
    unsigned key = 0, modifiers = 0;
    ASSERT_TRUE(ShownAccelerator(bar->FindItem(WxCommandId(r.id)), key, modifiers)) << r.id;
    EXPECT_EQ(key, r.key) << r.id;
    EXPECT_EQ(modifiers, r.modifiers) << r.id;
  }
  unsigned key = 0, modifiers = 0;
  // An entry without a key must report none, which shows that the lookup does not simply succeed
  // for every entry.
  EXPECT_FALSE(ShownAccelerator(bar->FindItem(WxCommandId(ID_EDIT_SETTINGS)), key, modifiers));
}

TEST_F(MainFrameTest, EmptyRecentListShowsTheGreyedPlaceholder) {
  ASSERT_TRUE(Start());
  // While the list is empty, the first recent file entry is itself the placeholder, present but
  // disabled.
  wxMenuItem* item = Frame()->GetMenuBar()->FindItem(WxCommandId(ID_FILE_MRU_FILE1));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetItemLabel(), "Recent File");
  EXPECT_FALSE(item->IsEnabled());
}

std::vector<int> ToolIds(wxAuiToolBar* bar) {
  std::vector<int> ids;
  for (size_t i = 0; i < bar->GetToolCount(); ++i) {
    wxAuiToolBarItem* item = bar->FindToolByIndex(i);
    // Separators become 0, the value that marks a gap in the toolbar tables, so the result
    // compares directly with a table.
    ids.push_back(item->GetKind() == wxITEM_SEPARATOR ? 0 : CommandFromWxId(item->GetId()));
  }
  return ids;
}

TEST_F(MainFrameTest, ToolbarsCarryTheirButtonsInOrderAndWrapToStayWhole) {
  ASSERT_TRUE(Start());
  struct Bar {
    int resource;
    std::vector<int> ids;
  };
  const Bar bars[] = {
      {CMainFrame::IDR_MAINFRAME, std::vector<int>(std::begin(kMainToolBar), std::end(kMainToolBar))},
      {CMainFrame::IDR_ARRANGEBAR, std::vector<int>(std::begin(kArrangeToolBar), std::end(kArrangeToolBar))},
      {CMainFrame::IDR_ALIGNBAR, std::vector<int>(std::begin(kAlignToolBar), std::end(kAlignToolBar))},
  };
  // The expected ids are copied from the tables, so the comparison with the bars would not notice
  // an edit to a table. These literal numbers do.
  ASSERT_EQ(bars[0].ids.size(), 38u);
  EXPECT_EQ(bars[0].ids.front(), 57600);
  EXPECT_EQ(bars[0].ids.back(), 32943);
  EXPECT_EQ(bars[1].ids, (std::vector<int>{32836, 32835, 32791, 32790, 0, 32838, 32840, 32856, 32857}));
  EXPECT_EQ(bars[2].ids, (std::vector<int>{32914, 32912, 32915}));
  wxAuiManager* aui = wxAuiManager::GetManager(Frame());
  ASSERT_NE(aui, nullptr);
  for (const Bar& b : bars) EXPECT_EQ(ToolIds(Frame()->ToolBar(b.resource)), b.ids) << b.resource;
  // Wide, the three bands share one row; at 1024 pixels they wrap as a rebar does, and every
  // bar is whole inside the window.
  struct Width {
    int width;
    bool oneRow;
  };
  for (const Width& w : {Width{1600, true}, Width{1024, false}}) {
    SCOPED_TRACE(w.width);
    Frame()->SetSize(0, 0, w.width, 740);
    // The resize takes effect only as events are handled. Positions are read once the new width
    // has arrived and the layout has gone idle.
    ASSERT_TRUE(PumpUntil([&] { return Frame()->GetClientSize().x == w.width; }));
    ASSERT_TRUE(PumpUntilIdle());
    // Starting values for the first bar: any x from 0 up is greater than -1, and a y of -1 means
    // that there is no earlier bar to line up with.
    int lastRow = 0, lastX = -1, y = -1;
    for (const Bar& b : bars) {
      wxAuiToolBar* bar = Frame()->ToolBar(b.resource);
      const wxAuiPaneInfo& pane = aui->GetPane(bar);
      EXPECT_TRUE(pane.IsToolbar());
      EXPECT_TRUE(bar->IsShown()) << b.resource;
      EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_TOP);
      if (w.oneRow) {
        EXPECT_EQ(pane.dock_row, 0) << b.resource;
      }
      // In resource order 128, 150, 194: left to right, row after row.
      const wxPoint at = bar->GetPosition();
      // Within a row each bar lies to the right of the one before and at the same height.
      if (pane.dock_row == lastRow) {
        EXPECT_GT(at.x, lastX) << b.resource;
        if (y >= 0) {
          EXPECT_EQ(at.y, y) << b.resource;
        }
      } else {
        // A wrapped bar may go down by one row only. If the second bar is in row 0 and the third
        // wraps, the third must be in row 1 with a larger y, while its x may start again from the
        // left.
        EXPECT_EQ(pane.dock_row, lastRow + 1) << b.resource;
        EXPECT_GT(at.y, y) << b.resource;
      }
      // The right edge must lie within the window, and the bar must be at least as wide as its
      // best size: a bar squeezed to fit would pass the first check and fail the second.
      EXPECT_LE(at.x + bar->GetSize().x, Frame()->GetClientSize().x) << b.resource;
      EXPECT_GE(bar->GetSize().x, bar->GetBestSize().x) << b.resource << " is cut off";
      lastRow = pane.dock_row;
      lastX = at.x;
      y = at.y;
    }
  }
  wxAuiToolBar* main = Frame()->ToolBar(CMainFrame::IDR_MAINFRAME);
  // The short help is the tooltip and the long help the longer prompt; they are separate texts,
  // each kept exactly, leading blank included.
  EXPECT_EQ(main->GetToolShortHelp(WxCommandId(ID_VIEW_HAND)), " Hand tool to move view port");
  EXPECT_EQ(main->GetToolLongHelp(WxCommandId(ID_VIEW_HAND)), "Press left key and move the page freely.");
  EXPECT_EQ(main->GetToolShortHelp(WxCommandId(ID_TOOL_ARROW)), "Arrow tool for moving and selection");
  EXPECT_EQ(main->GetToolShortHelp(WxCommandId(ID_EDIT_COPY)), "Copy");
  // Mouse tools are check buttons, which can stay pressed while the tool is active. Copy is a
  // plain push button.
  EXPECT_EQ(main->FindTool(WxCommandId(ID_INSERT_LINE))->GetKind(), wxITEM_CHECK);
  EXPECT_EQ(main->FindTool(WxCommandId(ID_EDIT_COPY))->GetKind(), wxITEM_NORMAL);
  EXPECT_EQ(Frame()->ToolBar(CMainFrame::IDR_ALIGNBAR)->GetToolShortHelp(WxCommandId(ID_SHAPE_ALIGN_HORIZONTAL)),
            "Align Horizontaly");
}

TEST_F(MainFrameTest, StatusBarHasSixPanesWithTheIdlePrompt) {
  ASSERT_TRUE(Start());
  wxStatusBar* status = Frame()->GetStatusBar();
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->GetFieldsCount(), 6);
  EXPECT_EQ(status->GetStatusText(PANE_PROMPT), "For Help, press F1");
  // A menu prompt goes to pane 0, and the idle prompt comes back when the menu closes.
  wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, WxCommandId(ID_EDIT_COPY));
  Frame()->ProcessWindowEvent(highlight);
  EXPECT_EQ(status->GetStatusText(PANE_PROMPT), "Copy the selection and put it on the Clipboard");
  // Menu 1 is Edit, counted from 0 in the order of the menu bar.
  wxMenuEvent close(wxEVT_MENU_CLOSE, 0, Frame()->GetMenuBar()->GetMenu(1));
  Frame()->ProcessWindowEvent(close);
  EXPECT_EQ(status->GetStatusText(PANE_PROMPT), "For Help, press F1");

  // At 1024 pixels the panes are sized by what they show: the longest prompt and the mouse
  // position are whole.
  Frame()->SetSize(0, 0, 1024, 740);
  ASSERT_TRUE(PumpUntil([&] { return Frame()->GetClientSize().x == 1024; }));
  ASSERT_TRUE(PumpUntilIdle());
  // Each row pairs a pane with a text it must have room for. The prompt pane is tested twice, with
  // a long command prompt and with a size readout.
  const std::pair<int, wxString> shown[] = {
      {PANE_PROMPT, CommandPrompt(ID_SHAPE_ALIGN_HORIZONTAL)},
      {PANE_PROMPT, "Width = 1523.90 mm    Height = 1016.00 mm"},
      {PANE_POSITION, "X = -1523.90 mm      Y = -1016.00 mm"},
  };
  for (const auto& [pane, text] : shown) {
    wxRect field;
    ASSERT_TRUE(status->GetFieldRect(pane, field));
    // The text is measured in the status bar's own font, with 4 pixels to spare: a text 300 pixels
    // wide needs a field of at least 304.
    EXPECT_GE(field.width, status->GetTextExtent(text).x + 4) << text;
  }
}

TEST_F(MainFrameTest, CaptionIsTheTemplateTitleThenTheDocument) {
  ASSERT_TRUE(Start());
  // The spacing counts too: two blanks stand before the dash and one after it.
  EXPECT_EQ(Frame()->GetTitle(), "Velnor (Dorvane )V1.4.2.0  - Untitled");
  // Whether a window is really maximized depends on the window manager, so the style flag that
  // asks for it is accepted as well.
  EXPECT_TRUE(Frame()->HasFlag(wxMAXIMIZE) || Frame()->IsMaximized());
}

}  // namespace
}  // namespace velnor_test
