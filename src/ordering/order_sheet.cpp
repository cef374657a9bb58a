/*
 * Runs the two pages as a small state machine over one shared order copy. m_active names the page
 * in front, and m_initialised records which pages have been shown, which decides between
 * OnInitDialog and OnSetActive. Leaving a page first reads its fields into the copy, and a failed
 * read keeps that page in front.
 */
#include "ordering/order_sheet.h"

#include "platform/message_box.h"

COrderSheet::COrderSheet(COrder& copy, double price, IOrderControls& infoControls, IOrderControls& payControls,
                         IMessageBox& messages)
    : m_copy(copy),
      m_infoControls(infoControls),
      m_messages(messages),
      m_infoPage(&copy, price, infoControls, messages),
      m_payPage(&copy, payControls, messages) {}

void COrderSheet::Start(OrderSheetPage firstPage) {
  m_started = true;
  Activate(firstPage);
}

bool COrderSheet::SelectPage(OrderSheetPage page) {
  if (!m_started) {
    Start(page);
    return true;
  }
  if (page == m_active) return true;
  if (!KillActive(m_active)) return false;
  Activate(page);
  return true;
}

bool COrderSheet::OnOK() {
  if (!m_started) Start(m_active);
  if (!KillActive(m_active)) return false;
  for (OrderSheetPage page : {ORDER_PAGE_INFO, ORDER_PAGE_PAYMENT}) {
    // A page never shown has not had its controls filled from the order, so reading it back could
    // overwrite stored values.
    if (!m_initialised[page]) continue;
    if (!Apply(page)) {
      // Shown as it is: showing it afresh would put the stored values over the text to fix.
      m_active = page;
      return false;
    }
  }
  // Also a stored quantity when the page was never shown: an order of no pieces makes no sense.
  if (m_copy.m_quantity < 1) {
    m_messages.Show(kMsgQuantityBelowOne, MB_OK | MB_ICONWARNING);
    // Activate writes the stored fields into the controls, so it is skipped when the page is
    // already in front. The focus calls follow it because this may be the page's first showing.
    if (m_active != ORDER_PAGE_INFO) Activate(ORDER_PAGE_INFO);
    m_infoControls.SetFocus(COrderPage::IDC_QUANTITY);
    m_infoControls.SelectAll(COrderPage::IDC_QUANTITY);
    return false;
  }
  return true;
}

void COrderSheet::Activate(OrderSheetPage page) {
  m_active = page;
  const bool first = !m_initialised[page];
  m_initialised[page] = true;
  if (page == ORDER_PAGE_INFO) {
    first ? m_infoPage.OnInitDialog() : m_infoPage.OnSetActive();
  } else {
    first ? m_payPage.OnInitDialog() : m_payPage.OnSetActive();
  }
}

BOOL COrderSheet::KillActive(OrderSheetPage page) {
  return page == ORDER_PAGE_INFO ? m_infoPage.OnKillActive() : m_payPage.OnKillActive();
}

BOOL COrderSheet::Apply(OrderSheetPage page) {
  return page == ORDER_PAGE_INFO ? m_infoPage.OnApply() : m_payPage.OnApply();
}
