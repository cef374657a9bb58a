/*
 * Runs the panel properties, array placement and settings dialogs, each on logic and a window that
 * live for one call. The logic is declared before its window, because the window's destructor
 * still calls into it.
 */
#include "dialogs/wx/modal_dialogs.h"

#include "dialogs/arranger_dlg.h"
#include "dialogs/dimension_dlg.h"
#include "dialogs/settings_pages.h"
#include "dialogs/wx/folder_dialog.h"
#include "dialogs/wx/logic_dialog.h"
#include "dialogs/wx/tree_prop_sheet.h"

PanelDialogResult RunPanelPropertiesDialog(wxWindow* parent, IMessageBox* messages, PanelDialogValues& values) {
  CDimensionDlg dlg(values);
  CWxLogicDialog window(parent, dlg, messages, CDimensionDlg::IDC_OK, CDimensionDlg::IDC_CANCEL);
  window.SetKeyDownHandler([&dlg] { return dlg.OnKeyDown() != FALSE; });
  window.Run();
  return dlg.Outcome();
}

BOOL RunArrayPlacementDialog(wxWindow* parent, IMessageBox* messages, ArrayDlgSettings& settings) {
  CArrangerDlg dlg(settings);
  CWxLogicDialog window(parent, dlg, messages, CArrangerDlg::IDC_OK, CArrangerDlg::IDC_CANCEL);
  return window.Run() == IDOK ? TRUE : FALSE;
}

bool RunSettingsSheet(wxWindow* parent, IMessageBox* messages, SettingsPages& pages, const DisplayData& display,
                      IPageNotifySink* sink, ISettingsStore& settings) {
  CSettingsSheet sheet(pages, display, sink, settings);
  CTreePropSheet window(parent, sheet.Model(), CSettingsSheet::kTreeWidth, messages);
  CWxFolderPicker picker(&window);
  // The picker needs the sheet's window as parent, so it can be handed over only once that exists.
  pages.misc.SetFolderPicker(&picker);
  // A double click anywhere on the Display page counts as a change.
  if (wxWindow* field = window.PageControls(0).Window(CDispDlg::IDC_GRID_X))
    field->GetParent()->Bind(wxEVT_LEFT_DCLICK, [&pages](wxMouseEvent& e) {
      pages.display.OnLButtonDblClk();
      // Skipped so that the double click still gets its normal handling.
      e.Skip();
    });
  window.Run();
  // The pages outlive this call but the picker does not, so their pointer to it is cleared.
  pages.misc.SetFolderPicker(nullptr);
  return sheet.Changed() != FALSE;
}
