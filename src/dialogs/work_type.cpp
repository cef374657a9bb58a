/*
 * Edits the machining type, depth, fill colour, line width and display unit of the object. Depth
 * and line width are kept in mm, and the shown numbers are derived from them in the chosen unit;
 * typing converts back to mm. Each change sets a bit in m_changedMask, and OnApply writes the
 * marked fields alone. The page reloads from the object in OnSetActive and applies in
 * OnKillActive, so edits reach the object when the user turns the page.
 */
#include "dialogs/work_type.h"

#include "core/machining.h"
#include "core/shape.h"
#include "core/units.h"
#include "dialogs/data_exchange.h"
#include "platform/painter.h"

namespace {

using W = CWorkType;

// CS_GROUP starts a radio group. DDX_Radio counts from the first radio of a group, so the
// operation radios must stay in the order of OP_THRU_HOLE, OP_CAVITY and OP_ENGRAVING.
const DialogItem kItems[] = {
    {W::IDC_UNIT_GROUP, CTL_GROUPBOX, "Unit", 7, 4, 80, 40},
    {W::IDC_UNIT_MM, CTL_RADIO, "mm", 14, 16, 60, 10, CS_GROUP},
    {W::IDC_UNIT_INCH, CTL_RADIO, "Inch", 14, 29, 60, 10},
    {W::IDC_THRU_HOLE_GROUP, CTL_GROUPBOX, "Thru hole", 95, 4, 212, 36},
    {W::IDC_OP_THRU_HOLE, CTL_RADIO, "", 102, 17, 12, 10, CS_GROUP},
    {W::IDC_NOTE_THICKNESS, CTL_LABEL, "Depth of object is equal to material tickness.", 118, 17, 185, 18,
     CS_MULTILINE},
    {W::IDC_CAVITY_GROUP, CTL_GROUPBOX, "Cavity", 95, 43, 212, 30},
    {W::IDC_OP_CAVITY, CTL_RADIO, "", 102, 56, 12, 10},
    {W::IDC_DEPTH_LABEL, CTL_LABEL, "Depth:", 118, 56, 40, 10},
    {W::IDC_DEPTH, CTL_EDIT, "", 160, 54, 60, 13},
    {W::IDC_ENGRAVING_GROUP, CTL_GROUPBOX, "Engraving", 95, 76, 212, 32},
    {W::IDC_OP_ENGRAVING, CTL_RADIO, "", 102, 89, 12, 10},
    {W::IDC_FILL_COLOR_LABEL, CTL_LABEL, "Fill color:", 118, 89, 40, 10},
    {W::IDC_FILL_COLOR, CTL_COMBO, "", 160, 87, 100, 120},
    {W::IDC_COLOR_SWATCH, CTL_PAINTED, "", 266, 87, 32, 13},
    {W::IDC_LINE_WIDTH_LABEL, CTL_LABEL, "Line width:", 95, 118, 44, 10},
    {W::IDC_LINE_WIDTH, CTL_EDIT, "", 140, 116, 60, 13},
    {W::IDC_USE_TOOL_DIAMETER, CTL_CHECK, "Use tool diameter", 206, 118, 100, 10},
    {W::IDC_NOTE_LINE_WIDTH, CTL_LABEL, "Line width = Tool diameter", 95, 134, 200, 10},
};

// The edits handed out by HighlightedFields, each with its change bit. The colour combo is not
// among them: AfterEvent colours it.
const ChangedField kFields[] = {
    {W::CHANGED_DEPTH, W::IDC_DEPTH},
    {W::CHANGED_LINE_WIDTH, W::IDC_LINE_WIDTH},
};

constexpr COLORREF kMarkedComboColor = RGB(255, 111, 111);
constexpr COLORREF kNoFillSwatch = RGB(192, 192, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// An index into g_fillColors: the entry whose swatch gets a black outline. Reordering that table
// means changing this number.
constexpr int kWhiteEntry = 2;

// The ids HideTypeControls hides and ShowTypeControls shows again as the object needs.
constexpr int kTypeControls[] = {
    W::IDC_DEPTH_LABEL, W::IDC_DEPTH,      W::IDC_LINE_WIDTH_LABEL, W::IDC_NOTE_LINE_WIDTH,  W::IDC_USE_TOOL_DIAMETER,
    W::IDC_LINE_WIDTH,  W::IDC_FILL_COLOR, W::IDC_COLOR_SWATCH,     W::IDC_FILL_COLOR_LABEL, W::IDC_NOTE_THICKNESS};

// OP_NONE is 10, beyond the three radios, so an object of another type shows no operation as
// chosen.
int OperationOf(const CShape& s) {
  switch (MachiningTypeOf(s.m_mode)) {
    case MT_THRU_HOLE:
      return W::OP_THRU_HOLE;
    case MT_CAVITY:
      return W::OP_CAVITY;
    case MT_ENGRAVING:
      return W::OP_ENGRAVING;
    default:
      return W::OP_NONE;
  }
}

}  // namespace

const DialogTemplate CWorkType::kTemplate{CWorkType::IDD, "Type", 314, 150, kItems};

BOOL CWorkType::OnInitDialog() {
  CObjectPage::OnInitDialog();
  // The values are about to be reloaded from the object, so earlier marks no longer apply.
  m_changedMask = 0;
  m_useToolDiameter = (m_pObject->m_mode & MODE_USE_TOOL_DIAMETER) != 0 ? 1 : 0;
  RefreshUnit();
  m_depthMm = m_pObject->GetDepth(FALSE);
  m_lineWidthMm = m_pObject->GetLineWidth();
  IControls& ui = Controls();
  ui.ResetContent(IDC_FILL_COLOR);
  for (const FillColorEntry& e : g_fillColors) ui.AddString(IDC_FILL_COLOR, e.name);
  // Follows the table's colours so that FILL_COLOR_OTHER, the result for a colour outside the
  // table, has an entry to select.
  ui.AddString(IDC_FILL_COLOR, kOtherColorText);
  SelectColorEntry();
  m_unitIndex = 0;
  m_operation = OperationOf(*m_pObject);
  // Needs the mm values, colour entry and operation loaded above: it derives the shown numbers and
  // writes all exchanged members to the controls.
  SetUnitFromShape();
  HideTypeControls();
  ShowTypeControls();
  AfterEvent();
  return TRUE;
}

void CWorkType::DoDataExchange(CDataExchange& dx) {
  DDX_Radio(dx, IDC_UNIT_MM, m_unitIndex);
  DDX_Radio(dx, IDC_OP_THRU_HOLE, m_operation);
  DDX_Text(dx, IDC_DEPTH, m_depthShown);
  DDX_Text(dx, IDC_LINE_WIDTH, m_lineWidthShown);
  DDX_CBIndex(dx, IDC_FILL_COLOR, m_colorSel);
  DDX_Check(dx, IDC_USE_TOOL_DIAMETER, m_useToolDiameter);
}

// Gives the stored line width when there is no table or the index lies outside it.
double CWorkType::ToolDiameterOrLineWidth() const {
  const int i = m_pObject->m_toolIndex;
  if (m_pTools && i >= 0 && i < static_cast<int>(m_pTools->size()))
    return (*m_pTools)[static_cast<size_t>(i)].GetDiameter();
  return m_lineWidthMm;
}

// Derives the shown numbers from the mm members and leaves those alone, so changing units back and
// forth adds no rounding error. A depth of 25.4 mm shows as 1 in inches.
void CWorkType::ApplyDisplayUnit(int index) {
  SetUnitIndex(index);
  // With the tool's diameter in use just the shown width changes; m_lineWidthMm keeps the object's
  // own width, which returns when the check is cleared.
  const double w = m_useToolDiameter ? ToolDiameterOrLineWidth() : m_lineWidthMm;
  m_lineWidthShown = RoundDecimals(w * m_factor, m_decimals);
  m_depthShown = RoundDecimals(m_depthMm * m_factor, m_decimals);
  UpdateData(FALSE);
}

// A unit that is neither mm nor inch leaves the index at the 0 set by OnInitDialog.
void CWorkType::SetUnitFromShape() {
  const int unit = m_pObject->GetUnit();
  if (unit == UNIT_MM) ApplyDisplayUnit(0);
  if (unit == UNIT_INCH) ApplyDisplayUnit(1);
}

void CWorkType::StoreUnitToShape() {
  if (!IsMarked(CHANGED_UNIT)) return;
  if (m_unitIndex == 0) m_pObject->SetUnit(UNIT_MM);
  if (m_unitIndex == 1) m_pObject->SetUnit(UNIT_INCH);
}

// The :: is needed because this member hides the two-argument function of the same name.
double CWorkType::DisplayToMm(double shown) const { return ::DisplayToMm(shown, m_unitIndex != 0); }

void CWorkType::SelectColorEntry() {
  m_colorSel = FindFillColor(m_pObject->GetFillColorRef());
  Controls().SetCurSel(IDC_FILL_COLOR, m_colorSel);
}

// Only asks for a repaint; OnPaintControl does the drawing from m_colorSel.
void CWorkType::PaintColorSwatch() { Controls().Invalidate(IDC_COLOR_SWATCH); }

void CWorkType::OnPaintControl(int id, CDC& dc) {
  if (id != IDC_COLOR_SWATCH) return;
  const CSize size = dc.GetClientSize();
  // White remains for a selection outside the table, such as FILL_COLOR_OTHER.
  COLORREF fill = kWhite;
  if (m_colorSel == 0) fill = kNoFillSwatch;
  if (m_colorSel > 0 && m_colorSel < kFillColorCount) fill = g_fillColors[m_colorSel].color;
  dc.FillSolidRect(0, 0, size.cx, size.cy, fill);
  if (m_colorSel == kWhiteEntry) {
    dc.SelectPen(RGB(0, 0, 0), 1);
    // The outline runs along the last column and row inside the control: for a width of 40 that is
    // x = 39.
    dc.MoveTo(0, 0);
    dc.LineTo(size.cx - 1, 0);
    dc.LineTo(size.cx - 1, size.cy - 1);
    dc.LineTo(0, size.cy - 1);
    dc.LineTo(0, 0);
  }
}

void CWorkType::HideTypeControls() {
  for (int id : kTypeControls) Controls().Show(id, false);
}

// Shows and enables controls but hides none, so HideTypeControls must run first when the operation
// changes.
void CWorkType::ShowTypeControls() {
  IControls& ui = Controls();
  const auto show = [&](std::initializer_list<int> ids) {
    for (int id : ids) ui.Show(id, true);
  };
  switch (m_operation) {
    case OP_THRU_HOLE:
      show({IDC_NOTE_THICKNESS});
      break;
    case OP_CAVITY:
      show({IDC_DEPTH_LABEL, IDC_DEPTH});
      break;
    case OP_ENGRAVING:
      show({IDC_FILL_COLOR, IDC_FILL_COLOR_LABEL, IDC_COLOR_SWATCH});
      break;
    default:
      break;
  }
  const bool lineLike = m_pObject->IsLineLike() != FALSE;
  const auto showLineWidth = [&] {
    if (lineLike)
      show({IDC_LINE_WIDTH_LABEL, IDC_LINE_WIDTH, IDC_USE_TOOL_DIAMETER});
    else
      show({IDC_NOTE_LINE_WIDTH});
  };
  // An open path has a line width under every operation, and the user may choose between a typed
  // width and the tool's diameter. The edit is enabled only while the check is off.
  if (m_pObject->IsOpenPath()) {
    showLineWidth();
    ui.Enable(IDC_USE_TOOL_DIAMETER, true);
    ui.Enable(IDC_LINE_WIDTH, !m_useToolDiameter);
    ui.Enable(IDC_LINE_WIDTH_LABEL, !m_useToolDiameter);
    return;
  }
  if (m_operation == OP_ENGRAVING) showLineWidth();
  // A closed object is always cut with the tool's own width.
  if (!m_useToolDiameter) {
    m_useToolDiameter = 1;
    ui.SetCheck(IDC_USE_TOOL_DIAMETER, 1);
    // This also happens while the page loads: showing a closed object without the flag already
    // marks a change, which OnApply then writes. RefreshUnit follows to show the tool's diameter
    // as the width.
    MarkChanged(CHANGED_USE_TOOL_DIAMETER);
    RefreshUnit();
  }
  for (int id : {IDC_LINE_WIDTH, IDC_LINE_WIDTH_LABEL, IDC_USE_TOOL_DIAMETER}) ui.Enable(id, false);
}

void CWorkType::OnCommand(int notify, int id) {
  IControls& ui = Controls();
  if (notify == EN_CHANGE && (id == IDC_DEPTH || id == IDC_LINE_WIDTH)) {
    // A number that cannot be read leaves the mm value and the change mask as they were.
    if (!UpdateData(TRUE)) return;
    if (id == IDC_DEPTH) {
      // With inches chosen, a typed 1 becomes 25.4 mm.
      m_depthMm = DisplayToMm(m_depthShown);
      MarkChanged(CHANGED_DEPTH);
    } else {
      m_lineWidthMm = DisplayToMm(m_lineWidthShown);
      MarkChanged(CHANGED_LINE_WIDTH);
    }
    ui.Invalidate(id);
    return;
  }
  if (notify == CBN_SELCHANGE && id == IDC_FILL_COLOR) {
    MarkChanged(CHANGED_FILL_COLOR);
    m_colorSel = ui.GetCurSel(IDC_FILL_COLOR);
    if (m_colorSel > FILL_COLOR_OTHER) m_colorSel = 0;
    PaintColorSwatch();
    return;
  }
  if (notify != BN_CLICKED) return;
  switch (id) {
    case IDC_OP_THRU_HOLE:
    case IDC_OP_CAVITY:
    case IDC_OP_ENGRAVING:
      if (!UpdateData(TRUE)) return;
      MarkChanged(CHANGED_OPERATION);
      HideTypeControls();
      ShowTypeControls();
      break;
    case IDC_USE_TOOL_DIAMETER:
      if (!UpdateData(TRUE)) return;
      MarkChanged(CHANGED_USE_TOOL_DIAMETER);
      // No HideTypeControls here: the check affects which controls are enabled, not which are
      // shown.
      ShowTypeControls();
      ApplyDisplayUnit(m_unitIndex);
      break;
    case IDC_UNIT_MM:
    case IDC_UNIT_INCH: {
      const int chosen = id == IDC_UNIT_MM ? 0 : 1;
      // UpdateData(TRUE) is not called before this test because it would load the clicked radio
      // into m_unitIndex, and the two would always be equal.
      if (chosen == m_unitIndex) break;
      m_changedMask |= CHANGED_UNIT;
      ApplyDisplayUnit(chosen);
      SetModified(TRUE);
      break;
    }
    default:
      break;
  }
}

BOOL CWorkType::OnApply() {
  // With nothing marked, the object is not written and no notice is sent.
  if (m_changedMask != 0) {
    Notify(PN_BEFORE_CHANGE);
    StoreUnitToShape();
    if (IsMarked(CHANGED_LINE_WIDTH)) {
      const double stored = m_pObject->SetLineWidth(m_lineWidthMm);
      if (stored != m_lineWidthMm) {
        // The copy holds at most 20 mm: the page shows what it holds.
        m_lineWidthMm = stored;
        m_lineWidthShown = RoundDecimals(stored * m_factor, m_decimals);
        UpdateData(FALSE);
      }
    }
    if (IsMarked(CHANGED_USE_TOOL_DIAMETER)) {
      if (m_useToolDiameter)
        m_pObject->m_mode |= MODE_USE_TOOL_DIAMETER;
      else
        m_pObject->m_mode &= ~MODE_USE_TOOL_DIAMETER;
    }
    if (IsMarked(CHANGED_DEPTH)) m_pObject->SetDepth(m_depthMm);
    // FILL_COLOR_OTHER stands for no table colour, so the object keeps the colour it has.
    if (IsMarked(CHANGED_FILL_COLOR) && m_colorSel >= 0 && m_colorSel < FILL_COLOR_OTHER)
      m_pObject->SetFillColor(g_fillColors[m_colorSel].color);
    if (IsMarked(CHANGED_OPERATION)) {
      const int type = m_operation == OP_CAVITY ? MT_CAVITY : m_operation == OP_ENGRAVING ? MT_ENGRAVING : MT_THRU_HOLE;
      // The type is the low byte of m_mode; the flags above it are kept. With a type of 2, 0x1203
      // becomes 0x1202.
      m_pObject->m_mode = (m_pObject->m_mode & ~0xFF) | type;
    }
    // Cleared before AfterEvent, which reads the mask to colour the combo.
    m_changedMask = 0;
    Notify(PN_SHAPE_CHANGED, m_pObject);
    AfterEvent();
  }
  return CObjectPage::OnApply();
}

// Loads everything again, so changes made to the object by other pages show up here.
BOOL CWorkType::OnSetActive() {
  OnInitDialog();
  return CObjectPage::OnSetActive();
}

BOOL CWorkType::OnKillActive() {
  // A failed apply keeps the user on this page.
  if (!OnApply()) return FALSE;
  SetModified(FALSE);
  return CObjectPage::OnKillActive();
}

std::span<const ChangedField> CWorkType::HighlightedFields() const { return kFields; }

void CWorkType::AfterEvent() {
  CObjectPage::AfterEvent();
  // A default ControlColours is set when the colour is not marked, which takes away the earlier
  // highlight.
  ControlColours combo;
  if (IsMarked(CHANGED_FILL_COLOR)) {
    combo.hasBackground = true;
    combo.background = kMarkedComboColor;
  }
  Controls().SetColours(IDC_FILL_COLOR, combo);
}
