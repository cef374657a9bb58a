// The dialogs' controls on a real window: built from a dialog template on a parent window, their
// events routed to the dialog's logic by notification code and control id, and the logic's
// requests (IControls) carried out on them. Texts cross as cp1252; setting a control's value
// sends no event.
#pragma once

#include <wx/window.h>

#include <map>
#include <string>

#include "dialogs/controls.h"
#include "dialogs/dialog_logic.h"

// cp1252 model text as the toolkit's string, and back ('?' for characters cp1252 lacks).
wxString DialogText(const std::string& cp1252);
std::string DialogText(const wxString& text);

class CWxControls : public IControls {
 public:
  // Creates the controls of logic's template on parent (at their dialog-unit rectangles) and
  // attaches them and messages to logic. parent must outlive this object, logic and messages
  // too. The buttons IDOK and IDCANCEL are left to the window that holds parent.
  CWxControls(wxWindow* parent, CDialogLogic& logic, IMessageBox* messages);
  CWxControls(const CWxControls&) = delete;
  CWxControls& operator=(const CWxControls&) = delete;

  // The control of an id; null when the template has none.
  wxWindow* Window(int id) const;
  // The size the template asks for, in pixels of parent.
  wxSize TemplateSize() const;
  // Builds the template's own button of this id (IDOK or IDCANCEL, which the constructor leaves
  // out), routed to the logic like every other; null when the template has none.
  wxWindow* AddTemplateButton(int id);

  void SetText(int id, const std::string& text) override;
  std::string GetText(int id) const override;
  void SetCheck(int id, int state) override;
  int GetCheck(int id) const override;
  void ResetContent(int id) override;
  void AddString(int id, const std::string& text) override;
  void SetCurSel(int id, int index) override;
  int GetCurSel(int id) const override;
  int GetCount(int id) const override;
  void Enable(int id, bool enabled) override;
  bool IsEnabled(int id) const override;
  void Show(int id, bool shown) override;
  bool IsVisible(int id) const override;
  void SetFocus(int id) override;
  void SelectAll(int id) override;
  void SetColours(int id, const ControlColours& colours) override;
  void Invalidate(int id) override;
  void ShowDropDown(int id) override;
  bool SetFont(int id, const LOGFONT& font) override;
  LOGFONT GetFont(int id) const override;
  void SetAlignment(int id, int align) override;

 private:
  wxWindow* Create(const DialogItem& item);

  wxWindow* m_parent;
  CDialogLogic& m_logic;
  std::map<int, wxWindow*> m_windows;
};
