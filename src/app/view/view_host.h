// What the view's logic asks of the window that carries it: the GL context, cursor, status bar,
// scroll bars, posted mouse moves, menus and message boxes. The wx canvas implements it; tests
// record the calls. Every point and rectangle is in client pixels (GL's physical pixels, y down)
// unless it says screen.
#pragma once

#include <string>

#include "app/view/view_types.h"
#include "document/display_settings.h"
#include "platform/compat.h"

class CShape;
class CTool;

// The two scroll bars beside the view.
enum ScrollBarId : int {
  SB_HORZ = 0,
  SB_VERT = 1,
};

// Cursors: the system arrow, and the program's own cursor resources by their ids.
enum CursorId : int {
  CURSOR_ARROW = 0,
  IDC_CURSOR_COPY = 105,         // the move tool dragging a copy
  IDC_CURSOR_HAND_CLOSED = 135,  // the hand tool while it drags
  IDC_CURSOR_HAND = 136,
  IDC_CURSOR_ZOOM_IN = 137,
  IDC_CURSOR_ZOOM_OUT = 138,
  IDC_CURSOR_ZOOM_WINDOW = 139,
  IDC_CURSOR_QUICK_ZOOM = 140,
  IDC_CURSOR_SELECT = 145,  // the selection tool
  IDC_CURSOR_PIN = 146,
  IDC_CURSOR_ROTATE = 148,
  IDC_CURSOR_GRIP_DRAG = 149,
  IDC_CURSOR_LINE = 154,
  IDC_CURSOR_RECTANGLE = 155,
  IDC_CURSOR_ELLIPSE = 156,
  IDC_CURSOR_SPLINE = 157,
  IDC_CURSOR_ROTATE_COPY = 158,
  IDC_CURSOR_POLYLINE = 159,
  IDC_CURSOR_POLYLINE_VERTEX = 161,
  IDC_CURSOR_ARC = 163,
  IDC_CURSOR_ARC_END = 164,
  IDC_CURSOR_DIN_HOLE = 178,
  IDC_CURSOR_TEXT = 182,
  IDC_CURSOR_DHOLE = 185,
  IDC_CURSOR_LIBRARY = 187,
  // The system's size cursors. The window draws the two diagonal ones itself: the toolkit's
  // stock diagonal cursors come out as the four-way arrow on GTK.
  IDC_SIZENWSE = 32642,  // diagonal, top-left to bottom-right
  IDC_SIZENESW = 32643,  // diagonal, top-right to bottom-left
  IDC_SIZEWE = 32644,    // left-right
  IDC_SIZENS = 32645,    // up-down
  IDC_SIZEALL = 32646,   // four-way move
};

// The menu resource of the view's context menu ("Editor"; its first submenu is shown).
constexpr int IDR_EDITOR_MENU = 166;

class IViewHost {
 public:
  virtual ~IViewHost() = default;

  // Makes the view window's GL context current; false while the window cannot take it (not yet
  // realised), and then no GL call may be made.
  virtual bool MakeCurrent() = 0;
  // Asks for a repaint of the view window.
  virtual void Invalidate() = 0;
  // Shows the frame just drawn into the window's back buffer.
  virtual void SwapBuffers() = 0;
  // Shows the cursor (a CursorId) while the mouse is over the view.
  virtual void SetCursor(int cursorId) = 0;
  // Writes a cp1252 text into a pane of the main frame's status bar.
  virtual void SetStatusPane(int pane, const std::string& text) = 0;
  // Scroll range of a bar, both ends inclusive, in panel units.
  virtual void SetScrollRange(int bar, int minPos, int maxPos) = 0;
  // Thumb position of a bar.
  virtual void SetScrollPos(int bar, int pos) = 0;
  // Queues a mouse move with these flags at the client point; it reaches the view after the
  // running handler has returned, never from inside it.
  virtual void PostMouseMove(UINT flags, CPoint client) = 0;
  // Shows a submenu of a menu resource as a popup at a screen point.
  virtual void ShowPopupMenu(int menuId, int subMenu, CPoint screen) = 0;
  // The client point in screen pixels.
  virtual CPoint ClientToScreen(CPoint client) = 0;
  // The mouse position in client pixels, also when it is outside the client area.
  virtual CPoint GetCursorPos() = 0;
  // The view's whole window (client area and its scroll bars) in client pixels.
  virtual CRect GetWindowRect() = 0;

  // TRUE when the main window has a menu bar with entries.
  virtual bool HasMenuBar() = 0;
  // TRUE when a menu entry with this command id exists in the main menu.
  virtual bool HasMenuCommand(int id) = 0;
  // Shows the entry of this command greyed.
  virtual void GrayMenuCommand(int id) = 0;
  // Removes the entry of this command from the menu; its accelerators stay in force.
  virtual void DeleteMenuCommand(int id) = 0;
  virtual void RedrawMenuBar() = 0;

  // Shows a cp1252 message box (MB_ styles of platform/message_box.h); an empty caption is the
  // application's title. Returns IDOK, IDCANCEL, IDYES or IDNO.
  virtual int MessageBox(const std::string& text, unsigned style, const std::string& caption) = 0;

  // Queues a menu command to the main window; it runs after the running handler has returned.
  virtual void PostCommandToMainWindow(int commandId) = 0;
  // TRUE while the clipboard holds the program's own format (the paste rule).
  virtual bool IsClipboardFormatAvailable() = 0;
  // TRUE when the window can run the dialog that a view command needs: the Settings sheet, or
  // the dialogs of the hole, text, library and D-hole tools.
  virtual bool CanRunDialog(int commandId) = 0;
  // Runs the "Settings" sheet modally, its Display page loaded with display; TRUE when its Tools
  // or Display page changed something.
  virtual bool RunSettingsSheet(const DisplayData& display) = 0;
  // Runs the "Text properties" sheet on a new text (its page edits text itself, with the design's
  // tool table); TRUE when it ended with OK. The text may be empty afterwards.
  virtual bool RunNewTextSheet(CShape& text, CArray<CTool>* tools) = 0;
  // Runs a print job of the open design: ID_FILE_PRINT, ID_FILE_PRINT_DIRECT or
  // ID_FILE_PRINT_PREVIEW, its options dialog first.
  virtual void RunPrintJob(int commandId) = 0;
  // Runs the view's hole dialog on a new hole macro with the panel thickness and the pin (mm);
  // the macro first takes the unit last chosen there. TRUE on OK, with the pin and the outer
  // diameter the dialog ended with (mm). A window without the dialog answers Cancel.
  virtual bool RunNewHoleDialog(CShape& /*macro*/, double /*thicknessMm*/, const CDPoint& /*pinMm*/,
                                CDPoint& /*placedPinMm*/, double& /*outerDiameterMm*/) {
    return false;
  }
  // Runs the D-hole dialog on a new D-hole (no Apply) with the design's tool table; TRUE on OK,
  // with the pin the dialog ended with (mm). A window without the dialog answers Cancel.
  virtual bool RunNewDHoleDialog(CShape& /*dhole*/, CArray<CTool>* /*tools*/, CDPoint& /*pinMm*/) { return false; }
};
