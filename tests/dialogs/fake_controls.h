// The control fake: a dialog's controls as plain state, built from its template, through which a
// test acts as a user does: it types into an edit, clicks a button, check box or radio button and
// chooses a combo entry by control id, and the dialog's handlers run as they would for the user.
// A user can reach only shown, enabled controls: acting on any other fails the test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/controls.h"
#include "dialogs/dialog_logic.h"
#include "dialogs/property_sheet.h"
#include "platform/message_box.h"

namespace fixtures {

class FakeControls : public IControls {
 public:
  // Attaches itself and messages (which must outlive it) to dialog.
  FakeControls(CDialogLogic& dialog, IMessageBox& messages) : m_dialog(dialog) {
    for (const DialogItem& item : dialog.Template().items) {
      if (item.id == IDC_STATIC) continue;
      Control c;
      c.item = &item;
      c.text = item.kind == CTL_EDIT || item.kind == CTL_COMBO ? "" : item.text;
      c.visible = (item.style & CS_HIDDEN) == 0;
      c.enabled = (item.style & CS_DISABLED) == 0;
      m_controls[item.id] = c;
    }
    dialog.Attach(this, &messages);
  }

  // ---- What a user does --------------------------------------------------------------------
  // Replaces the whole text of an edit, as selecting it and typing does.
  void Type(int id, const std::string& text) {
    Control& c = Reachable(id, CTL_EDIT);
    if ((c.item->style & CS_READONLY) != 0) ADD_FAILURE() << "control " << id << " is read-only";
    c.text = text;
    m_focus = id;
    m_dialog.Dispatch(EN_CHANGE, id);
  }
  // A check box toggles, a radio button becomes the checked one of its group.
  void Click(int id) {
    Control& c = Reachable(id);
    if (c.item->kind == CTL_CHECK) c.check = c.check ? 0 : 1;
    if (c.item->kind == CTL_RADIO) {
      for (int other : RadioGroupOf(id)) At(other).check = 0;
      c.check = 1;
    }
    m_dialog.Dispatch(BN_CLICKED, id);
  }
  void Select(int id, int index) {
    Control& c = Reachable(id, CTL_COMBO);
    if (index < 0 || index >= static_cast<int>(c.entries.size())) ADD_FAILURE() << "no entry " << index << " in " << id;
    c.sel = index;
    m_dialog.Dispatch(CBN_SELCHANGE, id);
  }

  // One click on a spin control's up or down arrow.
  void Spin(int id, bool up) {
    Reachable(id, CTL_SPIN);
    m_dialog.Dispatch(up ? SPIN_UP : SPIN_DOWN, id);
  }

  // ---- What a user sees --------------------------------------------------------------------
  std::string Text(int id) { return At(id).text; }
  int Check(int id) { return At(id).check; }
  int Sel(int id) { return At(id).sel; }
  const std::vector<std::string>& Entries(int id) { return At(id).entries; }
  bool Enabled(int id) { return At(id).enabled; }
  bool Visible(int id) { return At(id).visible; }
  ControlColours Colours(int id) { return At(id).colours; }
  int Focus() const { return m_focus; }
  // The edit whose whole text was selected last.
  int AllSelected() const { return m_allSelected; }
  int Repaints(int id) { return At(id).repaints; }
  // How often the dialog opened a combo box's list.
  int DropDowns(int id) { return At(id).dropDowns; }

  // A window whose setters report a change, as a native edit does when its text is set: the
  // dialog must drop these while it fills its own controls.
  bool echoSetters = false;

  // ---- IControls ---------------------------------------------------------------------------
  void SetText(int id, const std::string& text) override {
    At(id).text = text;
    if (echoSetters) m_dialog.Dispatch(EN_CHANGE, id);
  }
  std::string GetText(int id) const override { return At(id).text; }
  void SetCheck(int id, int state) override {
    At(id).check = state;
    if (echoSetters) m_dialog.Dispatch(BN_CLICKED, id);
  }
  int GetCheck(int id) const override { return At(id).check; }
  void ResetContent(int id) override {
    At(id).entries.clear();
    At(id).sel = -1;
  }
  void AddString(int id, const std::string& text) override { At(id).entries.push_back(text); }
  void SetCurSel(int id, int index) override {
    Control& c = At(id);
    c.sel = index >= 0 && index < static_cast<int>(c.entries.size()) ? index : -1;
    if (echoSetters) m_dialog.Dispatch(CBN_SELCHANGE, id);
  }
  int GetCurSel(int id) const override { return At(id).sel; }
  int GetCount(int id) const override { return static_cast<int>(At(id).entries.size()); }
  void Enable(int id, bool enabled) override { At(id).enabled = enabled; }
  bool IsEnabled(int id) const override { return At(id).enabled; }
  void Show(int id, bool shown) override { At(id).visible = shown; }
  bool IsVisible(int id) const override { return At(id).visible; }
  void SetFocus(int id) override { m_focus = id; }
  void SelectAll(int id) override { m_allSelected = id; }
  void SetColours(int id, const ControlColours& colours) override { At(id).colours = colours; }
  void Invalidate(int id) override { ++At(id).repaints; }
  void ShowDropDown(int id) override { ++At(id).dropDowns; }
  bool SetFont(int id, const LOGFONT& font) override {
    At(id).font = font;
    return true;
  }
  LOGFONT GetFont(int id) const override { return At(id).font; }
  void SetAlignment(int id, int align) override { At(id).align = align; }

  // An edit's alignment (0 left, 1 centred, 2 right).
  int Alignment(int id) { return At(id).align; }

 private:
  struct Control {
    const DialogItem* item = nullptr;
    std::string text;
    int check = 0;
    std::vector<std::string> entries;
    int sel = -1;
    bool enabled = true;
    bool visible = true;
    ControlColours colours;
    int repaints = 0;
    int dropDowns = 0;
    LOGFONT font{};
    int align = 0;
  };

  Control& At(int id) const {
    auto it = m_controls.find(id);
    if (it == m_controls.end()) {
      ADD_FAILURE() << "the dialog " << m_dialog.Template().id << " has no control " << id;
      static Control none;
      none = Control{};
      return none;
    }
    return it->second;
  }
  Control& Reachable(int id, int kind = -1) {
    Control& c = At(id);
    if (c.item == nullptr) return c;
    if (kind >= 0 && c.item->kind != kind) ADD_FAILURE() << "control " << id << " is of another kind";
    if (!c.visible) ADD_FAILURE() << "control " << id << " is hidden";
    if (!c.enabled) ADD_FAILURE() << "control " << id << " is disabled";
    return c;
  }
  // The radio buttons of the group that holds id: from the control marked CS_GROUP at or before
  // it to the next one so marked.
  std::vector<int> RadioGroupOf(int id) const {
    const auto& items = m_dialog.Template().items;
    size_t at = 0;
    while (at < items.size() && items[at].id != id) ++at;
    size_t first = at;
    while (first > 0 && (items[first].style & CS_GROUP) == 0) --first;
    std::vector<int> group;
    for (size_t i = first; i < items.size(); ++i) {
      if (i != first && (items[i].style & CS_GROUP) != 0) break;
      if (items[i].kind == CTL_RADIO) group.push_back(items[i].id);
    }
    return group;
  }

  CDialogLogic& m_dialog;
  mutable std::map<int, Control> m_controls;
  int m_focus = 0;
  int m_allSelected = 0;
};

// A sheet run without windows: one control fake per page, the model driven as the tree sheet
// drives it.
class FakeSheet {
 public:
  explicit FakeSheet(CPropertySheetModel& model) : m_model(model) {
    for (int i = 0; i < model.GetPageCount(); ++i)
      m_pages.push_back(std::make_unique<FakeControls>(*model.GetPage(i), messages));
  }
  FakeControls& Page(int index) { return *m_pages[static_cast<size_t>(index)]; }
  // The fake of the page with this tree text.
  FakeControls& Page(const std::string& caption) {
    for (int i = 0; i < m_model.GetPageCount(); ++i)
      if (m_model.GetPage(i)->GetCaption() == caption) return Page(i);
    ADD_FAILURE() << "no page \"" << caption << "\"";
    return Page(0);
  }
  // The tree texts in order.
  std::vector<std::string> Captions() const {
    std::vector<std::string> out;
    for (int i = 0; i < m_model.GetPageCount(); ++i) out.push_back(m_model.GetPage(i)->GetCaption());
    return out;
  }
  // Turns to the page with this tree text; false when the shown page refused.
  bool Show(const std::string& caption) {
    for (int i = 0; i < m_model.GetPageCount(); ++i)
      if (m_model.GetPage(i)->GetCaption() == caption) return m_model.SetActivePage(i);
    ADD_FAILURE() << "no page \"" << caption << "\"";
    return false;
  }

  RecordingMessageBox messages;

 private:
  CPropertySheetModel& m_model;
  std::vector<std::unique_ptr<FakeControls>> m_pages;
};

}  // namespace fixtures
