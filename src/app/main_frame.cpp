/*
 * Builds the main window and decides where its commands go. Create sets up menus, keys, toolbars,
 * status bar and a placeholder view, which SetViewWindow can replace later. Menu and update events
 * pass through TryBefore, which offers them to the view and then the document before the frame's
 * own bindings. A command is run only after an update event has gone along the same route, so one
 * answer both greys an item and refuses its command. Context-help mode is a shared flag that turns
 * the next command or click into a help request.
 */
#include "app/main_frame.h"

#include <wx/accel.h>
#include <wx/app.h>
#include <wx/aui/auibar.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <vector>

#include "app/accelerator_table.h"
#include "app/help_map.h"
#include "app/menu_accel_text.h"
#include "app/splash_wnd.h"
#include "app/tool_images.h"
#include "app/wx_text.h"
#include "resources/menus.h"
#include "resources/strings.h"
#include "resources/toolbars.h"

namespace {

// Fields are separated by newlines and counted from 0: index 1 drops one field from the front and
// cuts at the next newline. An index past the last field gives an empty string, since AfterFirst
// returns nothing when no newline is left.
wxString TemplateField(int index) {
  const wxString all = kDocTemplateString;
  wxString rest = all;
  for (int i = 0; i < index; ++i) rest = rest.AfterFirst('\n');
  return rest.BeforeFirst('\n');
}

// Appends entries [i, end) of depth `depth` to menu; returns the index after them.
size_t FillMenu(wxMenu* menu, const MenuEntry* e, size_t i, size_t count, int depth) {
  // The table is a flat list in which depth makes the tree. An entry of another depth ends this
  // menu and is left for the caller, which goes on from the returned index.
  while (i < count && e[i].depth == depth) {
    const MenuEntry& m = e[i];
    if (m.flags & MENU_SEPARATOR) {
      menu->AppendSeparator();
      ++i;
    } else if (m.flags & MENU_POPUP) {
      auto* sub = new wxMenu;
      // The children start right after their popup, one level deeper. The returned index is the
      // first entry behind them, so none is added twice.
      i = FillMenu(sub, e, i + 1, count, depth + 1);
      menu->AppendSubMenu(sub, wxString::FromUTF8(m.text));
    } else {
      // The key after '\t' is shown only: the frame's accelerator table owns every key, and a
      // key in a label would become a second binding that dies with its entry.
      const wxString label = wxString::FromUTF8(m.text).BeforeFirst('\t');
      wxMenuItem* item = menu->Append(WxCommandId(m.id), label, CommandPrompt(m.id),
                                      (m.flags & MENU_CHECK) ? wxITEM_CHECK : wxITEM_NORMAL);
      if (m.flags & MENU_GRAYED) item->Enable(false);
      const wxString key = wxString::FromUTF8(m.text).AfterFirst('\t');
      // An entry without a tab has an empty key here and keeps its plain label.
      if (!key.empty()) ShowAcceleratorText(item, key);
      ++i;
    }
  }
  return i;
}

}  // namespace

// A command's string holds the prompt before the newline and the tooltip after it. Without a
// newline the whole string is the prompt; an unknown id gives an empty text.
wxString CommandPrompt(int id) {
  const char* s = FindCommandString(id);
  return s ? wxString::FromUTF8(s).BeforeFirst('\n') : wxString();
}

wxString CommandToolTip(int id) {
  const char* s = FindCommandString(id);
  if (!s) return {};
  const wxString all = wxString::FromUTF8(s);
  // A string without a newline is a prompt alone, so its button gets no tip.
  return all.Contains('\n') ? all.AfterFirst('\n') : wxString();
}

wxString ResourceDir() {
  wxString dir;
  // A variable that is set but empty counts as unset, and the built-in directory is used.
  if (wxGetEnv("VELNOR_RESOURCE_DIR", &dir) && !dir.empty()) return dir;
  return VELNOR_RESOURCE_DIR;
}

wxMenuBar* BuildMenuBar(const MenuEntry* entries, size_t count) {
  auto* bar = new wxMenuBar;
  size_t i = 0;
  while (i < count) {
    auto* menu = new wxMenu;
    const wxString title = wxString::FromUTF8(entries[i].text);
    // Starting at i + 1 steps over the title even when it has no entries below it, so the loop
    // always moves on.
    i = FillMenu(menu, entries, i + 1, count, 1);
    bar->Append(menu, title);
  }
  return bar;
}

wxMenu* CMainFrame::CreateEditorMenu() {
  auto* menu = new wxMenu;
  // Filling starts at index 1 because the entries wanted here are those of depth 1 below the
  // table's first one. The menu is attached to no bar or window, so the caller must delete it.
  FillMenu(menu, kEditorMenu, 1, std::size(kEditorMenu), 1);
  return menu;
}

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() {
  // The pane manager hooks into the frame's event handling and must let go before the frame is
  // destroyed.
  m_wndReBar.UnInit();
  // The splash is shown without an owner, so it would not disappear along with the frame.
  if (g_pSplash) g_pSplash->Hide();
}

bool CMainFrame::Create() {
  // Overlapped, maximised, the document's name in the caption.
  if (!wxFrame::Create(nullptr, IDR_MAINFRAME, TemplateField(0), wxDefaultPosition, wxSize(1024, 768),
                       wxDEFAULT_FRAME_STYLE | wxMAXIMIZE))
    return false;
  SetIcon(ProgramIcon());
  m_wndReBar.SetManagedWindow(this);

  auto* menuBar = BuildMenuBar(kMainMenu, std::size(kMainMenu));
  // Taken by position, so the first popup of the main menu table has to stay the File menu.
  m_fileMenu = menuBar->GetMenu(0);
  SetMenuBar(menuBar);

  std::vector<wxAcceleratorEntry> keys = MainAcceleratorEntries();
  SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(keys.size()), keys.data()));

  // Created in the order align, arrange, main; shown as bands main, arrange, align.
  m_wndAlignBar = MakeToolBar(IDR_ALIGNBAR, kAlignToolBar, std::size(kAlignToolBar), "AlignBar");
  m_wndArrangeBar = MakeToolBar(IDR_ARRANGEBAR, kArrangeToolBar, std::size(kArrangeToolBar), "ArrangeBar");
  m_wndToolBar = MakeToolBar(IDR_MAINFRAME, kMainToolBar, std::size(kMainToolBar), "ToolBar");
  if (!m_wndAlignBar || !m_wndArrangeBar || !m_wndToolBar) return false;
  int position = 0;
  for (wxAuiToolBar* bar : {m_wndToolBar, m_wndArrangeBar, m_wndAlignBar}) {
    // One row with rising positions puts the bars side by side. With the other docks and floating
    // turned off, they can be moved only along the top edge.
    m_wndReBar.AddPane(bar, wxAuiPaneInfo()
                                .Name(bar->GetName())
                                .ToolbarPane()
                                .Top()
                                .Row(0)
                                .Position(position++)
                                .Gripper(true)
                                .LeftDockable(false)
                                .RightDockable(false)
                                .BottomDockable(false)
                                .Floatable(false));
  }

  wxStatusBar* status = CreateStatusBar(6);
  if (!status) return false;
  // Two panes take a quarter of the first display's width each, 480 pixels on one 1920 wide. The
  // key panes get their text plus 12 pixels, and -1 leaves the prompt whatever remains.
  const int quarter = wxDisplay(static_cast<unsigned>(0)).GetGeometry().width / 4;
  const int widths[6] = {-1,
                         quarter,
                         quarter,
                         status->GetTextExtent("CAP").x + 12,
                         status->GetTextExtent("NUM").x + 12,
                         status->GetTextExtent("SCRL").x + 12};
  status->SetStatusWidths(6, widths);
  SetStatusBarPane(PANE_PROMPT);
  SetStatusText(kIdleMessage, PANE_PROMPT);

  // An empty panel holds the centre until a real view is set.
  SetViewWindow(new wxPanel(this, wxID_ANY));

  // These bindings run only for commands that neither the view nor the document took, as TryBefore
  // comes ahead of them.
  Bind(wxEVT_MENU, &CMainFrame::OnHelpFinder, this, WxCommandId(ID_HELP_FINDER));
  Bind(wxEVT_MENU, &CMainFrame::OnHelpFinder, this, WxCommandId(ID_DEFAULT_HELP));
  Bind(wxEVT_MENU, &CMainFrame::OnHelp, this, WxCommandId(ID_HELP));
  Bind(wxEVT_MENU, &CMainFrame::OnContextHelp, this, WxCommandId(ID_CONTEXT_HELP));
  // Help requests from windows and context menus of the frame itself do nothing.
  Bind(wxEVT_HELP, [](wxHelpEvent&) {});
  Bind(wxEVT_CONTEXT_MENU, [](wxContextMenuEvent&) {});
  Bind(wxEVT_IDLE, &CMainFrame::OnIdleKeyStates, this);

  m_wndReBar.Update();
  // The application has no main window yet while its frame is made: the splash has no owner.
  CSplashWnd::Show(IDB_SPLASH, nullptr);
  return true;
}

wxAuiToolBar* CMainFrame::MakeToolBar(int resourceId, const int* ids, size_t count, const wxString& name) {
  auto* bar = new wxAuiToolBar(this, resourceId, wxDefaultPosition, wxDefaultSize,
                               wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER | wxAUI_TB_HORIZONTAL);
  // Create uses this name for the pane, where names must be unique, so two bars may not share one.
  bar->SetName(name);
  bar->SetToolBitmapSize(wxSize(kToolImageWidth, kToolImageHeight));
  for (size_t i = 0; i < count; ++i) {
    // An id of 0 in the list stands for a separator.
    if (ids[i] == 0) {
      bar->AddSeparator();
      continue;
    }
    // The prompt is stored as the tool's long help, from which OnToolBarMotion reads it back.
    bar->AddTool(WxCommandId(ids[i]), CommandToolTip(ids[i]), ToolImage(ids[i]), wxNullBitmap,
                 IsCheckToolButton(ids[i]) ? wxITEM_CHECK : wxITEM_NORMAL, CommandToolTip(ids[i]),
                 CommandPrompt(ids[i]), nullptr);
  }
  // Realize computes the layout, so it has to follow the last tool added.
  bar->Realize();
  // Prompts of the button under the mouse in pane 0, as the menus give theirs.
  bar->Bind(wxEVT_MOTION, &CMainFrame::OnToolBarMotion, this);
  bar->Bind(wxEVT_LEAVE_WINDOW, &CMainFrame::OnToolBarLeave, this);
  return bar;
}

wxAuiToolBar* CMainFrame::ToolBar(int resourceId) const {
  switch (resourceId) {
    case IDR_MAINFRAME:
      return m_wndToolBar;
    case IDR_ARRANGEBAR:
      return m_wndArrangeBar;
    case IDR_ALIGNBAR:
      return m_wndAlignBar;
    default:
      return nullptr;
  }
}

void CMainFrame::SetViewWindow(wxWindow* view) {
  if (m_viewWindow) {
    // Detached before it is destroyed, or the manager would keep a pane that points to a dead
    // window.
    m_wndReBar.DetachPane(m_viewWindow);
    m_viewWindow->Destroy();
  }
  // Null is allowed and leaves the frame without a centre pane.
  m_viewWindow = view;
  if (view) {
    m_wndReBar.AddPane(view, wxAuiPaneInfo().Name("view").CenterPane().PaneBorder(false));
    view->Bind(wxEVT_SIZE, [this, view](wxSizeEvent& e) {
      e.Skip();
      // A pending fit waits until the current view is on screen and, below, has a client area
      // above zero; a size event that comes too early leaves it in place for the next one.
      if (!m_fitPending || view != m_viewWindow || !view->IsShownOnScreen()) return;
      const wxSize size = view->GetClientSize();
      if (size.x <= 0 || size.y <= 0) return;
      auto fit = std::move(m_fitPending);
      // Cleared before the call: the fit may resize the view and so enter this handler again, and
      // it must not run twice.
      m_fitPending = nullptr;
      fit();
    });
  }
  m_wndReBar.Update();
}

void CMainFrame::UpdateFrameTitle(const wxString& docTitle) {
  // The template title first, as the framework writes it without its prefix style.
  SetTitle(TemplateField(0) + " - " + docTitle);
}

void CMainFrame::OnToolBarMotion(wxMouseEvent& event) {
  event.Skip();
  auto* bar = wxDynamicCast(event.GetEventObject(), wxAuiToolBar);
  if (!bar) return;
  wxAuiToolBarItem* item = bar->FindToolByPosition(event.GetX(), event.GetY());
  // Gaps and separators show the idle message, just as leaving the bar does.
  const wxString text = item && item->GetKind() != wxITEM_SEPARATOR ? item->GetLongHelp() : wxString(kIdleMessage);
  // Motion events come in quick succession, so the pane is written only when its text changes.
  if (GetStatusBar() && GetStatusBar()->GetStatusText(PANE_PROMPT) != text) SetStatusText(text, PANE_PROMPT);
}

void CMainFrame::OnToolBarLeave(wxMouseEvent& event) {
  event.Skip();
  if (GetStatusBar()) SetStatusText(kIdleMessage, PANE_PROMPT);
}

void CMainFrame::DoGiveHelp(const wxString& text, bool show) {
  if (!GetStatusBar()) return;
  // A closed menu gives the idle prompt back, not the text from before.
  SetStatusText(show ? text : wxString(kIdleMessage), PANE_PROMPT);
}

void CMainFrame::OnIdleKeyStates(wxIdleEvent& event) {
  event.Skip();
  wxStatusBar* status = GetStatusBar();
  if (!status) return;
  // The key states are polled in idle time because a lock key can change while another program has
  // the focus, and then no key event arrives here.
  const wxString states[3] = {wxGetKeyState(WXK_CAPITAL) ? "CAP" : "", wxGetKeyState(WXK_NUMLOCK) ? "NUM" : "",
                              wxGetKeyState(WXK_SCROLL) ? "SCRL" : ""};
  for (int i = 0; i < 3; ++i) {
    // m_keyStates remembers what the panes show, so an unchanged one is not redrawn at each idle
    // event.
    if (states[i] != m_keyStates[i]) {
      m_keyStates[i] = states[i];
      // The sum relies on the three panes lying next to each other in the order CAP, NUM, SCRL.
      status->SetStatusText(states[i], PANE_CAPS + i);
    }
  }
}

// Routing ---------------------------------------------------------------------------------

bool CMainFrame::TryBefore(wxEvent& event) {
  // Also commands that a handler sends while it runs (a dialog asking for File > Open) take
  // the whole route.
  const wxEventType type = event.GetEventType();
  // True ends the event here, also for a command that was refused or explained; false lets it go
  // on to the frame's own bindings.
  if (type == wxEVT_MENU && RouteCommand(static_cast<wxCommandEvent&>(event))) return true;
  if (type == wxEVT_UPDATE_UI && RouteUpdate(static_cast<wxUpdateUIEvent&>(event))) return true;
  return wxFrame::TryBefore(event);
}

bool CMainFrame::IsCommandEnabled(int id) {
  wxUpdateUIEvent update(WxCommandId(id));
  update.SetEventObject(this);
  // The event returns through TryBefore to RouteUpdate, as the toolkit's own menu updates do.
  ProcessWindowEvent(update);
  // When no handler set an enabled state, the command counts as enabled, so a handler has to
  // answer only where it wants to disable one.
  return !update.GetSetEnabled() || update.GetEnabled();
}

bool CMainFrame::RouteCommand(wxCommandEvent& event) {
  const int id = CommandFromWxId(event.GetId());
  // The context-help command itself is let through, so that choosing it again reaches
  // OnContextHelp and switches the mode off.
  if (m_contextHelpMode && id != ID_CONTEXT_HELP) {
    // In context-help mode a command is explained, not run.
    EndContextHelp();
    HtmlHelp(HID_BASE_COMMAND + static_cast<uint32_t>(id));
    return true;
  }
  // A command whose update handler disables it is refused, whether it came from a menu, a
  // button or a key.
  if (!IsCommandEnabled(id)) return true;
  // The document is asked only when the view declines. False from both leaves the command to the
  // frame's bindings, such as those for help.
  return (m_view && m_view->HandleCommand(id)) || (m_doc && m_doc->HandleCommand(id));
}

bool CMainFrame::RouteUpdate(wxUpdateUIEvent& event) {
  const int id = CommandFromWxId(event.GetId());
  CCmdUI state;
  // The first to claim the command settles its state; each claim must match the order used in
  // RouteCommand, or the state shown would come from a different handler than the one that runs.
  const bool handled = (m_view && m_view->UpdateCommand(id, state)) || (m_doc && m_doc->UpdateCommand(id, state));
  if (!handled) return false;
  // Only what the handler filled in is passed on, and an unset optional leaves that property of
  // the item alone.
  if (state.enabled) event.Enable(*state.enabled);
  if (state.checked) event.Check(*state.checked);
  // This text is in code page 1252, unlike the UTF-8 menu tables, and needs its own conversion.
  if (state.text) event.SetText(Cp1252ToWx(*state.text));
  return true;
}

// Help ------------------------------------------------------------------------------------

void CMainFrame::EnsureHelp() {
  // The book is loaded at the first help request and then kept for later ones.
  if (m_help) return;
  m_help = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE, this);
  m_help->AddBook(wxFileName(ResourceDir() + "/help/velnor.hhp"), false);
}

void CMainFrame::HtmlHelp(uint32_t data) {
  EnsureHelp();
  // The number is mapped before the book sees it: HID_BASE_COMMAND + 32811 asks for context 169.
  const HelpRequest request = MapHelpContext(data);
  // A context the book does not know still shows the book.
  if (request.defaultTopic || !m_help->Display(request.context)) m_help->DisplayContents();
}

void CMainFrame::OnHelpFinder(wxCommandEvent&) { HtmlHelp(0); }

void CMainFrame::OnHelp(wxCommandEvent&) {
  // F1 in the frame: help on the main window, by its resource id.
  HtmlHelp(HID_BASE_RESOURCE + IDR_MAINFRAME);
}

void CMainFrame::OnContextHelp(wxCommandEvent&) {
  if (m_contextHelpMode) {
    EndContextHelp();
    return;
  }
  m_contextHelpMode = true;
  wxSetCursor(wxCursor(wxCURSOR_QUESTION_ARROW));
}

void CMainFrame::EndContextHelp() {
  // Flag and cursor are reset together. Callers that go on to show help end the mode first, so the
  // book's window does not open while it is still on.
  m_contextHelpMode = false;
  wxSetCursor(wxNullCursor);
}

bool CMainFrame::FilterContextHelp(const wxEvent& event) {
  // Outside the mode no event is held back.
  if (!m_contextHelpMode) return false;
  const wxEventType t = event.GetEventType();
  if (t == wxEVT_CHAR_HOOK && static_cast<const wxKeyEvent&>(event).GetKeyCode() == WXK_ESCAPE) {
    EndContextHelp();
    return true;
  }
  if (t == wxEVT_LEFT_DOWN) {
    // A click on a toolbar becomes its command (answered above); elsewhere it asks about the window.
    auto* win = wxDynamicCast(event.GetEventObject(), wxWindow);
    // The bar needs this click to produce its command, which RouteCommand then explains; the mode
    // stays on until that happens.
    if (win && wxDynamicCast(win, wxAuiToolBar)) return false;
    // A click in another top-level window, such as a dialog, goes through and leaves the mode on.
    if (win && wxGetTopLevelParent(win) == this) {
      EndContextHelp();
      HtmlHelp(HID_BASE_RESOURCE + IDR_MAINFRAME);
      return true;
    }
  }
  return false;
}
