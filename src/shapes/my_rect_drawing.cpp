// The rectangle draws as a closed box; the ellipse inherits it.
#include "shapes/my_rect.h"

int CmyRect::Draw(CDC* dc, double zoom, int flags, CArray<CTool>* tools) {
  return DrawClosedOutline(dc, zoom, flags, tools);
}

// Everything the box caches goes through draw_out, and its tool marks do not follow the selection.
BOOL CmyRect::DrawsInBatch(int flags) const { return CachesClosedOutline(flags); }
