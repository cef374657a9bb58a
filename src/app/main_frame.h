// The main frame: menus, the three toolbars in a bar strip, the status bar, help, and the routing
// of every command: view, then document, then frame, then application.
#pragma once

#include <wx/aui/aui.h>
#include <wx/frame.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/command_target.h"

class wxAuiToolBar;
class wxHtmlHelpController;
class wxMenu;

// Status bar panes: prompts and status texts, mouse position, reserved, then the key states.
enum StatusPane { PANE_PROMPT = 0, PANE_POSITION = 1, PANE_RESERVED = 2, PANE_CAPS = 3, PANE_NUM = 4, PANE_SCRL = 5 };

class CMainFrame : public wxFrame {
 public:
  enum { IDR_MAINFRAME = 128, IDR_ARRANGEBAR = 150, IDR_ALIGNBAR = 194, IDR_EDITOR_MENU = 166 };

  CMainFrame();
  ~CMainFrame() override;

  // Creates the window maximised with its menus, bars, status bar and splash (when enabled);
  // false when a part could not be made.
  bool Create();

  // Where commands go before the frame's own handlers; either may be null.
  void SetViewTarget(ICommandTarget* view) { m_view = view; }
  void SetDocumentTarget(ICommandTarget* doc) { m_doc = doc; }
  // Puts the view's window in the client area.
  void SetViewWindow(wxWindow* view);
  wxWindow* ViewWindow() const { return m_viewWindow; }
  // Runs fit at every new size that the shown view window takes (none before it has one), until the user
  // first presses a key or a button, turns the wheel or gives a command: GTK sizes a window only
  // after it is shown, and a window manager maximises it after that (it may report the frame
  // maximised before it gave the size), so the last of these sizes is the one the user sees.
  void FitViewOnFirstSize(std::function<void()> fit) { m_fitPending = std::move(fit); }
  // Ends the start-up fit at the user's first input (any event of the application).
  void NoteUserInput(const wxEvent& event);

  // Shows help for a request (low word: command, dialog or window id; 0: the default topic).
  void HtmlHelp(uint32_t data);
  wxHtmlHelpController* HelpController() { return m_help.get(); }
  bool InContextHelpMode() const { return m_contextHelpMode; }
  // Swallows the events that end or answer the context-help mode; true when used.
  bool FilterContextHelp(const wxEvent& event);

  // The caption: the template title, then the document's name.
  void UpdateFrameTitle(const wxString& docTitle);
  // The toolbar of a resource id (128, 150, 194).
  wxAuiToolBar* ToolBar(int resourceId) const;
  wxMenu* FileMenu() const { return m_fileMenu; }
  // A fresh context menu 166 (its first submenu), for the view to pop up on the frame.
  static wxMenu* CreateEditorMenu();
  // Whether the command's update handlers leave it enabled (the gate every command passes).
  bool IsCommandEnabled(int id);

 protected:
  bool TryBefore(wxEvent& event) override;
  void DoGiveHelp(const wxString& text, bool show) override;

 private:
  bool RouteCommand(wxCommandEvent& event);
  bool RouteUpdate(wxUpdateUIEvent& event);
  // Puts the toolbars in as many rows as the window's width needs.
  void WrapToolBars();
  wxAuiToolBar* MakeToolBar(int resourceId, const int* ids, size_t count, const wxString& name);
  void OnToolBarMotion(wxMouseEvent& event);
  void OnToolBarLeave(wxMouseEvent& event);
  void OnIdleKeyStates(wxIdleEvent& event);
  void OnHelpFinder(wxCommandEvent&);
  void OnHelp(wxCommandEvent&);
  void OnContextHelp(wxCommandEvent&);
  void EndContextHelp();
  void EnsureHelp();

  ICommandTarget* m_view = nullptr;
  ICommandTarget* m_doc = nullptr;
  wxWindow* m_viewWindow = nullptr;
  std::function<void()> m_fitPending;
  wxSize m_fitSize;  // the view's size at the last start-up fit
  wxAuiManager m_wndReBar;
  wxAuiToolBar* m_wndToolBar = nullptr;
  wxAuiToolBar* m_wndArrangeBar = nullptr;
  wxAuiToolBar* m_wndAlignBar = nullptr;
  std::vector<int> m_bandRows;  // the row of each toolbar at the last wrapping
  wxMenu* m_fileMenu = nullptr;
  std::unique_ptr<wxHtmlHelpController> m_help;
  bool m_contextHelpMode = false;
  wxString m_keyStates[3];
};

// Builds a menu bar or menu from a resource list (see resources/menus.h).
class wxMenuBar;
struct MenuEntry;
wxMenuBar* BuildMenuBar(const MenuEntry* entries, size_t count);
// The status-bar prompt and the tool tip of a command, from the string table.
wxString CommandPrompt(int id);
wxString CommandToolTip(int id);
// The folder of the program's resources (the help book).
wxString ResourceDir();
