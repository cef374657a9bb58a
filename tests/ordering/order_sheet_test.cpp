// The order sheet's pages through their controls: the price and discount texts as the quantity
// is typed, the integer fields, the payment groups, page changes and OK.
#include "ordering/order_sheet.h"

#include <gtest/gtest.h>

#include <string>

#include "fake_order_controls.h"
#include "ordering/price.h"
#include "platform/message_box.h"

namespace {

using order_test::SheetUi;
using Info = COrderPage;
using Pay = CPayPage;

// Holds one order sheet with its fake controls, the order it edits in place and the message boxes
// it raises. A test opens a sheet, types or picks, then compares control texts, order and
// messages. The order and the recorder are declared before ui, so they outlive the sheet on
// destruction.
class OrderSheetTest : public ::testing::Test {
 protected:
  // A sheet whose shown price is `shown` dollars.
  SheetUi& Open(double shown, OrderSheetPage first = ORDER_PAGE_INFO) {
    // The sheet takes the price before the surcharge, so the wanted shown price is divided by it
    // here: Open(20) gives a GetShownPrice() of 20. Calling Open again replaces the sheet, and a
    // reference returned earlier must not be used after that.
    ui = std::make_unique<SheetUi>(copy, shown / kPriceSurcharge, messages);
    ui->sheet.Start(first);
    return *ui;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& m : messages.shown) texts.push_back(m.text);
    return texts;
  }

  COrder copy;
  RecordingMessageBox messages;
  std::unique_ptr<SheetUi> ui;
};

// In these rows the discount percentage equals the quantity for 2, 10 and 30 and stays at 30 above
// that; a single piece gets none. Ten pieces at 10.00 cost 9.00 each, 90.00 in all, and save 10%
// of 100.00.
TEST_F(OrderSheetTest, PricesFollowTheTypedQuantity) {
  struct Row {
    double shown;
    const char* quantity;
    const char* unit;
    const char* total;
    const char* discount;
  };
  // The anodized row shows that rounding happens in the texts alone: 10 x 9.44 would be 94.40, but
  // the total is 94.35, taken from the unrounded unit price. At -5 the percentage is negative too,
  // which raises the unit price by 5% to 10.50 and leaves the discount text empty.
  const Row rows[] = {
      {10, "1", "x 10.00 =", "10.00", ""},
      {10, "2", "x 9.80 =", "19.60", "Discount: 2% = 0.40 $"},
      {10, "10", "x 9.00 =", "90.00", "Discount: 10% = 10.00 $"},
      {10, "30", "x 7.00 =", "210.00", "Discount: 30% = 90.00 $"},
      {10, "31", "x 7.00 =", "217.00", "Discount: 30% = 93.00 $"},
      {10, "50", "x 7.00 =", "350.00", "Discount: 30% = 150.00 $"},
      // The price of a 100 x 50 mm anodized panel with its frame cut.
      {7.765625 * kPriceSurcharge, "10", "x 9.44 =", "94.35", "Discount: 10% = 10.48 $"},
      // While typing, before OK refuses them.
      {10, "0", "x 10.00 =", "0.00", ""},
      {10, "-5", "x 10.50 =", "-52.50", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.quantity) + " at " + std::to_string(r.shown));
    // Typing stores the quantity in the order, so without a fresh one the next sheet would open
    // with the previous row's quantity.
    copy = COrder();
    SheetUi& s = Open(r.shown);
    s.TypeInfo(Info::IDC_QUANTITY, r.quantity);
    EXPECT_EQ(s.info.Text(Info::IDC_UNIT_PRICE), r.unit);
    EXPECT_EQ(s.info.Text(Info::IDC_TOTAL), r.total);
    EXPECT_EQ(s.info.Text(Info::IDC_DISCOUNT), r.discount);
    EXPECT_EQ(s.info.Text(Info::IDC_CURRENCY), "$");
    EXPECT_EQ(s.info.Text(Info::IDC_QUANTITY), r.quantity);  // the edit being typed in is left alone
  }
  EXPECT_TRUE(messages.shown.empty());
}

// Opening the page has to fill the price texts without any typing. Three pieces at 20.00 get 3%:
// 19.40 each, 58.20 in all, and 3% of 60.00 = 1.80 saved.
TEST_F(OrderSheetTest, PageOpensWithTheOrderAndTheSurchargedPrice) {
  copy.m_quantity = 3;
  copy.m_lastName = "M\xFCller";
  copy.m_customerNo = "C-17";  // hidden, but exchanged
  copy.m_instructions = "line 1\r\nline 2";
  SheetUi& s = Open(20);
  EXPECT_DOUBLE_EQ(s.sheet.InfoPage().GetShownPrice(), 20);
  EXPECT_EQ(s.info.Text(Info::IDC_QUANTITY), "3");
  EXPECT_EQ(s.info.Text(Info::IDC_UNIT_PRICE), "x 19.40 =");
  EXPECT_EQ(s.info.Text(Info::IDC_TOTAL), "58.20");
  EXPECT_EQ(s.info.Text(Info::IDC_DISCOUNT), "Discount: 3% = 1.80 $");
  EXPECT_EQ(s.info.Text(Info::IDC_LAST_NAME), "M\xFCller");
  EXPECT_EQ(s.info.Text(Info::IDC_CUSTOMER_NO), "C-17");
  EXPECT_EQ(s.info.Text(Info::IDC_INSTRUCTIONS), "line 1\r\nline 2");
  // A page is set up when it is first shown, so the payment page is still untouched.
  EXPECT_FALSE(s.sheet.IsInitialised(ORDER_PAGE_PAYMENT));
}

// Each control gets its own numbered text, so two fields tied to each other's members would be
// noticed. The counter runs on over both tables: info 0 to info 13, then pay 14 to pay 19.
TEST_F(OrderSheetTest, EveryFieldGoesBackToItsOwnMember) {
  struct Field {
    int id;
    std::string COrder::*member;
  };
  const Field fields[] = {
      {Info::IDC_FIRST_NAME, &COrder::m_firstName},
      {Info::IDC_LAST_NAME, &COrder::m_lastName},
      {Info::IDC_COMPANY, &COrder::m_company},
      {Info::IDC_DEPARTMENT, &COrder::m_department},
      {Info::IDC_ADDRESS, &COrder::m_address},
      {Info::IDC_CITY, &COrder::m_city},
      {Info::IDC_ZIP_CODE, &COrder::m_zipCode},
      {Info::IDC_STATE, &COrder::m_state},
      {Info::IDC_COUNTRY, &COrder::m_country},
      {Info::IDC_EMAIL, &COrder::m_email},
      {Info::IDC_PHONE, &COrder::m_phone},
      {Info::IDC_INSTRUCTIONS, &COrder::m_instructions},
      {Info::IDC_CUSTOMER_NO, &COrder::m_customerNo},
      {Info::IDC_INTERNAL_REF, &COrder::m_internalRef},
  };
  const Field payFields[] = {
      {Pay::IDC_ACCOUNT_HOLDER, &COrder::m_accountHolder}, {Pay::IDC_ACCOUNT_NUMBER, &COrder::m_accountNumber},
      {Pay::IDC_BANK_CODE, &COrder::m_bankCode},           {Pay::IDC_BANK_NAME, &COrder::m_bankName},
      {Pay::IDC_CARD_HOLDER, &COrder::m_cardHolder},       {Pay::IDC_CARD_NUMBER, &COrder::m_cardNumber},
  };
  SheetUi& s = Open(10);
  int n = 0;
  for (const Field& f : fields) s.info.controls[f.id].text = "info " + std::to_string(n++);
  s.TypeInfo(Info::IDC_QUANTITY, " 4 ");
  ASSERT_TRUE(s.sheet.SelectPage(ORDER_PAGE_PAYMENT));
  // The method is picked before anything is typed, because a change of method puts the stored bank
  // text back into the controls and would discard what was typed.
  s.Pick(Pay::IDC_PAY_METHOD, 5);  // Credit card: every payment field shown
  for (const Field& f : payFields) s.TypePay(f.id, "pay " + std::to_string(n++));
  s.TypePay(Pay::IDC_CARD_MONTH, "7");
  s.TypePay(Pay::IDC_CARD_YEAR, "2029");
  ASSERT_TRUE(s.sheet.OnOK());

  n = 0;
  for (const Field& f : fields) EXPECT_EQ(copy.*f.member, "info " + std::to_string(n++)) << f.id;
  for (const Field& f : payFields) EXPECT_EQ(copy.*f.member, "pay " + std::to_string(n++)) << f.id;
  EXPECT_EQ(copy.m_quantity, 4);
  EXPECT_EQ(copy.m_paymentMethod, PAY_CREDIT_CARD);
  EXPECT_EQ(copy.m_cardMonth, 7);
  EXPECT_EQ(copy.m_cardYear, 2029);
  EXPECT_TRUE(messages.shown.empty());
}

TEST(ParseFieldInt, IntegersWithBlanksAroundThemOnly) {
  struct Row {
    const char* text;
    bool ok;
    int value;
  };
  // The range is that of a 32-bit int: 2147483647 passes and one more is refused instead of
  // wrapping. Blanks and tabs may surround the number, but a blank between sign and digits is
  // refused.
  const Row rows[] = {
      {"12", true, 12},
      {" 12\t", true, 12},
      {"+3", true, 3},
      {"-2", true, -2},
      {"0", true, 0},
      {"-2147483648", true, INT32_MIN},
      {"2147483647", true, INT32_MAX},
      {"2147483648", false, 0},
      {"", false, 0},
      {"  ", false, 0},
      {"1.5", false, 0},
      {"1 2", false, 0},
      {"12a", false, 0},
      {"0x10", false, 0},
      {"1e3", false, 0},
      {"- 1", false, 0},
  };
  for (const Row& r : rows) {
    // No row expects -99, so a parse that reports success without storing a value is caught, even
    // for the text 0. After a refusal the value is not checked.
    int v = -99;
    EXPECT_EQ(ParseFieldInt(r.text, v), r.ok) << '"' << r.text << '"';
    if (r.ok) {
      EXPECT_EQ(v, r.value) << r.text;
    }
  }
}

// While the user types, a text that does not parse is ignored and the order keeps the last
// integer, here 2. Leaving the page or pressing OK parses the text again and then complains.
TEST_F(OrderSheetTest, QuantityThatIsNoIntegerIsQuietWhileTypingAndRefusedOnLeaving) {
  SheetUi& s = Open(10);
  s.TypeInfo(Info::IDC_QUANTITY, "2");
  for (const char* halfTyped : {"", "2a", "-"}) {
    s.TypeInfo(Info::IDC_QUANTITY, halfTyped);
    EXPECT_EQ(s.info.Text(Info::IDC_UNIT_PRICE), "x 9.80 =") << halfTyped;  // as for the last integer
  }
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(copy.m_quantity, 2);

  // Leaving the page and OK both refuse it and keep the page, the field ready for a new value.
  s.info.focus = 0;
  // The focus was cleared just before, so the checks below show that the refusal itself put it on
  // the quantity. The payment page must not even be set up by the failed change.
  EXPECT_FALSE(s.sheet.SelectPage(ORDER_PAGE_PAYMENT));
  EXPECT_EQ(s.sheet.GetActivePage(), ORDER_PAGE_INFO);
  EXPECT_FALSE(s.sheet.IsInitialised(ORDER_PAGE_PAYMENT));
  EXPECT_EQ(s.info.focus, Info::IDC_QUANTITY);
  EXPECT_EQ(s.info.selectedAll, Info::IDC_QUANTITY);
  EXPECT_FALSE(s.sheet.OnOK());
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Enter an integer.", "Enter an integer."}));
  EXPECT_EQ(messages.shown[0].style, unsigned{MB_OK | MB_ICONWARNING});
  EXPECT_EQ(s.info.Text(Info::IDC_QUANTITY), "-");  // what was typed stays to be mended

  s.TypeInfo(Info::IDC_QUANTITY, "5");
  EXPECT_TRUE(s.sheet.SelectPage(ORDER_PAGE_PAYMENT));
  EXPECT_EQ(copy.m_quantity, 5);
}

// The payment page reads the month before the year and stops at the first field that fails, with
// one message per attempt. Whatever was read before the failure is already in the order.
TEST_F(OrderSheetTest, CardMonthAndYearMustBeIntegersToLeaveThePage) {
  copy.m_paymentMethod = PAY_CREDIT_CARD;
  SheetUi& s = Open(10, ORDER_PAGE_PAYMENT);
  EXPECT_EQ(s.pay.Text(Pay::IDC_CARD_MONTH), "1");
  EXPECT_EQ(s.pay.Text(Pay::IDC_CARD_YEAR), "2000");  // the new order's year, which its check refuses
  s.TypePay(Pay::IDC_CARD_MONTH, "Dec");
  s.TypePay(Pay::IDC_CARD_YEAR, "20x");
  EXPECT_FALSE(s.sheet.SelectPage(ORDER_PAGE_INFO));
  EXPECT_EQ(s.pay.focus, Pay::IDC_CARD_MONTH);  // the first field that fails
  EXPECT_EQ(copy.m_cardMonth, 1);
  s.TypePay(Pay::IDC_CARD_MONTH, "12");
  EXPECT_FALSE(s.sheet.OnOK());
  EXPECT_EQ(s.pay.focus, Pay::IDC_CARD_YEAR);
  EXPECT_EQ(copy.m_cardMonth, 12);  // read before the year failed
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Enter an integer.", "Enter an integer."}));
  s.TypePay(Pay::IDC_CARD_YEAR, "2031");
  // OK passes with the year 2031 and an empty last name: the year range and the required fields
  // belong to COrder::CheckRequired, not to this step.
  EXPECT_TRUE(s.sheet.OnOK());
  EXPECT_EQ(copy.m_cardYear, 2031);
}

// 0 is an integer, so the page can be left with it. OnOK then checks the range, switches back to
// the information page and focuses the quantity.
TEST_F(OrderSheetTest, QuantityBelowOneIsRefusedAtOk) {
  SheetUi& s = Open(10);
  s.TypeInfo(Info::IDC_QUANTITY, "0");
  ASSERT_TRUE(s.sheet.SelectPage(ORDER_PAGE_PAYMENT));  // only OK refuses it
  EXPECT_FALSE(s.sheet.OnOK());
  EXPECT_EQ(Messages(), std::vector<std::string>{kMsgQuantityBelowOne});
  EXPECT_EQ(s.sheet.GetActivePage(), ORDER_PAGE_INFO);
  EXPECT_EQ(s.info.focus, Info::IDC_QUANTITY);
  s.TypeInfo(Info::IDC_QUANTITY, "1");
  EXPECT_TRUE(s.sheet.OnOK());

  // A quantity from the file, on a page never shown, is refused the same way.
  messages.shown.clear();
  copy = COrder();
  copy.m_quantity = -3;
  copy.m_paymentMethod = PAY_PREPAID;
  // This replaces the first sheet, so s must not be used from here on.
  SheetUi& t = Open(10, ORDER_PAGE_PAYMENT);
  EXPECT_FALSE(t.sheet.OnOK());
  EXPECT_EQ(Messages(), std::vector<std::string>{kMsgQuantityBelowOne});
  EXPECT_EQ(t.sheet.GetActivePage(), ORDER_PAGE_INFO);
  EXPECT_EQ(t.info.Text(Info::IDC_QUANTITY), "-3");
}

// The combos work with row numbers and the order with ids: PAY_INVOICE is id 5 but sits in row 4.
TEST_F(OrderSheetTest, PaymentCombosListTheChoicesAndSelectTheStoredOnes) {
  copy.m_paymentMethod = PAY_INVOICE;
  copy.m_cardType = CARD_MASTER;
  SheetUi& s = Open(10, ORDER_PAGE_PAYMENT);
  EXPECT_EQ(s.pay.controls[Pay::IDC_PAY_METHOD].items,
            (std::vector<std::string>{"Prepaid", "Direct Debit", "Paypal", "Cash on delivery", "Invoice", "Credit card",
                                      "Cash on Pickup"}));
  EXPECT_EQ(s.pay.controls[Pay::IDC_PAY_METHOD].sel, 4);
  EXPECT_EQ(s.pay.controls[Pay::IDC_CARD_TYPE].items, (std::vector<std::string>{"Visa", "Master card"}));
  EXPECT_EQ(s.pay.controls[Pay::IDC_CARD_TYPE].sel, 1);
  EXPECT_EQ(s.pay.Text(Pay::IDC_DEBIT_GROUP), "Direct Debit info.");
  EXPECT_EQ(s.pay.Text(Pay::IDC_ACCOUNT_HOLDER_LABEL), "Acc. holder");
  EXPECT_EQ(s.pay.Text(Pay::IDC_REDIRECT_NOTE),
            "By clicking OK, you will redirect to our website to complete your order.");
  EXPECT_EQ(s.pay.Text(Pay::IDC_VALID_THRU_LABEL), "Valid Thru");

  copy = COrder();  // none chosen; an id from a file that no row has also selects none
  // A new order holds -1, while 0 and 9 lie outside the ids 1 to 7. The selection must then be -1,
  // meaning no row.
  for (int stored : {-1, 0, 9}) {
    copy.m_paymentMethod = stored;
    SheetUi& t = Open(10, ORDER_PAGE_PAYMENT);
    EXPECT_EQ(t.pay.controls[Pay::IDC_PAY_METHOD].sel, -1) << stored;
    EXPECT_EQ(t.pay.controls[Pay::IDC_CARD_TYPE].sel, -1) << stored;
  }
}

TEST_F(OrderSheetTest, EachMethodShowsOnlyTheFieldsItNeeds) {
  SheetUi& s = Open(10, ORDER_PAGE_PAYMENT);
  struct Row {
    int row;
    int32_t method;
    bool debit;
    bool card;
  };
  const Row rows[] = {
      {0, PAY_PREPAID, false, false},          {1, PAY_DIRECT_DEBIT, true, false}, {2, PAY_PAYPAL, false, false},
      {3, PAY_CASH_ON_DELIVERY, false, false}, {4, PAY_INVOICE, false, false},     {5, PAY_CREDIT_CARD, false, true},
      {6, PAY_CASH_ON_PICKUP, false, false},
  };
  // One sheet goes through the rows in turn, so hiding is tested as well as showing: row 2 must
  // hide the bank fields that row 1 showed, and row 6 the card fields of row 5.
  for (const Row& r : rows) {
    s.Pick(Pay::IDC_PAY_METHOD, r.row);
    EXPECT_EQ(copy.m_paymentMethod, r.method);
    for (int id : Pay::DirectDebitGroup()) EXPECT_EQ(s.pay.Shown(id), r.debit) << r.row << " " << id;
    for (int id : Pay::CreditCardGroup()) EXPECT_EQ(s.pay.Shown(id), r.card) << r.row << " " << id;
    EXPECT_TRUE(s.pay.Shown(Pay::IDC_PAY_METHOD));
    EXPECT_TRUE(s.pay.Shown(Pay::IDC_REDIRECT_NOTE));
  }
  s.Pick(Pay::IDC_CARD_TYPE, 0);
  EXPECT_EQ(copy.m_cardType, CARD_VISA);
  s.Pick(Pay::IDC_CARD_TYPE, 1);
  EXPECT_EQ(copy.m_cardType, CARD_MASTER);
}

// Typed bank text is not in the order until the page is read. A change of method fills the field
// from the order again, so the typed holder is lost.
TEST_F(OrderSheetTest, SwitchingTheMethodShowsTheStoredBankFieldsAgain) {
  copy.m_paymentMethod = PAY_DIRECT_DEBIT;
  copy.m_accountHolder = "stored holder";
  SheetUi& s = Open(10, ORDER_PAGE_PAYMENT);
  EXPECT_EQ(s.pay.Text(Pay::IDC_ACCOUNT_HOLDER), "stored holder");
  s.TypePay(Pay::IDC_ACCOUNT_HOLDER, "typed holder");
  s.Pick(Pay::IDC_PAY_METHOD, 5);
  s.Pick(Pay::IDC_PAY_METHOD, 1);
  EXPECT_EQ(s.pay.Text(Pay::IDC_ACCOUNT_HOLDER), "stored holder");
  EXPECT_EQ(copy.m_accountHolder, "stored holder");
}

// Leaving a page stores its texts and showing it again refills them from the order, so a text
// changed while the page is hidden has no effect.
TEST_F(OrderSheetTest, PageShownAgainShowsWhatWasRead) {
  SheetUi& s = Open(10);
  s.info.controls[Info::IDC_CITY].text = "Bonn";
  ASSERT_TRUE(s.sheet.SelectPage(ORDER_PAGE_PAYMENT));
  s.info.controls[Info::IDC_CITY].text = "scribbled while hidden";
  ASSERT_TRUE(s.sheet.SelectPage(ORDER_PAGE_INFO));
  EXPECT_EQ(s.info.Text(Info::IDC_CITY), "Bonn");
  EXPECT_EQ(copy.m_city, "Bonn");
}

TEST(OrderPageColours, LabelsNotesAndDiscount) {
  struct Row {
    int id;
    const char* text;
    COLORREF colour;  // 0xFFFFFFFF: none
  };
  // A COLORREF holds red in its lowest byte, so red 35, green 120 and blue 220 give 0xDC7823. Its
  // top byte is zero, which keeps the marker 0xFFFFFFFF apart from real colours.
  constexpr COLORREF kRequiredBlue = 35 | (120 << 8) | (220 << 16);
  // The rows with id -1 share that id, so TextColour has to tell these labels apart by their text.
  const Row rows[] = {
      {-1, "First name", kRequiredBlue},
      {-1, "Last name", kRequiredBlue},
      {-1, "Address", kRequiredBlue},
      {-1, "City", kRequiredBlue},
      {-1, "Zip code", kRequiredBlue},
      {-1, "Country", kRequiredBlue},
      {-1, "Email", kRequiredBlue},
      {-1, "Quantity", kRequiredBlue},
      {Info::IDC_REQUIRED_NOTE, "* required fields.", kRequiredBlue},
      {-1, "State", 135 | (120 << 8) | (30 << 16)},
      {Info::IDC_DISCOUNT, "Discount: 2% = 0.40 $", 0xFF0000},
      {Info::IDC_WEBSITE_NOTE, Info::kWebsiteNote, 25 | (150 << 8) | (25 << 16)},
      {-1, "Company", 0xFFFFFFFF},
      {-1, "Phone", 0xFFFFFFFF},
      {Info::IDC_UNIT_PRICE, "x 9.80 =", 0xFFFFFFFF},
  };
  for (const Row& r : rows) {
    const auto c = COrderPage::TextColour(r.id, r.text);
    if (r.colour == 0xFFFFFFFF) {
      EXPECT_FALSE(c.has_value()) << r.text;
    } else {
      ASSERT_TRUE(c.has_value()) << r.text;
      EXPECT_EQ(*c, r.colour) << r.text;
    }
  }
}

}  // namespace
