// COrderPage: the order sheet's "Order information" page: the customer's fields, the quantity
// and the price with its quantity discount. Plain logic over the page's controls.
#pragma once

#include <optional>
#include <string>

#include "ordering/order.h"
#include "ordering/order_controls.h"
#include "platform/compat.h"

class COrderPage {
 public:
  // Control ids of the page's template.
  enum : int {
    IDC_FIRST_NAME = 1312,
    IDC_LAST_NAME = 1313,
    IDC_COMPANY = 1314,
    IDC_DEPARTMENT = 1315,
    IDC_ADDRESS = 1316,
    IDC_CITY = 1305,
    IDC_ZIP_CODE = 1317,
    IDC_STATE = 1325,
    IDC_COUNTRY = 1309,
    IDC_EMAIL = 1306,
    IDC_PHONE = 1318,
    IDC_INSTRUCTIONS = 1307,  // multi-line
    IDC_CUSTOMER_NO = 1308,   // hidden, still exchanged
    IDC_INTERNAL_REF = 1323,
    IDC_QUANTITY = 1310,
    IDC_TOTAL = 1311,       // read-only edit
    IDC_UNIT_PRICE = 1320,  // static
    IDC_CURRENCY = 1365,
    IDC_REQUIRED_NOTE = 1366,
    IDC_DISCOUNT = 1367,
    IDC_WEBSITE_NOTE = 1370,
    IDC_HYPERLINK = 1371,
  };
  static constexpr int kTemplateId = 200;
  static constexpr const char* kCaption = "Order information";
  static constexpr const char* kRequiredNote = "* required fields.";
  static constexpr const char* kWebsiteNote =
      "Please visit our website for the latest version of  software to make sure you are getting the most "
      "updated files and  prices.";

  // order: the sheet's copy, edited in place; price: the design's price without the surcharge.
  COrderPage(COrder* order, double price, IOrderControls& controls, IMessageBox& messages);

  // The page's first activation: the fields shown, the surcharge applied to the price once, the
  // price texts.
  void OnInitDialog();
  // A later activation: the fields shown again from the order.
  void OnSetActive();
  // Leaving the page or OK: the fields read back; FALSE (after "Enter an integer.") keeps the
  // page.
  BOOL OnKillActive();
  BOOL OnApply();
  // The user changed an edit's text. The quantity is read silently and the prices follow; a
  // quantity that is no integer yet leaves them as they were.
  void OnEditChange(int id);

  // The unit price for a quantity, surcharge included: a quantity of q pieces takes q percent
  // off (none for one piece), at most 30 percent.
  double GetUnitPrice(int quantity) const;
  // Recomputes the unit price, total and discount texts for the quantity and shows them.
  void UpdatePrices();

  // The colour the page draws a static text in, by its id and text; none for the others.
  static std::optional<COLORREF> TextColour(int id, const std::string& text);

  const std::string& GetUnitPriceText() const { return m_unitPriceText; }
  const std::string& GetTotalText() const { return m_totalText; }
  const std::string& GetDiscountText() const { return m_discountText; }
  double GetShownPrice() const { return m_shownPrice; }

 private:
  // Both directions of the transfer; saving stops at the first field that fails.
  BOOL UpdateData(BOOL saveAndValidate, bool silent = false);
  void ShowPriceTexts();

  COrder* m_order;
  double m_price;           // the design's price, without the surcharge
  double m_shownPrice = 0;  // what the page shows: the price with the surcharge
  IOrderControls& m_controls;
  IMessageBox& m_messages;
  std::string m_totalText;
  std::string m_unitPriceText;
  std::string m_currency;
  std::string m_discountText;
};
