#include "app/app_document_host.h"

#include "app/file_dialogs.h"
#include "app/sdi_shell.h"
#include "app/velnor_app.h"
#include "resources/command_ids.h"

void CAppDocumentHost::SetViewActions(std::function<void()> redraw, std::function<void()> resetAndZoomAll) {
  m_redraw = std::move(redraw);
  m_resetAndZoomAll = std::move(resetAndZoomAll);
}

bool CAppDocumentHost::CanRunDialog(int commandId) const {
  // Of the document's dialogs only the HPGL import's file dialog is part of the program yet.
  return commandId == ID_FILE_IMPORT_HPGL;
}

IMessageBox& CAppDocumentHost::Messages() { return theApp().MessageBox(); }

IShell& CAppDocumentHost::Shell() { return theApp().Shell(); }

ISettingsStore& CAppDocumentHost::Settings() { return theApp().Settings(); }

void CAppDocumentHost::UpdateAllViews() {
  if (m_redraw) m_redraw();
}

PanelDialogResult CAppDocumentHost::RunPanelDialog(PanelDialogValues& /*values*/) { return PANEL_DLG_CANCEL; }

void CAppDocumentHost::ResetViewAndZoomAll() {
  if (m_resetAndZoomAll) m_resetAndZoomAll();
}

void CAppDocumentHost::RunFileOpen() {
  if (CSdiShell* sdi = theApp().Sdi()) sdi->OnFileOpen();
}

BOOL CAppDocumentHost::RunFileSave() {
  CSdiShell* sdi = theApp().Sdi();
  return sdi != nullptr && sdi->OnFileSave() ? TRUE : FALSE;
}

void CAppDocumentHost::RunObjectPropertiesSheet(CShape& /*copy*/, const std::vector<ObjectPage>& /*pages*/,
                                                CArray<CTool>& /*tools*/, LengthUnit /*unit*/) {}

void CAppDocumentHost::RunDHoleDialog(CShape& /*copy*/, CArray<CTool>& /*tools*/) {}

void CAppDocumentHost::RunHoleDialog(CShape& /*copy*/, double /*thicknessMm*/, const CDPoint& /*pinMm*/) {}

BOOL CAppDocumentHost::EnsureLibraryFolder() { return FALSE; }

int CAppDocumentHost::RunLibraryDialog(LibraryDialogRequest& /*request*/) { return IDCANCEL; }

BOOL CAppDocumentHost::RunArrayDialog(ArrayDlgSettings& /*settings*/) { return FALSE; }

void CAppDocumentHost::ShowPriceDialog(const PriceDialogTexts& /*texts*/) {}

BOOL CAppDocumentHost::RunOrderSheet(COrder& /*order*/, double /*price*/, OrderSheetPage /*firstPage*/) {
  return FALSE;
}

BOOL CAppDocumentHost::ChooseHpglFile(const std::string& initialPath, std::string& chosenPath) {
  IFileDialogs* files = theApp().FileDialogs();
  const std::optional<std::filesystem::path> chosen =
      files != nullptr ? files->AskHpglPath(initialPath) : std::optional<std::filesystem::path>();
  if (!chosen) return FALSE;
  chosenPath = chosen->string();
  return TRUE;
}
