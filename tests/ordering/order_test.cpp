/*
 * Pins down COrder from four sides: the bytes it reads and writes, copying and comparing, the
 * check for missing fields, and the choice tables. The record tests build bytes by hand with
 * RecordBytes and set them against what COrder::Serialize produces or accepts, so a changed field
 * order, string prefix or version shows up. FilledStrings supplies the texts for both the
 * hand-made record and the field comparisons. FieldChanges alters one field at a time to show that
 * IsEqual and CopyFrom cover it, while the check cases start from a complete order and spoil parts
 * of it.
 */
#include "ordering/order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "fixtures/record_bytes.h"
#include "platform/archive.h"

namespace {

using fixtures::RecordBytes;
using Bytes = std::vector<uint8_t>;

// A default-built archive stores. The order is not const because Serialize also loads, and so may
// change it.
Bytes Written(COrder& order) {
  CArchive ar;
  order.Serialize(ar);
  return ar.Bytes();
}

// Loads an order and insists that the whole record is consumed, so a field that Serialize fails to
// read is noticed even where no value is compared.
void Read(COrder& order, const Bytes& bytes) {
  CArchive ar(bytes);
  order.Serialize(ar);
  EXPECT_EQ(ar.Remaining(), 0u);
}

// The strings of a filled order, in record order; cp1252 bytes and a text long enough for the
// 0xFF prefix are among them.
struct FilledStrings {
  std::string first = "J\xFCrgen";  // u umlaut in cp1252
  std::string last = "M\xFCller";
  std::string company = "Acme Front Panels";
  std::string department = "R&D";
  // The literal is split because a hex escape takes in all hex digits that follow: with the e
  // directly behind it, the escape would no longer be the single byte 0xDF.
  std::string address =
      "Hauptstra\xDF"
      "e 5";
  std::string city = "K\xF6ln";
  std::string zip = "50667";
  std::string state = "NRW";
  std::string country = "Germany";
  std::string email = "jm@example.com";
  std::string phone = "+49 221 0";
  std::string instructions = std::string(299, 'x') + "\r\n";  // 301 bytes
  std::string customerNo = "C-17";
  std::string internalRef = "ref \x80";
  std::string accountHolder = "J. M\xFCller";
  std::string accountNumber = "0123456789";
  std::string bankCode = "37040044";
  std::string bankName = "Bank";
  std::string cardHolder = "JURGEN MULLER";
  std::string cardNumber = "4111111111111111";
  std::string cardExtra = "extra";
};

// A version-v record of the filled order, the card number as given.
Bytes FilledRecord(int32_t version, const std::string& cardNumber) {
  // Fourteen strings, the quantity, four bank strings, the method, three card strings and three
  // integers. This sequence is the record format, and it is the same for each version the tests
  // pass in.
  const FilledStrings s;
  RecordBytes b;
  b.I32(version);
  for (const std::string* f : {&s.first, &s.last, &s.company, &s.department, &s.address, &s.city, &s.zip, &s.state,
                               &s.country, &s.email, &s.phone, &s.instructions, &s.customerNo, &s.internalRef})
    b.Str(*f);
  b.I32(25);
  b.Str(s.accountHolder).Str(s.accountNumber).Str(s.bankCode).Str(s.bankName);
  b.I32(PAY_CREDIT_CARD);
  b.Str(s.cardHolder).Str(cardNumber).Str(s.cardExtra);
  b.I32(CARD_MASTER).I32(7).I32(2027);
  return b.Bytes();
}

// An empty string is one zero length byte and an integer takes four bytes, so the parts add up to
// 4 + 14 + 4 + 4 + 4 + 3 + 12 = 45.
TEST(OrderRecord, DefaultOrderWritesFortyFiveBytes) {
  RecordBytes expected;
  expected.I32(3);
  for (int i = 0; i < 14; ++i) expected.U8(0);
  expected.I32(1);
  for (int i = 0; i < 4; ++i) expected.U8(0);
  expected.I32(-1);
  for (int i = 0; i < 3; ++i) expected.U8(0);
  expected.I32(-1).I32(1).I32(2000);

  COrder order;
  // GetVersion does not tell what will be written: a new order reports 0, yet its record starts
  // with 3.
  EXPECT_EQ(order.GetVersion(), 0);
  const Bytes bytes = Written(order);
  EXPECT_EQ(bytes.size(), 45u);
  EXPECT_EQ(bytes, expected.Bytes());
}

// A card number in the record is accepted on reading but written as an empty string, so saving
// drops it from the file while the order in memory keeps it.
TEST(OrderRecord, FilledRecordReadsEveryFieldAndWritesNoCardNumber) {
  const FilledStrings s;
  COrder order;
  Read(order, FilledRecord(3, s.cardNumber));

  EXPECT_EQ(order.GetVersion(), 3);
  EXPECT_EQ(order.m_firstName, s.first);
  EXPECT_EQ(order.m_lastName, s.last);
  EXPECT_EQ(order.m_company, s.company);
  EXPECT_EQ(order.m_department, s.department);
  EXPECT_EQ(order.m_address, s.address);
  EXPECT_EQ(order.m_city, s.city);
  EXPECT_EQ(order.m_zipCode, s.zip);
  EXPECT_EQ(order.m_state, s.state);
  EXPECT_EQ(order.m_country, s.country);
  EXPECT_EQ(order.m_email, s.email);
  EXPECT_EQ(order.m_phone, s.phone);
  EXPECT_EQ(order.m_instructions, s.instructions);
  EXPECT_EQ(order.m_customerNo, s.customerNo);
  EXPECT_EQ(order.m_internalRef, s.internalRef);
  EXPECT_EQ(order.m_quantity, 25);
  EXPECT_EQ(order.m_accountHolder, s.accountHolder);
  EXPECT_EQ(order.m_accountNumber, s.accountNumber);
  EXPECT_EQ(order.m_bankCode, s.bankCode);
  EXPECT_EQ(order.m_bankName, s.bankName);
  EXPECT_EQ(order.m_paymentMethod, PAY_CREDIT_CARD);
  EXPECT_EQ(order.m_cardHolder, s.cardHolder);
  EXPECT_EQ(order.m_cardNumber, s.cardNumber);
  EXPECT_EQ(order.m_cardExtra, s.cardExtra);
  EXPECT_EQ(order.m_cardType, CARD_MASTER);
  EXPECT_EQ(order.m_cardMonth, 7);
  EXPECT_EQ(order.m_cardYear, 2027);

  // Written back byte for byte, except that the card number becomes an empty string.
  const Bytes written = Written(order);
  EXPECT_EQ(written, FilledRecord(3, ""));
  // The 301-character instructions carry the prefix 0xFF 0x2D 0x01.
  const Bytes marker = {0xFF, 0x2D, 0x01, 'x', 'x'};
  // 301 is 0x012D, stored low byte first after the 0xFF that announces a 16-bit length. Shorter
  // strings, such as the others here, get a single length byte.
  EXPECT_NE(std::search(written.begin(), written.end(), marker.begin(), marker.end()), written.end());
  const Bytes card(s.cardNumber.begin(), s.cardNumber.end());
  EXPECT_EQ(std::search(written.begin(), written.end(), card.begin(), card.end()), written.end());
  // Writing does not forget the number the form still shows.
  EXPECT_EQ(order.m_cardNumber, s.cardNumber);

  COrder reopened;
  Read(reopened, written);
  EXPECT_TRUE(reopened.m_cardNumber.empty());
  reopened.m_cardNumber = s.cardNumber;
  EXPECT_TRUE(reopened.IsEqual(order));
}

// These records have the same layout as version 3, so the card fields are still read past and then
// replaced by defaults. The year becomes 2014, not the 2000 of a new order, and -5 shows that
// negative versions count as old too.
TEST(OrderRecord, OldVersionsDropTheCardData) {
  for (int32_t version : {2, 1, 0, -5}) {
    SCOPED_TRACE(version);
    COrder order;
    Read(order, FilledRecord(version, "4111111111111111"));
    EXPECT_EQ(order.GetVersion(), version);
    EXPECT_EQ(order.m_cardHolder, "");
    EXPECT_EQ(order.m_cardNumber, "");
    EXPECT_EQ(order.m_cardExtra, "");
    EXPECT_EQ(order.m_cardType, CARD_NONE);
    EXPECT_EQ(order.m_cardMonth, 1);
    EXPECT_EQ(order.m_cardYear, 2014);
    // The rest of the record is kept.
    EXPECT_EQ(order.m_lastName, FilledStrings().last);
    EXPECT_EQ(order.m_bankCode, FilledStrings().bankCode);
    EXPECT_EQ(order.m_paymentMethod, PAY_CREDIT_CARD);
    EXPECT_EQ(order.m_quantity, 25);
  }
  // A newer version is read as it stands.
  COrder newer;
  Read(newer, FilledRecord(4, "4111"));
  EXPECT_EQ(newer.GetVersion(), 4);
  EXPECT_EQ(newer.m_cardNumber, "4111");
  EXPECT_EQ(newer.m_cardYear, 2027);
}

// Cuts the record at each length from 0 to one byte short. Serialize must throw endOfFile and
// leave nothing half loaded, so fields read before the failure must not remain in the order.
TEST(OrderRecord, EveryTruncatedRecordFailsAndLeavesTheOrderUnchanged) {
  const Bytes full = FilledRecord(3, "4111111111111111");
  COrder before;
  // These values differ from the defaults, so an order that is reset on failure is caught as well
  // as one that is partly filled.
  before.m_lastName = "Previous";
  before.m_quantity = 9;
  for (size_t n = 0; n < full.size(); ++n) {
    SCOPED_TRACE(n);
    COrder order = before;
    CArchive ar(Bytes(full.begin(), full.begin() + n));
    try {
      order.Serialize(ar);
      ADD_FAILURE() << "a record of " << n << " bytes was accepted";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
    EXPECT_TRUE(order.IsEqual(before));
    EXPECT_EQ(order.GetVersion(), 0);
  }
}

// The byte 0xFF announces a 16-bit length, and 0xFFFF in that place a 32-bit one. The failure has
// to be a CArchiveException: a std::bad_alloc from trying to reserve the space would fail the
// test.
TEST(OrderRecord, HugeStringLengthIsRefusedWithoutAllocating) {
  // Version, then a first name announcing 2^32 - 2 bytes with nothing behind it.
  const Bytes bytes = RecordBytes().I32(3).U8(0xFF).U16(0xFFFF).U32(0xFFFFFFFE).Bytes();
  COrder order;
  CArchive ar(bytes);
  EXPECT_THROW(order.Serialize(ar), CArchiveException);
  EXPECT_TRUE(order.IsEqual(COrder()));
}

// One mutation per field 1 to 26.
const std::vector<std::function<void(COrder&)>>& FieldChanges() {
  // Each value must differ from the default, as with quantity 1 to 2, month 1 to 12 and year 2000
  // to 2020, or the equality test below would compare equal orders. A new field needs an entry
  // here and a higher count in that test.
  static const std::vector<std::function<void(COrder&)>> changes = {
      [](COrder& o) { o.m_firstName = "a"; },     [](COrder& o) { o.m_lastName = "a"; },
      [](COrder& o) { o.m_company = "a"; },       [](COrder& o) { o.m_department = "a"; },
      [](COrder& o) { o.m_address = "a"; },       [](COrder& o) { o.m_city = "a"; },
      [](COrder& o) { o.m_zipCode = "a"; },       [](COrder& o) { o.m_state = "a"; },
      [](COrder& o) { o.m_country = "a"; },       [](COrder& o) { o.m_email = "a"; },
      [](COrder& o) { o.m_phone = "a"; },         [](COrder& o) { o.m_instructions = "a"; },
      [](COrder& o) { o.m_customerNo = "a"; },    [](COrder& o) { o.m_internalRef = "a"; },
      [](COrder& o) { o.m_quantity = 2; },        [](COrder& o) { o.m_accountHolder = "a"; },
      [](COrder& o) { o.m_accountNumber = "a"; }, [](COrder& o) { o.m_bankCode = "a"; },
      [](COrder& o) { o.m_bankName = "a"; },      [](COrder& o) { o.m_paymentMethod = PAY_INVOICE; },
      [](COrder& o) { o.m_cardHolder = "a"; },    [](COrder& o) { o.m_cardNumber = "a"; },
      [](COrder& o) { o.m_cardExtra = "a"; },     [](COrder& o) { o.m_cardType = CARD_VISA; },
      [](COrder& o) { o.m_cardMonth = 12; },      [](COrder& o) { o.m_cardYear = 2020; },
  };
  return changes;
}

// Each changed order differs from a new one in a single field. If IsEqual overlooked that field
// the first check would fail, and if CopyFrom did, the second would.
TEST(OrderCopy, EveryFieldCountsForEqualityAndIsCopied) {
  ASSERT_EQ(FieldChanges().size(), 26u);
  for (size_t i = 0; i < FieldChanges().size(); ++i) {
    SCOPED_TRACE(i + 1);
    COrder changed;
    FieldChanges()[i](changed);
    EXPECT_FALSE(COrder().IsEqual(changed));
    COrder copy;
    copy.CopyFrom(changed);
    EXPECT_TRUE(copy.IsEqual(changed));
  }
  // Blanks are content: an extra trailing blank makes two orders differ.
  COrder a, b;
  a.m_city = "Bonn";
  b.m_city = "Bonn ";
  EXPECT_FALSE(a.IsEqual(b));
}

// The version tells which record an order was read from and is not part of its content: the copy
// of a version 2 order still says 0, yet the two compare equal.
TEST(OrderCopy, VersionIsNeitherCopiedNorCompared) {
  COrder read;
  Read(read, FilledRecord(2, ""));
  ASSERT_EQ(read.GetVersion(), 2);
  COrder copy;
  copy.CopyFrom(read);
  EXPECT_EQ(copy.GetVersion(), 0);
  EXPECT_TRUE(copy.IsEqual(read));
}

// One row of the table below: change spoils or alters a complete order, expected is the code
// CheckRequired must return for it, and name labels a failure.
struct CheckCase {
  const char* name;
  std::function<void(COrder&)> change;
  int expected;
};

TEST(OrderCheckRequired, ReportsTheFirstMissingField) {
  // Complete for every payment method until a case takes something away.
  auto complete = [] {
    // The payment method stays at its default, none, so neither bank nor card data is looked at
    // until a case picks a method. Both sets are filled, so a case fails for the field it touches
    // and nothing else.
    COrder o;
    o.m_lastName = "Doe";
    o.m_address = "Main St 1";
    o.m_city = "Springfield";
    o.m_zipCode = "12345";
    o.m_country = "US";
    o.m_email = "doe@example.com";
    o.m_accountHolder = "J. Doe";
    o.m_accountNumber = "1";
    o.m_bankCode = "2";
    o.m_cardMonth = 5;
    o.m_cardYear = 2025;
    return o;
  };
  const std::vector<CheckCase> cases = {
      {"complete, no method", [](COrder&) {}, CHECK_COMPLETE},
      {"last name", [](COrder& o) { o.m_lastName.clear(); }, CHECK_LAST_NAME},
      {"last name before e-mail",
       [](COrder& o) {
         o.m_lastName.clear();
         o.m_email.clear();
       },
       CHECK_LAST_NAME},
      {"a blank last name is content", [](COrder& o) { o.m_lastName = " "; }, CHECK_COMPLETE},
      {"first name is optional", [](COrder& o) { o.m_firstName.clear(); }, CHECK_COMPLETE},
      {"address", [](COrder& o) { o.m_address.clear(); }, CHECK_ADDRESS},
      {"city", [](COrder& o) { o.m_city.clear(); }, CHECK_CITY},
      {"zip code", [](COrder& o) { o.m_zipCode.clear(); }, CHECK_ZIP_CODE},
      {"country", [](COrder& o) { o.m_country.clear(); }, CHECK_COUNTRY},
      {"e-mail", [](COrder& o) { o.m_email.clear(); }, CHECK_EMAIL},
      {"bank data unneeded without direct debit",
       [](COrder& o) {
         o.m_accountHolder.clear();
         o.m_paymentMethod = PAY_INVOICE;
       },
       CHECK_COMPLETE},
      {"direct debit, holder",
       [](COrder& o) {
         o.m_paymentMethod = PAY_DIRECT_DEBIT;
         o.m_accountHolder.clear();
         o.m_bankCode.clear();
       },
       CHECK_ACCOUNT_HOLDER},
      {"direct debit, account number",
       [](COrder& o) {
         o.m_paymentMethod = PAY_DIRECT_DEBIT;
         o.m_accountNumber.clear();
       },
       CHECK_ACCOUNT_NUMBER},
      {"direct debit, bank code",
       [](COrder& o) {
         o.m_paymentMethod = PAY_DIRECT_DEBIT;
         o.m_bankCode.clear();
       },
       CHECK_BANK_CODE},
      {"direct debit, bank name is optional",
       [](COrder& o) {
         o.m_paymentMethod = PAY_DIRECT_DEBIT;
         o.m_bankName.clear();
       },
       CHECK_COMPLETE},
      {"direct debit ignores the card",
       [](COrder& o) {
         o.m_paymentMethod = PAY_DIRECT_DEBIT;
         o.m_cardMonth = 0;
       },
       CHECK_COMPLETE},
      {"credit card, month 0",
       [](COrder& o) {
         // Month and year are both out of range here; the month is reported because it is checked
         // first.
         o.m_paymentMethod = PAY_CREDIT_CARD;
         o.m_cardMonth = 0;
         o.m_cardYear = 1999;
       },
       CHECK_CARD_MONTH},
      {"credit card, month 13",
       [](COrder& o) {
         o.m_paymentMethod = PAY_CREDIT_CARD;
         o.m_cardMonth = 13;
       },
       CHECK_CARD_MONTH},
      {"credit card, months 1 and 12",
       [](COrder& o) {
         o.m_paymentMethod = PAY_CREDIT_CARD;
         o.m_cardMonth = 12;
       },
       CHECK_COMPLETE},
      {"credit card, the default year 2000",
       [](COrder& o) {
         o.m_paymentMethod = PAY_CREDIT_CARD;
         o.m_cardYear = 2000;
       },
       CHECK_CARD_YEAR},
      {"credit card, year 2009",
       [](COrder& o) {
         // The accepted years run from 2010 to 2030 with both ends included, so 2009 and 2031 lie
         // just outside.
         o.m_paymentMethod = PAY_CREDIT_CARD;
         o.m_cardYear = 2009;
       },
       CHECK_CARD_YEAR},
      {"credit card, year 2010",
       [](COrder& o) {
         o.m_paymentMethod = PAY_CREDIT_CARD;
         o.m_cardYear = 2010;
       },
       CHECK_COMPLETE},
      {"credit card, year 2030",
       [](COrder& o) {
         o.m_paymentMethod = PAY_CREDIT_CARD;
         o.m_cardYear = 2030;
       },
       CHECK_COMPLETE},
      {"credit card, year 2031",
       [](COrder& o) {
         o.m_paymentMethod = PAY_CREDIT_CARD;
         o.m_cardYear = 2031;
       },
       CHECK_CARD_YEAR},
      {"credit card needs neither holder nor number",
       [](COrder& o) {
         o.m_paymentMethod = PAY_CREDIT_CARD;
         o.m_cardHolder.clear();
         o.m_cardNumber.clear();
         o.m_cardType = CARD_NONE;
       },
       CHECK_COMPLETE},
      {"credit card ignores the bank",
       [](COrder& o) {
         o.m_paymentMethod = PAY_CREDIT_CARD;
         o.m_accountHolder.clear();
       },
       CHECK_COMPLETE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    COrder order = complete();
    c.change(order);
    EXPECT_EQ(order.CheckRequired(), c.expected);
  }
  // A new order lacks all the required texts, and the last name is the first one reported.
  EXPECT_EQ(COrder().CheckRequired(), CHECK_LAST_NAME);
}

// The row position matters because the payment page stores the id found at the picked row: row 0
// is id 1 and row 6 is id 7. Records hold these ids too, so renumbering them would change the
// meaning of saved orders.
TEST(OrderChoices, PaymentAndCardRowsInComboOrder) {
  const std::vector<std::pair<int, std::string>> methods = {
      {1, "Prepaid"}, {2, "Direct Debit"}, {3, "Paypal"},        {4, "Cash on delivery"},
      {5, "Invoice"}, {6, "Credit card"},  {7, "Cash on Pickup"}};
  ASSERT_EQ(g_paymentMethods.size(), methods.size());
  for (size_t i = 0; i < methods.size(); ++i) {
    EXPECT_EQ(g_paymentMethods[i].m_id, methods[i].first);
    EXPECT_EQ(g_paymentMethods[i].m_text, methods[i].second);
  }
  ASSERT_EQ(g_cardTypes.size(), 2u);
  EXPECT_EQ(g_cardTypes[0].m_id, CARD_VISA);
  EXPECT_STREQ(g_cardTypes[0].m_text, "Visa");
  EXPECT_EQ(g_cardTypes[1].m_id, CARD_MASTER);
  EXPECT_STREQ(g_cardTypes[1].m_text, "Master card");
}

}  // namespace
