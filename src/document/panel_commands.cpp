// The document's panel properties command with its insisting loop, and the array placement.
#include "core/shape_list.h"
#include "core/units.h"
#include "document/velnor_doc.h"

namespace {

constexpr const char* kNoMainListText = "Main list not exists!";

}  // namespace

// Each pass fills a fresh set of dialog values from the document, and only OK writes them back.
// While the thickness is 0 the dialog keeps returning, even after Cancel; with a thickness set,
// Cancel ends the loop and changes nothing.
void CVelnorDoc::EditPanelProperties(BOOL /*flag*/) {
  if (m_host == nullptr) return;
  do {
    PanelDialogValues v;
    // The panel size is kept in whole hundredths of a millimetre: 15239 is shown as 152.39.
    v.m_widthMm = m_panelSize.cx / 100.0;
    v.m_heightMm = m_panelSize.cy / 100.0;
    v.m_thicknessMm = m_thickness;
    for (size_t i = 0; i < v.m_radiiMm.size(); ++i) v.m_radiiMm[i] = m_doubleParams[kRadiusX1 + i];
    v.m_materialId = m_intParams[kMaterialSlot];
    v.m_colorId = m_intParams[kColorSlot];
    v.m_comment = m_rootList ? m_rootList->GetDescription() : std::string();
    v.m_symmetricXY = m_byteParams[kSymmetricXYSlot];
    v.m_identicalCorners = m_byteParams[kIdenticalCornersSlot];
    v.m_unitIndex = m_display.GetUnit() == LENGTH_MM ? 0 : 1;

    switch (m_host->RunPanelDialog(v)) {
      case PANEL_DLG_OK:
        m_display.SetUnit(v.m_unitIndex == 0 ? LENGTH_MM : LENGTH_INCH);
        SetModifiedFlag(TRUE);
        // Rounded, not cut: 152.39 mm is 15238.99.. hundredths in a double.
        m_panelSize = CSize{RoundToInt(v.m_widthMm * 100), RoundToInt(v.m_heightMm * 100)};
        m_thickness = v.m_thicknessMm;
        for (size_t i = 0; i < v.m_radiiMm.size(); ++i) m_doubleParams[kRadiusX1 + i] = v.m_radiiMm[i];
        m_intParams[kMaterialSlot] = v.m_materialId;
        m_intParams[kColorSlot] = v.m_colorId;
        m_byteParams[kSymmetricXYSlot] = v.m_symmetricXY ? 1 : 0;
        m_byteParams[kIdenticalCornersSlot] = v.m_identicalCorners ? 1 : 0;
        // The comment and the panel rectangle are stored in the root list, so a document without
        // one gets it here.
        if (!m_rootList) m_rootList = std::make_unique<CShapeList>();
        m_rootList->SetDescription(v.m_comment);
        m_rootList->SetRectFromCDRect(GetPanelRect());
        m_host->ResetViewAndZoomAll();
        break;
      case PANEL_DLG_OPEN_EXISTING:
        // The loop condition reads the thickness again after this call, so if it is still 0 the
        // dialog comes back.
        m_host->RunFileOpen();
        break;
      case PANEL_DLG_EXIT:
        // Through File > Exit, which asks to save a modified design; never from inside this loop.
        m_host->ExitProgram();
        // A break would only reach the loop condition, and a thickness of 0 would show the dialog
        // again.
        return;
      case PANEL_DLG_CANCEL:
        break;
    }
  } while (m_thickness == 0);
}

BOOL CVelnorDoc::OnUpdateArrayPlacement() const {
  return m_rootList && m_rootList->CountSelected() != 0 ? TRUE : FALSE;
}

void CVelnorDoc::PlaceArray() {
  if (m_host == nullptr) return;
  if (!m_rootList) {
    m_host->Messages().Show(kNoMainListText, MB_OK);
    return;
  }
  if (!m_host->RunArrayDialog(m_arrayDlg)) return;
  // Taken after the dialog is accepted and before any shape is added, so a cancelled dialog leaves
  // no undo step.
  SaveUndoSnapshot();
  const ArrayDlgSettings& a = m_arrayDlg;
  if (a.m_mode == ArrayDlgSettings::MODE_CIRCULAR) {
    const double step = a.m_angleMode == ArrayDlgSettings::ANGLE_TOTAL ? 0 : a.m_angleStep;
    // A count below 2 or no angle at all copies nothing; the snapshot stays, as for any edit.
    m_rootList->RotatedCopies(a.m_circularCount, step, a.m_totalAngle);
  } else {
    // An axis that is off counts as one place with no offset. Three columns 25 mm apart with Y off
    // give ArrayPlacement(3, 2500, 1, 0), the distances being in hundredths of a millimetre.
    const int columns = a.m_xOn ? a.m_xCount : 1;
    const double columnStep = a.m_xOn ? a.m_xDistanceMm * 100 : 0;
    const int rows = a.m_yOn ? a.m_yCount : 1;
    const double rowStep = a.m_yOn ? a.m_yDistanceMm * 100 : 0;
    m_rootList->ArrayPlacement(columns, columnStep, rows, rowStep);
  }
  m_host->UpdateAllViews();
}
