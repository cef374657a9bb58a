// Order > Order Form: the sheet run again until the order is complete, the save-first rule, and
// the ordering service's page opened with nothing of the order in its address.
#include "ordering/order_form.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/doc_test_support.h"
#include "document/velnor_doc.h"
#include "fake_order_controls.h"
#include "fixtures/document_host_stub.h"
#include "ordering/price.h"
#include "platform/message_box.h"
#include "platform/shell.h"

namespace {

using order_test::SheetUi;
using Info = COrderPage;
using Pay = CPayPage;

// What the user does in one showing of the sheet; true for OK (which must close the sheet),
// false for Cancel.
using SheetStep = std::function<bool(SheetUi&)>;

// The program's side of the order form with the real sheet logic over fake controls.
class ScriptedSite : public IOrderFormSite {
 public:
  // Stands in for the modal sheet: each call is one showing and uses up one step. The controls are
  // new each time, so whatever a later showing displays must have come through copy.
  BOOL RunOrderSheet(COrder& copy, double price, OrderSheetPage firstPage) override {
    firstPages.push_back(firstPage);
    // The sheet reports to the same recorder as the form, so a message from either one appears in
    // MessageTexts() in the order shown.
    SheetUi ui(copy, price, messages);
    ui.sheet.Start(firstPage);
    // A sheet that starts on the payment page may not have set up the information page yet, and
    // its unit price would read as empty. The page is visited once for that text, then the
    // requested first page is selected again.
    if (!ui.sheet.IsInitialised(ORDER_PAGE_INFO)) ui.sheet.SelectPage(ORDER_PAGE_INFO);
    unitPrices.push_back(ui.info.Text(Info::IDC_UNIT_PRICE));
    // ADD_FAILURE is used because the ASSERT macros return without a value and do not compile in a
    // function that returns BOOL.
    if (ui.sheet.SelectPage(firstPage) == false) ADD_FAILURE() << "the first page could not be shown";
    // A script that has run out counts as Cancel, so a form that keeps asking for the sheet still
    // ends.
    if (steps.empty()) return FALSE;
    // Copied out before the erase, which would otherwise destroy the function about to be called.
    const SheetStep step = steps.front();
    steps.erase(steps.begin());
    // Cancel leaves before OnOK(), so what the step put into the controls is not carried into the
    // copy.
    if (!step(ui)) return FALSE;
    EXPECT_TRUE(ui.sheet.OnOK());
    return TRUE;
  }
  IMessageBox& Messages() override { return messages; }
  IShell& Shell() override { return shell; }
  BOOL IsModified() const override { return modified; }
  void SetModified() override { modified = TRUE; }
  bool HasFile() const override { return hasFile; }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : messages.shown) texts.push_back(m.text);
    return texts;
  }

  std::vector<SheetStep> steps;
  std::vector<OrderSheetPage> firstPages;
  std::vector<std::string> unitPrices;  // the order page's unit price at each showing
  RecordingMessageBox messages;
  RecordingShell shell;
  // By default the design is unmodified and has a file, the state in which a complete order may go
  // out. Tests of the save-first rule change one of the two or let the form do it.
  BOOL modified = FALSE;
  bool hasFile = true;
};

// Fills every required field of the information page.
void FillAddress(SheetUi& ui) {
  // The texts are set without running the change handler, so they count only when OnOK() reads the
  // controls. First name, company and phone stay empty, and the order is still complete.
  ui.info.controls[Info::IDC_LAST_NAME].text = "Smith";
  ui.info.controls[Info::IDC_ADDRESS].text = "1 Mill Road";
  ui.info.controls[Info::IDC_CITY].text = "Leeds";
  ui.info.controls[Info::IDC_ZIP_CODE].text = "LS1 1AA";
  ui.info.controls[Info::IDC_COUNTRY].text = "UK";
  ui.info.controls[Info::IDC_EMAIL].text = "smith@example.com";
}

// An order that the form lets through, with distinct texts in every field.
COrder CompleteOrder() {
  // Tests start from this order and spoil one thing at a time, so a message can be traced to that
  // one change.
  COrder o;
  o.m_firstName = "Jane";
  o.m_lastName = "Smith";
  o.m_company = "Acme";
  o.m_address = "1 Mill Road";
  o.m_city = "Leeds";
  o.m_zipCode = "LS1 1AA";
  o.m_country = "UK";
  o.m_email = "smith@example.com";
  o.m_phone = "0113 000";
  o.m_instructions = "anodize twice";
  o.m_quantity = 7;
  o.m_paymentMethod = PAY_CREDIT_CARD;
  o.m_cardHolder = "JANE SMITH";
  o.m_cardNumber = "4111111111111111";
  o.m_cardMonth = 5;
  o.m_cardYear = 2028;
  return o;
}

TEST(OrderForm, CancelLeavesTheOrderAndTheDesignAlone) {
  ScriptedSite site;
  // The order is complete, so a message or an opened page here could only mean that Cancel was
  // treated as OK.
  COrder order = CompleteOrder();
  site.steps = {[](SheetUi& ui) {
    ui.info.controls[Info::IDC_CITY].text = "York";
    return false;
  }};
  RunOrderForm(order, 10, site);
  EXPECT_EQ(order.m_city, "Leeds");
  EXPECT_FALSE(site.modified);
  EXPECT_TRUE(site.messages.shown.empty());
  EXPECT_TRUE(site.shell.urls.empty());
}

TEST(OrderForm, IncompleteOrdersGoBackToThePageToFix) {
  struct Row {
    const char* what;
    std::function<void(COrder&)> damage;
    const char* message;
    OrderSheetPage pageAgain;
  };
  // Each row names the damage, the one message it must cause and the page the sheet must reopen
  // on. A missing method or a bad card date leads to the payment page, missing required fields to
  // the information page.
  const Row rows[] = {
      {"no method", [](COrder& o) { o.m_paymentMethod = PAY_NONE; }, kMsgNoPaymentType, ORDER_PAGE_PAYMENT},
      {"method 0 from a file", [](COrder& o) { o.m_paymentMethod = 0; }, kMsgNoPaymentType, ORDER_PAGE_PAYMENT},
      {"no last name", [](COrder& o) { o.m_lastName.clear(); }, kMsgFillFields, ORDER_PAGE_INFO},
      {"no e-mail", [](COrder& o) { o.m_email.clear(); }, kMsgFillFields, ORDER_PAGE_INFO},
      {"direct debit without bank code",
       [](COrder& o) {
         // Only the bank code is left out. Although it belongs to the payment, the expected page
         // is the information page, because the general message about unfilled fields leads there.
         o.m_paymentMethod = PAY_DIRECT_DEBIT;
         o.m_accountHolder = "J";
         o.m_accountNumber = "1";
       },
       kMsgFillFields, ORDER_PAGE_INFO},
      {"card month 13", [](COrder& o) { o.m_cardMonth = 13; }, kMsgCardMonth, ORDER_PAGE_PAYMENT},
      {"card year of a new order", [](COrder& o) { o.m_cardYear = 2000; }, kMsgCardYear, ORDER_PAGE_PAYMENT},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // OK with the damaged order, OK on the box, then Cancel on the sheet shown again.
    ScriptedSite site;
    COrder order = CompleteOrder();
    r.damage(order);
    // OK closes the sheet even with a damaged order: RunOrderForm() checks the order afterwards,
    // and the sheet's OnOK() does not refuse it.
    site.steps = {[](SheetUi&) { return true; }, [](SheetUi&) { return false; }};
    RunOrderForm(order, 10, site);
    EXPECT_EQ(site.MessageTexts(), std::vector<std::string>{r.message});
    EXPECT_EQ(site.messages.shown[0].style, unsigned{MB_OKCANCEL | MB_ICONWARNING});
    // The first showing starts on the information page; only the repeat uses the page that belongs
    // to the message.
    EXPECT_EQ(site.firstPages, (std::vector<OrderSheetPage>{ORDER_PAGE_INFO, r.pageAgain}));
    EXPECT_TRUE(site.shell.urls.empty());

    // Cancel on the box ends the form.
    ScriptedSite cancelled;
    COrder again = CompleteOrder();
    r.damage(again);
    cancelled.steps = {[](SheetUi&) { return true; }};
    cancelled.messages.answers = {IDCANCEL};
    RunOrderForm(again, 10, cancelled);
    // One showing only: after Cancel on the box the sheet must not come back.
    EXPECT_EQ(cancelled.firstPages.size(), 1u);
    EXPECT_TRUE(cancelled.shell.urls.empty());
  }
}

TEST(OrderForm, WhatWasTypedIsKeptAndTheFirstCompleteOrderAsksForASave) {
  ScriptedSite site;
  // A default order has neither method nor address, so it fails twice before it is complete. The
  // three steps run as no method, then Prepaid without an address, then everything filled in.
  COrder order;
  site.steps = {
      [](SheetUi& ui) {
        // Typed through the handler, as a user would, and looked for again in the third showing.
        ui.TypeInfo(Info::IDC_QUANTITY, "3");
        return true;  // no method: back to the payment page
      },
      [](SheetUi& ui) {
        EXPECT_EQ(ui.sheet.GetActivePage(), ORDER_PAGE_PAYMENT);
        ui.Pick(Pay::IDC_PAY_METHOD, 0);  // Prepaid
        return true;                      // no address yet
      },
      [](SheetUi& ui) {
        // These controls are new, so the 3 typed two showings ago can only have come back through
        // the order copy.
        EXPECT_EQ(ui.info.Text(Info::IDC_QUANTITY), "3");
        FillAddress(ui);
        return true;
      },
  };
  RunOrderForm(order, 10, site);
  // The order lacked both method and address at first, so the sequence also fixes which is checked
  // first: the payment method.
  EXPECT_EQ(site.MessageTexts(), (std::vector<std::string>{kMsgNoPaymentType, kMsgFillFields, kMsgSaveFirst}));
  EXPECT_EQ(site.messages.shown.back().style, unsigned{MB_OK | MB_ICONWARNING});
  EXPECT_TRUE(site.modified);  // the order form changed the order, so the design
  EXPECT_EQ(order.m_quantity, 3);
  EXPECT_EQ(order.m_paymentMethod, PAY_PREPAID);
  EXPECT_EQ(order.m_city, "Leeds");
  EXPECT_EQ(order.CheckRequired(), CHECK_COMPLETE);  // prepaid needs no payment field
  EXPECT_TRUE(site.shell.urls.empty());
}

TEST(OrderForm, DesignWithoutFileIsSavedFirstToo) {
  ScriptedSite site;
  // The order is complete and the design unmodified, so the missing file is the only reason left
  // to ask for a save.
  site.hasFile = false;
  COrder order = CompleteOrder();
  site.steps = {[](SheetUi&) { return true; }};
  RunOrderForm(order, 10, site);
  EXPECT_EQ(site.MessageTexts(), std::vector<std::string>{kMsgSaveFirst});
  EXPECT_TRUE(site.shell.urls.empty());
}

TEST(OrderForm, CompleteOrderOfASavedDesignOpensTheOrderPageAndNothingElse) {
  // Both answers to the final question run through the same checks; they differ only in whether
  // the page is opened.
  for (int answer : {IDOK, IDCANCEL}) {
    ScriptedSite site;
    COrder order = CompleteOrder();
    site.steps = {[](SheetUi&) { return true; }};
    site.messages.answers = {answer};
    RunOrderForm(order, 10, site);
    ASSERT_EQ(site.messages.shown.size(), 1u);
    EXPECT_EQ(site.messages.shown[0].text,
              "Press OK to send the order via internet.\r\n\r\nIn case of using Google Chrome browser, make sure to "
              "open it before submitting your order.\r\n\r\nYou will receive an email shortly after order form "
              "submission.");
    EXPECT_EQ(site.messages.shown[0].caption, "Order");
    EXPECT_EQ(site.messages.shown[0].style, unsigned{MB_OKCANCEL | MB_ICONINFORMATION});
    // The sheet was closed with OK but nothing was changed, so the design must not be marked as
    // modified. If it were, the form would ask for a save instead of sending.
    EXPECT_FALSE(site.modified);
    if (answer == IDCANCEL) {
      EXPECT_TRUE(site.shell.urls.empty());
      continue;
    }
    // Must be an ASSERT, since the next line reads the first element.
    ASSERT_EQ(site.shell.urls, std::vector<std::string>{kOrderServiceUrl});
    const std::string& url = site.shell.urls[0];
    // The last two texts are the quantity and the card year of CompleteOrder(). They are searched
    // for as plain substrings, so a service address that itself contained a 7 would fail here.
    for (const std::string& field : {order.m_firstName, order.m_lastName, order.m_city, order.m_email,
                                     order.m_cardHolder, order.m_cardNumber, std::string("7"), std::string("2028")}) {
      EXPECT_EQ(url.find(field), std::string::npos) << field;
    }
    // Without a question mark there is no query part that could carry order data.
    EXPECT_EQ(url.find('?'), std::string::npos);
  }

  // A browser that does not start is not reported.
  ScriptedSite site;
  site.shell.result = false;
  COrder order = CompleteOrder();
  site.steps = {[](SheetUi&) { return true; }};
  RunOrderForm(order, 10, site);
  EXPECT_EQ(site.shell.urls.size(), 1u);
  // The single message is the question before sending; the failed start adds none.
  EXPECT_EQ(site.messages.shown.size(), 1u);
}

TEST(OrderForm, SurchargeIsAppliedOnceHoweverOftenTheSheetIsShown) {
  ScriptedSite site;
  COrder order;
  // With a method set, the missing address is what fails each time, so the sheet is shown three
  // times: OK, OK, Cancel.
  order.m_paymentMethod = PAY_PREPAID;  // the address is missing each time
  site.steps = {[](SheetUi&) { return true; }, [](SheetUi&) { return true; }, [](SheetUi&) { return false; }};
  // The price goes in without the surcharge and is chosen so that one multiplication gives 10.00.
  // A second one on a repeat showing would give 10 times kPriceSurcharge and change the text.
  RunOrderForm(order, 10 / kPriceSurcharge, site);
  EXPECT_EQ(site.unitPrices, (std::vector<std::string>{"x 10.00 =", "x 10.00 =", "x 10.00 ="}));
}

// The document's command: its price, its order and its modified flag and file.
class DocumentOrderFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come first: the first new design sets its own panel size and a thickness of 0, which
    // would overwrite the values below.
    ASSERT_TRUE(doc.OnNewDocument());
    doc.m_panelSize = CSize{10000, 5000};
    doc.m_thickness = 2;
  }
  fixtures::RecordingDocumentHost host;
  CVelnorDoc doc{&host};
  doc_test::TempDir dir;
};

TEST_F(DocumentOrderFormTest, SheetGetsThePriceAndOkKeepsTheTypedOrder) {
  // The host plays the user here: it answers the sheet with OK and hands back this order.
  host.orderAnswer = TRUE;
  host.orderResult = CompleteOrder();
  // Gives the design a file and a clear modified flag, so the save-first message below is due to
  // the changed order alone.
  ASSERT_TRUE(doc.OnSaveDocument(dir / "panel.vnx"));
  doc.ShowOrderForm();
  ASSERT_EQ(host.orderSheets.size(), 1u);
  // The price depends on the panel and thickness from SetUp(), so changing those means a new value
  // here.
  EXPECT_NEAR(host.orderSheets[0].price, 7.765625, 1e-7);  // without the surcharge
  EXPECT_EQ(host.orderSheets[0].firstPage, ORDER_PAGE_INFO);
  EXPECT_TRUE(doc.m_order.IsEqual(CompleteOrder()));
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{kMsgSaveFirst});
  EXPECT_TRUE(host.shell.urls.empty());

  // Saved with the order, the same order goes through.
  ASSERT_TRUE(doc.OnSaveDocument(dir / "panel.vnx"));
  // Drops the first run's message so that the second run is compared alone. The list of opened
  // pages needs no clearing, as it was just found empty.
  host.messages.shown.clear();
  // The host returns the same order again. It now equals the stored one, so the flag stays clear
  // and the form goes on to sending.
  doc.ShowOrderForm();
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{kMsgSendOrder});
  EXPECT_EQ(host.shell.urls, std::vector<std::string>{kOrderServiceUrl});
}

TEST_F(DocumentOrderFormTest, CancelChangesNothing) {
  host.orderAnswer = FALSE;
  // Set although the answer is Cancel: if the document took the result over anyway, its order
  // would no longer equal a default COrder.
  host.orderResult = CompleteOrder();
  doc.ShowOrderForm();
  EXPECT_EQ(host.orderSheets.size(), 1u);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(doc.m_order.IsEqual(COrder()));
}

}  // namespace
