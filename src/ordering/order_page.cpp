/*
 * Exchanges the customer fields with the sheet's order and computes the price texts. The design's
 * price is marked up into m_shownPrice, GetUnitPrice takes the quantity discount off that, and
 * UpdatePrices turns the result into texts that are kept for later activations. OnInitDialog has
 * to run first: until then the marked-up price is 0 and the currency is not set. Edits land
 * directly in the order given to the constructor, which must outlive the page.
 */
#include "ordering/order_page.h"

#include <algorithm>

#include "ordering/price.h"
#include "platform/message_box.h"
#include "platform/numbers.h"

namespace {

// Most percent a quantity takes off the unit price.
constexpr int kMaxDiscountPercent = 30;

// COLORREF keeps red in the low byte and blue in the third: Rgb(0, 0, 255) gives 0xFF0000, which
// is blue.
constexpr COLORREF Rgb(int r, int g, int b) { return COLORREF(r | (g << 8) | (b << 16)); }

}  // namespace

COrderPage::COrderPage(COrder* order, double price, IOrderControls& controls, IMessageBox& messages)
    : m_order(order), m_price(price), m_controls(controls), m_messages(messages) {}

void COrderPage::OnInitDialog() {
  UpdateData(FALSE);
  m_currency = kPriceCurrency;
  // From the design's price each time the page opens, so the surcharge is never applied twice.
  m_shownPrice = m_price * kPriceSurcharge;
  UpdatePrices();
}

void COrderPage::OnSetActive() { UpdateData(FALSE); }

BOOL COrderPage::OnKillActive() { return UpdateData(TRUE); }

BOOL COrderPage::OnApply() { return UpdateData(TRUE); }

void COrderPage::OnEditChange(int id) {
  if (id != IDC_QUANTITY) return;
  // Every keystroke lands here: a half-typed quantity is not worth a message.
  if (!UpdateData(TRUE, true)) return;
  // Only the price texts: rewriting the edit being typed in would move its caret.
  UpdatePrices();
}

// From 2 pieces up to the cap the percentage equals the quantity. At a shown price of 100, one
// piece costs 100, 5 pieces cost 95 each and 40 pieces cost 70 each.
double COrderPage::GetUnitPrice(int quantity) const {
  int d = quantity;
  if (quantity > kMaxDiscountPercent) {
    d = kMaxDiscountPercent;
  } else if (quantity == 1) {
    d = 0;
  }
  return m_shownPrice - m_shownPrice * d / 100;
}

void COrderPage::UpdatePrices() {
  const int q = m_order->m_quantity;
  const double unit = GetUnitPrice(q);
  m_unitPriceText = "x " + FormatFixed(unit, 2) + " =";
  m_totalText = FormatFixed(unit * q, 2);
  // Gives the same percentage as GetUnitPrice from 2 pieces up. At a shown price of 100, 5 pieces
  // cost 95 each and 475 in total, and the saving shown is 5 * (100 - 95) = 25.
  const int d = std::min(q, kMaxDiscountPercent);
  if (d >= 2) {
    m_discountText =
        "Discount: " + FormatInt(d) + "% = " + FormatFixed(q * (GetUnitPrice(1) - unit), 2) + " " + m_currency;
  } else {
    m_discountText.clear();
  }
  ShowPriceTexts();
}

void COrderPage::ShowPriceTexts() {
  m_controls.SetText(IDC_TOTAL, m_totalText);
  m_controls.SetText(IDC_UNIT_PRICE, m_unitPriceText);
  m_controls.SetText(IDC_CURRENCY, m_currency);
  m_controls.SetText(IDC_DISCOUNT, m_discountText);
}

BOOL COrderPage::UpdateData(BOOL saveAndValidate, bool silent) {
  OrderDataExchange dx(m_controls, &m_messages, saveAndValidate != FALSE, silent);
  COrder& o = *m_order;
  dx.Text(IDC_FIRST_NAME, o.m_firstName);
  dx.Text(IDC_LAST_NAME, o.m_lastName);
  dx.Text(IDC_COMPANY, o.m_company);
  dx.Text(IDC_DEPARTMENT, o.m_department);
  dx.Text(IDC_ADDRESS, o.m_address);
  dx.Text(IDC_CITY, o.m_city);
  dx.Text(IDC_ZIP_CODE, o.m_zipCode);
  dx.Text(IDC_STATE, o.m_state);
  dx.Text(IDC_COUNTRY, o.m_country);
  dx.Text(IDC_EMAIL, o.m_email);
  dx.Text(IDC_PHONE, o.m_phone);
  dx.Text(IDC_INSTRUCTIONS, o.m_instructions);
  dx.Text(IDC_CUSTOMER_NO, o.m_customerNo);
  dx.Text(IDC_INTERNAL_REF, o.m_internalRef);
  // The quantity comes last, so when it does not parse, the texts above are already stored in the
  // order and only the quantity keeps its old value.
  dx.Int(IDC_QUANTITY, o.m_quantity);
  if (!saveAndValidate) ShowPriceTexts();
  return dx.Ok() ? TRUE : FALSE;
}

std::optional<COLORREF> COrderPage::TextColour(int id, const std::string& text) {
  if (id == IDC_DISCOUNT) return Rgb(0, 0, 255);
  if (id == IDC_WEBSITE_NOTE) return Rgb(25, 150, 25);
  static const char* const kRequiredLabels[] = {"First name", "Last name", "Address",  "City",       "Zip code",
                                                "Country",    "Email",     "Quantity", kRequiredNote};
  // Labels are matched by their exact text, so a reworded label loses its colour unless this list
  // follows.
  for (const char* label : kRequiredLabels) {
    if (text == label) return Rgb(35, 120, 220);
  }
  if (text == "State") return Rgb(135, 120, 30);
  return std::nullopt;
}
