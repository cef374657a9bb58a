/*
 * Shows four finished price texts in labels: the constructor copies them into the dialog, and the
 * data exchange hands each one to its control.
 */
#include "ordering/ui/price_dlg.h"

#include "dialogs/data_exchange.h"
#include "platform/message_box.h"

namespace {

using D = CPriceDlg;

// FormatPriceBreakdown yields ten lines, hence the multiline label of height 92; it ends at 114,
// just above the first note at 118.
constexpr DialogItem kItems[] = {
    {D::IDC_SIZE_TEXT, CTL_LABEL, "Panel size:", 7, 7, 200, 10},
    {D::IDC_BREAKDOWN, CTL_LABEL, "Price:", 7, 22, 200, 92, CS_MULTILINE},
    {D::IDC_NOTE_TAX, CTL_LABEL, "", 7, 118, 200, 10},
    {D::IDC_NOTE_CHANGE, CTL_LABEL, "", 7, 130, 200, 10},
    {IDOK, CTL_BUTTON, "OK", 82, 146, 50, 14},
};

constexpr DialogTemplate kTemplate{D::IDD, D::kCaption, 214, 167, kItems};

}  // namespace

CPriceDlg::CPriceDlg(const PriceDialogTexts& texts)
    : CDialogLogic(kTemplate),
      m_sizeText(texts.m_sizeText),
      m_breakdown(texts.m_breakdown),
      m_note1(texts.m_note1),
      m_note2(texts.m_note2) {}

void CPriceDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, IDC_SIZE_TEXT, m_sizeText);
  DDX_Text(dx, IDC_BREAKDOWN, m_breakdown);
  DDX_Text(dx, IDC_NOTE_TAX, m_note1);
  DDX_Text(dx, IDC_NOTE_CHANGE, m_note2);
}
