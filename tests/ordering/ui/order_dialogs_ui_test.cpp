// The price dialog and the order sheet's pages on the dialog layer, through the control fake: the
// texts reach the controls the templates name, typed quantities and chosen methods reach the
// pages' logic, the labels take their colours, and a bad integer keeps its page.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "dialogs/fake_controls.h"
#include "ordering/order_page.h"
#include "ordering/pay_page.h"
#include "ordering/price.h"
#include "ordering/ui/order_sheet_ui.h"
#include "ordering/ui/price_dlg.h"

namespace {

using fixtures::FakeControls;
using Info = COrderPage;
using Pay = CPayPage;

// Red goes in the low byte, green in the next and blue in the third, as in a COLORREF: Rgb(35,
// 120, 220) is 0xDC7823.
constexpr COLORREF Rgb(int r, int g, int b) { return COLORREF(r | (g << 8) | (b << 16)); }

TEST(PriceDlg, ShowsTheDocumentsTextsByteForByteAndOkLeavesThem) {
  PriceDialogTexts texts;
  texts.m_sizeText = "Panel size: 100.00 x 50.00 mm x 2.00 mm";
  texts.m_breakdown = "Price:\t\t$\r\n---\r\nTotal:\t\t$10.48";
  texts.m_note1 = kPriceNoteTax;
  // The byte 0xA3 alone is not valid UTF-8, so a conversion on the way to the control would change
  // the text and fail the comparison.
  texts.m_note2 = "\xA3 notes keep their cp1252 bytes";
  CPriceDlg dlg(texts);
  RecordingMessageBox messages;
  FakeControls ui(dlg, messages);
  EXPECT_EQ(dlg.Template().caption, std::string("Price Calculator"));
  EXPECT_EQ(ui.Text(CPriceDlg::IDC_BREAKDOWN), "Price:") << "the template's text until the dialog opens";
  dlg.OnInitDialog();
  EXPECT_EQ(ui.Text(CPriceDlg::IDC_SIZE_TEXT), texts.m_sizeText);
  EXPECT_EQ(ui.Text(CPriceDlg::IDC_BREAKDOWN), texts.m_breakdown);
  EXPECT_EQ(ui.Text(CPriceDlg::IDC_NOTE_TAX), texts.m_note1);
  EXPECT_EQ(ui.Text(CPriceDlg::IDC_NOTE_CHANGE), texts.m_note2);
  ui.Click(IDOK);
  EXPECT_EQ(dlg.GetResult(), IDOK);
  EXPECT_EQ(dlg.m_breakdown, texts.m_breakdown);
  EXPECT_EQ(dlg.m_sizeText, texts.m_sizeText);
  EXPECT_TRUE(messages.shown.empty());
}

// Holds an order, the sheet working on it and a control fake for each page. Members are destroyed
// in reverse order, so the fakes go before the sheet whose pages they were built on, and the sheet
// goes before the order and message box it was given.
class OrderSheetUiTest : public ::testing::Test {
 protected:
  // Opens the sheet on the copy, shown price `shown` dollars, on the first page given.
  void Open(double shown, OrderSheetPage first = ORDER_PAGE_INFO) {
    // The sheet takes the price without the surcharge. Dividing here makes the total of a new
    // order come out at the figure passed in, so Open(10) shows 10.00.
    ui = std::make_unique<COrderSheetUi>(copy, shown / kPriceSurcharge, messages);
    info = std::make_unique<FakeControls>(ui->Page(ORDER_PAGE_INFO), messages);
    pay = std::make_unique<FakeControls>(ui->Page(ORDER_PAGE_PAYMENT), messages);
    // Start comes last so that the fakes are already on the pages when the first one opens.
    ui->Start(first);
  }
  // The id of the information page's label with that text.
  static int LabelId(const char* text) {
    for (const DialogItem& item : OrderPageTemplate().items)
      if (item.kind == CTL_LABEL && std::string(item.text) == text) return item.id;
    // ADD_FAILURE is used because the ASSERT and FAIL macros return without a value and so do not
    // compile in a function that returns an int.
    ADD_FAILURE() << "no label \"" << text << "\"";
    return 0;
  }

  COrder copy;
  RecordingMessageBox messages;
  std::unique_ptr<COrderSheetUi> ui;
  std::unique_ptr<FakeControls> info, pay;
};

TEST_F(OrderSheetUiTest, EveryFieldOfBothPagesIsShownAndReadBackUnchanged) {
  const std::map<int, std::string COrder::*> infoFields = {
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
  const std::map<int, std::string COrder::*> payFields = {
      {Pay::IDC_ACCOUNT_HOLDER, &COrder::m_accountHolder}, {Pay::IDC_ACCOUNT_NUMBER, &COrder::m_accountNumber},
      {Pay::IDC_BANK_CODE, &COrder::m_bankCode},           {Pay::IDC_BANK_NAME, &COrder::m_bankName},
      {Pay::IDC_CARD_HOLDER, &COrder::m_cardHolder},       {Pay::IDC_CARD_NUMBER, &COrder::m_cardNumber},
  };
  int n = 0;
  // Every field gets a different text, so two controls wired to each other's fields would show.
  // The \xFC byte checks that characters outside ASCII come through.
  for (const auto& [id, field] : infoFields) copy.*field = "info " + std::to_string(++n) + " \xFC";
  for (const auto& [id, field] : payFields) copy.*field = "pay " + std::to_string(++n);
  copy.m_instructions = "first line\r\nsecond line";
  copy.m_quantity = 4;
  copy.m_paymentMethod = PAY_CREDIT_CARD;
  copy.m_cardType = CARD_MASTER;
  copy.m_cardMonth = 7;
  copy.m_cardYear = 2027;
  // The sheet writes into copy itself, so the comparison at the end needs a snapshot taken before
  // it opens.
  COrder before;
  before.CopyFrom(copy);

  Open(10);
  for (const auto& [id, field] : infoFields) EXPECT_EQ(info->Text(id), copy.*field) << id;
  EXPECT_EQ(info->Text(Info::IDC_QUANTITY), "4");
  EXPECT_FALSE(info->Visible(Info::IDC_CUSTOMER_NO)) << "kept, not shown";
  ASSERT_TRUE(ui->SelectPage(ORDER_PAGE_PAYMENT));
  for (const auto& [id, field] : payFields) EXPECT_EQ(pay->Text(id), copy.*field) << id;
  EXPECT_EQ(pay->Text(Pay::IDC_CARD_MONTH), "7");
  EXPECT_EQ(pay->Text(Pay::IDC_CARD_YEAR), "2027");
  // Sel gives the row in the list, not the stored id: credit card stands in row 5 and CARD_MASTER
  // in row 1.
  EXPECT_EQ(pay->Sel(Pay::IDC_PAY_METHOD), 5);
  EXPECT_EQ(pay->Sel(Pay::IDC_CARD_TYPE), 1);
  EXPECT_EQ(pay->Text(Pay::IDC_REDIRECT_NOTE),
            "By clicking OK, you will redirect to our website to complete your order.");

  EXPECT_TRUE(ui->OnOK());
  EXPECT_TRUE(copy.IsEqual(before)) << "what is shown reads back as it was";
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(OrderSheetUiTest, TypedQuantityReachesThePriceTexts) {
  Open(10);
  EXPECT_EQ(info->Text(Info::IDC_TOTAL), "10.00");
  info->Type(Info::IDC_QUANTITY, "10");
  // Ten pieces at 10.00 earn 10% off, so one costs 9.00 and ten cost 90.00. The discount text
  // gives the amount saved on the whole quantity, 100.00 - 90.00 = 10.00.
  EXPECT_EQ(info->Text(Info::IDC_UNIT_PRICE), "x 9.00 =");
  EXPECT_EQ(info->Text(Info::IDC_TOTAL), "90.00");
  EXPECT_EQ(info->Text(Info::IDC_DISCOUNT), "Discount: 10% = 10.00 $");
  // Half typed: no message, the texts wait for a number.
  info->Type(Info::IDC_QUANTITY, "");
  EXPECT_EQ(info->Text(Info::IDC_TOTAL), "90.00");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(OrderSheetUiTest, EachMethodShowsItsOwnGroupOnly) {
  Open(10, ORDER_PAGE_PAYMENT);
  // The loop uses one index for both the list and g_paymentMethods, so their lengths have to agree
  // first.
  ASSERT_EQ(pay->Entries(Pay::IDC_PAY_METHOD).size(), g_paymentMethods.size());
  EXPECT_EQ(pay->Sel(Pay::IDC_PAY_METHOD), -1) << "a new order has no method";
  for (size_t row = 0; row < g_paymentMethods.size(); ++row) {
    const int method = g_paymentMethods[row].m_id;
    SCOPED_TRACE(g_paymentMethods[row].m_text);
    pay->Select(Pay::IDC_PAY_METHOD, static_cast<int>(row));
    EXPECT_EQ(copy.m_paymentMethod, method);
    // Both groups are checked for each method, so a method that is neither direct debit nor credit
    // card has to hide both.
    for (int id : Pay::DirectDebitGroup()) EXPECT_EQ(pay->Visible(id), method == PAY_DIRECT_DEBIT) << id;
    for (int id : Pay::CreditCardGroup()) EXPECT_EQ(pay->Visible(id), method == PAY_CREDIT_CARD) << id;
  }
  // What the user can reach of a group is what the method asks for.
  pay->Select(Pay::IDC_PAY_METHOD, 1);
  pay->Type(Pay::IDC_BANK_CODE, "37040044");
  pay->Select(Pay::IDC_PAY_METHOD, 5);
  pay->Select(Pay::IDC_CARD_TYPE, 0);
  EXPECT_EQ(copy.m_cardType, CARD_VISA);
  // The card type reaches the order as soon as it is selected; the typed month is looked for there
  // only after OnOK.
  pay->Type(Pay::IDC_CARD_MONTH, "12");
  EXPECT_TRUE(ui->OnOK());
  EXPECT_EQ(copy.m_cardMonth, 12);
}

TEST_F(OrderSheetUiTest, LabelsTakeTheirColours) {
  Open(10);
  struct Row {
    int id;
    bool coloured;
    COLORREF colour;
  };
  const COLORREF required = Rgb(35, 120, 220);
  const Row rows[] = {
      {LabelId("First name"), true, required},
      {LabelId("Last name"), true, required},
      {LabelId("Address"), true, required},
      {LabelId("City"), true, required},
      {LabelId("Zip code"), true, required},
      {LabelId("Country"), true, required},
      {LabelId("Email"), true, required},
      {LabelId("Quantity"), true, required},
      {Info::IDC_REQUIRED_NOTE, true, required},
      {LabelId("State"), true, Rgb(135, 120, 30)},
      {Info::IDC_DISCOUNT, true, Rgb(0, 0, 255)},
      {Info::IDC_WEBSITE_NOTE, true, Rgb(25, 150, 25)},
      {LabelId("Company"), false, 0},
      {LabelId("Phone"), false, 0},
      {Info::IDC_UNIT_PRICE, false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    const ControlColours c = info->Colours(r.id);
    EXPECT_FALSE(c.hasBackground);
    EXPECT_EQ(c.hasText, r.coloured);
    if (r.coloured) {
      EXPECT_EQ(c.text, r.colour);
    }
  }
}

TEST_F(OrderSheetUiTest, StarsStandBesideTheFieldsAnOrderMustHave) {
  // Each star belongs to the edit on its row that ends nearest to its left.
  std::set<int> starred;
  const auto& items = OrderPageTemplate().items;
  for (const DialogItem& star : items) {
    if (star.kind != CTL_LABEL || std::string(star.text) != "*") continue;
    const DialogItem* owner = nullptr;
    for (const DialogItem& edit : items) {
      // An edit shares the star's row only if it spans the star's full height from top to bottom.
      if (edit.kind != CTL_EDIT || edit.y > star.y || edit.y + edit.cy < star.y + star.cy) continue;
      if (edit.x + edit.cx > star.x) continue;
      // The edits left over all end at or before the star. As long as they do not overlap, the one
      // that starts furthest right also ends furthest right: with edits at 10 to 40 and 50 to 90
      // and a star at 95, the second is chosen.
      if (owner == nullptr || edit.x > owner->x) owner = &edit;
    }
    ASSERT_NE(owner, nullptr) << "a star at " << star.x << ", " << star.y << " beside no edit";
    starred.insert(owner->id);
  }
  // First name and Quantity take the required colour in the test above but have no star, so the
  // two marks are not interchangeable.
  EXPECT_EQ(starred, (std::set<int>{Info::IDC_LAST_NAME, Info::IDC_ADDRESS, Info::IDC_CITY, Info::IDC_ZIP_CODE,
                                    Info::IDC_COUNTRY, Info::IDC_EMAIL}));
}

TEST_F(OrderSheetUiTest, BadIntegerKeepsItsPageUntilMended) {
  Open(10);
  EXPECT_EQ(ui->GetActiveHelpId(), 200);
  // "1x" begins with a digit, so the page has to judge the whole text and not just the number at
  // its start.
  info->Type(Info::IDC_QUANTITY, "1x");
  EXPECT_TRUE(messages.shown.empty()) << "silent while typing";
  EXPECT_FALSE(ui->SelectPage(ORDER_PAGE_PAYMENT));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Enter an integer.");
  EXPECT_EQ(info->Focus(), Info::IDC_QUANTITY);
  EXPECT_EQ(info->AllSelected(), Info::IDC_QUANTITY);
  EXPECT_EQ(ui->GetActivePage(), ORDER_PAGE_INFO);
  info->Type(Info::IDC_QUANTITY, "2");
  EXPECT_TRUE(ui->SelectPage(ORDER_PAGE_PAYMENT));
  EXPECT_EQ(ui->GetActiveHelpId(), 201);
  // The quantity is in the order once the page has been left, without waiting for OnOK.
  EXPECT_EQ(copy.m_quantity, 2);
}

}  // namespace
