// The order sheet's controls without windows: each id keeps its text, visibility and combo
// rows, and the helpers type and pick as a user does, running the page's handler.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ordering/order_controls.h"
#include "ordering/order_sheet.h"

namespace order_test {

class FakeOrderControls : public IOrderControls {
 public:
  struct Control {
    std::string text;
    bool shown = true;
    std::vector<std::string> items;
    int sel = -1;
  };

  void SetText(int id, const std::string& text) override { controls[id].text = text; }
  std::string GetText(int id) const override {
    const auto it = controls.find(id);
    return it == controls.end() ? std::string() : it->second.text;
  }
  void Show(int id, bool show) override { controls[id].shown = show; }
  void ResetContent(int id) override {
    controls[id].items.clear();
    controls[id].sel = -1;
  }
  void AddString(int id, const std::string& text) override { controls[id].items.push_back(text); }
  void SetCurSel(int id, int index) override { controls[id].sel = index; }
  int GetCurSel(int id) const override {
    const auto it = controls.find(id);
    return it == controls.end() ? -1 : it->second.sel;
  }
  void SetFocus(int id) override { focus = id; }
  void SelectAll(int id) override { selectedAll = id; }

  const std::string& Text(int id) { return controls[id].text; }
  bool Shown(int id) { return controls[id].shown; }

  std::map<int, Control> controls;
  int focus = 0;
  int selectedAll = 0;
};

// One run of the sheet with the fakes of both pages.
struct SheetUi {
  SheetUi(COrder& copy, double price, IMessageBox& messages) : sheet(copy, price, info, pay, messages) {}

  // Types text into an edit of the information page, as each keystroke's change event would.
  void TypeInfo(int id, const std::string& text) {
    info.controls[id].text = text;
    sheet.InfoPage().OnEditChange(id);
  }
  // Text typed into an edit of the payment page (which reacts to none).
  void TypePay(int id, const std::string& text) { pay.controls[id].text = text; }
  // The user picks a combo row of the payment page.
  void Pick(int id, int row) {
    pay.controls[id].sel = row;
    sheet.PayPage().OnSelChange(id);
  }

  FakeOrderControls info;
  FakeOrderControls pay;
  COrderSheet sheet;
};

}  // namespace order_test
