// The application object: start-up, the settings, the recent files, the file commands through
// the single-document layer, the about box, and the splash's event filter.
#pragma once

#include <wx/cmndata.h>

#include <wx/app.h>
#include <wx/dataobj.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line_info.h"
#include "app/recent_file_list.h"
#include "platform/command_target.h"
#include "platform/message_box.h"
#include "platform/sdi_document.h"
#include "platform/settings_store.h"
#include "platform/shell.h"

class CAppDocument;
class CMainFrame;
class CSdiShell;
class CWxClipboard;
class IFileDialogs;

class CVelnorApp : public wxApp {
 public:
  CVelnorApp();
  ~CVelnorApp() override;

  // GTK starts here; numbers are then given back the C locale (GTK took the user's).
  bool Initialize(int& argc, wxChar** argv) override;
  // The program's start: InitInstance with the command line, on the program's own design
  // document unless one was given with SetDocument.
  bool OnInit() override;
  // The event loop, unless the command line's job ended the program already (its status then).
  int OnRun() override;
  int OnExit() override;
  // The splash swallows the first key or button press; context-help mode takes its click.
  int FilterEvent(wxEvent& event) override;

  // The start-up sequence; false ends the program. args are the arguments after the program's name.
  bool InitInstance(const std::vector<std::string>& args);
  // The exit status when InitInstance did the command line's job and ended (print, register).
  std::optional<int> CommandLineStatus() const { return m_commandLineStatus; }
  // Closes the main window and lets go of everything InitInstance made (tests start again after it).
  void ExitInstance();

  // Host services; tests put their recording ones in before InitInstance.
  void SetMessageBox(IMessageBox* box) { m_messageBox = box; }
  void SetShell(IShell* shell) { m_shell = shell; }
  void SetFileDialogs(IFileDialogs* files) { m_fileDialogs = files; }
  // The file pickers in use; null before the main window exists.
  IFileDialogs* FileDialogs() const { return m_fileDialogs; }
  void SetSettingsStore(std::unique_ptr<ISettingsStore> store) { m_settings = std::move(store); }
  // The design document and its view; without a document the file commands stay disabled.
  void SetDocument(ISdiDocument* doc, ICommandTarget* docCommands, ISdiView* view, ICommandTarget* viewCommands);
  // The program's own design document; the view window made for the frame shows it.
  void SetDocument(CAppDocument& document);
  // Whether a splash may appear at all (tests start without one).
  void AllowSplash(bool allow) { m_splashAllowed = allow; }

  IMessageBox& MessageBox();
  IShell& Shell();
  ISettingsStore& Settings() { return *m_settings; }
  CRecentFileList& RecentFiles() { return m_recentFiles; }
  CSdiShell* Sdi() { return m_sdi.get(); }
  CMainFrame* MainFrame() { return m_pMainWnd; }
  const CCommandLineInfo& CommandLine() const { return m_cmdInfo; }

  // The registered clipboard format of copied objects.
  const wxDataFormat& GetClipboardFormat() const { return m_clipboardFormat; }
  // The clipboard of copied objects; null before start-up registered the format.
  CWxClipboard* Clipboard() { return m_clipboard.get(); }
  // The profile's section "Settings".
  bool WriteSettingsString(const char* entry, const char* value);
  std::string GetSettingsString(const char* entry);

  // Opens a design (command line, dropped files); false when it was not opened.
  bool OpenDocumentFile(const std::string& path);
  void OnAppAbout();
  // File > Print Setup: the printer and paper for later prints, kept for the run; over parent
  // (null: the main window).
  void OnFilePrintSetup(wxWindow* parent = nullptr);
  // The printer and paper of the run; made with the toolkit's printing, once it is set up. Prints
  // at 600 dpi unless the user chooses otherwise.
  wxPrintData& PrintData();
  // The same with the page's margins.
  const wxPageSetupDialogData& PageSetupData();

 private:
  // Drops the pointers to the view window made for the frame, before the frame goes.
  void ForgetOwnView();
  bool ProcessShellCommand();
  // The command line asks to print its design (and end).
  bool IsPrintCommand() const;
  // Prints the opened design without the printer dialog, on the printer the command line names.
  // True when the design went to the printer.
  bool PrintFromCommandLine();
  void OnCommand(wxCommandEvent& event);
  void OnUpdate(wxUpdateUIEvent& event);
  void OnFrameClose(wxCloseEvent& event);
  // Start-up chores that can wait until the view shows the design.
  void OnIdle(wxIdleEvent& event);

  std::unique_ptr<ISettingsStore> m_settings;
  // Not made with the application object: before the toolkit starts, a print data belongs to
  // no printing system, and the page-setup dialog crashes on it.
  std::unique_ptr<wxPageSetupDialogData> m_pageSetup;
  std::unique_ptr<CAppDocument> m_ownDocument;
  CAppDocument* m_appDocument = nullptr;  // the document the own view window shows
  std::unique_ptr<IMessageBox> m_ownMessageBox;
  std::unique_ptr<IShell> m_ownShell;
  std::unique_ptr<IFileDialogs> m_ownFileDialogs;
  IMessageBox* m_messageBox = nullptr;
  IShell* m_shell = nullptr;
  IFileDialogs* m_fileDialogs = nullptr;
  ISdiDocument* m_document = nullptr;
  ICommandTarget* m_docCommands = nullptr;
  ISdiView* m_view = nullptr;
  ICommandTarget* m_viewCommands = nullptr;
  // The view window made for the main frame when no view was given; the frame owns it.
  ISdiView* m_ownView = nullptr;
  CRecentFileList m_recentFiles;
  CCommandLineInfo m_cmdInfo;
  std::unique_ptr<CSdiShell> m_sdi;
  CMainFrame* m_pMainWnd = nullptr;
  wxDataFormat m_clipboardFormat;
  std::unique_ptr<CWxClipboard> m_clipboard;
  bool m_splashAllowed = true;
  // Set when InitInstance did what the command line asked and the program ends without its
  // window: the exit status (0 done, 1 failed).
  std::optional<int> m_commandLineStatus;
};

// The running application.
CVelnorApp& theApp();
// The running program's clipboard; null outside the program or before its start-up.
CWxClipboard* ProgramClipboard();
