#include "app/velnor_app.h"

#include <clocale>

#include <wx/config.h>
#include <wx/menu.h>
#include <wx/printdlg.h>

#include "app/about_dlg.h"
#include "app/app_document.h"
#include "app/command_line_info.h"
#include "app/desktop_shell.h"
#include "app/file_config_settings_store.h"
#include "app/file_dialogs.h"
#include "app/file_drop_target.h"
#include "app/gl_driver_load.h"
#include "app/main_frame.h"
#include "app/sdi_shell.h"
#include "app/shell_registration.h"
#include "app/splash_wnd.h"
#include "app/view_canvas.h"
#include "app/view_focus.h"
#include "app/view_printing.h"
#include "app/wx_clipboard.h"
#include "app/wx_message_box.h"
#include "app/wx_text.h"
#include "resources/command_ids.h"
#include "resources/strings.h"

CVelnorApp& theApp() { return *static_cast<CVelnorApp*>(wxApp::GetInstance()); }

CWxClipboard* ProgramClipboard() {
  auto* app = dynamic_cast<CVelnorApp*>(wxApp::GetInstance());
  return app ? app->Clipboard() : nullptr;
}

CVelnorApp::CVelnorApp() {
  SetAppName(kSettingsApp);
  SetVendorName(kSettingsVendor);
  SetAppDisplayName("Velnor");
}

CVelnorApp::~CVelnorApp() = default;

bool CVelnorApp::Initialize(int& argc, wxChar** argv) {
  if (!wxApp::Initialize(argc, argv)) return false;
  // Whatever locale the toolkit took from the environment, numbers keep the C locale: spin
  // buttons and any stray printf would write decimal commas under de_DE.
  setlocale(LC_NUMERIC, "C");
  return true;
}

bool CVelnorApp::OnInit() {
  // The GL driver takes long to load: it loads on a thread of its own while the window is
  // built. Not before now: the toolkit's start changes the environment, which the driver reads.
  StartGLDriverLoad();
  // The system's own bytes where main() kept them: the toolkit's conversion loses a file name
  // that is not UTF-8.
  // The toolkit drops it from argv, so argc says nothing of how many arguments main kept.
  std::vector<std::string> toolkitArgs;
  for (int i = 1; i < argc; ++i) toolkitArgs.push_back(WxToUtf8(argv[i]));
  const std::vector<std::string> args = StartUpArguments(RawArguments(), toolkitArgs);
  if (!m_document) {
    m_ownDocument = std::make_unique<CAppDocument>();
    SetDocument(*m_ownDocument);
  }
  // A print or registration switch ends the program from here: run no loop, say how it went.
  return InitInstance(args) || m_commandLineStatus.has_value();
}

int CVelnorApp::OnRun() {
  if (m_commandLineStatus) return *m_commandLineStatus;
  return wxApp::OnRun();
}

int CVelnorApp::OnExit() {
  m_recentFiles.ShareWithDesktop();
  if (m_settings) m_recentFiles.Save(*m_settings);
  if (m_clipboard) m_clipboard->KeepAfterExit();
  m_clipboard.reset();
  return wxApp::OnExit();
}

int CVelnorApp::FilterEvent(wxEvent& event) {
  if (m_pMainWnd) m_pMainWnd->NoteUserInput(event);
  if (CSplashWnd::FilterMessage(event)) return Event_Processed;
  if (m_pMainWnd && m_pMainWnd->FilterContextHelp(event)) return Event_Processed;
  return Event_Skip;
}

IMessageBox& CVelnorApp::MessageBox() {
  if (!m_messageBox) {
    m_ownMessageBox = std::make_unique<CWxMessageBox>();
    m_messageBox = m_ownMessageBox.get();
  }
  return *m_messageBox;
}

IShell& CVelnorApp::Shell() {
  if (!m_shell) {
    m_ownShell = std::make_unique<CDesktopShell>(&MessageBox());
    m_shell = m_ownShell.get();
  }
  return *m_shell;
}

void CVelnorApp::SetDocument(ISdiDocument* doc, ICommandTarget* docCommands, ISdiView* view,
                             ICommandTarget* viewCommands) {
  m_document = doc;
  m_docCommands = docCommands;
  m_view = view;
  m_viewCommands = viewCommands;
  m_appDocument = nullptr;
}

void CVelnorApp::SetDocument(CAppDocument& document) {
  document.Install(*this);
  m_appDocument = &document;
}

bool CVelnorApp::InitInstance(const std::vector<std::string>& args) {
  m_commandLineStatus.reset();
  // Steps 1 to 3 (common controls, OLE, control containment) have nothing to do here.
  // 4: the settings; nothing may make a configuration file of its own choosing.
  wxConfigBase::DontCreateOnDemand();
  if (!m_settings) m_settings = std::make_unique<CFileConfigSettingsStore>();
  // 5: the recent files.
  m_recentFiles.Load(*m_settings);
  // 7: the file type, for this user.
  RegisterShellFileTypes(CurrentExecutable());
  // 8 and 9: the command line, and whether a splash may be shown.
  m_cmdInfo = ParseCommandLine(args);
  CSplashWnd::Enable(m_cmdInfo.m_bShowSplash && m_splashAllowed);
  // 10: the main frame and the first design.
  if (!ProcessShellCommand()) return false;
  if (IsPrintCommand()) {
    // The print switches print the design and end the program; its window never shows.
    m_commandLineStatus = PrintFromCommandLine() ? 0 : 1;
    ExitInstance();
    return false;
  }
  // 11: the main window, maximised.
  // 12: the panel fills the view, once the view has its real size.
  m_pMainWnd->FitViewOnFirstSize([this] {
    if (m_view) m_view->ZoomAll();
  });
  m_pMainWnd->Maximize(true);
  m_pMainWnd->Show(true);
  m_pMainWnd->Update();
  // The drawing's keys work without a click into the view first.
  FocusMainView();
  // 13: files dropped on it are opened.
  m_pMainWnd->SetDropTarget(new CFileDropTarget([this](const std::string& path) { OpenDocumentFile(path); }));
  // 14: the private clipboard format.
  m_clipboardFormat = wxDataFormat(wxString(kClipboardFormatName));
  if (!m_clipboard) m_clipboard = std::make_unique<CWxClipboard>(m_clipboardFormat);
  return true;
}

bool CVelnorApp::ProcessShellCommand() {
  switch (m_cmdInfo.m_nShellCommand) {
    case CCommandLineInfo::AppRegister:
      m_commandLineStatus = RegisterShellFileTypes(CurrentExecutable()).ok ? 0 : 1;
      return false;
    case CCommandLineInfo::AppUnregister:
      m_commandLineStatus = UnregisterShellFileTypes() ? 0 : 1;
      return false;
    default:
      break;
  }
  auto* frame = new CMainFrame;
  if (!frame->Create()) {
    frame->Destroy();
    return false;
  }
  m_pMainWnd = frame;
  SetTopWindow(frame);
  // The program's own view window, unless a view was given (tests bring their own).
  if (!m_view) {
    auto* canvas = new CViewCanvas(frame, MessageBox());
    frame->SetViewWindow(canvas);
    m_ownView = canvas;
    m_view = canvas;
    m_viewCommands = canvas;
    if (m_appDocument) m_appDocument->AttachView(canvas->View());
  }
  frame->Bind(wxEVT_CLOSE_WINDOW, &CVelnorApp::OnFrameClose, this);
  frame->SetViewTarget(m_viewCommands);
  frame->SetDocumentTarget(m_docCommands);
  Bind(wxEVT_MENU, &CVelnorApp::OnCommand, this);
  Bind(wxEVT_UPDATE_UI, &CVelnorApp::OnUpdate, this);
  Bind(wxEVT_IDLE, &CVelnorApp::OnIdle, this);
  m_recentFiles.UpdateMenu(frame->FileMenu());
  frame->UpdateFrameTitle(kDefaultDocTitle);

  if (!m_fileDialogs) {
    m_ownFileDialogs = std::make_unique<CWxFileDialogs>(frame);
    m_fileDialogs = m_ownFileDialogs.get();
  }
  if (!m_document) return true;
  m_sdi = std::make_unique<CSdiShell>(*frame, *m_document, m_view, MessageBox(), *m_fileDialogs, m_recentFiles,
                                      *m_settings);
  // A file that cannot be opened was reported; the user goes on with a new design. The print
  // switches open their file too; printing it is the print command's business.
  const bool wantsFile =
      !m_cmdInfo.m_strFileName.empty() && (m_cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen ||
                                           m_cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrint ||
                                           m_cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrintTo);
  if (wantsFile && m_sdi->OpenDocumentFile(m_cmdInfo.m_strFileName)) return true;
  // Printing a new, empty design in place of one that did not open would print nothing asked for.
  if (IsPrintCommand()) {
    ExitInstance();
    return false;
  }
  return m_sdi->OnFileNew();
}

bool CVelnorApp::IsPrintCommand() const {
  return m_cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrint ||
         m_cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrintTo;
}

bool CVelnorApp::PrintFromCommandLine() {
  if (m_cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrintTo && !m_cmdInfo.m_strPrinterName.empty())
    PrintData().SetPrinterName(wxString::FromUTF8(m_cmdInfo.m_strPrinterName));
  if (!m_viewCommands) return false;
  m_viewCommands->HandleCommand(ID_FILE_PRINT_DIRECT);
  // A view brought by a test prints nothing of its own, so nothing failed.
  auto* canvas = dynamic_cast<CViewCanvas*>(m_ownView);
  return !canvas || canvas->Printing().LastJobPrinted();
}

void CVelnorApp::ExitInstance() {
  ForgetOwnView();
  if (m_pMainWnd) {
    m_pMainWnd->Unbind(wxEVT_CLOSE_WINDOW, &CVelnorApp::OnFrameClose, this);
    m_pMainWnd->Destroy();
    m_pMainWnd = nullptr;
  }
  Unbind(wxEVT_MENU, &CVelnorApp::OnCommand, this);
  Unbind(wxEVT_UPDATE_UI, &CVelnorApp::OnUpdate, this);
  Unbind(wxEVT_IDLE, &CVelnorApp::OnIdle, this);
  m_recentFiles.ShareWithDesktop();
  if (m_settings) m_recentFiles.Save(*m_settings);
  m_sdi.reset();
  m_ownFileDialogs.reset();
  m_fileDialogs = nullptr;
  m_settings.reset();
}

bool CVelnorApp::WriteSettingsString(const char* entry, const char* value) {
  if (!m_settings || !entry) return false;
  m_settings->SetString(kSettingsSection, entry, value ? value : "");
  return true;
}

std::string CVelnorApp::GetSettingsString(const char* entry) {
  if (!m_settings || !entry) return {};
  return m_settings->GetString(kSettingsSection, entry);
}

bool CVelnorApp::OpenDocumentFile(const std::string& path) { return m_sdi && m_sdi->OpenDocumentFile(path); }

void CVelnorApp::OnAppAbout() {
  CAboutDlg dlg(m_pMainWnd, Shell());
  RunModalDialog(dlg);
}

const wxPageSetupDialogData& CVelnorApp::PageSetupData() {
  if (!m_pageSetup) {
    m_pageSetup = std::make_unique<wxPageSetupDialogData>();
    // The toolkit's own default is 1200 dpi: a page of a gigabyte of pixels.
    m_pageSetup->GetPrintData().SetQuality(wxPRINT_QUALITY_MEDIUM);
    // Until the page setup says otherwise, what most printers cannot reach (in whole mm).
    m_pageSetup->SetMarginTopLeft(wxPoint(6, 6));
    m_pageSetup->SetMarginBottomRight(wxPoint(6, 6));
  }
  return *m_pageSetup;
}

wxPrintData& CVelnorApp::PrintData() {
  PageSetupData();
  return m_pageSetup->GetPrintData();
}

void CVelnorApp::OnFilePrintSetup(wxWindow* parent) {
  wxPageSetupDialogData data(PageSetupData());
  wxPageSetupDialog dlg(parent ? parent : m_pMainWnd, &data);
  if (RunModalDialog(dlg) == wxID_OK) *m_pageSetup = dlg.GetPageSetupDialogData();
}

void CVelnorApp::OnCommand(wxCommandEvent& event) {
  const int id = CommandFromWxId(event.GetId());
  if (m_sdi && m_sdi->HandleCommand(id)) return;
  switch (id) {
    case ID_APP_ABOUT:
      OnAppAbout();
      return;
    case ID_FILE_PRINT_SETUP:
      OnFilePrintSetup();
      return;
    case ID_APP_EXIT:
      if (m_pMainWnd) m_pMainWnd->Close(false);
      return;
    default:
      event.Skip();
  }
}

void CVelnorApp::OnUpdate(wxUpdateUIEvent& event) {
  CCmdUI state;
  const int id = CommandFromWxId(event.GetId());
  if (m_sdi && m_sdi->UpdateCommand(id, state)) {
    if (state.enabled) event.Enable(*state.enabled);
    return;
  }
  // Without a document there is nothing to make, open or save.
  switch (id) {
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
      if (!m_sdi) {
        event.Enable(false);
        return;
      }
      break;
    default:
      break;
  }
  event.Skip();
}

void CVelnorApp::OnFrameClose(wxCloseEvent& event) {
  if (event.CanVeto() && m_sdi && !m_sdi->SaveModified()) {
    event.Veto();
    return;
  }
  if (m_settings) m_recentFiles.Save(*m_settings);
  m_pMainWnd = nullptr;
  m_sdi.reset();
  ForgetOwnView();
  event.Skip();  // the frame's own close destroys it
}

void CVelnorApp::OnIdle(wxIdleEvent& event) {
  event.Skip();
  const auto* canvas = dynamic_cast<const CViewCanvas*>(m_ownView);
  if (canvas && canvas->PaintCount() == 0) return;
  m_recentFiles.ShareWithDesktop();
}

void CVelnorApp::ForgetOwnView() {
  // The window goes with the frame.
  if (!m_ownView) return;
  if (m_appDocument) m_appDocument->DetachView();
  if (m_view == m_ownView) m_view = nullptr;
  if (m_viewCommands == dynamic_cast<ICommandTarget*>(m_ownView)) m_viewCommands = nullptr;
  if (m_pMainWnd) m_pMainWnd->SetViewTarget(m_viewCommands);
  m_ownView = nullptr;
}
