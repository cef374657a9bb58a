/*
 * Builds toolkit widgets from a dialog template and lets the logic work on them by control id.
 * Create makes each widget and binds the user's events to the logic's Dispatch; m_windows then
 * leads from an id to its widget. An id without a widget is tolerated: setters do nothing and
 * getters return an empty, zero, false or -1 value. Text is cp1252 on the logic's side and
 * wxString on the widget's, and multi-line text also changes its line ends on the way.
 */
#include "dialogs/wx/wx_controls.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcbuffer.h>
#include <wx/hyperlink.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "dialogs/wx/wx_font.h"
#include "dialogs/wx/wx_painter.h"
#include "platform/cp1252.h"
#include "platform/message_box.h"

wxString DialogText(const std::string& cp1252) { return wxString::FromUTF8(Cp1252ToUtf8(cp1252)); }

std::string DialogText(const wxString& text) {
  // Kept in a variable because the view passed on below points into its buffer.
  const wxScopedCharBuffer utf8 = text.utf8_str();
  return Utf8ToCp1252(std::string_view(utf8.data(), utf8.length()));
}

namespace {

// A static the dialog paints itself.
class PaintedControl : public wxWindow {
 public:
  PaintedControl(wxWindow* parent, int id, wxPoint pos, wxSize size, CDialogLogic& logic)
      : wxWindow(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE), m_logic(logic) {
    // The buffered paint DC needs this style. The toolkit then erases nothing beforehand, so the
    // handler clears the whole area to the parent's colour before the logic draws.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxAutoBufferedPaintDC dc(this);
      dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
      dc.Clear();
      CWxDC painter(dc, GetClientSize());
      // The window id is the template's id, except for IDC_STATIC items, which got a generated one
      // from Create.
      m_logic.OnPaintControl(GetId(), painter);
    });
  }

 private:
  CDialogLogic& m_logic;
};

wxColour ColourOf(COLORREF c) { return wxColour(GetRValue(c), GetGValue(c), GetBValue(c)); }

bool IsMultiLine(const DialogItem* item) { return item != nullptr && (item->style & CS_MULTILINE) != 0; }

// A text of several lines as the toolkit shows it: LF only (GTK would show the CR).
std::string LinesOnScreen(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // Only a CR directly before an LF is dropped: "a", CR, LF, "b" becomes "a", LF, "b", while a
  // lone CR or one at the very end stays.
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return out;
}

// And back as the model keeps it: every line ended by CR LF.
std::string LinesInModel(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The CR of an existing pair is skipped here and put back with its LF below, so pairs are not
    // doubled: "a", LF, "b" and "a", CR, LF, "b" both come out as "a", CR, LF, "b".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n') out += '\r';
    out += text[i];
  }
  return out;
}

// Null for a null window or one that is not a combo box, which the list methods treat as having no
// list.
wxItemContainer* ListOf(wxWindow* w) { return dynamic_cast<wxComboBox*>(w); }

}  // namespace

CWxControls::CWxControls(wxWindow* parent, CDialogLogic& logic, IMessageBox* messages)
    : m_parent(parent), m_logic(logic) {
  for (const DialogItem& item : logic.Template().items) {
    // Left to the window around the controls, which makes its own buttons or asks for these
    // through AddTemplateButton.
    if (item.id == IDOK || item.id == IDCANCEL) continue;
    wxWindow* w = Create(item);
    // Statics share one id, so a map entry could not tell them apart; they cannot be reached by id
    // later.
    if (item.id != IDC_STATIC) m_windows[item.id] = w;
    if ((item.style & CS_HIDDEN) != 0) w->Hide();
    if ((item.style & CS_DISABLED) != 0) w->Disable();
  }
  // Attached last, so that the logic finds the full set of controls from the start.
  logic.Attach(this, messages);
}

wxWindow* CWxControls::Create(const DialogItem& item) {
  // Template units follow the parent's font: with an average character of 8 by 16 pixels, x counts
  // quarters and y eighths of it, so an item at (40, 16) lands at (80, 32).
  const wxPoint pos = m_parent->ConvertDialogToPixels(wxPoint(item.x, item.y));
  const wxSize size = m_parent->ConvertDialogToPixels(wxSize(item.cx, item.cy));
  const wxString text = DialogText(IsMultiLine(&item) ? LinesOnScreen(item.text) : std::string(item.text));
  const int id = item.id == IDC_STATIC ? wxID_ANY : item.id;
  const int controlId = item.id;
  // The handlers capture this reference and not the CWxControls object, so the logic must live as
  // long as the widgets can send events.
  CDialogLogic& logic = m_logic;
  switch (item.kind) {
    case CTL_LABEL: {
      auto* w = new wxStaticText(m_parent, id, text, pos, size);
      // A long note of several lines breaks at the template's width.
      if ((item.style & CS_MULTILINE) != 0) w->Wrap(size.x);
      return w;
    }
    case CTL_GROUPBOX:
      return new wxStaticBox(m_parent, id, text, pos, size);
    case CTL_EDIT: {
      const long style = ((item.style & CS_READONLY) != 0 ? wxTE_READONLY : 0) |
                         ((item.style & CS_MULTILINE) != 0 ? wxTE_MULTILINE : 0);
      // Starts empty: the template's text is not used for an edit, and the logic fills it through
      // SetText.
      auto* w = new wxTextCtrl(m_parent, id, wxString(), pos, size, style);
      w->Bind(wxEVT_TEXT, [&logic, controlId](wxCommandEvent&) { logic.Dispatch(EN_CHANGE, controlId); });
      return w;
    }
    case CTL_BUTTON: {
      auto* w = new wxButton(m_parent, id, text, pos, size);
      w->Bind(wxEVT_BUTTON, [&logic, controlId](wxCommandEvent&) { logic.Dispatch(BN_CLICKED, controlId); });
      return w;
    }
    case CTL_CHECK: {
      auto* w = new wxCheckBox(m_parent, id, text, pos, size);
      w->Bind(wxEVT_CHECKBOX, [&logic, controlId](wxCommandEvent&) { logic.Dispatch(BN_CLICKED, controlId); });
      return w;
    }
    case CTL_RADIO: {
      // CS_GROUP starts a new group, and the radio buttons created after it without the flag join
      // it, so the order of the template's items matters.
      auto* w = new wxRadioButton(m_parent, id, text, pos, size, (item.style & CS_GROUP) != 0 ? wxRB_GROUP : 0);
      w->Bind(wxEVT_RADIOBUTTON, [&logic, controlId](wxCommandEvent&) { logic.Dispatch(BN_CLICKED, controlId); });
      return w;
    }
    case CTL_COMBO: {
      // The template's height is that of the open list; the closed box takes its own. A list
      // to choose from without typing, which the dialog can open.
      auto* w = new wxComboBox(m_parent, id, wxString(), pos, wxSize(size.x, -1), 0, nullptr, wxCB_READONLY);
      w->Bind(wxEVT_COMBOBOX, [&logic, controlId](wxCommandEvent&) { logic.Dispatch(CBN_SELCHANGE, controlId); });
      return w;
    }
    case CTL_PAINTED:
      return new PaintedControl(m_parent, id, pos, size, m_logic);
    case CTL_LINK:
      // Always underlined, as a link; what a click does is the window's (it may go through the
      // desktop shell) or else the toolkit's browser.
      return new wxHyperlinkCtrl(m_parent, id, text, text, pos, size, wxHL_ALIGN_LEFT | wxNO_BORDER);
    case CTL_SPIN: {
      // The toolkit's spin buttons report a change only inside their range: a wide range kept at
      // 0 lets every click report its direction.
      auto* w = new wxSpinButton(m_parent, id, pos, size, wxSP_VERTICAL | wxSP_ARROW_KEYS);
      w->SetRange(-100000, 100000);
      w->SetValue(0);
      w->Bind(wxEVT_SPIN_UP, [&logic, controlId, w](wxSpinEvent&) {
        w->SetValue(0);
        logic.Dispatch(SPIN_UP, controlId);
      });
      w->Bind(wxEVT_SPIN_DOWN, [&logic, controlId, w](wxSpinEvent&) {
        w->SetValue(0);
        logic.Dispatch(SPIN_DOWN, controlId);
      });
      return w;
    }
  }
  // Reached by a kind that has no case above. The callers use the result without a null check, so
  // a plain text stands in.
  return new wxStaticText(m_parent, id, text, pos, size);
}

wxWindow* CWxControls::Window(int id) const {
  auto it = m_windows.find(id);
  return it == m_windows.end() ? nullptr : it->second;
}

// Builds one of the buttons the constructor passed over. A second call returns the existing
// button, and null means that the template has no button with this id.
wxWindow* CWxControls::AddTemplateButton(int id) {
  if (wxWindow* w = Window(id)) return w;
  const DialogItem* item = m_logic.Template().Find(id);
  if (item == nullptr || item->kind != CTL_BUTTON) return nullptr;
  wxWindow* w = Create(*item);
  m_windows[id] = w;
  if ((item->style & CS_HIDDEN) != 0) w->Hide();
  if ((item->style & CS_DISABLED) != 0) w->Disable();
  return w;
}

wxSize CWxControls::TemplateSize() const {
  const DialogTemplate& t = m_logic.Template();
  return m_parent->ConvertDialogToPixels(wxSize(t.cx, t.cy));
}

void CWxControls::SetText(int id, const std::string& text) {
  wxWindow* w = Window(id);
  const wxString shown = DialogText(IsMultiLine(m_logic.Template().Find(id)) ? LinesOnScreen(text) : text);
  // ChangeValue sends no text event, unlike SetValue, so text set by the logic does not come back
  // to it as EN_CHANGE.
  if (auto* edit = wxDynamicCast(w, wxTextCtrl))
    edit->ChangeValue(shown);
  else if (w)
    w->SetLabel(shown);
}

std::string CWxControls::GetText(int id) const {
  wxWindow* w = Window(id);
  std::string text;
  if (auto* edit = wxDynamicCast(w, wxTextCtrl))
    text = DialogText(edit->GetValue());
  else if (w)
    text = DialogText(w->GetLabel());
  // The template's style, not the widget, decides on the conversion, just as in SetText, so that
  // the two stay a matching pair.
  return IsMultiLine(m_logic.Template().Find(id)) ? LinesInModel(text) : text;
}

// Any state but 0 counts as checked. Setting a value from code sends no event, so the logic gets
// no BN_CLICKED for it.
void CWxControls::SetCheck(int id, int state) {
  wxWindow* w = Window(id);
  if (auto* check = wxDynamicCast(w, wxCheckBox)) check->SetValue(state != 0);
  // A radio group cannot be left with none checked on this toolkit; unchecking one is checking
  // another, which the exchange does.
  if (auto* radio = wxDynamicCast(w, wxRadioButton))
    if (state != 0) radio->SetValue(true);
}

int CWxControls::GetCheck(int id) const {
  wxWindow* w = Window(id);
  if (auto* check = wxDynamicCast(w, wxCheckBox)) return check->GetValue() ? 1 : 0;
  if (auto* radio = wxDynamicCast(w, wxRadioButton)) return radio->GetValue() ? 1 : 0;
  return 0;
}

void CWxControls::ResetContent(int id) {
  if (wxItemContainer* c = ListOf(Window(id))) c->Clear();
}

void CWxControls::AddString(int id, const std::string& text) {
  if (wxItemContainer* c = ListOf(Window(id))) c->Append(DialogText(text));
}

void CWxControls::SetCurSel(int id, int index) {
  wxItemContainer* c = ListOf(Window(id));
  if (!c) return;
  // An index outside the list clears the selection: with 3 entries, 0 to 2 select one, while -1
  // and 3 leave none selected.
  c->SetSelection(index >= 0 && index < static_cast<int>(c->GetCount()) ? index : wxNOT_FOUND);
}

int CWxControls::GetCurSel(int id) const {
  wxItemContainer* c = ListOf(Window(id));
  // wxNOT_FOUND is -1 as well, so a missing list and a list with no selection look alike to the
  // caller.
  return c ? c->GetSelection() : -1;
}

int CWxControls::GetCount(int id) const {
  wxItemContainer* c = ListOf(Window(id));
  return c ? static_cast<int>(c->GetCount()) : 0;
}

void CWxControls::Enable(int id, bool enabled) {
  if (wxWindow* w = Window(id)) w->Enable(enabled);
}

bool CWxControls::IsEnabled(int id) const {
  wxWindow* w = Window(id);
  // Asks for the control's own state. IsEnabled would also be false while a parent is disabled,
  // for instance under another modal dialog.
  return w && w->IsThisEnabled();
}

void CWxControls::Show(int id, bool shown) {
  if (wxWindow* w = Window(id)) w->Show(shown);
}

bool CWxControls::IsVisible(int id) const {
  wxWindow* w = Window(id);
  // Also the control's own flag: a control on a sheet page that is not in front still counts as
  // visible.
  return w && w->IsShown();
}

void CWxControls::SetFocus(int id) {
  if (wxWindow* w = Window(id)) w->SetFocus();
}

void CWxControls::SelectAll(int id) {
  if (auto* edit = wxDynamicCast(Window(id), wxTextCtrl)) edit->SelectAll();
}

void CWxControls::SetColours(int id, const ControlColours& colours) {
  wxWindow* w = Window(id);
  if (!w) return;
  // A null colour gives the widget its default back, so a call with neither flag set undoes
  // earlier colours.
  const wxColour bg = colours.hasBackground ? ColourOf(colours.background) : wxNullColour;
  const wxColour fg = colours.hasText ? ColourOf(colours.text) : wxNullColour;
  w->SetBackgroundColour(bg);
  w->SetForegroundColour(fg);
  w->Refresh();
}

void CWxControls::Invalidate(int id) {
  if (wxWindow* w = Window(id)) w->Refresh();
}

void CWxControls::ShowDropDown(int id) {
  auto* combo = dynamic_cast<wxComboBox*>(Window(id));
  if (!combo) return;
  // Opened after the handler: the list takes the pointer, and the dialog may close first.
  wxWeakRef<wxComboBox> ref(combo);
  combo->CallAfter([ref] {
    // The weak reference turns null if the combo box is destroyed first, and IsShownOnScreen also
    // looks at its parents, so a closed dialog opens no list.
    if (ref && ref->IsShownOnScreen()) ref->Popup();
  });
}

bool CWxControls::SetFont(int id, const LOGFONT& font) {
  wxWindow* w = Window(id);
  if (!w) return false;
  const wxFont made = FontOfLogFont(font, *w);
  // A font that cannot be made leaves the widget's present one in place, and false tells the
  // caller so.
  if (!made.IsOk()) return false;
  w->SetFont(made);
  return true;
}

LOGFONT CWxControls::GetFont(int id) const {
  wxWindow* w = Window(id);
  if (!w) return {};
  const wxFont font = w->GetFont();
  LOGFONT lf = LogFontOf(font, LOGFONT{});
  // The height is replaced by the font's pixel height in display-independent units: where two
  // pixels make one unit, 32 becomes 16.
  lf.lfHeight = w->ToDIP(font.GetPixelSize()).y;
  return lf;
}

void CWxControls::SetAlignment(int id, int align) {
  auto* edit = wxDynamicCast(Window(id), wxTextCtrl);
  if (!edit) return;
  // 1 centres and 2 aligns right; any other value aligns left.
  const long side = align == 1 ? wxTE_CENTRE : align == 2 ? wxTE_RIGHT : wxTE_LEFT;
  // The old alignment bits are cleared first, or centre and right could both be set; the other
  // bits, such as read-only and multi-line, are kept.
  edit->SetWindowStyleFlag((edit->GetWindowStyleFlag() & ~(wxTE_LEFT | wxTE_CENTRE | wxTE_RIGHT)) | side);
  edit->Refresh();
}
