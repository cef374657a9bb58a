// The text draws as the polyline does (its strips broken at every contour start); its selection
// is the plain frame.
#include "shapes/my_text.h"

int CmyText::DrawSelection(CDC* dc, double scale, int flags) {
  if (GetSelectionState() == 0) return FALSE;
  return CShape::DrawSelection(dc, scale, flags);
}
