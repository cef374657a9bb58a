/*
 * Keeps the payment page's controls and one COrder in step. A combo pick is stored in the order
 * first, and the visible groups and field texts are then worked out from the order again. Combos
 * are matched to the payment tables by row position, while edit fields and captions go through
 * UpdateData, which runs in either direction. OnInitDialog has to come first, since it fills the
 * combos; OnSetActive rewrites just the fields.
 */
#include "ordering/pay_page.h"

#include <string>

#include "platform/message_box.h"

namespace {

struct Caption {
  int id;
  const char* text;
};

// The texts the page puts over its template's captions.
constexpr Caption kCaptions[] = {
    {CPayPage::IDC_DEBIT_GROUP, "Direct Debit info."},
    {CPayPage::IDC_ACCOUNT_HOLDER_LABEL, "Acc. holder"},
    {CPayPage::IDC_ACCOUNT_NUMBER_LABEL, "Account No."},
    {CPayPage::IDC_BANK_CODE_LABEL, "Bank code"},
    {CPayPage::IDC_BANK_NAME_LABEL, "Bank name"},
    {CPayPage::IDC_REDIRECT_NOTE, "By clicking OK, you will redirect to our website to complete your order."},
    {CPayPage::IDC_CARD_GROUP, "Credit card"},
    {CPayPage::IDC_CARD_TYPE_LABEL, "Credit Card"},
    {CPayPage::IDC_CARD_HOLDER_LABEL, "Card holder"},
    {CPayPage::IDC_CARD_NUMBER_LABEL, "Card number"},
    {CPayPage::IDC_VALID_THRU_LABEL, "Valid Thru"},
    {CPayPage::IDC_MONTH_LABEL, "month"},
    {CPayPage::IDC_YEAR_LABEL, "year"},
};

// Adds the rows in table order, because TakeSelection uses a combo index as a table index. The
// reset keeps a second call from doubling the rows. If selectedId matches no row, selected stays
// -1.
template <size_t N>
void FillCombo(IOrderControls& controls, int id, const std::array<PaymentChoice, N>& rows, int selectedId) {
  controls.ResetContent(id);
  int selected = -1;
  for (size_t i = 0; i < N; ++i) {
    controls.AddString(id, rows[i].m_text);
    if (rows[i].m_id == selectedId) selected = static_cast<int>(i);
  }
  controls.SetCurSel(id, selected);
}

// The reverse of FillCombo: index 2 stores rows[2].m_id. A negative index, or one of N or more,
// leaves value as it was, so an empty selection does not erase the stored choice.
template <size_t N>
void TakeSelection(const IOrderControls& controls, int id, const std::array<PaymentChoice, N>& rows, int32_t& value) {
  const int sel = controls.GetCurSel(id);
  if (sel >= 0 && static_cast<size_t>(sel) < N) value = rows[static_cast<size_t>(sel)].m_id;
}

}  // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The method combo and the redirect note belong to neither group, so switching groups leaves them
// alone.
const std::vector<int>& CPayPage::DirectDebitGroup() {
  static const std::vector<int> ids = {
      IDC_DEBIT_GROUP,     IDC_ACCOUNT_HOLDER_LABEL, IDC_ACCOUNT_NUMBER_LABEL, IDC_BANK_CODE_LABEL,
      IDC_BANK_NAME_LABEL, IDC_ACCOUNT_HOLDER,       IDC_ACCOUNT_NUMBER,       IDC_BANK_CODE,
      IDC_BANK_NAME};
  return ids;
}

const std::vector<int>& CPayPage::CreditCardGroup() {
  static const std::vector<int> ids = {IDC_CARD_GROUP,        IDC_CARD_TYPE_LABEL,  IDC_CARD_HOLDER_LABEL,
                                       IDC_CARD_NUMBER_LABEL, IDC_VALID_THRU_LABEL, IDC_MONTH_LABEL,
                                       IDC_YEAR_LABEL,        IDC_CARD_HOLDER,      IDC_CARD_NUMBER,
                                       IDC_CARD_MONTH,        IDC_CARD_YEAR,        IDC_CARD_TYPE};
  return ids;
}

CPayPage::CPayPage(COrder* order, IOrderControls& controls, IMessageBox& messages)
    : m_order(order), m_controls(controls), m_messages(messages) {}

void CPayPage::OnInitDialog() {
  UpdateData(FALSE);
  FillPaymentMethods();
  FillCardTypes();
  ShowPaymentGroups();
}

void CPayPage::OnSetActive() { UpdateData(FALSE); }

BOOL CPayPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPayPage::OnApply() { return UpdateData(TRUE); }

void CPayPage::OnSelChange(int id) {
  if (id == IDC_PAY_METHOD) {
    TakeSelection(m_controls, id, g_paymentMethods, m_order->m_paymentMethod);
  } else if (id == IDC_CARD_TYPE) {
    TakeSelection(m_controls, id, g_cardTypes, m_order->m_cardType);
  } else {
    // Leaving here skips the redraw, which would overwrite typed text that has not been read back
    // yet.
    return;
  }
  ShowPaymentGroups();
}

void CPayPage::FillPaymentMethods() {
  FillCombo(m_controls, IDC_PAY_METHOD, g_paymentMethods, m_order->m_paymentMethod);
}

void CPayPage::FillCardTypes() { FillCombo(m_controls, IDC_CARD_TYPE, g_cardTypes, m_order->m_cardType); }

void CPayPage::ShowPaymentGroups() {
  // A method that is neither of these two makes both flags false, which hides both groups.
  const bool debit = m_order->m_paymentMethod == PAY_DIRECT_DEBIT;
  const bool card = m_order->m_paymentMethod == PAY_CREDIT_CARD;
  for (int id : DirectDebitGroup()) m_controls.Show(id, debit);
  for (int id : CreditCardGroup()) m_controls.Show(id, card);
  UpdateData(FALSE);
}

// TRUE reads the controls into the order, FALSE writes the order to them. Both groups are
// exchanged, whichever is shown.
BOOL CPayPage::UpdateData(BOOL saveAndValidate) {
  OrderDataExchange dx(m_controls, &m_messages, saveAndValidate != FALSE);
  COrder& o = *m_order;
  for (const Caption& c : kCaptions) dx.Shown(c.id, c.text);
  dx.Text(IDC_ACCOUNT_HOLDER, o.m_accountHolder);
  dx.Text(IDC_ACCOUNT_NUMBER, o.m_accountNumber);
  dx.Text(IDC_BANK_CODE, o.m_bankCode);
  dx.Text(IDC_BANK_NAME, o.m_bankName);
  dx.Text(IDC_CARD_HOLDER, o.m_cardHolder);
  dx.Text(IDC_CARD_NUMBER, o.m_cardNumber);
  dx.Int(IDC_CARD_MONTH, o.m_cardMonth);
  dx.Int(IDC_CARD_YEAR, o.m_cardYear);
  return dx.Ok() ? TRUE : FALSE;
}
