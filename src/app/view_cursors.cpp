#include "app/view_cursors.h"

#include "app/view/view_host.h"
#include "resources/cursor_size_nwse.xpm"

namespace {

// The stock cursor standing for a cursor id of the view.
wxStockCursor StockCursorFor(int id) {
  switch (id) {
    case IDC_CURSOR_HAND:
    case IDC_CURSOR_HAND_CLOSED:
      return wxCURSOR_HAND;
    case IDC_CURSOR_ZOOM_IN:
    case IDC_CURSOR_ZOOM_OUT:
    case IDC_CURSOR_ZOOM_WINDOW:
    case IDC_CURSOR_QUICK_ZOOM:
      return wxCURSOR_MAGNIFIER;
    case IDC_CURSOR_LINE:
    case IDC_CURSOR_RECTANGLE:
    case IDC_CURSOR_ELLIPSE:
    case IDC_CURSOR_SPLINE:
    case IDC_CURSOR_POLYLINE:
    case IDC_CURSOR_POLYLINE_VERTEX:
    case IDC_CURSOR_ARC:
    case IDC_CURSOR_ARC_END:
    case IDC_CURSOR_DIN_HOLE:
    case IDC_CURSOR_DHOLE:
    case IDC_CURSOR_LIBRARY:
    case IDC_CURSOR_PIN:
      return wxCURSOR_CROSS;
    case IDC_CURSOR_TEXT:
      return wxCURSOR_IBEAM;
    case IDC_CURSOR_GRIP_DRAG:
      return wxCURSOR_SIZING;
    case IDC_SIZEWE:
      return wxCURSOR_SIZEWE;
    case IDC_SIZENS:
      return wxCURSOR_SIZENS;
    // GTK shows its sizing cursor as the four-way arrow.
    case IDC_SIZEALL:
      return wxCURSOR_SIZING;
    default:
      return wxCURSOR_ARROW;
  }
}

}  // namespace

wxImage DrawnCursorImage(int cursorId) {
  if (cursorId != IDC_SIZENWSE && cursorId != IDC_SIZENESW) return wxImage();
  wxImage image(cursor_size_nwse_xpm);
  int hotX = 15;
  const int hotY = 15;
  if (cursorId == IDC_SIZENESW) {
    // Mirrored left to right, the arrow runs from top right to bottom left.
    image = image.Mirror(true);
    hotX = image.GetWidth() - 1 - hotX;
  }
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, hotX);
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, hotY);
  return image;
}

wxCursor CursorForId(int cursorId) {
  const wxImage drawn = DrawnCursorImage(cursorId);
  if (drawn.IsOk()) return wxCursor(drawn);
  return wxCursor(StockCursorFor(cursorId));
}
