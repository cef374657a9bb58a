/*
 * Holds the payment and card choice tables and the order's copy, compare, store and check logic.
 * Copying and comparing share one tuple of references built by Fields, while Serialize lists the
 * same 26 fields by hand after the version, once for each direction. A new field therefore has to
 * be added to Fields and at the same place in both halves of Serialize. RunOrderForm edits a copy,
 * uses IsEqual to see whether it changed, and then asks CheckRequired what is missing.
 */
#include "ordering/order.h"

#include <tuple>

#include "platform/archive.h"

const std::array<PaymentChoice, 7> g_paymentMethods = {{
    {PAY_PREPAID, "Prepaid", "Vorkasse"},
    {PAY_DIRECT_DEBIT, "Direct Debit", "Lastschrift"},
    {PAY_PAYPAL, "Paypal", "Paypal"},
    {PAY_CASH_ON_DELIVERY, "Cash on delivery", "Nachnahme"},
    {PAY_INVOICE, "Invoice", "Rechnung"},
    {PAY_CREDIT_CARD, "Credit card", "Kreditkarte"},
    {PAY_CASH_ON_PICKUP, "Cash on Pickup", "Barzahlung bei Abholung"},
}};

const std::array<PaymentChoice, 2> g_cardTypes = {{
    {CARD_VISA, "Visa", "Visa"},
    {CARD_MASTER, "Master card", "Mastercard"},
}};

namespace {

// Fields 1 to 26 in record order, for copying and comparing them as one.
template <class Order>
auto Fields(Order& o) {
  // std::tie holds references, so assigning the tuple writes straight into the members, and a
  // const order can only be read through it. m_version stays out: CopyFrom leaves it alone and
  // IsEqual ignores it.
  return std::tie(o.m_firstName, o.m_lastName, o.m_company, o.m_department, o.m_address, o.m_city, o.m_zipCode,
                  o.m_state, o.m_country, o.m_email, o.m_phone, o.m_instructions, o.m_customerNo, o.m_internalRef,
                  o.m_quantity, o.m_accountHolder, o.m_accountNumber, o.m_bankCode, o.m_bankName, o.m_paymentMethod,
                  o.m_cardHolder, o.m_cardNumber, o.m_cardExtra, o.m_cardType, o.m_cardMonth, o.m_cardYear);
}

}  // namespace

void COrder::CopyFrom(const COrder& other) { Fields(*this) = Fields(other); }

BOOL COrder::IsEqual(const COrder& other) const { return Fields(*this) == Fields(other) ? TRUE : FALSE; }

void COrder::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The current version, not m_version: an order read from a version 2 record is written back as
    // version 3, while GetVersion still reports 2.
    ar << kRecordVersion;
    ar << m_firstName << m_lastName << m_company << m_department << m_address << m_city << m_zipCode << m_state
       << m_country << m_email << m_phone << m_instructions << m_customerNo << m_internalRef;
    ar << m_quantity;
    ar << m_accountHolder << m_accountNumber << m_bankCode << m_bankName;
    ar << m_paymentMethod;
    // The card number stays in memory for the order form; the file gets an empty string in its
    // place, so the record keeps its layout.
    ar << m_cardHolder << std::string() << m_cardExtra;
    ar << m_cardType << m_cardMonth << m_cardYear;
    return;
  }

  // Read into a scratch order so that a record cut short changes nothing.
  COrder in;
  ar >> in.m_version;
  ar >> in.m_firstName >> in.m_lastName >> in.m_company >> in.m_department >> in.m_address >> in.m_city >>
      in.m_zipCode >> in.m_state >> in.m_country >> in.m_email >> in.m_phone >> in.m_instructions >> in.m_customerNo >>
      in.m_internalRef;
  ar >> in.m_quantity;
  ar >> in.m_accountHolder >> in.m_accountNumber >> in.m_bankCode >> in.m_bankName;
  ar >> in.m_paymentMethod;
  ar >> in.m_cardHolder >> in.m_cardNumber >> in.m_cardExtra;
  ar >> in.m_cardType >> in.m_cardMonth >> in.m_cardYear;
  // Older records hold the card fields too, so these are read above to keep the archive in step
  // and only then reset.
  if (in.m_version <= 2) {
    // Records before version 3 carried no valid card data.
    in.m_cardHolder.clear();
    in.m_cardNumber.clear();
    in.m_cardExtra.clear();
    in.m_cardType = CARD_NONE;
    in.m_cardMonth = 1;
    in.m_cardYear = 2014;
  }
  *this = std::move(in);
}

// Returns at the first gap, so a direct debit order without city and bank code reports 3, not 9.
int COrder::CheckRequired() const {
  if (m_lastName.empty()) return CHECK_LAST_NAME;
  if (m_address.empty()) return CHECK_ADDRESS;
  if (m_city.empty()) return CHECK_CITY;
  if (m_zipCode.empty()) return CHECK_ZIP_CODE;
  if (m_country.empty()) return CHECK_COUNTRY;
  if (m_email.empty()) return CHECK_EMAIL;
  if (m_paymentMethod == PAY_DIRECT_DEBIT) {
    if (m_accountHolder.empty()) return CHECK_ACCOUNT_HOLDER;
    if (m_accountNumber.empty()) return CHECK_ACCOUNT_NUMBER;
    if (m_bankCode.empty()) return CHECK_BANK_CODE;
  }
  if (m_paymentMethod == PAY_CREDIT_CARD) {
    if (m_cardMonth < 1 || m_cardMonth > 12) return CHECK_CARD_MONTH;
    // The default year 2000 lies outside this range, so a credit card order whose year was left
    // untouched is caught here.
    if (m_cardYear < 2010 || m_cardYear > 2030) return CHECK_CARD_YEAR;
  }
  return CHECK_COMPLETE;
}
