// The "Order Panel" sheet as plain logic: its two pages on a copy of the order, which page is
// active, page changes that a bad integer field vetoes, and OK with its checks. A window
// implementation routes its controls' events here and shows the page this names.
#pragma once

#include <array>

#include "ordering/order.h"
#include "ordering/order_controls.h"
#include "ordering/order_page.h"
#include "ordering/pay_page.h"
#include "platform/compat.h"

// The page of the order sheet shown first.
enum OrderSheetPage : int {
  ORDER_PAGE_INFO = 0,     // "Order information"
  ORDER_PAGE_PAYMENT = 1,  // "Payment"
};

// The message of OK with a quantity below one piece.
inline constexpr const char* kMsgQuantityBelowOne = "Please enter a quantity of at least 1.";

class COrderSheet {
 public:
  static constexpr const char* kTitle = "Order Panel";

  // copy: the order the pages edit; price: the design's price without the surcharge; each
  // page's controls; messages for the fields' checks.
  COrderSheet(COrder& copy, double price, IOrderControls& infoControls, IOrderControls& payControls,
              IMessageBox& messages);

  // Shows the first page; a page is initialised when it is first shown.
  void Start(OrderSheetPage firstPage);
  OrderSheetPage GetActivePage() const { return m_active; }
  bool IsInitialised(OrderSheetPage page) const { return m_initialised[page]; }

  // The user picks another page: false (the active page kept) when its fields do not read back.
  bool SelectPage(OrderSheetPage page);
  // OK: the active page read back, then every page shown so far in page order, then the
  // quantity. True when the sheet may close; on false the page to fix is active.
  bool OnOK();

  COrderPage& InfoPage() { return m_infoPage; }
  CPayPage& PayPage() { return m_payPage; }

 private:
  void Activate(OrderSheetPage page);
  BOOL KillActive(OrderSheetPage page);
  BOOL Apply(OrderSheetPage page);

  COrder& m_copy;
  IOrderControls& m_infoControls;
  IMessageBox& m_messages;
  COrderPage m_infoPage;
  CPayPage m_payPage;
  OrderSheetPage m_active = ORDER_PAGE_INFO;
  std::array<bool, 2> m_initialised{};
  bool m_started = false;
};
