// The order for a design's panel: customer, quantity and payment. It travels only inside the
// design file, as the record that COrder::Serialize writes and reads.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/compat.h"

class CArchive;

// Payment methods in the order form's combo order; -1 means none chosen.
enum PaymentMethod : int32_t {
  PAY_NONE = -1,
  PAY_PREPAID = 1,
  PAY_DIRECT_DEBIT = 2,
  PAY_PAYPAL = 3,
  PAY_CASH_ON_DELIVERY = 4,
  PAY_INVOICE = 5,
  PAY_CREDIT_CARD = 6,
  PAY_CASH_ON_PICKUP = 7,
};

// Credit card types; -1 means none chosen.
enum CardType : int32_t {
  CARD_NONE = -1,
  CARD_VISA = 1,
  CARD_MASTER = 2,
};

// Results of COrder::CheckRequired, in the order the fields are tested; 0 means complete.
enum OrderCheck : int32_t {
  CHECK_COMPLETE = 0,
  CHECK_LAST_NAME = 1,
  CHECK_ADDRESS = 2,
  CHECK_CITY = 3,
  CHECK_ZIP_CODE = 4,
  CHECK_COUNTRY = 5,
  CHECK_EMAIL = 6,
  CHECK_ACCOUNT_HOLDER = 7,
  CHECK_ACCOUNT_NUMBER = 8,
  CHECK_BANK_CODE = 9,
  CHECK_CARD_MONTH = 10,
  CHECK_CARD_YEAR = 11,
};

// One row of a payment or card combo: its id, the text shown and a German text nothing shows.
struct PaymentChoice {
  BYTE m_id;
  const char* m_text;
  const char* m_textGerman;
};

extern const std::array<PaymentChoice, 7> g_paymentMethods;
extern const std::array<PaymentChoice, 2> g_cardTypes;

class COrder {
 public:
  // The record version this program writes.
  static constexpr int32_t kRecordVersion = 3;

  // Copies fields 1 to 26 (everything but the version read from a file).
  void CopyFrom(const COrder& other);
  // TRUE when fields 1 to 26 are all equal; strings compare byte for byte.
  BOOL IsEqual(const COrder& other) const;
  // Writes or reads the order record. The card number is never written: an empty string
  // stands in its place. A read that fails leaves the order unchanged.
  void Serialize(CArchive& ar);
  // The first required field that is missing, as an OrderCheck code; 0 when complete.
  int CheckRequired() const;
  // The record version read from a file; 0 for an order never read.
  int GetVersion() const { return m_version; }

  std::string m_firstName;
  std::string m_lastName;
  std::string m_company;
  std::string m_department;
  std::string m_address;
  std::string m_city;
  std::string m_zipCode;
  std::string m_state;
  std::string m_country;
  std::string m_email;
  std::string m_phone;
  std::string m_instructions;
  std::string m_customerNo;
  std::string m_internalRef;
  int32_t m_quantity = 1;
  std::string m_accountHolder;
  std::string m_accountNumber;
  std::string m_bankCode;
  std::string m_bankName;
  int32_t m_paymentMethod = PAY_NONE;  // a PaymentMethod, kept as read
  std::string m_cardHolder;
  std::string m_cardNumber;  // held for the order form only; never stored
  std::string m_cardExtra;
  int32_t m_cardType = CARD_NONE;  // a CardType, kept as read
  int32_t m_cardMonth = 1;
  int32_t m_cardYear = 2000;

 private:
  int32_t m_version = 0;
};
