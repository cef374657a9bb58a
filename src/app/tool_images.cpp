/*
 * Draws small pictures with wxDC primitives at fixed pixel positions. A toolbar command goes from
 * ToolImage into Draw, whose switch picks the strokes, with Arrow and Letter as shared helpers.
 * ToolImage and ProgramIcon paint on a magenta ground and then turn that colour into a
 * transparency mask, while SplashBitmap covers its whole surface and needs no mask. A bitmap must
 * be released from its memory DC before it is converted or handed on. Nothing is cached here: a
 * call draws its picture anew.
 */
#include "app/tool_images.h"

#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/pen.h>

#include "resources/command_ids.h"
#include "resources/toolbars.h"

namespace {

const wxColour kInk(40, 40, 40);
const wxColour kBlue(30, 90, 200);
const wxColour kRed(200, 40, 40);
const wxColour kGreen(30, 140, 60);
const wxColour kPaper(250, 250, 240);
// The ground colour that becomes transparent. Only pixels of exactly this value are masked, so a
// picture that used it as ink would get holes.
const wxColour kMask(255, 0, 255);

// Puts the arrowhead at (x1, y1). dx and dy point from the tip back towards the start: from (13,
// 9) to (3, 9), dx is 3 and dy is 0, so the head runs from (3, 9) to (6, 6) and (6, 12). A slanted
// line would get both pairs of strokes, and a line of no length gets no head.
void Arrow(wxDC& dc, int x0, int y0, int x1, int y1) {
  dc.DrawLine(x0, y0, x1, y1);
  const int dx = x1 > x0 ? -3 : x1 < x0 ? 3 : 0;
  const int dy = y1 > y0 ? -3 : y1 < y0 ? 3 : 0;
  if (dx) {
    dc.DrawLine(x1, y1, x1 + dx, y1 - 3);
    dc.DrawLine(x1, y1, x1 + dx, y1 + 3);
  }
  if (dy) {
    dc.DrawLine(x1, y1, x1 - 3, y1 + dy);
    dc.DrawLine(x1, y1, x1 + 3, y1 + dy);
  }
}

// Centres the text on the button. The font must be set before the text is measured: a text 8
// pixels wide starts at (16 - 8) / 2 = 4. One wider than the button starts at a negative x and is
// cut off at both sides.
void Letter(wxDC& dc, const wxString& text, const wxColour& c) {
  dc.SetFont(wxFont(wxFontInfo(7).Bold().Family(wxFONTFAMILY_SWISS)));
  dc.SetTextForeground(c);
  const wxSize s = dc.GetTextExtent(text);
  dc.DrawText(text, (kToolImageWidth - s.x) / 2, (kToolImageHeight - s.y) / 2);
}

// The pen and brush set first are the defaults, a thin dark outline without fill; a case that
// needs others sets its own. Unfilled areas keep the mask colour and let the toolbar show through.
void Draw(wxDC& dc, int id) {
  dc.SetPen(wxPen(kInk, 1));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  switch (id) {
    case ID_FILE_NEW:
      dc.SetBrush(wxBrush(kPaper));
      dc.DrawRectangle(3, 1, 10, 13);
      break;
    case ID_FILE_OPEN:
      dc.SetBrush(wxBrush(wxColour(230, 200, 90)));
      dc.DrawRectangle(1, 5, 13, 8);
      dc.DrawLine(1, 5, 4, 2);
      dc.DrawLine(4, 2, 8, 2);
      break;
    case ID_FILE_SAVE:
      dc.SetBrush(wxBrush(kBlue));
      dc.DrawRectangle(1, 1, 14, 13);
      dc.SetBrush(wxBrush(kPaper));
      dc.DrawRectangle(4, 1, 8, 5);
      break;
    case ID_EDIT_CUT:
      dc.DrawLine(4, 1, 10, 10);
      dc.DrawLine(11, 1, 5, 10);
      dc.DrawCircle(4, 11, 2);
      dc.DrawCircle(11, 11, 2);
      break;
    case ID_EDIT_COPY:
      dc.SetBrush(wxBrush(kPaper));
      dc.DrawRectangle(1, 1, 8, 9);
      // Filled like the first sheet, so it hides the corner it overlaps and seems to lie on top.
      dc.DrawRectangle(6, 5, 8, 9);
      break;
    case ID_EDIT_PASTE:
      dc.SetBrush(wxBrush(wxColour(190, 150, 90)));
      dc.DrawRectangle(2, 2, 10, 12);
      dc.SetBrush(wxBrush(kPaper));
      dc.DrawRectangle(7, 6, 8, 8);
      break;
    case ID_FILE_PRINT:
      dc.SetBrush(wxBrush(kPaper));
      dc.DrawRectangle(4, 1, 8, 6);
      dc.SetBrush(wxBrush(wxColour(160, 160, 160)));
      dc.DrawRectangle(1, 6, 14, 6);
      break;
    case ID_EDIT_UNDO:
      dc.SetPen(wxPen(kBlue, 2));
      Arrow(dc, 13, 9, 3, 9);
      break;
    case ID_EDIT_REDO:
      dc.SetPen(wxPen(kBlue, 2));
      Arrow(dc, 2, 9, 12, 9);
      break;
    case ID_VIEW_ZOOM_IN:
      dc.DrawCircle(6, 6, 5);
      dc.DrawLine(4, 6, 9, 6);
      dc.DrawLine(6, 4, 6, 9);
      dc.SetPen(wxPen(kInk, 2));
      dc.DrawLine(10, 10, 14, 14);
      break;
    case ID_VIEW_ZOOM_ALL:
      dc.DrawRectangle(1, 1, 14, 13);
      Arrow(dc, 8, 7, 13, 7);
      Arrow(dc, 8, 7, 3, 7);
      break;
    case ID_VIEW_ZOOM_WINDOW:
      dc.SetPen(wxPen(kInk, 1, wxPENSTYLE_DOT));
      dc.DrawRectangle(1, 1, 11, 9);
      dc.SetPen(wxPen(kInk, 2));
      dc.DrawLine(10, 9, 14, 13);
      break;
    case ID_TOOLS_ROTATE:
      dc.SetPen(wxPen(kBlue, 2));
      dc.DrawArc(13, 7, 3, 3, 8, 8);
      break;
    case ID_VIEW_HAND:
      dc.SetBrush(wxBrush(wxColour(240, 200, 160)));
      dc.DrawRoundedRectangle(3, 5, 10, 9, 2);
      // x takes 4, 7 and 10: three fingers, which end just inside the palm that begins at y 5.
      for (int x = 4; x <= 10; x += 3) dc.DrawLine(x, 1, x, 6);
      break;
    case ID_TOOL_ARROW: {
      const wxPoint pts[] = {{3, 1}, {3, 13}, {6, 10}, {9, 14}, {11, 13}, {8, 9}, {12, 9}};
      dc.SetBrush(wxBrush(*wxWHITE));
      // The count is written by hand and must follow the array when a point is added or removed.
      dc.DrawPolygon(7, pts);
      break;
    }
    case ID_INSERT_LINE:
      dc.SetPen(wxPen(kBlue, 2));
      dc.DrawLine(2, 13, 14, 2);
      break;
    case ID_INSERT_SPLINE: {
      const wxPoint pts[] = {{1, 12}, {5, 1}, {10, 14}, {15, 3}};
      dc.SetPen(wxPen(kBlue, 1));
      dc.DrawSpline(4, pts);
      break;
    }
    case ID_INSERT_ELLIPSE:
      dc.SetPen(wxPen(kBlue, 1));
      dc.DrawEllipse(1, 2, 14, 11);
      break;
    case ID_INSERT_RECTANGLE:
      dc.SetPen(wxPen(kBlue, 1));
      dc.DrawRectangle(1, 2, 14, 11);
      break;
    case ID_INSERT_POLYLINE: {
      const wxPoint pts[] = {{1, 13}, {4, 3}, {9, 10}, {14, 1}};
      dc.SetPen(wxPen(kBlue, 1));
      dc.DrawLines(4, pts);
      break;
    }
    case ID_INSERT_ARC:
      dc.SetPen(wxPen(kBlue, 1));
      // The box is 20 high and would reach below the button, but 0 to 180 degrees draws only the
      // upper half of the ellipse, about y 2 to 12.
      dc.DrawEllipticArc(1, 2, 14, 20, 0, 180);
      break;
    case ID_INSERT_DIN_HOLE:
      dc.DrawCircle(7, 7, 6);
      dc.DrawCircle(7, 7, 3);
      break;
    case ID_INSERT_TEXT:
      Letter(dc, "A", kBlue);
      break;
    case ID_INSERT_LIBRARY:
      dc.SetBrush(wxBrush(wxColour(170, 120, 70)));
      dc.DrawRectangle(2, 2, 4, 12);
      dc.DrawRectangle(7, 2, 4, 12);
      break;
    case ID_INSERT_DHOLE:
      // wxDC draws arcs counter-clockwise: from the upper right over the top, the left and the
      // bottom to the lower right. The line after it closes the flat side.
      dc.DrawArc(11, 2, 11, 12, 7, 7);
      dc.DrawLine(11, 2, 11, 12);
      break;
    case ID_TOOLS_ARRAY:
      dc.SetBrush(wxBrush(kBlue));
      // Both x and y take 2, 7 and 12, which gives three rows of three squares; the last row ends
      // at 12 + 3 = 15, the button's height.
      for (int y = 2; y < 13; y += 5)
        for (int x = 2; x < 14; x += 5) dc.DrawRectangle(x, y, 3, 3);
      break;
    case ID_CONTEXT_HELP:
      Letter(dc, "?", kBlue);
      break;
    case ID_ORDER_PRICE:
      Letter(dc, "$", kGreen);
      break;
    case ID_SHAPE_FLIP_HORIZONTAL:
      dc.DrawLine(7, 0, 7, 15);
      Arrow(dc, 5, 7, 1, 7);
      Arrow(dc, 9, 7, 13, 7);
      break;
    case ID_SHAPE_FLIP_VERTICAL:
      dc.DrawLine(0, 7, 16, 7);
      Arrow(dc, 7, 5, 7, 1);
      Arrow(dc, 7, 9, 7, 13);
      break;
    // Both rotate pictures share the same half circle; only the end that carries the short stroke
    // tells them apart.
    case ID_SHAPE_ROTATE_RIGHT:
      dc.SetPen(wxPen(kRed, 2));
      dc.DrawArc(3, 8, 13, 8, 8, 8);
      dc.DrawLine(13, 8, 14, 4);
      break;
    case ID_SHAPE_ROTATE_LEFT:
      dc.SetPen(wxPen(kRed, 2));
      dc.DrawArc(3, 8, 13, 8, 8, 8);
      dc.DrawLine(3, 8, 2, 4);
      break;
    case ID_SHAPE_BRING_TO_FRONT:
      dc.DrawRectangle(1, 1, 9, 8);
      dc.SetBrush(wxBrush(kBlue));
      dc.DrawRectangle(6, 6, 9, 8);
      break;
    case ID_SHAPE_SEND_TO_BACK:
      dc.SetBrush(wxBrush(kBlue));
      dc.DrawRectangle(1, 1, 9, 8);
      // White rather than no fill: the front rectangle has to cover the blue one where they
      // overlap.
      dc.SetBrush(wxBrush(*wxWHITE));
      dc.DrawRectangle(6, 6, 9, 8);
      break;
    case ID_SHAPE_GROUP:
      dc.SetPen(wxPen(kInk, 1, wxPENSTYLE_DOT));
      dc.DrawRectangle(0, 0, 16, 15);
      dc.SetPen(wxPen(kBlue, 1));
      dc.DrawRectangle(2, 2, 6, 5);
      dc.DrawCircle(10, 10, 3);
      break;
    case ID_SHAPE_UNGROUP:
      dc.SetPen(wxPen(kBlue, 1));
      dc.DrawRectangle(1, 1, 6, 5);
      dc.DrawCircle(11, 10, 3);
      break;
    case ID_SHAPE_ALIGN_HORIZONTAL:
      dc.SetPen(wxPen(kRed, 1));
      dc.DrawLine(8, 0, 8, 15);
      dc.SetPen(wxPen(kBlue, 1));
      // Both rectangles are centred on the red line at x 8: 3 + 10 / 2 and 5 + 6 / 2. Keep this
      // when changing a width.
      dc.DrawRectangle(3, 2, 10, 4);
      dc.DrawRectangle(5, 9, 6, 4);
      break;
    case ID_SHAPE_ALIGN_VERTICAL:
      dc.SetPen(wxPen(kRed, 1));
      dc.DrawLine(0, 7, 16, 7);
      dc.SetPen(wxPen(kBlue, 1));
      dc.DrawRectangle(2, 2, 4, 11);
      dc.DrawRectangle(9, 4, 4, 7);
      break;
    case ID_SHAPE_ALIGN_BOTH:
      dc.SetPen(wxPen(kRed, 1));
      dc.DrawLine(8, 0, 8, 15);
      dc.DrawLine(0, 7, 16, 7);
      dc.SetPen(wxPen(kBlue, 1));
      dc.DrawRectangle(4, 4, 8, 7);
      break;
    // A command without a picture of its own gets a dark question mark instead of an empty button;
    // the help command's is blue.
    default:
      Letter(dc, "?", kInk);
      break;
  }
}

}  // namespace

wxBitmap ToolImage(int commandId) {
  wxBitmap bmp(kToolImageWidth, kToolImageHeight, 24);
  {
    // The inner block ends the DC's life, and so frees the bitmap, before ConvertToImage reads it.
    wxMemoryDC dc(bmp);
    dc.SetBackground(wxBrush(kMask));
    dc.Clear();
    Draw(dc, commandId);
  }
  wxImage img = bmp.ConvertToImage();
  img.SetMaskColour(kMask.Red(), kMask.Green(), kMask.Blue());
  return wxBitmap(img);
}

wxBitmap SplashBitmap() {
  wxBitmap bmp(480, 360, 24);
  wxMemoryDC dc(bmp);
  for (int y = 0; y < 360; ++y) {
    // The integer divisions make a slow vertical blend, from (20, 40, 90) at the top to (79, 111,
    // 179) at y 359, so no channel passes 255.
    dc.SetPen(wxPen(wxColour(20 + y / 6, 40 + y / 5, 90 + y / 4)));
    dc.DrawLine(0, y, 480, y);
  }
  // A panel with holes and a cut-out, as the program makes them.
  dc.SetPen(wxPen(wxColour(60, 60, 60), 2));
  dc.SetBrush(wxBrush(wxColour(205, 208, 212)));
  dc.DrawRoundedRectangle(60, 90, 360, 170, 10);
  dc.SetBrush(wxBrush(wxColour(30, 40, 70)));
  // Runs twice, for x 85 and 395. The four holes sit 25 pixels in from the panel's edges: 85 - 60
  // on the left, 420 - 395 on the right.
  for (int x = 85; x <= 395; x += 310) {
    dc.DrawCircle(x, 115, 7);
    dc.DrawCircle(x, 235, 7);
  }
  dc.DrawRoundedRectangle(140, 130, 120, 70, 6);
  dc.DrawCircle(330, 165, 28);
  dc.SetTextForeground(*wxWHITE);
  dc.SetFont(wxFont(wxFontInfo(30).Bold().Family(wxFONTFAMILY_SWISS)));
  dc.DrawText("Velnor", 60, 22);
  dc.SetFont(wxFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS)));
  dc.DrawText("Front panel design", 62, 290);
  // The DC is still alive at the return, so the bitmap is deselected by hand.
  dc.SelectObject(wxNullBitmap);
  return bmp;
}

// Uses the same mask steps as ToolImage, so the corners around the rounded panel are transparent.
wxIcon ProgramIcon() {
  wxBitmap bmp(32, 32, 24);
  {
    wxMemoryDC dc(bmp);
    dc.SetBackground(wxBrush(kMask));
    dc.Clear();
    dc.SetPen(wxPen(wxColour(60, 60, 60), 2));
    dc.SetBrush(wxBrush(wxColour(205, 208, 212)));
    dc.DrawRoundedRectangle(2, 6, 28, 20, 3);
    dc.SetBrush(wxBrush(wxColour(30, 40, 70)));
    dc.DrawCircle(9, 16, 4);
    dc.DrawRectangle(16, 12, 10, 8);
  }
  wxImage img = bmp.ConvertToImage();
  img.SetMaskColour(kMask.Red(), kMask.Green(), kMask.Blue());
  wxIcon icon;
  icon.CopyFromBitmap(wxBitmap(img));
  return icon;
}
