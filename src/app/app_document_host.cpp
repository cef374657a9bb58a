#include "app/app_document_host.h"

#include "app/app_dialogs.h"
#include "app/sdi_shell.h"
#include "app/velnor_app.h"
#include "app/wx_clipboard.h"

void CAppDocumentHost::SetViewActions(std::function<void()> redraw, std::function<void()> resetAndZoomAll) {
  m_redraw = std::move(redraw);
  m_resetAndZoomAll = std::move(resetAndZoomAll);
}

bool CAppDocumentHost::CanRunDialog(int commandId) const { return ::CanRunDialog(commandId); }

IMessageBox& CAppDocumentHost::Messages() { return theApp().MessageBox(); }

IShell& CAppDocumentHost::Shell() { return theApp().Shell(); }

ISettingsStore& CAppDocumentHost::Settings() { return theApp().Settings(); }

void CAppDocumentHost::UpdateAllViews() {
  if (m_redraw) m_redraw();
}

IClipboard* CAppDocumentHost::Clipboard() { return ProgramClipboard(); }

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

void CAppDocumentHost::RunObjectPropertiesSheet(CShape& copy, const std::vector<ObjectPage>& pages,
                                                CArray<CTool>& tools, LengthUnit unit) {
  RunObjectPropertiesDialog(m_sink, copy, pages, tools, unit);
}

void CAppDocumentHost::RunDHoleDialog(CShape& /*copy*/, CArray<CTool>& /*tools*/) {}

void CAppDocumentHost::RunHoleDialog(CShape& /*copy*/, double /*thicknessMm*/, const CDPoint& /*pinMm*/) {}

BOOL CAppDocumentHost::EnsureLibraryFolder() { return FALSE; }

int CAppDocumentHost::RunLibraryDialog(LibraryDialogRequest& /*request*/) { return IDCANCEL; }

BOOL CAppDocumentHost::RunArrayDialog(ArrayDlgSettings& /*settings*/) { return FALSE; }

void CAppDocumentHost::ShowPriceDialog(const PriceDialogTexts& texts) { ShowPriceCalculatorDialog(texts); }

BOOL CAppDocumentHost::RunOrderSheet(COrder& order, double price, OrderSheetPage firstPage) {
  return RunOrderFormSheet(order, price, firstPage);
}

BOOL CAppDocumentHost::ChooseHpglFile(const std::string& /*initialPath*/, std::string& /*chosenPath*/) { return FALSE; }
