/*
 * Edits the panel values in place: m_v holds lengths in millimetres, and the shown members hold
 * them rounded in the chosen unit. A control event reaches OnCommand, whose handlers read the
 * fields, convert the edited length to millimetres and store it in m_v at once. SetUnit is the way
 * back: it applies the corner rules, derives the shown values, writes them to the controls and
 * calls Validate, which sets the error text and the state of OK. The material, colour and
 * thickness lists stand outside the field exchange and are filled in that order, since a later
 * list depends on the earlier selection.
 */
#include "dialogs/dimension_dlg.h"

#include <cmath>

#include "core/units.h"
#include "dialogs/data_exchange.h"
#include "dialogs/object_page.h"
#include "platform/message_box.h"
#include "platform/numbers.h"

namespace {

using D = CDimensionDlg;

// The unit radios stand in the order mm, inch, so DDX_Radio gives 0 and 1 as SetUnit expects, and
// CS_GROUP on the Material frame closes their group. The thickness edit is read-only because its
// value comes from the thickness list.
const DialogItem kItems[] = {
    {IDC_STATIC, CTL_GROUPBOX, "Create a new file", 7, 4, 200, 58},
    {IDC_STATIC, CTL_LABEL, "Dimension", 14, 18, 40, 10},
    {IDC_STATIC, CTL_LABEL, "X", 58, 18, 8, 10},
    {D::IDC_SIZE_X, CTL_EDIT, "", 68, 16, 50, 13},
    {IDC_STATIC, CTL_LABEL, "x", 122, 18, 6, 10},
    {IDC_STATIC, CTL_LABEL, "Y", 132, 18, 8, 10},
    {D::IDC_SIZE_Y, CTL_EDIT, "", 142, 16, 50, 13},
    {IDC_STATIC, CTL_LABEL, "Z:", 14, 38, 10, 10},
    {D::IDC_THICKNESS_LABEL, CTL_LABEL, "Thickness", 26, 38, 40, 10},
    {D::IDC_THICKNESS, CTL_EDIT, "", 68, 36, 50, 13, CS_READONLY},
    {IDC_STATIC, CTL_GROUPBOX, "Unit", 214, 4, 110, 40},
    {D::IDC_UNIT_MM, CTL_RADIO, "mm", 222, 16, 60, 10, CS_GROUP},
    {D::IDC_UNIT_INCH, CTL_RADIO, "inch", 222, 29, 60, 10},
    {IDC_STATIC, CTL_GROUPBOX, "Material", 7, 66, 200, 62, CS_GROUP},
    {D::IDC_MATERIAL, CTL_COMBO, "", 14, 80, 92, 100},
    {IDC_STATIC, CTL_LABEL, "Color", 110, 70, 40, 10},
    {D::IDC_COLOR, CTL_COMBO, "", 110, 80, 90, 100},
    {IDC_STATIC, CTL_LABEL, "Thickness", 14, 100, 40, 10},
    {D::IDC_THICKNESS_LIST, CTL_COMBO, "", 14, 110, 92, 100},
    {IDC_STATIC, CTL_LABEL, "Comments", 214, 48, 60, 10},
    {D::IDC_COMMENT, CTL_EDIT, "", 214, 58, 110, 70, CS_MULTILINE},
    {IDC_STATIC, CTL_GROUPBOX, "Corner Radiuses", 7, 132, 317, 66},
    {D::IDC_SYMMETRIC_XY, CTL_CHECK, "Symetrical XY", 14, 144, 80, 10},
    {D::IDC_IDENTICAL_CORNERS, CTL_CHECK, "Identical corners", 100, 144, 90, 10},
    {IDC_STATIC, CTL_LABEL, "X1", 14, 162, 10, 10},
    {D::IDC_RADIUS_X1, CTL_EDIT, "", 26, 160, 40, 13},
    {IDC_STATIC, CTL_LABEL, "Y1", 72, 162, 10, 10},
    {D::IDC_RADIUS_Y1, CTL_EDIT, "", 84, 160, 40, 13},
    {IDC_STATIC, CTL_LABEL, "X2", 172, 162, 10, 10},
    {D::IDC_RADIUS_X2, CTL_EDIT, "", 184, 160, 40, 13},
    {IDC_STATIC, CTL_LABEL, "Y2", 230, 162, 10, 10},
    {D::IDC_RADIUS_Y2, CTL_EDIT, "", 242, 160, 40, 13},
    {IDC_STATIC, CTL_LABEL, "X4", 14, 180, 10, 10},
    {D::IDC_RADIUS_X4, CTL_EDIT, "", 26, 178, 40, 13},
    {IDC_STATIC, CTL_LABEL, "Y4", 72, 180, 10, 10},
    {D::IDC_RADIUS_Y4, CTL_EDIT, "", 84, 178, 40, 13},
    {IDC_STATIC, CTL_LABEL, "X3", 172, 180, 10, 10},
    {D::IDC_RADIUS_X3, CTL_EDIT, "", 184, 178, 40, 13},
    {IDC_STATIC, CTL_LABEL, "Y3", 230, 180, 10, 10},
    {D::IDC_RADIUS_Y3, CTL_EDIT, "", 242, 178, 40, 13},
    {D::IDC_ERROR, CTL_LABEL, "", 7, 202, 317, 18, CS_MULTILINE},
    {D::IDC_OK, CTL_BUTTON, "OK", 7, 224, 60, 14},
    {IDC_STATIC, CTL_LABEL, "OR:", 78, 227, 16, 10},
    {D::IDC_OPEN_EXISTING, CTL_BUTTON, "Open an existing drawing", 96, 224, 110, 14},
    {D::IDC_CANCEL, CTL_BUTTON, "Cancel", 264, 224, 60, 14},
};

constexpr COLORREF kErrorColor = RGB(255, 0, 0);
constexpr COLORREF kLabelColor = RGB(0, 0, 0);
constexpr const char* kExitQuestion = "Do you want to exit program ?";
constexpr const char* kExitCaption = "Exit";
constexpr const char* kChooseThicknessText = "Please choose a material tickness";
constexpr const char* kChooseThicknessCaption = "Material";

// The panel side in hundredths of a millimetre, as OK stores it.
int Hundredths(double mm) { return RoundToInt(mm * 100); }

// Table thicknesses are whole tenths of a millimetre: 15 becomes "1.5 mm".
std::string ThicknessText(int tenths) { return FormatFixed(tenths / 10.0, 1) + " mm"; }

// The tolerance absorbs a stored thickness that differs from tenths / 10.0 in its last bits.
bool SameThickness(int tenths, double mm) { return std::fabs(tenths / 10.0 - mm) < 1e-9; }

}  // namespace

const DialogTemplate kDimensionTemplate{CDimensionDlg::IDD, "Front panel properties", 331, 245, kItems};

CDimensionDlg::CDimensionDlg(PanelDialogValues& values) : CDialogLogic(kDimensionTemplate), m_v(values) {}

const char* CDimensionDlg::ErrorText(int code) {
  switch (code) {
    case ERR_RADII_TOP:
      return "Radius error: The sum of X1 and X2 must be smaller than total x size";
    case ERR_RADII_BOTTOM:
      return "Radius error: The sum of X4 and X3 must be smaller than total x size";
    case ERR_RADII_LEFT:
      return "Radius error: The sum of Y1 and Y4 must be smaller than total y size";
    case ERR_RADII_RIGHT:
      return "Radius error:The sum of Y2 and Y3 must be smaller than total y size";
    case ERR_NO_THICKNESS:
      return "Please choose a material tickness !\r\n or click cancel to exit.";
    case ERR_PANEL_SIZE:
      return "Size error: The panel must be at least 0.01 mm wide and high";
    default:
      return "";
  }
}

BOOL CDimensionDlg::OnInitDialog() {
  CDialogLogic::OnInitDialog();
  m_openExisting = 0;
  m_errorCode = ERR_NONE;
  // The lists must be filled before SetUnit, because its Validate reads the thickness selection.
  FillMaterialCombos();
  SetUnit(m_v.m_unitIndex);
  // Dispatch calls AfterEvent after control events, not on opening, so the first colours are set
  // by hand.
  AfterEvent();
  return TRUE;
}

void CDimensionDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, IDC_SIZE_X, m_xShown);
  DDX_Text(dx, IDC_SIZE_Y, m_yShown);
  DDX_Text(dx, IDC_THICKNESS, m_thicknessShown);
  // The limits apply in the shown unit, so 1000 means 1000 mm or 1000 inch. When reading, a radius
  // out of range stops the exchange, and the unit, comment and check boxes below keep their old
  // values.
  for (size_t i = 0; i < kRadiusIds.size(); ++i) {
    DDX_Text(dx, kRadiusIds[i], m_radiiShown[i]);
    DDV_MinMaxDouble(dx, kRadiusIds[i], m_radiiShown[i], 0, kMaxRadius);
  }
  DDX_Radio(dx, IDC_UNIT_MM, m_v.m_unitIndex);
  DDX_Text(dx, IDC_COMMENT, m_v.m_comment);
  DDX_Check(dx, IDC_SYMMETRIC_XY, m_v.m_symmetricXY);
  DDX_Check(dx, IDC_IDENTICAL_CORNERS, m_v.m_identicalCorners);
}

// Rows are added in table order, so the selected row is also the table index. Walking to the end
// marker turns a row beyond the table into null.
const MaterialEntry* CDimensionDlg::ChosenMaterial() const {
  const int sel = Controls().GetCurSel(IDC_MATERIAL);
  if (sel < 0) return nullptr;
  for (int i = 0; g_materialTable[i].m_id != kMaterialTableEnd; ++i)
    if (i == sel) return &g_materialTable[i];
  return nullptr;
}

const MaterialColorEntry* CDimensionDlg::ChosenColor() const {
  const MaterialEntry* material = ChosenMaterial();
  const int sel = Controls().GetCurSel(IDC_COLOR);
  if (material == nullptr || sel < 0) return nullptr;
  for (int i = 0; material->m_colors[i].m_id != kMaterialColorEnd; ++i)
    if (i == sel) return &material->m_colors[i];
  return nullptr;
}

// Selects the rows of the stored ids without changing m_v. An id that is not found falls back to
// row 0, and OnOK later stores the id of the row that is really selected.
void CDimensionDlg::FillMaterialCombos() {
  IControls& c = Controls();
  c.ResetContent(IDC_MATERIAL);
  int materialRow = -1;
  for (int i = 0; g_materialTable[i].m_id != kMaterialTableEnd; ++i) {
    c.AddString(IDC_MATERIAL, g_materialTable[i].m_name);
    if (materialRow < 0 && g_materialTable[i].m_id == m_v.m_materialId) materialRow = i;
  }
  c.SetCurSel(IDC_MATERIAL, materialRow < 0 ? 0 : materialRow);

  c.ResetContent(IDC_COLOR);
  int colorRow = -1;
  // ChosenMaterial reads the list selection, so the material row must be set before this.
  // ChosenColor below depends on the colour row in the same way.
  if (const MaterialEntry* material = ChosenMaterial()) {
    for (int i = 0; material->m_colors[i].m_id != kMaterialColorEnd; ++i) {
      c.AddString(IDC_COLOR, material->m_colors[i].m_name);
      // The stored colour is looked up only when its material was found: after a fallback to row
      // 0, an equal id would belong to another material's colours.
      if (materialRow >= 0 && colorRow < 0 && material->m_colors[i].m_id == m_v.m_colorId) colorRow = i;
    }
  }
  c.SetCurSel(IDC_COLOR, colorRow < 0 ? 0 : colorRow);

  // A thickness the colour does not offer selects nothing: OK waits for a choice.
  c.ResetContent(IDC_THICKNESS_LIST);
  int thicknessRow = -1;
  if (const MaterialColorEntry* color = ChosenColor()) {
    for (int i = 0; i < CountThicknesses(*color); ++i) {
      c.AddString(IDC_THICKNESS_LIST, ThicknessText(color->m_thicknesses[i]));
      if (thicknessRow < 0 && m_v.m_thicknessMm > 0 && SameThickness(color->m_thicknesses[i], m_v.m_thicknessMm))
        thicknessRow = i;
    }
  }
  c.SetCurSel(IDC_THICKNESS_LIST, thicknessRow);
}

void CDimensionDlg::FillThicknesses(bool dropOpen) {
  IControls& c = Controls();
  c.ResetContent(IDC_THICKNESS_LIST);
  const MaterialColorEntry* color = ChosenColor();
  if (color == nullptr) return;
  const int count = CountThicknesses(*color);
  int row = -1;
  for (int i = 0; i < count; ++i) {
    c.AddString(IDC_THICKNESS_LIST, ThicknessText(color->m_thicknesses[i]));
    if (row < 0 && SameThickness(color->m_thicknesses[i], m_v.m_thicknessMm)) row = i;
  }
  // A colour without thicknesses leaves nothing selected (row is -1), keeps the stored value and
  // returns before m_thicknesses[0] is read.
  if (row >= 0 || count == 0) {
    c.SetCurSel(IDC_THICKNESS_LIST, row);
    return;
  }
  // What the list shows chosen is the thickness the panel gets: a thickness this colour does not
  // offer must not stay behind an entry that says otherwise.
  c.SetCurSel(IDC_THICKNESS_LIST, 0);
  // A stored 3 mm under a colour that offers 15 and 20 tenths becomes 1.5 mm here. The row is
  // selected first, because SetUnit validates against the list selection.
  m_v.m_thicknessMm = color->m_thicknesses[0] / 10.0;
  SetUnit(m_v.m_unitIndex);
  Controls().Invalidate(IDC_THICKNESS_LABEL);
  if (dropOpen) c.ShowDropDown(IDC_THICKNESS_LIST);
}

void CDimensionDlg::SetUnit(int index) {
  m_v.m_unitIndex = index;
  m_factor = GetUnitFactor(index);
  m_decimals = GetUnitIndexDecimals(index);
  std::array<double, 8>& r = m_v.m_radiiMm;
  // X1 and Y1 lead the other corners, then symmetry lets Y lead X. With both rules on, X1 = 2 and
  // Y1 = 3 are first copied to the four corners, then the X radii become 3 too, so Y1 decides all
  // eight. The replaced radii are not kept.
  if (m_v.m_identicalCorners) {
    r[2] = r[4] = r[6] = r[0];
    r[3] = r[5] = r[7] = r[1];
  }
  if (m_v.m_symmetricXY)
    for (size_t i = 0; i < r.size(); i += 2) r[i] = r[i + 1];

  IControls& c = Controls();
  const bool symmetric = m_v.m_symmetricXY != 0, identical = m_v.m_identicalCorners != 0;
  // The enabled edits are the leading ones: Y1 alone with both rules on, the four Y radii with
  // symmetry, X1 and Y1 with identical corners.
  c.Enable(IDC_RADIUS_Y1, true);
  c.Enable(IDC_RADIUS_X1, !symmetric);
  for (int id : {IDC_RADIUS_Y2, IDC_RADIUS_Y3, IDC_RADIUS_Y4}) c.Enable(id, !identical);
  for (int id : {IDC_RADIUS_X2, IDC_RADIUS_X3, IDC_RADIUS_X4}) c.Enable(id, !symmetric && !identical);

  // The shown values come from the millimetres, so changing the unit back and forth loses nothing:
  // 10 mm shows as 0.394 inch and returns as 10.
  for (size_t i = 0; i < r.size(); ++i) m_radiiShown[i] = RoundDecimals(r[i] * m_factor, m_decimals);
  m_xShown = RoundDecimals(m_v.m_widthMm * m_factor, m_decimals);
  m_yShown = RoundDecimals(m_v.m_heightMm * m_factor, m_decimals);
  m_thicknessShown = RoundDecimals(m_v.m_thicknessMm * m_factor, m_decimals);
  // Dispatch drops events raised during this write, so filling the edits does not start the change
  // handlers again.
  UpdateData(FALSE);
  Validate();
}

// The first failing test wins, so a radius error hides a missing thickness, and that hides a panel
// side that is too small. A side of 0.004 mm gives 0 hundredths and fails.
void CDimensionDlg::Validate() {
  const auto& r = m_radiiShown;  // X1, Y1, X2, Y2, X3, Y3, X4, Y4
  int code = ERR_NONE;
  // The sums use the shown values, which must be up to date before the call. An equal sum passes:
  // at a width of 160, X1 and X2 of 80 are accepted, while 80 and 81 give ERR_RADII_TOP.
  if (r[0] + r[2] > m_xShown)
    code = ERR_RADII_TOP;
  else if (r[6] + r[4] > m_xShown)
    code = ERR_RADII_BOTTOM;
  else if (r[1] + r[7] > m_yShown)
    code = ERR_RADII_LEFT;
  else if (r[3] + r[5] > m_yShown)
    code = ERR_RADII_RIGHT;
  else if (Controls().GetCurSel(IDC_THICKNESS_LIST) < 0)
    code = ERR_NO_THICKNESS;
  else if (Hundredths(m_v.m_widthMm) < 1 || Hundredths(m_v.m_heightMm) < 1)
    code = ERR_PANEL_SIZE;  // a panel without size would leave the view nothing to fit
  m_errorCode = code;
  Controls().SetText(IDC_ERROR, ErrorText(code));
  Controls().Enable(IDC_OK, code == ERR_NONE);
}

void CDimensionDlg::OnCommand(int notify, int id) {
  if (notify == EN_CHANGE) {
    if (id == IDC_SIZE_X || id == IDC_SIZE_Y) {
      OnSizeChanged(id);
    } else if (id == IDC_COMMENT) {
      UpdateData(TRUE);
    } else {
      for (size_t i = 0; i < kRadiusIds.size(); ++i)
        if (kRadiusIds[i] == id) OnRadiusChanged(static_cast<int>(i));
    }
    return;
  }
  if (notify == CBN_SELCHANGE) {
    if (id == IDC_MATERIAL) OnMaterialChanged();
    if (id == IDC_COLOR) OnColorChanged();
    if (id == IDC_THICKNESS_LIST) OnThicknessChosen();
    return;
  }
  if (notify != BN_CLICKED) return;
  switch (id) {
    // These ids differ from IDOK and IDCANCEL, which Dispatch handles itself, so the two buttons
    // are mapped to OnOK and OnCancel here.
    case IDC_OK:
      OnOK();
      break;
    case IDC_CANCEL:
      OnCancel();
      break;
    case IDC_OPEN_EXISTING:
      // Set before EndDialog runs the end handler, because Outcome tells this end from a plain
      // cancel by the flag.
      m_openExisting = 1;
      EndDialog(IDCANCEL);
      break;
    case IDC_SYMMETRIC_XY:
    case IDC_IDENTICAL_CORNERS:
      // The check boxes come last in the exchange, so a field that fails leaves both corner rules
      // as they were.
      if (UpdateData(TRUE)) SetUnit(m_v.m_unitIndex);
      break;
    case IDC_UNIT_MM:
      // No field is read first: accepted edits are already in m_v in millimetres.
      SetUnit(0);
      break;
    case IDC_UNIT_INCH:
      SetUnit(1);
      break;
    default:
      break;
  }
}

void CDimensionDlg::OnSizeChanged(int id) {
  // A text that is no number yet, or reads as 0, is left until the user has typed more.
  if (LeadingValue(Controls().GetText(id)) == 0) return;
  if (!UpdateData(TRUE)) return;
  const BOOL inch = m_v.m_unitIndex == 1;
  // Only the edited side is converted. The other shown side is rounded, and converting it back
  // would shift the model: 10 mm shows as 0.394 inch, which is 10.0076 mm.
  if (id == IDC_SIZE_X)
    m_v.m_widthMm = DisplayToMm(m_xShown, inch);
  else
    m_v.m_heightMm = DisplayToMm(m_yShown, inch);
  // Validate runs without SetUnit, so the text being typed is not rewritten.
  Validate();
}

void CDimensionDlg::OnRadiusChanged(int index) {
  if (!UpdateData(TRUE)) return;
  const size_t i = static_cast<size_t>(index);
  const double mm = DisplayToMm(m_radiiShown[i], m_v.m_unitIndex == 1);
  // Text that changes without changing the number, such as 5 becoming 5.0, stops here, because
  // SetUnit would rewrite the edits while the user types.
  if (mm == m_v.m_radiiMm[i]) return;
  m_v.m_radiiMm[i] = mm;
  SetUnit(m_v.m_unitIndex);
}

void CDimensionDlg::OnMaterialChanged() {
  IControls& c = Controls();
  const MaterialEntry* material = ChosenMaterial();
  if (material == nullptr) return;
  m_v.m_materialId = material->m_id;
  c.ResetContent(IDC_COLOR);
  int row = -1;
  for (int i = 0; material->m_colors[i].m_id != kMaterialColorEnd; ++i) {
    c.AddString(IDC_COLOR, material->m_colors[i].m_name);
    if (row < 0 && material->m_colors[i].m_id == m_v.m_colorId) row = i;
  }
  // At most one list drops open: the colour list when the old colour is not offered, otherwise the
  // thickness list if its value had to be replaced.
  const bool colorKept = row >= 0;
  if (colorKept) {
    c.SetCurSel(IDC_COLOR, row);
  } else {
    m_v.m_colorId = 0;
    c.SetCurSel(IDC_COLOR, 0);
    c.ShowDropDown(IDC_COLOR);
  }
  FillThicknesses(colorKept);
  // FillThicknesses validates only when it replaces the thickness, so the check is repeated for
  // its other paths.
  Validate();
}

void CDimensionDlg::OnColorChanged() {
  if (const MaterialColorEntry* color = ChosenColor()) m_v.m_colorId = color->m_id;
  FillThicknesses(true);
  Validate();
}

void CDimensionDlg::OnThicknessChosen() {
  const MaterialColorEntry* color = ChosenColor();
  const int sel = Controls().GetCurSel(IDC_THICKNESS_LIST);
  if (color == nullptr || sel < 0 || sel >= CountThicknesses(*color)) return;
  m_v.m_thicknessMm = color->m_thicknesses[sel] / 10.0;
  // Shows the new thickness and validates, which clears ERR_NO_THICKNESS now that a row is
  // selected.
  SetUnit(m_v.m_unitIndex);
  Controls().Invalidate(IDC_THICKNESS_LABEL);
  Controls().SetFocus(IDC_SIZE_X);
}

void CDimensionDlg::AfterEvent() {
  ControlColours error;
  error.hasText = true;
  error.text = kErrorColor;
  Controls().SetColours(IDC_ERROR, error);
  ControlColours label;
  label.hasText = true;
  label.text = m_v.m_thicknessMm == 0 ? kErrorColor : kLabelColor;
  Controls().SetColours(IDC_THICKNESS_LABEL, label);
}

void CDimensionDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // The selected rows may differ from the stored ids after a fallback to row 0 or a colour id
  // reset to 0, so the ids are taken from the lists before the dialog ends.
  if (const MaterialEntry* material = ChosenMaterial()) m_v.m_materialId = material->m_id;
  if (const MaterialColorEntry* color = ChosenColor()) m_v.m_colorId = color->m_id;
  CDialogLogic::OnOK();
}

void CDimensionDlg::OnCancel() {
  // With a thickness set, Cancel simply closes. Without one the user must confirm leaving the
  // program; any other answer, or having no message box, keeps the dialog open and drops the
  // thickness list.
  if (m_v.m_thicknessMm != 0) {
    EndDialog(IDCANCEL);
    return;
  }
  const int answer =
      Messages() ? Messages()->Show(kExitQuestion, MB_YESNO | MB_ICONQUESTION, kExitCaption) : static_cast<int>(IDNO);
  if (answer == IDYES)
    EndDialog(kEndExitProgram);
  else
    Controls().ShowDropDown(IDC_THICKNESS_LIST);
}

BOOL CDimensionDlg::OnKeyDown() {
  // FALSE leaves the key to the window; while no thickness is set the key is answered with a
  // reminder instead.
  if (m_v.m_thicknessMm != 0) return FALSE;
  if (Messages()) Messages()->Show(kChooseThicknessText, MB_OK | MB_ICONQUESTION, kChooseThicknessCaption);
  return TRUE;
}

PanelDialogResult CDimensionDlg::Outcome() const {
  switch (GetResult()) {
    case IDOK:
      return PANEL_DLG_OK;
    case kEndExitProgram:
      return PANEL_DLG_EXIT;
    default:
      // Both cancel and "open an existing drawing" end with IDCANCEL, so the flag separates them.
      // A dialog that is still running, with result 0, also lands here.
      return m_openExisting ? PANEL_DLG_OPEN_EXISTING : PANEL_DLG_CANCEL;
  }
}
