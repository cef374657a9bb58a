/*
 * Lays out the two settings pages and ties them to one run of the sheet. The sheet's constructor
 * loads the kept pages from the caller's display block and the settings store, and edits then pass
 * from the controls through UpdateData into the page members. The display page holds its lengths
 * twice, in millimetres and as rounded numbers in the page's unit, and derives the second from the
 * first. Applying it validates, then calls the handler the sheet installed, which gives the block
 * to the sink and also stores a folder changed on the other page.
 */
#include "dialogs/settings_pages.h"

#include "core/units.h"
#include "dialogs/data_exchange.h"
#include "platform/cp1252.h"
#include "platform/message_box.h"
#include "platform/settings_store.h"

namespace {

using P = CDispDlg;
using M = CMiscDlg;

// CS_GROUP on "mm" and again on the Grid box bounds the unit radio group, so DDX_Radio counts "mm"
// as 0 and "inch" as 1, the numbers SetUnit takes. The order in this table decides that, not the
// ids, where "inch" has the lower one.
const DialogItem kDispItems[] = {
    {IDC_STATIC, CTL_GROUPBOX, "Unit (only in this dialog)", 7, 4, 120, 40},
    {P::IDC_UNIT_MM, CTL_RADIO, "mm", 14, 16, 50, 10, CS_GROUP},
    {P::IDC_UNIT_INCH, CTL_RADIO, "inch", 14, 29, 50, 10},
    {IDC_STATIC, CTL_GROUPBOX, "Grid", 7, 48, 220, 70, CS_GROUP},
    {P::IDC_SHOW_GRID, CTL_CHECK, "Show Grid", 14, 60, 80, 10},
    {IDC_STATIC, CTL_LABEL, "X", 84, 74, 40, 10},
    {IDC_STATIC, CTL_LABEL, "Y", 136, 74, 40, 10},
    {IDC_STATIC, CTL_LABEL, "Grid size", 14, 86, 60, 10},
    {P::IDC_GRID_X, CTL_EDIT, "", 80, 84, 48, 13},
    {P::IDC_GRID_Y, CTL_EDIT, "", 132, 84, 48, 13},
    {P::IDC_GRID_UNIT, CTL_LABEL, "mm", 186, 86, 30, 10},
    {IDC_STATIC, CTL_LABEL, "Grid Origin", 14, 102, 60, 10},
    {P::IDC_ORIGIN_X, CTL_EDIT, "", 80, 100, 48, 13},
    {P::IDC_ORIGIN_Y, CTL_EDIT, "", 132, 100, 48, 13},
    {P::IDC_ORIGIN_UNIT, CTL_LABEL, "mm", 186, 102, 30, 10},
    {P::IDC_GRID_OVER_ALL, CTL_CHECK, "Draw grid over all", 100, 60, 100, 10, CS_HIDDEN},
    {IDC_STATIC, CTL_GROUPBOX, "Mouse", 7, 122, 220, 62},
    {P::IDC_SNAP_ON, CTL_CHECK, "Snap to grid", 14, 134, 80, 10},
    {P::IDC_GRID_IS_SNAP, CTL_CHECK, "Take grid size as snap size.", 14, 148, 140, 10},
    {IDC_STATIC, CTL_LABEL, "Snap size", 14, 166, 60, 10},
    {P::IDC_SNAP_X, CTL_EDIT, "", 80, 164, 48, 13},
    {P::IDC_SNAP_Y, CTL_EDIT, "", 132, 164, 48, 13},
    {P::IDC_SNAP_UNIT, CTL_LABEL, "mm", 186, 166, 30, 10},
    {P::IDC_SHOW_TOOL_PATH, CTL_CHECK, "Show Tool path", 14, 190, 80, 10, CS_HIDDEN},
    {P::IDC_ONLY_SELECTION, CTL_CHECK, "Only for selection", 100, 190, 90, 10, CS_HIDDEN},
};

const DialogItem kMiscItems[] = {
    {IDC_STATIC, CTL_LABEL, "Library folder:", 7, 8, 100, 10},
    {M::IDC_FOLDER, CTL_EDIT, "", 7, 20, 180, 13},
    {M::IDC_CHANGE, CTL_BUTTON, "Change", 192, 19, 40, 14},
};

constexpr const char* kInvalidCaption = "Input not valid !";
constexpr const char* kFolderTitle = "Select Library Folder";

}  // namespace

const DialogTemplate kDispTemplate{CDispDlg::IDD, "Display", 234, 206, kDispItems};
const DialogTemplate kMiscTemplate{CMiscDlg::IDD, "Misc.", 234, 206, kMiscItems};

// ---- Display ----------------------------------------------------------------------------------

CDispDlg::CDispDlg() : CPropertyPageLogic(kDispTemplate) {}

// Both blocks start in millimetres; m_shown takes on the page's unit only when OnInitDialog runs
// SetUnit.
void CDispDlg::SetSettings(const DisplayData& data) {
  m_shown = data;
  m_data = data;
}

// Lengths are exchanged with m_shown, the grid and snap check boxes directly with m_data.
// UpdateData(TRUE) therefore leaves the stored millimetres alone, and OnCommand converts just the
// length that was edited.
void CDispDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Radio(dx, IDC_UNIT_MM, m_unit);
  DDX_Check(dx, IDC_SHOW_GRID, m_data.m_showGrid);
  DDX_Text(dx, IDC_GRID_X, m_shown.m_gridPitchX);
  DDX_Text(dx, IDC_GRID_Y, m_shown.m_gridPitchY);
  DDX_Text(dx, IDC_ORIGIN_X, m_shown.m_gridOriginX);
  DDX_Text(dx, IDC_ORIGIN_Y, m_shown.m_gridOriginY);
  DDX_Check(dx, IDC_SNAP_ON, m_data.m_snapOn);
  DDX_Check(dx, IDC_GRID_IS_SNAP, m_data.m_gridIsSnap);
  DDX_Text(dx, IDC_SNAP_X, m_shown.m_snapPitchX);
  DDX_Text(dx, IDC_SNAP_Y, m_shown.m_snapPitchY);
  DDX_Check(dx, IDC_SHOW_TOOL_PATH, m_showToolPath);
}

BOOL CDispDlg::OnInitDialog() {
  CPropertyPageLogic::OnInitDialog();
  Controls().Show(IDC_SHOW_TOOL_PATH, false);
  Controls().Show(IDC_ONLY_SELECTION, false);
  // Comes last because SetUnit reads the controls before it rewrites them, so they must already
  // hold the members' values. It also reopens a page that was left in inches in that unit.
  SetUnit(m_unit);
  return TRUE;
}

// Derives the shown lengths from the millimetres each time, so switching to and fro adds no
// rounding error: 25.4 mm shows as 1 inch and is still stored as 25.4.
void CDispDlg::SetUnit(int unit) {
  // Picks up the check boxes as the user left them; otherwise the UpdateData(FALSE) at the end
  // would put their old states back. The unit and lengths read here are overwritten below.
  UpdateData(TRUE);
  IControls& c = Controls();
  const bool snap = m_data.m_snapOn != 0;
  c.Enable(IDC_GRID_IS_SNAP, snap);
  c.Enable(IDC_SNAP_X, snap && m_data.m_gridIsSnap == 0);
  c.Enable(IDC_SNAP_Y, snap && m_data.m_gridIsSnap == 0);
  m_unit = unit;
  const double f = GetUnitFactor(unit);
  const int n = GetUnitDecimals(unit == 1);
  m_shown.m_gridPitchX = RoundDecimals(m_data.m_gridPitchX * f, n);
  m_shown.m_gridPitchY = RoundDecimals(m_data.m_gridPitchY * f, n);
  m_shown.m_snapPitchX = RoundDecimals(m_data.m_snapPitchX * f, n);
  m_shown.m_snapPitchY = RoundDecimals(m_data.m_snapPitchY * f, n);
  m_shown.m_gridOriginX = RoundDecimals(m_data.m_gridOriginX * f, n);
  m_shown.m_gridOriginY = RoundDecimals(m_data.m_gridOriginY * f, n);
  m_showToolPath = (m_data.m_flags & DisplaySettings::kFlagToolPath) != 0 ? 1 : 0;
  for (int id : {IDC_GRID_UNIT, IDC_ORIGIN_UNIT, IDC_SNAP_UNIT}) c.SetText(id, unit == 1 ? "inch" : "mm");
  UpdateData(FALSE);
}

// The two marks have different lifetimes: ApplyDisplay resets the modified state, while m_changed
// stays TRUE until the next sheet is constructed, so Changed() still reports an edit that was
// already applied.
void CDispDlg::MarkChanged() {
  SetModified(TRUE);
  m_changed = TRUE;
}

void CDispDlg::OnCommand(int notify, int id) {
  if (notify == EN_CHANGE) {
    // A pointer to member names the same length in both blocks, so one conversion below serves all
    // six edit fields.
    double DisplayData::*field = nullptr;
    switch (id) {
      case IDC_GRID_X:
        field = &DisplayData::m_gridPitchX;
        break;
      case IDC_GRID_Y:
        field = &DisplayData::m_gridPitchY;
        break;
      case IDC_SNAP_X:
        field = &DisplayData::m_snapPitchX;
        break;
      case IDC_SNAP_Y:
        field = &DisplayData::m_snapPitchY;
        break;
      case IDC_ORIGIN_X:
        field = &DisplayData::m_gridOriginX;
        break;
      case IDC_ORIGIN_Y:
        field = &DisplayData::m_gridOriginY;
        break;
      default:
        return;
    }
    UpdateData(TRUE);
    // Only the edited field: the others keep their millimetres, unrounded.
    m_data.*field = DisplayToMm(m_shown.*field, m_unit == 1);
    MarkChanged();
    return;
  }
  if (notify != BN_CLICKED) return;
  switch (id) {
    case IDC_SHOW_GRID:
      MarkChanged();
      break;
    case IDC_SNAP_ON:
    case IDC_GRID_IS_SNAP:
      MarkChanged();
      // The unit stays the same; the call is needed to read the clicked box and to enable or
      // disable the snap fields to match.
      SetUnit(m_unit);
      break;
    case IDC_SHOW_TOOL_PATH:
      UpdateData(TRUE);
      if (m_showToolPath)
        m_data.m_flags |= DisplaySettings::kFlagToolPath;
      else
        m_data.m_flags &= ~DisplaySettings::kFlagToolPath;
      break;
    // The unit belongs to the page and not to the design's block, so switching it marks no change.
    case IDC_UNIT_MM:
      SetUnit(0);
      break;
    case IDC_UNIT_INCH:
      SetUnit(1);
      break;
    default:
      break;
  }
}

void CDispDlg::OnLButtonDblClk() { MarkChanged(); }

BOOL CDispDlg::Validate() {
  if (!UpdateData(TRUE)) return FALSE;
  struct Check {
    double mm;
    int id;
    const char* text;
  };
  // The millimetres the design will get, not the rounded shown values: "0.004" shows as more
  // than 0 but is stored as 0.
  const Check checks[] = {
      {m_data.m_gridPitchX, IDC_GRID_X, "Grid Size X must be > 0."},
      {m_data.m_gridPitchY, IDC_GRID_Y, "Grid Size Y must be > 0."},
      {m_data.m_snapPitchX, IDC_SNAP_X, "Snap Size X must be > 0."},
      {m_data.m_snapPitchY, IDC_SNAP_Y, "Snap Size Y must be > 0."},
  };
  for (const Check& c : checks) {
    // The 1e-9 absorbs binary rounding: 0.01 mm passes even if it is held as slightly less, while
    // 0.005, zero and negative pitches are refused. The loop ends at the first failure, so one
    // attempt gives one message.
    if (c.mm >= kMinPitchMm - 1e-9) continue;
    Controls().SetFocus(c.id);
    Controls().SelectAll(c.id);
    if (Messages()) Messages()->Show(c.text, MB_OK | MB_ICONWARNING, kInvalidCaption);
    return FALSE;
  }
  return TRUE;
}

// The handler runs only after validation, so the sink does not receive a pitch below the minimum
// from here.
BOOL CDispDlg::OnApply() {
  if (!Validate()) return FALSE;
  if (m_apply) m_apply();
  return CPropertyPageLogic::OnApply();
}

// ---- Misc. ------------------------------------------------------------------------------------

CMiscDlg::CMiscDlg() : CPropertyPageLogic(kMiscTemplate) {}

void CMiscDlg::DoDataExchange(CDataExchange& dx) { DDX_Text(dx, IDC_FOLDER, m_libraryFolder); }

void CMiscDlg::OnCommand(int notify, int id) {
  if (notify == BN_CLICKED && id == IDC_CHANGE) {
    OnBnClickedChange();
  } else if (notify == EN_CHANGE && id == IDC_FOLDER) {
    UpdateData(TRUE);
    SetModified(TRUE);
    m_changeFlags |= kFolderChanged;
  }
}

// The picker writes to a local path, so a result other than IDOK leaves the current folder
// untouched. On IDOK the member is set first, because UpdateData(FALSE) copies it into the edit
// field.
void CMiscDlg::OnBnClickedChange() {
  if (!m_picker) return;
  std::string path;
  if (m_picker->BrowseForFolder(kFolderTitle, m_libraryFolder, path) != IDOK) return;
  m_libraryFolder = path;
  UpdateData(FALSE);
  SetModified(TRUE);
  m_changeFlags |= kFolderChanged;
}

BOOL CMiscDlg::OnApply() {
  // An applied change can no longer be taken back by cancelling, which is what this call tells the
  // sheet. The folder itself is not written here but in ApplyDisplay.
  CancelToClose();
  return CPropertyPageLogic::OnApply();
}

// ---- The sheet --------------------------------------------------------------------------------

CSettingsSheet::CSettingsSheet(SettingsPages& pages, const DisplayData& display, IPageNotifySink* sink,
                               ISettingsStore& settings)
    : m_pages(pages), m_sink(sink), m_settings(settings) {
  // Read anew for each run, which drops a folder that was typed in an earlier run and not applied.
  // The page works in cp1252 and the store in UTF-8, hence the conversion here and its reverse in
  // ApplyDisplay.
  m_pages.misc.m_libraryFolder = Utf8ToCp1252(m_settings.GetString(kSettingsSection, kLibraryFolderKey));
  // A run starts unchanged: an earlier run's change must not mark this design.
  m_pages.display.m_changed = FALSE;
  m_pages.misc.m_changeFlags = 0;
  m_model.AddPage(&m_pages.display);
  m_model.AddPage(&m_pages.misc);
  m_pages.display.SetSettings(display);
  m_pages.display.SetApplyHandler([this] { ApplyDisplay(); });
}

// The handler captures this sheet, and the pages outlive it; left in place, it would call into a
// destroyed object.
CSettingsSheet::~CSettingsSheet() { m_pages.display.SetApplyHandler({}); }

void CSettingsSheet::ApplyDisplay() {
  m_pages.display.SetModified(FALSE);
  m_pages.misc.SetModified(FALSE);
  if (m_sink) m_sink->OnDisplayApply(*m_pages.display.GetSettings());
  if ((m_pages.misc.m_changeFlags & CMiscDlg::kFolderChanged) != 0)
    m_settings.SetString(kSettingsSection, kLibraryFolderKey, Cp1252ToUtf8(m_pages.misc.m_libraryFolder));
}
