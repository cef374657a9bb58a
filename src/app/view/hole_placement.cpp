// The DIN hole and D-hole tools: their clicks start from the design's prototypes, run the kinds'
// dialogs through the window and place what those ended with; the placed hole is the next one's
// prototype.
#include <memory>

#include "app/view/velnor_view.h"
#include "core/shape.h"
#include "core/shape_list.h"
#include "platform/type_registry.h"
#include "shapes/hole_macro.h"

namespace {

// A copy of the design's prototype of a kind; the kind's defaults where the design has none.
std::unique_ptr<CShape> CopyOfPrototype(IViewDocument& doc, int32_t type) {
  std::unique_ptr<CShape>* slot = doc.PrototypeSlot(type);
  if (slot != nullptr && *slot) return std::unique_ptr<CShape>((*slot)->Clone());
  return TypeRegistry<CShape>::Instance().Create(type);
}

// The next object of the kind starts from a copy of placed.
void KeepAsPrototype(IViewDocument& doc, const CShape& placed) {
  if (std::unique_ptr<CShape>* slot = doc.PrototypeSlot(placed.GetType())) slot->reset(placed.Clone());
}

}  // namespace

void CVelnorView::PlaceNewHole(CPoint point) {
  if (m_pDocument == nullptr) return;
  std::unique_ptr<CShape> macro = CopyOfPrototype(*m_pDocument, SHAPE_HOLEMACRO);
  if (!macro) return;
  const CPoint end = m_panelTracker.GetEnd(CDragTracker::CONSTRAIN_SQUARE_LONGER, TRUE);
  const CDPoint pinMm(end.x / 100.0, end.y / 100.0);
  CDPoint placedPinMm;
  double diameterMm = 0;
  if (!m_host.RunNewHoleDialog(*macro, m_pDocument->GetPanelThickness(), pinMm, placedPinMm, diameterMm)) {
    PickAt(point, 3);
    return;
  }
  m_newHolePinMm = placedPinMm;
  m_newHoleDiameterMm = diameterMm;
  PlaceNewShape(macro.release());
}

void CVelnorView::PlaceHoleMacro(std::unique_ptr<CShape>& s) {
  const double x = m_newHolePinMm.x * 100;
  const double y = m_newHolePinMm.y * 100;
  const double r = m_newHoleDiameterMm * 100 / 2;
  s->SetRectXYXY(x - r, y - r, x + r, y + r);
  m_pDocument->SaveUndoSnapshot();
  // The snapshot may have replaced the list the design showed.
  CShapeList* root = GetRootList();
  if (root == nullptr) return;
  CShape* placed = s.get();
  if (root->AddTail(std::move(s), 0) != 0) return;
  if (auto* macro = dynamic_cast<CHoleMacro*>(placed)) macro->Rebuild(kHoleRingStep);
  placed->Select(TRUE);
  KeepAsPrototype(*m_pDocument, *placed);
  InvalidateView();
}

void CVelnorView::PlaceNewDHole(CPoint /*point*/) {
  if (m_pDocument == nullptr) return;
  std::unique_ptr<CShape> dhole = CopyOfPrototype(*m_pDocument, SHAPE_DHOLE);
  if (!dhole) return;
  dhole->PinToCenter();
  const CPoint end = m_panelTracker.GetEnd(CDragTracker::CONSTRAIN_SQUARE_LONGER, TRUE);
  dhole->MoveTo(end.x, end.y, 1);
  PlaceNewShape(dhole.release());
}

bool CVelnorView::PrepareNewDHole(CShape& s) {
  CDPoint pinMm;
  if (!m_host.RunNewDHoleDialog(s, m_pDocument->GetToolTable(), pinMm)) return false;
  s.PinToCenter();
  s.MoveTo(pinMm.x * 100, pinMm.y * 100, 1);
  s.InvalidateCache();
  KeepAsPrototype(*m_pDocument, s);
  return true;
}
