#include "ordering/order_form.h"

#include "platform/message_box.h"
#include "platform/shell.h"

void RunOrderForm(COrder& order, double price, IOrderFormSite& site) {
  IMessageBox& messages = site.Messages();
  COrder copy;
  copy.CopyFrom(order);
  OrderSheetPage firstPage = ORDER_PAGE_INFO;
  for (;;) {
    if (!site.RunOrderSheet(copy, price, firstPage)) return;
    if (!copy.IsEqual(order)) {
      site.SetModified();
      order.CopyFrom(copy);
    }
    if (order.m_paymentMethod <= 0) {
      if (messages.Show(kMsgNoPaymentType, MB_OKCANCEL | MB_ICONWARNING) != IDOK) return;
      firstPage = ORDER_PAGE_PAYMENT;
      continue;
    }
    const int code = order.CheckRequired();
    if (code != CHECK_COMPLETE) {
      const char* text = kMsgFillFields;
      firstPage = ORDER_PAGE_INFO;
      if (code == CHECK_CARD_MONTH || code == CHECK_CARD_YEAR) {
        text = code == CHECK_CARD_MONTH ? kMsgCardMonth : kMsgCardYear;
        firstPage = ORDER_PAGE_PAYMENT;
      }
      if (messages.Show(text, MB_OKCANCEL | MB_ICONWARNING) != IDOK) return;
      continue;
    }
    // The service takes the design as the saved file, so what is shown must be what is saved.
    if (site.IsModified() || !site.HasFile()) {
      messages.Show(kMsgSaveFirst, MB_OK | MB_ICONWARNING);
      return;
    }
    if (messages.Show(kMsgSendOrder, MB_OKCANCEL | MB_ICONINFORMATION, kOrderCaption) == IDOK) {
      // A browser that does not start is not reported.
      site.Shell().OpenUrl(kOrderServiceUrl);
    }
    return;
  }
}
