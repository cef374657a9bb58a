// The view's menu commands with their update rules, routed by one table, and the design
// information box.
#include <string>

#include "app/view/velnor_view.h"
#include "core/shape_list.h"
#include "platform/message_box.h"
#include "platform/numbers.h"
#include "platform/type_registry.h"
#include "resources/command_ids.h"

namespace {

// How a command's menu entry or button is updated.
enum UpdateRule : int {
  UPDATE_NONE,        // no update handler
  CHECK_MENU_TOOL,    // checked while the tool is m_tool
  CHECK_ACTIVE_TOOL,  // checked while the tool is GetTool (a temporary tool counts)
  CHECK_INSERT_TOOL,  // as CHECK_MENU_TOOL, enabled while its kind (and dialog) exists
  CHECK_GRID,
  CHECK_SNAP,
  CHECK_TOOL_PATH,
  ENABLE_SELECTION,  // Copy, Cut
  ENABLE_PASTE,
  ENABLE_UNDO,
  ENABLE_REDO,
  ENABLE_DIALOG,    // the Settings sheet
  ENABLE_DOCUMENT,  // printing and its preview: while a design is open
};

}  // namespace

struct CVelnorView::CommandEntry {
  int id;
  void (CVelnorView::*run)();  // null for an insert tool, which OnInsertTool sets
  int tool;                    // the tool the command sets or checks, -1 none
  int shapeTag;                // the kind an insert tool creates, 0 none
  bool needsDialog;            // the tool's placement runs a dialog
  int update;                  // UpdateRule
};

const CVelnorView::CommandEntry* CVelnorView::FindCommand(int id) {
  using V = CVelnorView;
  static const CommandEntry kCommands[] = {
      {ID_TOOL_ARROW, &V::OnToolArrow, TOOL_SELECT, 0, false, CHECK_MENU_TOOL},
      {ID_VIEW_ZOOM_WINDOW, &V::OnZoomWindow, TOOL_ZOOM_WINDOW, 0, false, CHECK_ACTIVE_TOOL},
      {ID_VIEW_ZOOM_IN, &V::OnZoomIn, TOOL_ZOOM_IN, 0, false, CHECK_ACTIVE_TOOL},
      {ID_VIEW_ZOOM_OUT, &V::OnZoomOut, TOOL_ZOOM_OUT, 0, false, CHECK_ACTIVE_TOOL},
      {ID_VIEW_ZOOM_ALL, &V::OnZoomAll, -1, 0, false, UPDATE_NONE},
      {ID_VIEW_HAND, &V::OnHand, TOOL_HAND, 0, false, CHECK_MENU_TOOL},
      // Rotation works on every kind, so it is no insert tool.
      {ID_TOOLS_ROTATE, nullptr, TOOL_ROTATE, 0, false, CHECK_MENU_TOOL},
      {ID_INSERT_LINE, nullptr, TOOL_LINE, SHAPE_LINE, false, CHECK_INSERT_TOOL},
      {ID_INSERT_SPLINE, nullptr, TOOL_SPLINE, SHAPE_SPLINE, false, CHECK_INSERT_TOOL},
      {ID_INSERT_RECTANGLE, nullptr, TOOL_RECTANGLE, SHAPE_RECT, false, CHECK_INSERT_TOOL},
      {ID_INSERT_ELLIPSE, nullptr, TOOL_ELLIPSE, SHAPE_ELLIPSE, false, CHECK_INSERT_TOOL},
      {ID_INSERT_POLYLINE, nullptr, TOOL_POLYLINE, SHAPE_POLYLINE, false, CHECK_INSERT_TOOL},
      {ID_INSERT_ARC, nullptr, TOOL_ARC, SHAPE_ARC, false, CHECK_INSERT_TOOL},
      {ID_INSERT_DIN_HOLE, nullptr, TOOL_DIN_HOLE, SHAPE_HOLEMACRO, true, CHECK_INSERT_TOOL},
      {ID_INSERT_TEXT, nullptr, TOOL_TEXT, SHAPE_TEXT, true, CHECK_INSERT_TOOL},
      {ID_INSERT_LIBRARY, nullptr, TOOL_LIBRARY, SHAPE_GROUP, true, CHECK_INSERT_TOOL},
      {ID_INSERT_DHOLE, nullptr, TOOL_DHOLE, SHAPE_DHOLE, true, CHECK_INSERT_TOOL},
      {ID_VIEW_GRID, &V::OnViewGrid, -1, 0, false, CHECK_GRID},
      {ID_VIEW_SNAP, &V::OnViewSnap, -1, 0, false, CHECK_SNAP},
      {ID_VIEW_TOOL_PATH, &V::OnViewToolPath, -1, 0, false, CHECK_TOOL_PATH},
      {ID_TOGGLE_SUBSTATE, &V::OnToggleSubState, -1, 0, false, UPDATE_NONE},
      {ID_EDIT_COPY, &V::OnEditCopy, -1, 0, false, ENABLE_SELECTION},
      {ID_EDIT_CUT, &V::OnEditCut, -1, 0, false, ENABLE_SELECTION},
      {ID_EDIT_PASTE, &V::OnEditPaste, -1, 0, false, ENABLE_PASTE},
      {ID_EDIT_UNDO, &V::OnEditUndo, -1, 0, false, ENABLE_UNDO},
      {ID_EDIT_REDO, &V::OnEditRedo, -1, 0, false, ENABLE_REDO},
      {ID_EDIT_SETTINGS, &V::OnEditSettings, -1, 0, true, ENABLE_DIALOG},
      {ID_HELP_DESIGN_INFO, &V::ShowDesignInfo, -1, 0, false, UPDATE_NONE},
      {ID_FILE_PRINT, &V::OnFilePrint, -1, 0, false, ENABLE_DOCUMENT},
      {ID_FILE_PRINT_DIRECT, &V::OnFilePrintDirect, -1, 0, false, ENABLE_DOCUMENT},
      {ID_FILE_PRINT_PREVIEW, &V::OnFilePrintPreview, -1, 0, false, ENABLE_DOCUMENT},
  };
  for (const CommandEntry& e : kCommands)
    if (e.id == id) return &e;
  return nullptr;
}

BOOL CVelnorView::OnCommand(int id) {
  const CommandEntry* e = FindCommand(id);
  if (!e) return FALSE;
  // A command whose update rule greys it must not run through an accelerator either.
  ViewCommandState state;
  if (OnUpdateCommand(id, state) && state.enabled == 0) return TRUE;
  if (e->run)
    (this->*(e->run))();
  else if (e->tool >= 0)
    OnInsertTool(e->tool);
  return TRUE;
}

BOOL CVelnorView::OnUpdateCommand(int id, ViewCommandState& state) const {
  const CommandEntry* e = FindCommand(id);
  if (!e) return FALSE;
  const CShapeList* root = m_pDocument ? m_pDocument->GetRootList() : nullptr;
  const bool clipboard = m_pDocument && m_pDocument->HasClipboardTransfer();
  switch (e->update) {
    case CHECK_MENU_TOOL:
      state.SetCheck(m_toolState.GetCurrentTool() == e->tool);
      return TRUE;
    case CHECK_ACTIVE_TOOL:
      state.SetCheck(m_toolState.GetTool() == e->tool);
      return TRUE;
    case CHECK_INSERT_TOOL:
      state.SetCheck(m_toolState.GetCurrentTool() == e->tool);
      state.Enable(IsInsertToolAvailable(e->tool, e->id));
      return TRUE;
    case CHECK_GRID:
      state.SetCheck(m_pDocument && m_pDocument->GetDisplay().IsGridShown());
      return TRUE;
    case CHECK_SNAP:
      state.SetCheck(m_pDocument && m_pDocument->GetDisplay().IsSnapOn());
      return TRUE;
    case CHECK_TOOL_PATH:
      state.SetCheck(m_pDocument && m_pDocument->GetDisplay().IsToolPathShown());
      return TRUE;
    case ENABLE_SELECTION:
      state.Enable(clipboard && root && root->CountSelected() != 0);
      return TRUE;
    case ENABLE_PASTE:
      state.Enable(clipboard && m_host.IsClipboardFormatAvailable());
      return TRUE;
    case ENABLE_UNDO:
      state.Enable(m_pDocument && m_pDocument->CanUndo());
      return TRUE;
    case ENABLE_REDO:
      state.Enable(m_pDocument && m_pDocument->CanRedo());
      return TRUE;
    case ENABLE_DIALOG:
      state.Enable(m_host.CanRunDialog(e->id));
      return TRUE;
    case ENABLE_DOCUMENT:
      state.Enable(m_pDocument != nullptr);
      return TRUE;
    default:
      return FALSE;
  }
}

bool CVelnorView::IsInsertToolAvailable(int tool, int commandId) const {
  const CommandEntry* e = FindCommand(commandId);
  if (!e || e->tool != tool) return false;
  if (e->shapeTag != 0 && !TypeRegistry<CShape>::Instance().Contains(e->shapeTag)) return false;
  return !e->needsDialog || m_host.CanRunDialog(commandId);
}

void CVelnorView::OnToolArrow() {
  m_hCursor = CURSOR_ARROW;
  m_toolState.Init(TOOL_SELECT, END_NEVER);
  m_host.SetCursor(m_hCursor);
  InvalidateView();
}

// The zoom and hand tools only choose their cursor here; the next cursor request shows it.
void CVelnorView::OnZoomWindow() {
  m_hCursor = IDC_CURSOR_ZOOM_WINDOW;
  m_toolState.SetTool(TOOL_ZOOM_WINDOW, END_NEVER);
}

void CVelnorView::OnZoomIn() {
  m_hCursor = IDC_CURSOR_ZOOM_IN;
  m_toolState.SetTool(TOOL_ZOOM_IN, END_NEVER);
}

void CVelnorView::OnZoomOut() {
  m_hCursor = IDC_CURSOR_ZOOM_OUT;
  m_toolState.SetTool(TOOL_ZOOM_OUT, END_NEVER);
}

void CVelnorView::OnZoomAll() { ZoomAll(); }

void CVelnorView::OnHand() {
  m_hCursor = IDC_CURSOR_HAND;
  m_toolState.SetTool(TOOL_HAND, END_NEVER);
}

void CVelnorView::OnInsertTool(int tool) {
  m_toolState.SetTool(tool, END_NEVER);
  InvalidateView();
}

void CVelnorView::OnViewGrid() {
  if (!m_pDocument) return;
  m_pDocument->GetDisplay().ToggleGrid();
  InvalidateView();
}

void CVelnorView::OnViewSnap() {
  if (!m_pDocument) return;
  // Stored with the next save, but not an edit: the design is not marked modified.
  DisplaySettings& ds = m_pDocument->GetDisplay();
  const BOOL on = ds.IsSnapOn() ? FALSE : TRUE;
  m_panelTracker.SetSnap(on);
  ds.SetSnap(on);
}

void CVelnorView::OnViewToolPath() {
  if (!m_pDocument) return;
  m_pDocument->GetDisplay().ToggleToolPath();
  if (CShapeList* root = m_pDocument->GetRootList()) root->InvalidateCache();
  InvalidateView();
}

void CVelnorView::OnToggleSubState() {
  if (m_hitId == 0) return;
  ToggleSubState(0);
  PickAt(m_screenTracker.GetCurrent(CDragTracker::CONSTRAIN_NONE, FALSE), 2);
}

void CVelnorView::OnEditCopy() {
  if (m_pDocument) m_pDocument->CopyToClipboard();
}

void CVelnorView::OnEditCut() {
  if (!m_pDocument) return;
  // A grip drag ends first: what is kept for Redo or put on the clipboard carries no editing mark.
  EndGripDrag();
  m_pDocument->CutToClipboard();
  // Cut, Undo and Redo delete shapes the hover or the arc tool may still point at.
  ForgetShapePointers();
  InvalidateView();
}

void CVelnorView::OnEditPaste() {
  if (!m_pDocument) return;
  m_pDocument->PasteFromClipboard(m_shiftDown);
  InvalidateView();
}

void CVelnorView::OnEditUndo() {
  if (!m_pDocument) return;
  EndGripDrag();
  m_pDocument->UndoStep();
  ForgetShapePointers();
  InvalidateView();
}

void CVelnorView::OnEditRedo() {
  if (!m_pDocument) return;
  EndGripDrag();
  m_pDocument->RedoStep();
  ForgetShapePointers();
  InvalidateView();
}

void CVelnorView::OnEditSettings() {
  if (!m_pDocument || !m_host.CanRunDialog(ID_EDIT_SETTINGS)) return;
  // The Display page applies its values itself (OnDisplayApply); whatever the sheet's result, a
  // changed page marks the design and drops the cached paths, which depend on the tools.
  if (m_host.RunSettingsSheet(m_pDocument->GetDisplay().GetData())) {
    m_pDocument->SetModifiedFlag(TRUE);
    if (CShapeList* root = m_pDocument->GetRootList()) root->InvalidateCache();
  }
}

// The job itself (dialog, page, printer) is the window's.
void CVelnorView::OnFilePrint() {
  if (m_pDocument) m_host.RunPrintJob(ID_FILE_PRINT);
}

void CVelnorView::OnFilePrintDirect() {
  if (m_pDocument) m_host.RunPrintJob(ID_FILE_PRINT_DIRECT);
}

void CVelnorView::OnFilePrintPreview() {
  if (m_pDocument) m_host.RunPrintJob(ID_FILE_PRINT_PREVIEW);
}

std::string CVelnorView::GetDesignInfoText() const {
  if (!m_pDocument) return {};
  CShapeList* root = m_pDocument->GetRootList();
  const int n = root ? root->CountLeaves() : 0;
  const double t = m_pDocument->GetPanelThickness();
  const CSize panel = m_pDocument->GetPanelSize();
  double w = panel.cx / 100.0, h = panel.cy / 100.0;
  // Shown rounded half away from zero, as every value the program shows.
  const auto fixed = [](double v, int decimals) { return FormatFixed(RoundDecimals(v, decimals), decimals); };
  std::string text = "Total number of drawn objects: " + FormatInt(n) + "\r\nMaterial tickness: " + fixed(t, 2) +
                     " mm\r\nPanel size: ";
  // Only inch has a text of its own; every other unit shows millimetres.
  if (m_pDocument->GetDisplay().GetUnit() == LENGTH_INCH) {
    w /= 25.4;
    h /= 25.4;
    text += fixed(w, 3) + " x " + fixed(h, 3) + " inch";
  } else {
    text += fixed(w, 2) + " x " + fixed(h, 2) + " mm";
  }
  return text;
}

void CVelnorView::ShowDesignInfo() {
  if (!m_pDocument) return;
  m_host.MessageBox(GetDesignInfoText(), MB_OK, std::string());
}
