/*
 * Edits an object's colours and transparencies in fields of the page and writes them to the object
 * only on Apply. Each edit sets its own bit in the changed mask, and OnApply uses the bits to
 * write just the values the user touched. The preview paints from the fields, so it shows a choice
 * before it is applied.
 */
#include "dialogs/color_dlg.h"

#include "core/shape.h"
#include "dialogs/data_exchange.h"
#include "platform/painter.h"

namespace {

using C = CColorDlg;

const DialogItem kItems[] = {
    {C::IDC_LINE_COLOR, CTL_BUTTON, "Line color...", 7, 7, 80, 14},
    {C::IDC_FILL_COLOR, CTL_BUTTON, "Fill color...", 7, 25, 80, 14},
    {C::IDC_LINE_TRANSPARENCY_LABEL, CTL_LABEL, "Line transparency", 7, 48, 70, 10},
    {C::IDC_LINE_TRANSPARENCY, CTL_EDIT, "", 80, 46, 40, 13},
    {C::IDC_FILL_TRANSPARENCY_LABEL, CTL_LABEL, "Fill transparency", 7, 64, 70, 10},
    {C::IDC_FILL_TRANSPARENCY, CTL_EDIT, "", 80, 62, 40, 13},
    {C::IDC_PREVIEW, CTL_PAINTED, "", 135, 7, 80, 68},
};

// Only the transparencies are listed, as they have edits; the colours are chosen through buttons.
// The array is static, so the span HighlightedFields returns stays valid.
const ChangedField kFields[] = {
    {C::CHANGED_LINE_TRANSPARENCY, C::IDC_LINE_TRANSPARENCY},
    {C::CHANGED_FILL_TRANSPARENCY, C::IDC_FILL_TRANSPARENCY},
};

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kOpaque = 255;

// color as it shows over white with this transparency.
COLORREF OverWhite(COLORREF color, int transparency) {
  // A weighted mean of the colour and white, where 127 makes the division round to nearest. A
  // component of 100 at transparency 55 gives (20000 + 14025 + 127) / 255 = 133; transparency 0
  // returns the component itself and 255 gives white.
  const auto mix = [&](int c) { return (c * (kOpaque - transparency) + 255 * transparency + 127) / kOpaque; };
  return RGB(mix(GetRValue(color)), mix(GetGValue(color)), mix(GetBValue(color)));
}

}  // namespace

const DialogTemplate CColorDlg::kTemplate{CColorDlg::IDD, "Color", 222, 82, kItems};

BOOL CColorDlg::OnInitDialog() {
  // The fields are filled before the base class initialises the page, because they are what
  // DoDataExchange puts into the controls. The object must not be null.
  m_lineColor = m_pObject->GetLineColorRef();
  m_fillColor = m_pObject->GetFillColorRef();
  m_lineTransparency = kOpaque - m_pObject->GetLineAlpha();
  m_fillTransparency = kOpaque - m_pObject->GetFillAlpha();
  return CObjectPage::OnInitDialog();
}

void CColorDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, IDC_LINE_TRANSPARENCY, m_lineTransparency);
  DDV_MinMaxInt(dx, IDC_LINE_TRANSPARENCY, m_lineTransparency, 0, kOpaque);
  DDX_Text(dx, IDC_FILL_TRANSPARENCY, m_fillTransparency);
  DDV_MinMaxInt(dx, IDC_FILL_TRANSPARENCY, m_fillTransparency, 0, kOpaque);
}

void CColorDlg::Choose(COLORREF& color, uint32_t bit) {
  // The chooser works on a local, so a cancelled dialog leaves the field and its bit alone.
  // Confirming the same colour still counts as a change.
  COLORREF chosen = color;
  if (!m_chooser || !m_chooser->ChooseColor(chosen)) return;
  color = chosen;
  MarkChanged(bit);
  Controls().Invalidate(IDC_PREVIEW);
}

void CColorDlg::OnCommand(int notify, int id) {
  if (notify == BN_CLICKED && id == IDC_LINE_COLOR) {
    Choose(m_lineColor, CHANGED_LINE_COLOR);
  } else if (notify == BN_CLICKED && id == IDC_FILL_COLOR) {
    Choose(m_fillColor, CHANGED_FILL_COLOR);
  } else if (notify == EN_CHANGE && (id == IDC_LINE_TRANSPARENCY || id == IDC_FILL_TRANSPARENCY)) {
    // A text that fails the exchange leaves before its bit is set, so this edit alone does not
    // make the page changed.
    if (!UpdateData(TRUE)) return;
    MarkChanged(id == IDC_LINE_TRANSPARENCY ? CHANGED_LINE_TRANSPARENCY : CHANGED_FILL_TRANSPARENCY);
    Controls().Invalidate(IDC_PREVIEW);
  }
}

BOOL CColorDlg::OnApply() {
  if (m_changedMask != 0) {
    // This goes out ahead of the first setter, while the object still has its old values. With no
    // bit set, neither notification is sent.
    Notify(PN_BEFORE_CHANGE);
    if (IsMarked(CHANGED_LINE_COLOR)) m_pObject->SetLineColor(m_lineColor);
    if (IsMarked(CHANGED_FILL_COLOR)) m_pObject->SetFillColor(m_fillColor);
    // Back from transparency to alpha: 55 is stored as 200.
    if (IsMarked(CHANGED_LINE_TRANSPARENCY)) m_pObject->SetLineAlpha(static_cast<BYTE>(kOpaque - m_lineTransparency));
    if (IsMarked(CHANGED_FILL_TRANSPARENCY)) m_pObject->SetFillAlpha(static_cast<BYTE>(kOpaque - m_fillTransparency));
    m_changedMask = 0;
    Notify(PN_TOOL_OR_COLOR_CHANGED, m_pObject);
    AfterEvent();
  }
  return CObjectPage::OnApply();
}

void CColorDlg::OnPaintControl(int id, CDC& dc) {
  if (id != IDC_PREVIEW) return;
  const CSize size = dc.GetClientSize();
  const int inset = 6;
  dc.FillSolidRect(0, 0, size.cx, size.cy, kWhite);
  // The outline runs along the edge of this rectangle: in a client area of 100 x 80 the fill is 88
  // x 68 from (6, 6), and the corner opposite is (94, 74).
  dc.FillSolidRect(inset, inset, size.cx - 2 * inset, size.cy - 2 * inset, OverWhite(m_fillColor, m_fillTransparency));
  dc.SelectPen(OverWhite(m_lineColor, m_lineTransparency), 3);
  const int r = size.cx - inset, b = size.cy - inset;
  dc.MoveTo(inset, inset);
  dc.LineTo(r, inset);
  dc.LineTo(r, b);
  dc.LineTo(inset, b);
  dc.LineTo(inset, inset);
}

std::span<const ChangedField> CColorDlg::HighlightedFields() const { return kFields; }
