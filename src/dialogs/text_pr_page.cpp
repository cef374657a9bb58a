/*
 * Moves a text object's properties between the object and the dialog. OnInitDialog copies them
 * into the members and fills the combos; DoDataExchange carries the members to the controls and
 * back; OnApply writes them all to the object. The font stays outside that exchange: m_font
 * changes just in RecreateTextEdit and OnSelectFont, which also set it in the edit. When the
 * object is not a CmyText, OnInitDialog stops early and OnApply writes nothing to it.
 */
#include "dialogs/text_pr_page.h"

#include <cstring>

#include "core/shape.h"
#include "dialogs/data_exchange.h"
#include "shapes/my_text.h"

namespace {

using T = CTextPrPage;

// The font label has an id of its own because ShowFontName rewrites it; labels that keep their
// text share IDC_STATIC.
const DialogItem kItems[] = {
    {T::IDC_TEXT, CTL_EDIT, "", 7, 7, 290, 82, CS_MULTILINE},
    {IDC_STATIC, CTL_LABEL, "Text height", 7, 98, 60, 10},
    {T::IDC_HEIGHT, CTL_EDIT, "", 70, 96, 40, 12},
    {IDC_STATIC, CTL_LABEL, "mm", 113, 98, 20, 10},
    {IDC_STATIC, CTL_LABEL, "Spacing", 7, 114, 60, 10},
    {T::IDC_LETTER_SPACING, CTL_EDIT, "", 70, 112, 40, 12},
    {IDC_STATIC, CTL_LABEL, "%", 113, 114, 20, 10},
    {IDC_STATIC, CTL_LABEL, "Line spacing", 7, 130, 60, 10},
    {T::IDC_LINE_SPACING, CTL_EDIT, "", 70, 128, 40, 12},
    {IDC_STATIC, CTL_LABEL, "%", 113, 130, 20, 10},
    {IDC_STATIC, CTL_LABEL, "Horizontal alignment", 140, 98, 80, 10},
    {T::IDC_HALIGN, CTL_COMBO, "", 222, 96, 75, 60},
    {IDC_STATIC, CTL_LABEL, "Vertical alignment", 140, 114, 80, 10},
    {T::IDC_VALIGN, CTL_COMBO, "", 222, 112, 75, 60},
    {IDC_STATIC, CTL_LABEL, "Color", 140, 130, 80, 10},
    {T::IDC_COLOR, CTL_COMBO, "", 222, 128, 75, 120},
    {IDC_STATIC, CTL_LABEL, "Tool", 7, 148, 60, 10},
    {T::IDC_TOOL, CTL_COMBO, "", 70, 146, 227, 120},
    {T::IDC_SELECT_FONT, CTL_BUTTON, "Select Font", 7, 164, 60, 14},
    {T::IDC_FONT_NAME, CTL_LABEL, "Font:", 75, 167, 222, 10},
};

// The position in the list is the value passed to SetHAlign and read from GetHAlign, so the order
// must follow the object's alignment values. The same holds for kVAlignNames.
constexpr const char* kHAlignNames[] = {"Left", "Center", "Right"};
constexpr const char* kVAlignNames[] = {"TOP", "Center", "Bottom"};

// A spacing as the object stores it: cut to a whole number. The object caps it; the range here
// only keeps the cut defined for any typed number.
int WholePercent(double value) {
  // Casting a double that does not fit an int is undefined, so large values are cut first: 1e12
  // gives 1000000. Within the range the cast drops the fraction toward zero: 12.9 gives 12 and
  // -3.7 gives -3.
  if (value > 1e6) return 1000000;
  if (value < -1e6) return -1000000;
  return static_cast<int>(value);
}

}  // namespace

const DialogTemplate CTextPrPage::kTemplate{CTextPrPage::IDD, "Enter text", 304, 184, kItems};

BOOL CTextPrPage::OnInitDialog() {
  CObjectPage::OnInitDialog();
  auto* text = dynamic_cast<CmyText*>(m_pObject);
  if (text == nullptr) return TRUE;
  IControls& c = Controls();
  // Without a tool table the combo stays empty.
  c.ResetContent(IDC_TOOL);
  if (m_pTools) FillToolNames(IDC_TOOL);
  m_tool = c.GetCurSel(IDC_TOOL);

  // Both alignment combos must be set before RecreateTextEdit, which takes the edit's alignment
  // from the horizontal one.
  c.ResetContent(IDC_HALIGN);
  for (const char* name : kHAlignNames) c.AddString(IDC_HALIGN, name);
  c.SetCurSel(IDC_HALIGN, text->GetHAlign());
  m_hAlign = c.GetCurSel(IDC_HALIGN);
  c.ResetContent(IDC_VALIGN);
  for (const char* name : kVAlignNames) c.AddString(IDC_VALIGN, name);
  c.SetCurSel(IDC_VALIGN, text->GetVAlign());
  m_vAlign = c.GetCurSel(IDC_VALIGN);

  c.ResetContent(IDC_COLOR);
  for (const FillColorEntry& e : g_fillColors) c.AddString(IDC_COLOR, e.name);
  SelectColorEntry();

  // Set before RecreateTextEdit, which on its first call puts m_text into the edit instead of
  // reading it from there.
  m_text = text->GetText();
  RecreateTextEdit();

  m_height = text->GetTextHeight();
  m_lineSpacing = text->GetLineSpacing();
  m_letterSpacing = text->GetLetterSpacing();
  ShowFontName();
  // Comes last: it writes every exchanged member to its control, so a member not yet loaded would
  // show its default.
  UpdateData(FALSE);
  return TRUE;
}

// This combo lists just the table's colours, so FILL_COLOR_OTHER has no entry to select and entry
// 0 stands in for it.
void CTextPrPage::SelectColorEntry() {
  const int entry = FindFillColor(m_pObject->GetFillColorRef());
  m_color = entry == FILL_COLOR_OTHER ? 0 : entry;
  Controls().SetCurSel(IDC_COLOR, m_color);
}

// The first call takes the font from the object; later calls keep the typed text and the page's
// own font, which the object may not have yet. The text is read before the alignment is set and
// written back after it, so it does not depend on the edit keeping its content.
void CTextPrPage::RecreateTextEdit() {
  IControls& c = Controls();
  LOGFONT font{};
  if (m_editMade) {
    m_text = c.GetText(IDC_TEXT);
    font = m_font;
  } else {
    font = m_pObject->GetLogFont();
  }
  m_editMade = true;
  const int align = c.GetCurSel(IDC_HALIGN);
  c.SetAlignment(IDC_TEXT, align < 0 ? 0 : align);
  c.SetText(IDC_TEXT, m_text);
  const LOGFONT previous = c.GetFont(IDC_TEXT);
  // The object's font height is replaced for display; the real text height travels separately in
  // m_height.
  font.lfHeight = kEditFontHeight;
  // If the edit refuses the font, m_font falls back to the one it had, so the name shown and the
  // font applied match the edit.
  if (!c.SetFont(IDC_TEXT, font)) font = previous;
  m_font = font;
}

void CTextPrPage::ShowFontName() {
  // The length is bounded by the array because a face name that fills it has no terminating zero.
  const std::string face(m_font.lfFaceName, strnlen(m_font.lfFaceName, sizeof m_font.lfFaceName));
  Controls().SetText(IDC_FONT_NAME, "Font: " + face);
}

// The height test is a negated >= so that NaN is refused too; 0.01 itself passes.
void CTextPrPage::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, IDC_TEXT, m_text);
  DDX_Text(dx, IDC_HEIGHT, m_height);
  // A height of nothing would lay the text out in no font at all.
  if (dx.m_bSaveAndValidate && !(m_height >= kMinTextHeight)) dx.Fail(IDC_HEIGHT, kHeightTooSmallText);
  DDX_Text(dx, IDC_LETTER_SPACING, m_letterSpacing);
  DDX_Text(dx, IDC_LINE_SPACING, m_lineSpacing);
  DDX_CBIndex(dx, IDC_HALIGN, m_hAlign);
  DDX_CBIndex(dx, IDC_VALIGN, m_vAlign);
  DDX_CBIndex(dx, IDC_COLOR, m_color);
  DDX_CBIndex(dx, IDC_TOOL, m_tool);
}

void CTextPrPage::OnCommand(int notify, int id) {
  if (notify == BN_CLICKED && id == IDC_SELECT_FONT) {
    OnSelectFont();
  } else if (notify == CBN_SELCHANGE && id == IDC_HALIGN) {
    // Saves the typed values first, since the UpdateData(FALSE) below writes all members back and
    // would otherwise undo them. If a value is refused, the edit keeps its old alignment.
    if (!UpdateData(TRUE)) return;
    RecreateTextEdit();
    UpdateData(FALSE);
    SetModified(TRUE);
  } else if ((notify == CBN_SELCHANGE && (id == IDC_VALIGN || id == IDC_COLOR || id == IDC_TOOL)) ||
             (notify == EN_CHANGE &&
              (id == IDC_TEXT || id == IDC_HEIGHT || id == IDC_LETTER_SPACING || id == IDC_LINE_SPACING))) {
    SetModified(TRUE);
  }
}

void CTextPrPage::OnSelectFont() {
  if (!UpdateData(TRUE) || m_fontChooser == nullptr) return;
  // Works on a copy, so cancelling the font dialog leaves m_font as it was. The height is set
  // again after the choice, whatever the chooser returned.
  LOGFONT font = m_font;
  font.lfHeight = kEditFontHeight;
  if (!m_fontChooser->ChooseFont(font)) return;
  font.lfHeight = kEditFontHeight;
  m_font = font;
  Controls().SetFont(IDC_TEXT, m_font);
  SetModified(TRUE);
  ShowFontName();
}

BOOL CTextPrPage::OnApply() {
  // A refused value ends the apply before the object is touched.
  if (!UpdateData(TRUE)) return FALSE;
  auto* text = dynamic_cast<CmyText*>(m_pObject);
  if (text != nullptr) {
    m_text = Controls().GetText(IDC_TEXT);
    text->SetName(m_text);
    text->SetLogFont(m_font);
    // With no entry chosen the object keeps its tool: -1 is no index.
    if (m_tool >= 0) text->m_toolIndex = m_tool;
    if (m_color >= 0 && m_color < kFillColorCount) text->SetFillColor(g_fillColors[m_color].color);
    text->SetTextHeight(m_height);
    text->SetLineSpacing(WholePercent(m_lineSpacing));
    text->SetLetterSpacing(WholePercent(m_letterSpacing));
    // The check for -1 matters because the cast to uint8_t would turn it into 255.
    if (m_hAlign >= 0) text->SetHAlign(static_cast<uint8_t>(m_hAlign));
    if (m_vAlign >= 0) text->SetVAlign(static_cast<uint8_t>(m_vAlign));
    if (m_notify != 0) {
      // Sent once the object holds every field, so PN_SHAPE_CHANGED passes on the finished text.
      Notify(PN_BEFORE_CHANGE);
      Notify(PN_SHAPE_CHANGED, m_pObject);
    }
  }
  return CObjectPage::OnApply();
}
