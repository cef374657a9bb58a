// The view's mouse-tool state: the current tool, the one before it, a temporary tool that
// overrides both while set, the message that ends the current tool, and the grips' sub-state.
#pragma once

#include "app/view/view_types.h"

// Mouse tool numbers; 1 to 9 and 13 are not used.
enum MouseTool : int {
  TOOL_SELECT = 0,
  TOOL_ZOOM_WINDOW = 10,
  TOOL_ZOOM_IN = 11,
  TOOL_ZOOM_OUT = 12,
  TOOL_QUICK_ZOOM = 14,
  TOOL_HAND = 15,
  TOOL_GRIP_DRAG = 16,
  TOOL_MOVE = 17,
  TOOL_ROTATE = 18,
  TOOL_LINE = 19,
  TOOL_SPLINE = 20,
  TOOL_RECTANGLE = 21,
  TOOL_ELLIPSE = 22,
  TOOL_POLYLINE = 23,
  TOOL_ARC = 24,
  TOOL_DIN_HOLE = 25,
  TOOL_TEXT = 26,
  TOOL_LIBRARY = 27,
  TOOL_DHOLE = 28,
};

// How the hover treats the end and vertex grips of the shape under the cursor.
enum EditSubState : int {
  EDIT_DRAW = 1,   // they start new lines, arcs and polylines
  EDIT_GRIPS = 2,  // they are dragged
};

// End message that never ends a tool.
constexpr UINT END_NEVER = 0xFFFFFFFFu;

class CEditMode {
 public:
  // The temporary tool when one is set, else the current tool.
  int GetTool() const { return m_tempTool != 0 ? m_tempTool : m_tool; }
  // Makes tool current with its end message when either differs from the present ones, keeping
  // the old tool as the previous one; returns the previous tool. The temporary tool stays.
  int SetTool(int tool, UINT endMessage);
  // Current and previous tool := tool, no temporary tool.
  void Init(int tool, UINT endMessage);
  // When the end message is 0 or equals message, the previous tool comes back; returns TRUE then.
  BOOL EndOnMessage(UINT message);
  // Sets (0 clears) the temporary tool; returns the current tool.
  int SetTemporary(int tool);
  BOOL HasTemporary() const { return m_tempTool != 0 ? TRUE : FALSE; }
  // Clears the temporary tool, or without one brings the previous tool back; returns the
  // previous tool.
  int EndTemporary();
  BOOL IsEditGrips() const { return m_subState == EDIT_GRIPS ? TRUE : FALSE; }
  void SetSubState(int state) { m_subState = state; }
  int GetSubState() const { return m_subState; }

  // Read access for the view and tests.
  int GetCurrentTool() const { return m_tool; }
  int GetPrevTool() const { return m_prevTool; }
  int GetTempTool() const { return m_tempTool; }
  UINT GetEndMessage() const { return m_endMessage; }

 private:
  int m_tool = 0;
  int m_prevTool = 0;
  int m_tempTool = 0;
  UINT m_endMessage = 0;
  int m_subState = 0;
};
