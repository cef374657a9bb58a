// The program's own pictures, drawn in code: toolbar button images (16 x 15), the splash
// picture (bitmap 204, 480 x 360) and the program icon.
#pragma once

#include <wx/bitmap.h>
#include <wx/icon.h>

// The button image of a toolbar command.
wxBitmap ToolImage(int commandId);
// The splash picture.
wxBitmap SplashBitmap();
// The program's icon (32 x 32).
wxIcon ProgramIcon();
