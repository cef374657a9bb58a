// The "Order Panel" sheet on the dialog layer: the templates of its two pages, each page's control
// events handed to COrderPage or CPayPage, and the pages' controls reached through the layer's
// controls of the window (or the tests' control fake) that shows them.
#pragma once

#include <functional>

#include "dialogs/controls.h"
#include "dialogs/dialog_logic.h"
#include "ordering/order_controls.h"
#include "ordering/order_sheet.h"

// The layouts of the "Order information" and "Payment" pages.
const DialogTemplate& OrderPageTemplate();
const DialogTemplate& PayPageTemplate();

// One page of the sheet as the dialog layer sees it: its template, and its controls' events
// handed on.
class COrderSheetPageLogic : public CDialogLogic {
 public:
  using Handler = std::function<void(int notify, int id)>;
  COrderSheetPageLogic(const DialogTemplate& tmpl, Handler handler)
      : CDialogLogic(tmpl), m_handler(std::move(handler)) {}

 protected:
  void OnCommand(int notify, int id) override {
    if (m_handler) m_handler(notify, id);
  }

 private:
  Handler m_handler;
};

// The order pages' view of the controls attached to a page: what the layer offers, by id.
class CDialogOrderControls : public IOrderControls {
 public:
  explicit CDialogOrderControls(CDialogLogic& page) : m_page(page) {}
  void SetText(int id, const std::string& text) override { m_page.Controls().SetText(id, text); }
  std::string GetText(int id) const override { return m_page.Controls().GetText(id); }
  void Show(int id, bool show) override { m_page.Controls().Show(id, show); }
  void ResetContent(int id) override { m_page.Controls().ResetContent(id); }
  void AddString(int id, const std::string& text) override { m_page.Controls().AddString(id, text); }
  void SetCurSel(int id, int index) override { m_page.Controls().SetCurSel(id, index); }
  int GetCurSel(int id) const override { return m_page.Controls().GetCurSel(id); }
  void SetFocus(int id) override { m_page.Controls().SetFocus(id); }
  void SelectAll(int id) override { m_page.Controls().SelectAll(id); }

 private:
  CDialogLogic& m_page;
};

class COrderSheetUi {
 public:
  // copy: the order both pages edit; price: the design's price without the surcharge.
  COrderSheetUi(COrder& copy, double price, IMessageBox& messages);
  COrderSheetUi(const COrderSheetUi&) = delete;
  COrderSheetUi& operator=(const COrderSheetUi&) = delete;

  // The page to attach the controls of its window to, before Start.
  CDialogLogic& Page(OrderSheetPage page) { return page == ORDER_PAGE_INFO ? m_infoLogic : m_payLogic; }

  // Colours the information page's texts and shows the first page.
  void Start(OrderSheetPage firstPage);
  // The user turns to a page: false (the shown page kept) when its fields do not read back.
  bool SelectPage(OrderSheetPage page) { return m_sheet.SelectPage(page); }
  // OK: true when the sheet may close; else the page to fix is the active one.
  bool OnOK() { return m_sheet.OnOK(); }
  OrderSheetPage GetActivePage() const { return m_sheet.GetActivePage(); }
  // The help id of the shown page: its template's.
  int GetActiveHelpId() const;

  COrderSheet& Sheet() { return m_sheet; }

 private:
  COrderSheetPageLogic m_infoLogic;
  COrderSheetPageLogic m_payLogic;
  CDialogOrderControls m_infoControls;
  CDialogOrderControls m_payControls;
  COrderSheet m_sheet;
};
