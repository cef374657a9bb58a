// The document's price: the design's estimates handed to the price arithmetic, and the price
// dialog's texts.
#include "core/tool.h"
#include "document/velnor_doc.h"
#include "ordering/price.h"

// Collects the design's estimates, leaves the arithmetic to ComputePriceItems and returns the
// total. A null pointer skips that item: ShowOrderForm passes none, ShowPriceCalculator all five.
// The root list must exist.
double CVelnorDoc::ComputePrice(double* milling, double* material, double* frame, double* infill, double* toolChange) {
  PriceInputs in;
  in.machiningMinutes = m_rootList->GetMachiningTime(&m_tools, m_thickness, 0);
  in.infillAmount = m_rootList->GetInfillAmount(&m_tools);
  in.fillColors = m_rootList->CountFillColors();
  in.tools = m_rootList->CountTools();
  in.materialPrice = ComputeMaterialPrice();
  in.frameMinutes = ComputeFramePrice();
  const PriceItems items = ComputePriceItems(in);
  if (milling != nullptr) *milling = items.milling;
  if (material != nullptr) *material = items.material;
  if (frame != nullptr) *frame = items.frame;
  if (infill != nullptr) *infill = items.infill;
  if (toolChange != nullptr) *toolChange = items.toolChange;
  return items.total;
}

// The result is machining minutes, not money; ComputePrice stores it in frameMinutes.
double CVelnorDoc::ComputeFramePrice() const {
  const int t = GetFrameTool();
  const CTool* tool = t > 0 ? GetToolAt(&m_tools, t) : nullptr;
  // The estimate feeds exist for the nine built-in tools only; a file may name any index.
  const DefaultToolSpec* feeds = GetEstimateTool(t);
  // A tool index of 0 or below, or a failed lookup, means no frame time and is not an error.
  if (tool == nullptr || feeds == nullptr) return 0;
  CArray<CDPoint> outline;
  const double length = BuildPanelOutline(outline);
  // The pass depth comes from the document's own tool, the feeds from the built-in estimate table.
  return FrameMinutes(length, m_thickness, tool->m_passDepth, feeds->feedXY, feeds->feedZ);
}

double CVelnorDoc::ComputeMaterialPrice() const {
  return MaterialPrice(m_panelSize.cx, m_panelSize.cy, m_thickness, m_intParams[kMaterialSlot]);
}

void CVelnorDoc::ShowPriceCalculator() {
  if (m_host == nullptr) return;
  PriceItems items;
  // Total and items come from the same run, so the breakdown matches the total it is shown with.
  items.total = ComputePrice(&items.milling, &items.material, &items.frame, &items.infill, &items.toolChange);
  PriceDialogTexts texts;
  // The display unit affects this line only; the breakdown does not receive it.
  texts.m_sizeText =
      FormatPanelSizeLine(m_panelSize.cx, m_panelSize.cy, m_thickness, m_display.GetUnit() == LENGTH_INCH);
  texts.m_breakdown = FormatPriceBreakdown(items);
  texts.m_note1 = kPriceNoteTax;
  texts.m_note2 = kPriceNoteChange;
  m_host->ShowPriceDialog(texts);
}
