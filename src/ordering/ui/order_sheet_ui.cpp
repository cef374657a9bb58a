/*
 * Describes the two order pages as constant layout tables and ties their logic to one COrderSheet.
 * Events travel inwards through the handler given to each page logic, which passes on a single
 * kind of notification and drops the rest. Texts, selections and visibility travel outwards
 * through the CDialogOrderControls adapters, which look up the page's controls on each call.
 * Controls therefore have to be attached to both pages before Start, which sets colours on them
 * and then starts the sheet.
 */
#include "ordering/ui/order_sheet_ui.h"

#include "ordering/order_form.h"
#include "ordering/order_page.h"
#include "ordering/pay_page.h"

namespace {

using I = COrderPage;
using P = CPayPage;

// The information page's labels have ids of their own so that their colours can be set.
enum : int {
  // The ids count up from here to 2015 for the quantity label, so ids added to this page must stay
  // clear of that range.
  IDC_LABEL_FIRST_NAME = 2001,
  IDC_LABEL_LAST_NAME,
  IDC_LABEL_COMPANY,
  IDC_LABEL_DEPARTMENT,
  IDC_LABEL_ADDRESS,
  IDC_LABEL_CITY,
  IDC_LABEL_ZIP_CODE,
  IDC_LABEL_STATE,
  IDC_LABEL_COUNTRY,
  IDC_LABEL_EMAIL,
  IDC_LABEL_PHONE,
  IDC_LABEL_INTERNAL_REF,
  IDC_LABEL_CUSTOMER_NO,
  IDC_LABEL_INSTRUCTIONS,
  IDC_LABEL_QUANTITY,
};

// Two columns of label and edit; a star beside each field the order must have.
constexpr int kLabelA = 7, kEditA = 52, kLabelB = 166, kEditB = 211, kEditW = 100, kRow = 15;
// Top of a row: Y(0) is 7 and Y(3) is 52. Labels beside an edit mostly sit at Y + 2, which centres
// their height of 8 on the edit's 12.
constexpr int Y(int row) { return 7 + row * kRow; }

// The numbers of an item are left, top, width and height. The address and instructions edits span
// both columns: 211 + 100 - 52 gives a width of 259, so they end at 311 like the right-hand edits.
// The instructions box runs from 112 to 140 and so covers row 8, which is why the quantity line is
// placed on row 9.
constexpr DialogItem kOrderItems[] = {
    {IDC_LABEL_FIRST_NAME, CTL_LABEL, "First name", kLabelA, Y(0) + 2, 44, 8},
    {I::IDC_FIRST_NAME, CTL_EDIT, "", kEditA, Y(0), kEditW, 12},
    {IDC_LABEL_LAST_NAME, CTL_LABEL, "Last name", kLabelB, Y(0) + 2, 44, 8},
    {I::IDC_LAST_NAME, CTL_EDIT, "", kEditB, Y(0), kEditW, 12},
    {IDC_STATIC, CTL_LABEL, "*", kEditB + kEditW + 2, Y(0) + 2, 6, 8},
    {IDC_LABEL_COMPANY, CTL_LABEL, "Company", kLabelA, Y(1) + 2, 44, 8},
    {I::IDC_COMPANY, CTL_EDIT, "", kEditA, Y(1), kEditW, 12},
    {IDC_LABEL_DEPARTMENT, CTL_LABEL, "Department", kLabelB, Y(1) + 2, 44, 8},
    {I::IDC_DEPARTMENT, CTL_EDIT, "", kEditB, Y(1), kEditW, 12},
    {IDC_LABEL_ADDRESS, CTL_LABEL, "Address", kLabelA, Y(2) + 2, 44, 8},
    {I::IDC_ADDRESS, CTL_EDIT, "", kEditA, Y(2), kEditB + kEditW - kEditA, 12},
    {IDC_STATIC, CTL_LABEL, "*", kEditB + kEditW + 2, Y(2) + 2, 6, 8},
    {IDC_LABEL_CITY, CTL_LABEL, "City", kLabelA, Y(3) + 2, 44, 8},
    {I::IDC_CITY, CTL_EDIT, "", kEditA, Y(3), kEditW, 12},
    {IDC_STATIC, CTL_LABEL, "*", kEditA + kEditW + 2, Y(3) + 2, 6, 8},
    {IDC_LABEL_ZIP_CODE, CTL_LABEL, "Zip code", kLabelB, Y(3) + 2, 44, 8},
    {I::IDC_ZIP_CODE, CTL_EDIT, "", kEditB, Y(3), kEditW, 12},
    {IDC_STATIC, CTL_LABEL, "*", kEditB + kEditW + 2, Y(3) + 2, 6, 8},
    {IDC_LABEL_STATE, CTL_LABEL, "State", kLabelA, Y(4) + 2, 44, 8},
    {I::IDC_STATE, CTL_EDIT, "", kEditA, Y(4), kEditW, 12},
    {IDC_LABEL_COUNTRY, CTL_LABEL, "Country", kLabelB, Y(4) + 2, 44, 8},
    {I::IDC_COUNTRY, CTL_EDIT, "", kEditB, Y(4), kEditW, 12},
    {IDC_STATIC, CTL_LABEL, "*", kEditB + kEditW + 2, Y(4) + 2, 6, 8},
    {IDC_LABEL_EMAIL, CTL_LABEL, "Email", kLabelA, Y(5) + 2, 44, 8},
    {I::IDC_EMAIL, CTL_EDIT, "", kEditA, Y(5), kEditW, 12},
    {IDC_STATIC, CTL_LABEL, "*", kEditA + kEditW + 2, Y(5) + 2, 6, 8},
    {IDC_LABEL_PHONE, CTL_LABEL, "Phone", kLabelB, Y(5) + 2, 44, 8},
    {I::IDC_PHONE, CTL_EDIT, "", kEditB, Y(5), kEditW, 12},
    {IDC_LABEL_INTERNAL_REF, CTL_LABEL, "Internal ref.", kLabelA, Y(6) + 2, 44, 8},
    {I::IDC_INTERNAL_REF, CTL_EDIT, "", kEditA, Y(6), kEditW, 12},
    // Kept in the order and exchanged, but not for the user to fill in.
    {IDC_LABEL_CUSTOMER_NO, CTL_LABEL, "Customer No.", kLabelB, Y(6) + 2, 44, 8, CS_HIDDEN},
    {I::IDC_CUSTOMER_NO, CTL_EDIT, "", kEditB, Y(6), kEditW, 12, CS_HIDDEN},
    {IDC_LABEL_INSTRUCTIONS, CTL_LABEL, "Instructions", kLabelA, Y(7) + 2, 44, 8},
    {I::IDC_INSTRUCTIONS, CTL_EDIT, "", kEditA, Y(7), kEditB + kEditW - kEditA, 28, CS_MULTILINE},
    {IDC_LABEL_QUANTITY, CTL_LABEL, "Quantity", kLabelA, Y(9) + 4, 44, 8},
    {I::IDC_QUANTITY, CTL_EDIT, "", kEditA, Y(9) + 2, 30, 12},
    {I::IDC_UNIT_PRICE, CTL_LABEL, "", kEditA + 34, Y(9) + 4, 56, 8},
    {I::IDC_TOTAL, CTL_EDIT, "", kEditA + 92, Y(9) + 2, 50, 12, CS_READONLY},
    {I::IDC_CURRENCY, CTL_LABEL, "", kEditA + 146, Y(9) + 4, 12, 8},
    {I::IDC_DISCOUNT, CTL_LABEL, "", kEditA, Y(10) + 4, 160, 8},
    {I::IDC_REQUIRED_NOTE, CTL_LABEL, I::kRequiredNote, kLabelA, Y(11) + 4, 120, 8},
    {I::IDC_WEBSITE_NOTE, CTL_LABEL, I::kWebsiteNote, kLabelA, Y(12) + 2, 306, 18, CS_MULTILINE},
    {I::IDC_HYPERLINK, CTL_LINK, kMakerWebPageUrl, kLabelA, Y(13) + 6, 200, 10},
};

// The direct-debit and the card fields share one place: a method shows one group at most.
constexpr int kGroupY = 26, kGroupH = 86, kPayLabel = 16, kPayEdit = 80;
// Top of a row inside the group frame: GY(0) is 38 and GY(3) is 83. A fourth-row edit thus ends at
// 95, inside the frame's lower edge at 112.
constexpr int GY(int row) { return kGroupY + 12 + row * kRow; }

// Both frames have the same rectangle and their fields use the same four rows, so the page is
// readable only after CPayPage::ShowPaymentGroups has hidden at least one group. A control added
// to a group here must also be added to that group's id list in CPayPage, or it stays visible over
// the other group. The redirect note starts empty and gets its text from the page's captions.
constexpr DialogItem kPayItems[] = {
    {IDC_STATIC, CTL_LABEL, "Select payment methode", 7, 9, 82, 8},
    {P::IDC_PAY_METHOD, CTL_COMBO, "", 92, 7, 120, 100},
    {P::IDC_DEBIT_GROUP, CTL_GROUPBOX, "Direct Debit info.", 7, kGroupY, 306, kGroupH},
    {P::IDC_ACCOUNT_HOLDER_LABEL, CTL_LABEL, "Acc. holder", kPayLabel, GY(0) + 2, 60, 8},
    {P::IDC_ACCOUNT_HOLDER, CTL_EDIT, "", kPayEdit, GY(0), 150, 12},
    {P::IDC_ACCOUNT_NUMBER_LABEL, CTL_LABEL, "Account No.", kPayLabel, GY(1) + 2, 60, 8},
    {P::IDC_ACCOUNT_NUMBER, CTL_EDIT, "", kPayEdit, GY(1), 150, 12},
    {P::IDC_BANK_CODE_LABEL, CTL_LABEL, "Bank code", kPayLabel, GY(2) + 2, 60, 8},
    {P::IDC_BANK_CODE, CTL_EDIT, "", kPayEdit, GY(2), 150, 12},
    {P::IDC_BANK_NAME_LABEL, CTL_LABEL, "Bank name", kPayLabel, GY(3) + 2, 60, 8},
    {P::IDC_BANK_NAME, CTL_EDIT, "", kPayEdit, GY(3), 150, 12},
    {P::IDC_CARD_GROUP, CTL_GROUPBOX, "Credit card", 7, kGroupY, 306, kGroupH},
    {P::IDC_CARD_TYPE_LABEL, CTL_LABEL, "Credit Card", kPayLabel, GY(0) + 2, 60, 8},
    {P::IDC_CARD_TYPE, CTL_COMBO, "", kPayEdit, GY(0), 100, 60},
    {P::IDC_CARD_HOLDER_LABEL, CTL_LABEL, "Card holder", kPayLabel, GY(1) + 2, 60, 8},
    {P::IDC_CARD_HOLDER, CTL_EDIT, "", kPayEdit, GY(1), 150, 12},
    {P::IDC_CARD_NUMBER_LABEL, CTL_LABEL, "Card number", kPayLabel, GY(2) + 2, 60, 8},
    {P::IDC_CARD_NUMBER, CTL_EDIT, "", kPayEdit, GY(2), 150, 12},
    {P::IDC_VALID_THRU_LABEL, CTL_LABEL, "Valid Thru", kPayLabel, GY(3) + 2, 60, 8},
    {P::IDC_MONTH_LABEL, CTL_LABEL, "month", kPayEdit, GY(3) + 2, 24, 8},
    {P::IDC_CARD_MONTH, CTL_EDIT, "", kPayEdit + 26, GY(3), 24, 12},
    {P::IDC_YEAR_LABEL, CTL_LABEL, "year", kPayEdit + 58, GY(3) + 2, 20, 8},
    {P::IDC_CARD_YEAR, CTL_EDIT, "", kPayEdit + 80, GY(3), 34, 12},
    {P::IDC_REDIRECT_NOTE, CTL_EDIT, "", 7, kGroupY + kGroupH + 6, 306, 22, CS_READONLY | CS_MULTILINE},
};

// The height works out as 221, just below the link, which ends at 218. Another row needs a larger
// value here.
constexpr DialogTemplate kOrderTemplate{I::kTemplateId, I::kCaption, 320, Y(14) + 4, kOrderItems};
// The height works out as 146: the redirect note runs from 118 to 140, which leaves a margin of 6.
constexpr DialogTemplate kPayTemplate{P::kTemplateId, P::kCaption, 320, kGroupY + kGroupH + 34, kPayItems};

}  // namespace

const DialogTemplate& OrderPageTemplate() { return kOrderTemplate; }

const DialogTemplate& PayPageTemplate() { return kPayTemplate; }

// Members are built in the order the class declares them: the adapters keep references to the page
// logics, and the sheet takes the adapters, so it comes last. The handlers capture this and use
// m_sheet, so no event may arrive before construction is complete. These inner references are also
// why the class cannot be copied.
COrderSheetUi::COrderSheetUi(COrder& copy, double price, IMessageBox& messages)
    : m_infoLogic(kOrderTemplate,
                  [this](int notify, int id) {
                    if (notify == EN_CHANGE) m_sheet.InfoPage().OnEditChange(id);
                  }),
      m_payLogic(kPayTemplate,
                 [this](int notify, int id) {
                   if (notify == CBN_SELCHANGE) m_sheet.PayPage().OnSelChange(id);
                 }),
      m_infoControls(m_infoLogic),
      m_payControls(m_payLogic),
      m_sheet(copy, price, m_infoControls, m_payControls, messages) {}

// Sets the label colours on the attached controls before the sheet shows its first page.
void COrderSheetUi::Start(OrderSheetPage firstPage) {
  IControls& controls = m_infoLogic.Controls();
  for (const DialogItem& item : kOrderTemplate.items) {
    // Stars share IDC_STATIC, so an id cannot pick out one of them; labels with an id of their own
    // can be coloured.
    if (item.kind != CTL_LABEL || item.id == IDC_STATIC) continue;
    // TextColour decides by id and text; a label for which it gives no colour is left as it is.
    if (const auto colour = COrderPage::TextColour(item.id, item.text)) {
      ControlColours c;
      c.hasText = true;
      c.text = *colour;
      controls.SetColours(item.id, c);
    }
  }
  m_sheet.Start(firstPage);
}

// Follows the sheet's active page, so the id changes as soon as the sheet turns the page.
int COrderSheetUi::GetActiveHelpId() const {
  return GetActivePage() == ORDER_PAGE_INFO ? m_infoLogic.GetHelpId() : m_payLogic.GetHelpId();
}
