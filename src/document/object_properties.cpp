// The document's side of Shape > Properties: which sheet or dialog the primary selection's kind
// opens, on which copy, and the take-over of an edited copy by the selection.
#include <memory>

#include "core/shape.h"
#include "core/shape_list.h"
#include "document/velnor_doc.h"

namespace {

constexpr const char* kOneLibraryObjectText = "Selection and edit of more than one library object is not allowed !";
// A library object that replaces another is locked in width, height and resizing in a group.
constexpr int kLibraryReplacementLocks = PROTECT_WIDTH | PROTECT_HEIGHT | PROTECT_GROUP_RESIZE;

}  // namespace

void CVelnorDoc::OnShapeProperties() { EditObjectProperties(TRUE); }

// An empty list means that no property sheet opens. That covers a group that is a tree leaf, which
// goes through the library dialog instead.
std::vector<ObjectPage> CVelnorDoc::ObjectPagesFor(const CShape& object) {
  switch (object.GetType()) {
    case SHAPE_TEXT:
      return {PAGE_TEXT, PAGE_PROTECTION};
    case SHAPE_LINE:
      return {PAGE_LINE_SIZE, PAGE_TYPE, PAGE_TOOL, PAGE_PROTECTION};
    case SHAPE_RECT:
    case SHAPE_ELLIPSE:
    case SHAPE_ARC:
      return {PAGE_RECT_SIZE, PAGE_TYPE, PAGE_PROTECTION};
    case SHAPE_SPLINE:
    case SHAPE_POLYLINE:
      return {PAGE_TYPE, PAGE_TOOL, PAGE_PROTECTION};
    case SHAPE_GROUP:
      if (object.IsTreeLeaf()) return {};
      return {PAGE_RECT_SIZE, PAGE_PROTECTION};
    default:
      return {};
  }
}

// Works out the dialog from the primary selection's type. Hole dialogs and the sheet get a clone,
// so this method changes no shape of the design for them; the library branch does edit the design
// itself once the dialog returns IDOK.
void CVelnorDoc::EditObjectProperties(BOOL panelIfNothingSelected) {
  CShape* primary = m_rootList ? m_rootList->GetPrimarySelected() : nullptr;
  if (primary == nullptr) {
    if (panelIfNothingSelected) EditPanelProperties();
    return;
  }
  if (m_host == nullptr) return;
  const std::unique_ptr<CShape> copy(primary->Clone());
  const int type = copy->GetType();
  if (type == SHAPE_GROUP && copy->IsTreeLeaf()) {
    if (m_rootList->CountSelected() != 1) {
      m_host->Messages().Show(kOneLibraryObjectText, MB_OK);
      return;
    }
    if (!m_host->EnsureLibraryFolder()) return;
    LibraryDialogRequest request;
    request.m_mode = LIBDLG_REPLACE;
    request.m_object = primary;
    if (m_host->RunLibraryDialog(request) != IDOK) return;
    if (request.m_newObject) {
      // The snapshot comes before the first change, so undo returns to the old object. The primary
      // is fetched again afterwards instead of relying on the pointer from before the snapshot.
      SaveUndoSnapshot();
      primary = m_rootList->GetPrimarySelected();
      // Read while the old object is still in place; the replacement gets this angle after the
      // exchange.
      const double angle = primary->GetAngle();
      CShape* replacement = request.m_newObject.get();
      if (primary->ReplaceWith(replacement)) {
        // Ownership leaves the request only after a successful exchange. If ReplaceWith refuses,
        // the request still owns the new object and destroys it on return.
        request.m_newObject.release();
        ShapesReplaced();
        replacement->SetAngle(angle);
        replacement->SetTreeLeaf(TRUE);
        replacement->SetProtection(kLibraryReplacementLocks, 1);
      }
    } else if (request.m_changedMask != 0) {
      SaveUndoSnapshot();
      primary = m_rootList->GetPrimarySelected();
      // Either pin bit moves both coordinates, so the request must carry valid values for both.
      // Millimetres become 1/100 mm: 12.5 gives 1250.
      if ((request.m_changedMask & (LIBCHANGE_PIN_X | LIBCHANGE_PIN_Y)) != 0)
        primary->MoveTo(request.m_pinXMm * 100, request.m_pinYMm * 100, 1);
      // A unit index other than 0 or 1 leaves the unit as it is.
      if ((request.m_changedMask & LIBCHANGE_UNIT) != 0) {
        if (request.m_unitIndex == 0) primary->SetUnit(UNIT_MM);
        if (request.m_unitIndex == 1) primary->SetUnit(UNIT_INCH);
      }
    }
    m_host->UpdateAllViews();
    return;
  }
  if (type == SHAPE_DHOLE) {
    m_host->RunDHoleDialog(*copy, m_tools);
    return;
  }
  if (type == SHAPE_HOLEMACRO) {
    // The pin is passed in millimetres: 1250 becomes 12.5.
    m_host->RunHoleDialog(*copy, m_thickness, CDPoint(copy->GetPinX() / 100, copy->GetPinY() / 100));
    return;
  }
  const std::vector<ObjectPage> pages = ObjectPagesFor(*copy);
  if (pages.empty()) return;
  m_host->RunObjectPropertiesSheet(*copy, pages, m_tools, m_display.GetUnit());
}

// Does nothing without a root list, an edited copy or a primary selection. It takes no undo
// snapshot itself, so one has to be taken before the call.
void CVelnorDoc::ApplyEditToSelection(const CShape* edited) {
  if (!m_rootList || edited == nullptr) return;
  CShape* primary = m_rootList->GetPrimarySelected();
  if (primary) m_rootList->ApplyChangesToSelected(primary, *edited);
}
