// The cursors that stand for the view's cursor ids (CursorId of app/view/view_host.h): each tool
// has its own. Where GTK has a fitting cursor it is used; the others are drawn here (GTK's stock
// diagonals show the four-way arrow, and it has no zoom, fist, copy, rotation or shape cursors).
#pragma once

#include <wx/cursor.h>
#include <wx/image.h>

// The image of a cursor this program draws itself, with its hot spot set as the image's cursor
// options; an invalid image for a cursor the toolkit provides.
wxImage DrawnCursorImage(int cursorId);

// The toolkit cursor of an id that has no drawn image; the arrow for ids without a cursor.
wxStockCursor StockCursorFor(int cursorId);

// The cursor for a view cursor id; ids without a cursor of their own give the arrow.
wxCursor CursorForId(int cursorId);
