/*
 * Serves the document's requests by forwarding them: services come from the application object,
 * dialogs from the functions in app_dialogs.h, and redraws from two callbacks that the view's
 * owner sets and clears. The application is asked anew on each call, and where its frame, file
 * shell or file dialogs may be null, the request then does nothing or answers FALSE. Dialogs that
 * edit an existing shape also get m_sink, through which their pages notify the view.
 */
#include "app/app_document_host.h"

#include "app/app_dialogs.h"
#include "app/file_dialogs.h"
#include "app/main_frame.h"
#include "app/resource_bridge.h"
#include "app/sdi_shell.h"
#include "app/velnor_app.h"
#include "app/wx_clipboard.h"
#include "resources/command_ids.h"

void CAppDocumentHost::SetViewActions(std::function<void()> redraw, std::function<void()> resetAndZoomAll) {
  m_redraw = std::move(redraw);
  m_resetAndZoomAll = std::move(resetAndZoomAll);
}

// The leading :: reaches the free function; without it the member would call itself without end.
// RunPanelDialog and RunArrayDialog below need it for the same reason.
bool CAppDocumentHost::CanRunDialog(int commandId) const { return ::CanRunDialog(commandId); }

IMessageBox& CAppDocumentHost::Messages() { return theApp().MessageBox(); }

IShell& CAppDocumentHost::Shell() { return theApp().Shell(); }

ISettingsStore& CAppDocumentHost::Settings() { return theApp().Settings(); }

void CAppDocumentHost::UpdateAllViews() {
  // Calling an empty std::function throws, so with no view attached the redraw is skipped here.
  if (m_redraw) m_redraw();
}

IClipboard* CAppDocumentHost::Clipboard() { return ProgramClipboard(); }

PanelDialogResult CAppDocumentHost::RunPanelDialog(PanelDialogValues& values) { return ::RunPanelDialog(values); }

void CAppDocumentHost::ResetViewAndZoomAll() {
  if (m_resetAndZoomAll) m_resetAndZoomAll();
}

void CAppDocumentHost::RunFileOpen() {
  if (CSdiShell* sdi = theApp().Sdi()) sdi->OnFileOpen();
}

void CAppDocumentHost::ExitProgram() {
  CMainFrame* frame = theApp().MainFrame();
  if (!frame) return;
  // The exit goes through the frame's event queue as the menu command would, so this call returns
  // to the document before the frame handles it. wxQueueEvent takes ownership of the event, which
  // must be on the heap and not be deleted here.
  auto* command = new wxCommandEvent(wxEVT_MENU, WxIdOfCommand(ID_APP_EXIT));
  command->SetEventObject(frame);
  wxQueueEvent(frame, command);
}

BOOL CAppDocumentHost::RunFileSave() {
  CSdiShell* sdi = theApp().Sdi();
  return sdi != nullptr && sdi->OnFileSave() ? TRUE : FALSE;
}

void CAppDocumentHost::RunObjectPropertiesSheet(CShape& copy, const std::vector<ObjectPage>& pages,
                                                CArray<CTool>& tools, LengthUnit unit) {
  RunObjectPropertiesDialog(m_sink, copy, pages, tools, unit);
}

void CAppDocumentHost::RunDHoleDialog(CShape& copy, CArray<CTool>& tools) { RunEditDHoleDialog(m_sink, copy, tools); }

void CAppDocumentHost::RunHoleDialog(CShape& copy, double thicknessMm, const CDPoint& pinMm) {
  RunEditHoleDialog(m_sink, copy, thicknessMm, pinMm);
}

BOOL CAppDocumentHost::EnsureLibraryFolder() { return EnsureLibraryFolderSetting(); }

int CAppDocumentHost::RunLibraryDialog(LibraryDialogRequest& request) { return RunLibraryDialogOnWindow(request); }

BOOL CAppDocumentHost::RunArrayDialog(ArrayDlgSettings& settings) { return ::RunArrayDialog(settings); }

void CAppDocumentHost::ShowPriceDialog(const PriceDialogTexts& texts) { ShowPriceCalculatorDialog(texts); }

BOOL CAppDocumentHost::RunOrderSheet(COrder& order, double price, OrderSheetPage firstPage) {
  return RunOrderFormSheet(order, price, firstPage);
}

BOOL CAppDocumentHost::ChooseHpglFile(const std::string& initialPath, std::string& chosenPath) {
  IFileDialogs* files = theApp().FileDialogs();
  const std::optional<std::filesystem::path> chosen =
      files != nullptr ? files->AskHpglPath(initialPath) : std::optional<std::filesystem::path>();
  // On cancel, or without file dialogs, chosenPath keeps the value the caller gave it.
  if (!chosen) return FALSE;
  chosenPath = chosen->string();
  return TRUE;
}
