// CTreePropSheet: a property sheet with its pages in a tree. A dialog of our own that holds a
// wxTreebook (page captions as tree items, no images), shows each page's caption in bold above
// it, and has OK, Cancel and Apply; the page semantics are CPropertySheetModel's. No Help button:
// F1 asks for the shown page's help.
#pragma once

#include <wx/dialog.h>

#include <memory>
#include <vector>

#include "dialogs/property_sheet.h"
#include "dialogs/wx/wx_controls.h"

class wxButton;
class wxTreebook;
class wxBookCtrlEvent;

class CTreePropSheet : public wxDialog {
 public:
  // Builds the window for model's pages (their controls attached) and shows the first page.
  // model and messages must outlive the window.
  CTreePropSheet(wxWindow* parent, CPropertySheetModel& model, int treeWidth, IMessageBox* messages, int firstPage = 0);
  ~CTreePropSheet() override;

  // Runs the sheet (RunModalDialog); wxID_OK or wxID_CANCEL.
  int Run();

  wxTreebook* Book() const { return m_book; }
  wxButton* ApplyButton() const { return m_apply; }
  wxButton* CancelButton() const { return m_cancel; }
  // The controls of a page.
  CWxControls& PageControls(int index) { return *m_controls[static_cast<size_t>(index)]; }

 private:
  void OnPageChanging(wxBookCtrlEvent& event);
  void OnOK();
  void OnCancel();
  void UpdateButtons();

  CPropertySheetModel& m_model;
  wxTreebook* m_book = nullptr;
  wxButton* m_apply = nullptr;
  wxButton* m_cancel = nullptr;
  std::vector<std::unique_ptr<CWxControls>> m_controls;
};
