// The toolkit cursors that stand for the view's cursor ids (CursorId of app/view/view_host.h).
// The two diagonal size cursors are drawn here: GTK's stock diagonals show the four-way arrow.
#pragma once

#include <wx/cursor.h>
#include <wx/image.h>

// The image of a cursor this program draws itself, with its hot spot set as the image's cursor
// options; an invalid image for a cursor the toolkit provides.
wxImage DrawnCursorImage(int cursorId);

// The cursor for a view cursor id; ids without a cursor of their own give the arrow.
wxCursor CursorForId(int cursorId);
