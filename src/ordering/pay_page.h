// CPayPage: the order sheet's "Payment" page: the payment method, and the bank or card fields
// that the chosen method needs. Plain logic over the page's controls.
#pragma once

#include <vector>

#include "ordering/order.h"
#include "ordering/order_controls.h"
#include "platform/compat.h"

class CPayPage {
 public:
  // Control ids of the page's template.
  enum : int {
    IDC_PAY_METHOD = 1030,  // combo
    IDC_DEBIT_GROUP = 1331,
    IDC_ACCOUNT_HOLDER = 1313,
    IDC_ACCOUNT_NUMBER = 1337,
    IDC_BANK_CODE = 1338,
    IDC_BANK_NAME = 1339,
    IDC_ACCOUNT_HOLDER_LABEL = 1340,
    IDC_ACCOUNT_NUMBER_LABEL = 1341,
    IDC_BANK_CODE_LABEL = 1342,
    IDC_BANK_NAME_LABEL = 1343,
    IDC_REDIRECT_NOTE = 1349,  // read-only
    IDC_CARD_GROUP = 1372,
    IDC_CARD_TYPE = 1373,  // combo
    IDC_CARD_TYPE_LABEL = 1374,
    IDC_CARD_HOLDER_LABEL = 1375,
    IDC_CARD_HOLDER = 1376,
    IDC_CARD_NUMBER_LABEL = 1377,
    IDC_CARD_NUMBER = 1378,
    IDC_VALID_THRU_LABEL = 1380,
    IDC_MONTH_LABEL = 1381,
    IDC_YEAR_LABEL = 1382,
    IDC_CARD_YEAR = 1383,
    IDC_CARD_MONTH = 1384,
  };
  static constexpr int kTemplateId = 201;
  static constexpr const char* kCaption = "Payment";

  // The controls shown only for direct debit, and only for a credit card.
  static const std::vector<int>& DirectDebitGroup();
  static const std::vector<int>& CreditCardGroup();

  // order: the sheet's copy, edited in place.
  CPayPage(COrder* order, IOrderControls& controls, IMessageBox& messages);

  // The first activation: the captions, both combos and the groups of the stored method.
  void OnInitDialog();
  // A later activation: the fields shown again from the order.
  void OnSetActive();
  // Leaving the page or OK: the fields read back; FALSE (after "Enter an integer.") keeps the
  // page.
  BOOL OnKillActive();
  BOOL OnApply();
  // The user picked a row of a combo: the method or card type becomes that row's, and the
  // groups follow. The fields then show the stored values again.
  void OnSelChange(int id);

  // The seven methods, in table order, with the order's selected (none for an id not in it).
  void FillPaymentMethods();
  // The two card types, the same way.
  void FillCardTypes();
  // The direct-debit group only for direct debit, the card group only for a credit card; then
  // the fields show the stored values.
  void ShowPaymentGroups();

 private:
  BOOL UpdateData(BOOL saveAndValidate);

  COrder* m_order;
  IOrderControls& m_controls;
  IMessageBox& m_messages;
};
