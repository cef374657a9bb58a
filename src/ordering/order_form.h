// Order > Order Form: the order sheet on a copy of the design's order, run again until the order
// is complete or the user gives up, and then the ordering service's page in the browser, once
// the design is saved. Nothing of the order goes to that page or anywhere else.
#pragma once

#include "ordering/order.h"
#include "ordering/order_sheet.h"
#include "platform/compat.h"

class IMessageBox;
class IShell;

// The ordering service's order page, opened in the browser.
inline constexpr const char* kOrderServiceUrl = "https://www.tellwyn-electronics.example/order/";
// The maker's web page behind the order page's link.
inline constexpr const char* kMakerWebPageUrl = "https://www.tellwyn-electronics.example/";

// The messages of the order form.
inline constexpr const char* kMsgNoPaymentType = "No payment type has been selected.";
inline constexpr const char* kMsgCardMonth = "Credit card month not valid ";
inline constexpr const char* kMsgCardYear = "Credit card year not valid ";
inline constexpr const char* kMsgFillFields = "Please fill all important fields.";
inline constexpr const char* kMsgSaveFirst = "Please save file before submit order !";
inline constexpr const char* kMsgSendOrder =
    "Press OK to send the order via internet.\r\n\r\nIn case of using Google Chrome browser, make sure to open it "
    "before submitting your order.\r\n\r\nYou will receive an email shortly after order form submission.";
inline constexpr const char* kOrderCaption = "Order";

// What the order form needs of the document and the program.
class IOrderFormSite {
 public:
  virtual ~IOrderFormSite() = default;
  // Runs the order sheet on copy, showing price (without the surcharge) and starting on
  // firstPage; TRUE on OK.
  virtual BOOL RunOrderSheet(COrder& copy, double price, OrderSheetPage firstPage) = 0;
  virtual IMessageBox& Messages() = 0;
  virtual IShell& Shell() = 0;
  // The design's state: changed since saved or opened, and whether it has a file at all.
  virtual BOOL IsModified() const = 0;
  virtual void SetModified() = 0;
  virtual bool HasFile() const = 0;
};

// Runs the order form on the design's order; what the sheet's OK gives is kept in order (and
// the design marked modified) even when the order is not complete.
void RunOrderForm(COrder& order, double price, IOrderFormSite& site);
