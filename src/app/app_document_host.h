// The document's host in the program: message boxes, the desktop shell and the settings of the
// application, redraws of the view, and the dialogs (run from the program's dialog table,
// app_dialogs.h). A dialog that the program does not have yet answers as if the user had
// cancelled it; its commands stay greyed (CanRunDialog).
#pragma once

#include <functional>

#include "document/document_host.h"
#include "document/page_notify.h"

class CAppDocumentHost : public IDocumentHost {
 public:
  CAppDocumentHost() = default;

  // What redraws the view, and what resets it and fits the panel; empty while there is no view.
  void SetViewActions(std::function<void()> redraw, std::function<void()> resetAndZoomAll);
  // Where the pages of the dialogs send their notifications: the view; null while there is none,
  // and then the dialogs send nothing.
  void SetPageNotifySink(IPageNotifySink* sink) { m_sink = sink; }
  // TRUE when the program has the dialog that a command opens.
  bool CanRunDialog(int commandId) const;

  IMessageBox& Messages() override;
  IShell& Shell() override;
  ISettingsStore& Settings() override;
  void UpdateAllViews() override;
  // The program's clipboard, once start-up has registered its format.
  IClipboard* Clipboard() override;

  PanelDialogResult RunPanelDialog(PanelDialogValues& values) override;
  void ResetViewAndZoomAll() override;
  void RunFileOpen() override;
  BOOL RunFileSave() override;
  void ExitProgram() override;
  void RunObjectPropertiesSheet(CShape& copy, const std::vector<ObjectPage>& pages, CArray<CTool>& tools,
                                LengthUnit unit) override;
  void RunDHoleDialog(CShape& copy, CArray<CTool>& tools) override;
  void RunHoleDialog(CShape& copy, double thicknessMm, const CDPoint& pinMm) override;
  BOOL EnsureLibraryFolder() override;
  int RunLibraryDialog(LibraryDialogRequest& request) override;
  BOOL RunArrayDialog(ArrayDlgSettings& settings) override;
  void ShowPriceDialog(const PriceDialogTexts& texts) override;
  BOOL RunOrderSheet(COrder& order, double price, OrderSheetPage firstPage) override;
  BOOL ChooseHpglFile(const std::string& initialPath, std::string& chosenPath) override;

 private:
  std::function<void()> m_redraw;
  std::function<void()> m_resetAndZoomAll;
  IPageNotifySink* m_sink = nullptr;
};
