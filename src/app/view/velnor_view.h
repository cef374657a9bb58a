// The OpenGL view of the panel, as plain code: the mapping between client pixels and panel
// units, zoom and scrolling, the start state of a design, the drag trackers and the tool state.
// The window that carries it (wxGLCanvas and scroll bars) forwards its events here and
// implements IViewHost.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/view/drag_tracker.h"
#include "app/view/edit_mode.h"
#include "app/view/print_layout.h"
#include "app/view/scene_flags.h"
#include "app/view/view_document.h"
#include "app/view/view_host.h"
#include "app/view/view_types.h"
#include "core/geometry.h"
#include "document/page_notify.h"
#include "resources/command_ids.h"

class CShape;

class CShape;
class CShapeList;
class CmyPolyline;

// Bits of CVelnorView::GetCursorZone.
enum CursorZone : int {
  ZONE_CLIENT = 0x1,
  ZONE_LEFT = 0x2,
  ZONE_RIGHT = 0x4,
  ZONE_ABOVE = 0x8,
  ZONE_BELOW = 0x10,
  ZONE_VSCROLL = 0x20,  // right of the client area, on the vertical scroll bar
  ZONE_HSCROLL = 0x40,  // below the client area, on the horizontal scroll bar
};

// The print bitmap as drawn: RGBA rows bottom-up, as GL reads them.
struct PrintBitmap {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// What an update handler says about a view command; unset parts keep the entry's state.
struct ViewCommandState {
  int enabled = -1;  // 1 enabled, 0 greyed, -1 untouched
  int checked = -1;  // 1 checked, 0 unchecked, -1 untouched
  void Enable(bool on) { enabled = on ? 1 : 0; }
  void SetCheck(bool on) { checked = on ? 1 : 0; }
};

class CVelnorView : public IPageNotifySink {
 public:
  // Pixels per panel unit are kept within these bounds, so repeated zoom steps can neither
  // reach 0 nor overflow the integer conversions.
  static constexpr double kMinZoom = 1e-8;
  static constexpr double kMaxZoom = 100.0;
  // The background colour, RGB(225, 253, 249), opaque.
  static constexpr COLORREF kBackground = RGB(225, 253, 249);

  explicit CVelnorView(IViewHost& host);
  CVelnorView(const CVelnorView&) = delete;
  CVelnorView& operator=(const CVelnorView&) = delete;

  // The open design; null while there is none.
  void SetDocument(IViewDocument* doc) { m_pDocument = doc; }
  IViewDocument* GetDocument() const { return m_pDocument; }
  // The panel size in 1/100 mm, (0, 0) without a document.
  CSize GetPanelSize() const;

  // --- Window and GL context -------------------------------------------------------------
  // The GL state set once per context, right after it first became current.
  void InitGLState();
  // New client size in pixels. A fit asked for while the client area was empty runs now.
  void OnSize(int cx, int cy);
  // Clears the window to the background colour; returns TRUE (nothing else erases it).
  BOOL OnEraseBkgnd();
  // Builds the display lists that a settings change could not build while no context was
  // current. Call with the window's context current, before drawing.
  void BuildPendingLists();

  // --- Projection ------------------------------------------------------------------------
  // Viewport, orthographic projection and the zoom scale for the next frame (mode GL_RENDER).
  // Left as an identity projection while the client area or the panel is empty.
  void SetupProjection(unsigned renderMode);
  // gluOrtho2D over m_orthoExtent.
  void SetOrtho();
  // Half the client size in panel units, rounded to whole units.
  void UpdateHalfView();

  // Client pixel -> panel point, rounded to whole units.
  CPoint ScreenToPanel(CPoint p) const;
  // Client pixel -> exact panel point.
  CDPoint ScreenToPanelD(CPoint p) const;
  // Panel point -> client pixel (truncated).
  CPoint PanelToScreen(CPoint q) const;
  CPoint PanelToScreenD(const CDPoint& q) const;
  // Rectangles corner by corner (top-left, bottom-right), not normalised.
  CRect ScreenRectToPanel(const CRect& r) const;
  CRect PanelRectToScreen(const CRect& r) const;
  CRect PanelDRectToScreen(const CDRect& r) const;

  // --- Zoom and scrolling ----------------------------------------------------------------
  // Fits the panel into the window, touching two opposite edges, centred.
  void ZoomAll();
  // Zooms so that the client rectangle r fills the window, centred on it.
  void ZoomToRect(CRect r);
  // Sets the zoom (pixels per panel unit, within the bounds) keeping panelPoint under the last
  // mouse position; a zoom that is not a positive number changes nothing.
  void ZoomAtPoint(CPoint panelPoint, double newZoom);
  // The factor that makes rect fill client: min of the width and height ratios, 1.0 for an
  // empty rect.
  static double GetZoomRatio(CRect rect, CRect client);
  // m_center into the panel, 0..W and 0..H.
  void ClampCenter();
  // ClampCenter, scroll positions, redraw.
  void ClampAndScroll();
  // The thumbs from m_center: horizontal m_center.x, vertical H - m_center.y.
  void SetScrollPositions();
  // Where the mouse is: a CursorZone bit set.
  int GetCursorZone();
  // The CursorZone bits of point p for a client rectangle and the whole window's rectangle.
  static int CursorZoneOf(const CRect& client, const CRect& window, CPoint p);

  // --- Start of a design -----------------------------------------------------------------
  // First update for a new or opened design: menu entries, then ResetView.
  void OnInitialUpdate();
  // Centre on the panel, selection tool, grid and snap from the settings, scroll bars; the
  // zoom stays.
  void ResetView();
  // Display settings -> panel tracker snap and origin, grid display lists.
  void ApplyGridSettings();
  // The two grid display lists (vertical lines; horizontal lines and the panel border); steps
  // and origin in panel units. An unusable step keeps the old lists.
  void BuildGridLists(double stepX, double stepY, CDPoint origin);
  // Marks a redraw as pending and asks the window for it.
  void InvalidateView(BOOL erase = FALSE);

  // --- Scene (scene.cpp) -----------------------------------------------------------------
  // A paint of the window, its context current and the projection set up: the queued display
  // lists deleted, lists a settings change could not build built, then RenderAndSwap. Nothing
  // without a document.
  void OnDraw();
  // A new design asks for its panel at its first paint (also one of an empty window, which
  // draws nothing), through the command once the paint is over.
  void AskForPanelIfDue();
  // The screen frame: DrawScene(SCENE_GRID | SCENE_PANEL), the buffers swapped, then the GL
  // error check (each error code reported once).
  void RenderAndSwap();
  // Draws the scene for the screen, the print bitmap or the pick pass (SceneFlags): panel,
  // grid, print outline, the root list's shapes with their pick names, selection marks and the
  // mouse tools' feedback.
  void DrawScene(int sceneFlags);
  // The filled panel outline in its colour, compiled into m_panelList.
  void BuildPanelList();
  // The black panel outline of a print, 3 pixels wide (5 in the preview).
  void DrawPrintOutline(int sceneFlags);
  // Writes each given, non-empty text (cp1252) into status pane 0, 1 or 2.
  void SetStatusPanes(const std::string* pane0, const std::string* pane1, const std::string* pane2);
  // Deletes the display lists the model has dropped. Only with the window's own context current.
  void DeleteQueuedDisplayLists();
  // One grid step in pixels at the current zoom (normalised), per axis.
  CSize GetGridStepPixels() const;
  // The selection-mark mode (SelectionFlags) for this many selected shapes under a menu tool.
  static int SelectionMarkMode(int selectedCount, int menuTool);

  // --- Printing (print_render.cpp) --------------------------------------------------------
  // Draws the scene with the print flags of options into a bitmap of layout's size (or smaller,
  // LimitPrintBitmap) in an off-screen context of its own; the screen's context and display lists
  // are as they were afterwards. FALSE with the reason in error when nothing could be drawn.
  bool RenderPrintBitmap(const PrintLayout& layout, const PrintOptions& options, bool preview, PrintBitmap& out,
                         std::string& error);

  // --- Tool state ------------------------------------------------------------------------
  // Sets a sub-state (state != 0) or toggles it (0); returns the previous sub-state.
  int ToggleSubState(int state);
  // TRUE when the hover may offer a shape's grips or frame under the current menu tool (the
  // temporary tool does not count): always for selection and rotation; for the hand, grip,
  // move and insert tools only when the shape is selected; never for the zoom tools.
  // CanEditHoverShape(shape) is this with the shape's selection state, FALSE for no shape.
  BOOL CanEditHoverWith(BOOL shapeSelected) const;

  // CanEditHoverWith for a shape; FALSE for none.
  BOOL CanEditHoverShape(const CShape* shape) const;

  // --- Picking and hover (picking.cpp) ---------------------------------------------------
  // Selection buffer of the pick pass, in GLuints.
  static constexpr int kPickBufferSize = 512;
  // Draws the scene as a pick pass in a 7 x 7 pixel box about the client point and reads the
  // hits: mode 1 click selection, 2 hover, 3 both, any other only the pass. Returns m_hitId.
  // Needs the window's GL context (made current here); without it nothing changes.
  // (PickAt is declared with the hover's other operations below.)
  // The click rule on hitCount records of buffer (kPickBufferSize GLuints) under root.
  void SelectFromHits(const unsigned* buffer, int hitCount, CShape* root, BOOL shift);
  // The hover rule on the same records: m_hitId, m_hitPart, m_hitVertex, the temporary tool
  // and the cursor.
  void HoverFromHits(const unsigned* buffer, int hitCount, CShape* root);
  // The size cursor of a frame grip (parts 2 to 9) of a shape turned by angle degrees with the
  // mirror signs sx, sy.
  static int SizeCursorFor(int part, double angle, int sx, int sy);
  // The hovered shape, or NULL when there is none or the design has changed its shapes since
  // the hover found it (undo, redo, delete, a new or opened design). Never a freed shape.
  CShape* ResolveHitShape();
  // The design's root list, NULL without one.
  CShapeList* GetRootList() const;

  // --- Mouse tools (mouse_tools.cpp) -----------------------------------------------------
  // Window messages: key-and-button flags and the client point.
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnRButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonDblClk(UINT flags, CPoint point);
  void OnMButtonDown(UINT flags, CPoint point);
  // m_shiftDown and m_ctrlDown from a press's flags.
  void SetKeyStates(UINT flags);
  // Arc tool, step 1: the arc's end follows the mouse at the client point.
  void FollowArcEnd(CPoint point);
  // The zoom factor of one step of the zoom tools.
  static constexpr double kZoomStep = 3.3;

  // --- Drag feedback and status texts (drag_feedback.cpp) --------------------------------
  // Each builds the feedback of a running left drag into m_feedbackRect and m_feedbackKind for
  // the next scene and returns TRUE; FALSE (nothing changed) without a left drag.
  BOOL FeedbackRect(int kind);
  BOOL FeedbackLine();
  BOOL FeedbackVertex();
  BOOL FeedbackEllipse(BOOL circle);
  BOOL FeedbackRubberBand();
  // Clears feedback left from an earlier drag and redraws; TRUE when there was any.
  BOOL ClearStaleFeedback();
  // (UpdateStatusText is declared with the hover's other operations below.)
  // The pane-0 text of the drag modes for a delta (dx, dy) in panel units and the design unit.
  std::string DragStatusText(int statusMode, int dx, int dy) const;

  // --- Placement of new shapes (placement.cpp) -------------------------------------------
  // Puts a new shape into the design from the last drag and takes it over: added to the root
  // list with one undo snapshot and selected, or deleted. NULL does nothing.
  void PlaceNewShape(CShape* shape);
  // A new shape of the kind an insert tool makes, with its class defaults; NULL for a tool that
  // makes none (or whose kind does not exist yet).
  static CShape* CreateShapeForTool(int tool);
  // (path_attachment.cpp) The end of the hovered shape that m_hitPart names, world, into p: TRUE
  // when there is one. A part that is no end grip clears m_hitId and m_hitPart.
  BOOL HoveredEndPoint(CDPoint& p);
  // The arc tool's circle from a grip or press point p and the release point end: centred on end
  // and starting at p, or with Ctrl centred on p; sweep 0. FALSE (s unchanged) when the two
  // points coincide or s is no arc.
  BOOL SetArcCircle(CShape& s, const CDPoint& p, const CDPoint& end) const;
  // A new open path started on a hovered end grip: given its geometry from that end, put into the
  // design next to the hovered shape with one undo snapshot, selected. TRUE when the hover decided
  // the placement (s is then added, or deleted and reset); hit is the hovered shape (to select
  // as well), NULL without one. FALSE: no end grip was hovered, s is left as it was.
  BOOL AttachToHoveredEnd(std::unique_ptr<CShape>& s, const CDPoint& end, CShape*& hit);
  // The text tool's part of the placement: height and box from the drag (press start, release
  // end), then the "Text properties" sheet and the layout. false when the text is to be dropped
  // (Cancel, or an empty text).
  bool PrepareNewText(CShape& shape, const CDPoint& start, const CDPoint& end);
  // A text dragged no higher than this (mm) gets the default height (mm) and box.
  static constexpr double kMinDraggedTextHeight = 2.5;
  static constexpr double kDefaultTextHeight = 5.0;
  // (hole_placement.cpp) The DIN hole tool's click: the view's hole dialog on a copy of the
  // design's hole prototype, pinned at the release point; OK places it and makes it the next
  // hole's prototype, Cancel places nothing.
  void PlaceNewHole(CPoint point);
  // The D-hole tool's click: a copy of the design's D-hole prototype centred on the release
  // point, placed through its dialog.
  void PlaceNewDHole(CPoint point);
  // The hole tool's part of the placement: the macro sized on the dialog's pin and outer
  // diameter, added with one undo snapshot, rebuilt and selected.
  void PlaceHoleMacro(std::unique_ptr<CShape>& s);
  // The D-hole tool's part: the dialog on the new D-hole; on OK it is moved to the dialog's pin
  // and becomes the next D-hole's prototype. false when it is to be dropped (Cancel).
  bool PrepareNewDHole(CShape& s);

  // --- The polyline tool and vertex grips (polyline_tool.cpp) ------------------------------
  // The hovered polyline when the hover found one of its vertex grips, else NULL.
  CmyPolyline* HoveredVertexPolyline();
  // Left press: the panel point of the vertex before the hovered one, for the two-segment
  // feedback of an insertion.
  void RememberPreviousVertex();
  // Mouse move: the feedback of a new polyline, an extension from the last vertex or an
  // insertion before another; FALSE without a left drag.
  BOOL FeedbackPolyline();
  // Right press on a vertex grip: one undo step, then the vertex is deleted (a polyline of one
  // segment is removed, every pointer to it cleared first) and no context menu follows.
  void DeleteHoveredVertex();
  // Placement of a new open path dragged from a hovered vertex grip to end: the polyline tool
  // adds a vertex there instead of a new shape, the line and spline tools start at the vertex.
  // TRUE when it took the shape over (added or deleted); FALSE places it as without a hover.
  bool AttachAtHoveredVertex(std::unique_ptr<CShape>& shape, const CDPoint& end);

  // --- Keyboard ----------------------------------------------------------------------------
  // A key went down or up (virtual-key codes). Repeats are told apart here from the down and up
  // pairs, as the toolkit's own repeat flag cannot be relied on: a second down without an up
  // between is a repeat.
  void OnKeyDown(UINT vk);
  void OnKeyUp(UINT vk);
  // The window lost the keyboard focus: keys held now send their up to another window, so they
  // no longer count as held for the repeat rule.
  void OnKillFocus();
  // Sets the cursor: the current tool's over the client area (HTCLIENT), else the system arrow;
  // returns TRUE.
  BOOL OnSetCursor(int hitTest);
  // The cursor of the current tool over the client area; some tools keep m_hCursor as it is.
  int GetToolCursor() const;

  // --- Commands ----------------------------------------------------------------------------
  // Runs a view command; FALSE when the view has no handler for id.
  BOOL OnCommand(int id);
  // Fills state for a view command; FALSE when the command has no update rule (its entry
  // keeps the state it has).
  BOOL OnUpdateCommand(int id, ViewCommandState& state) const;
  // The design-information box: object count, thickness and panel size.
  void ShowDesignInfo();
  // Its text, in the design's display unit.
  std::string GetDesignInfoText() const;
  // The panel point at the window centre.
  CPoint GetViewCenter() const { return m_center; }

  // --- Context menu, wheel, scroll bars ----------------------------------------------------
  // A context-menu request at a screen point, (-1, -1) from the keyboard. A request from the
  // mouse while the right button is still down (the toolkit asks at the press) waits for the
  // release, so that the release's own handling decides first.
  void OnContextMenu(CPoint screen);
  // Call at the end of the right-button release with its client point: a waiting request is
  // decided and shown now.
  void ShowDeferredContextMenu(CPoint client);
  // The wheel: zooms over the client area, scrolls over the scroll bars. Returns TRUE; the
  // window's default handling of the wheel follows in every case.
  BOOL OnMouseWheel(UINT flags, int delta, CPoint point);
  // Scroll-bar requests (ScrollCode); trackPos is the thumb position of SB_THUMBTRACK. Returns
  // TRUE when the code acted (the window's default handling runs then), FALSE for the others.
  BOOL OnVScroll(UINT code, int trackPos);
  BOOL OnHScroll(UINT code, int trackPos);

  // --- Notifications from the pages --------------------------------------------------------
  int OnPageNotify(int code, CShape* editedCopy) override;
  // The page's settings become the design's display settings and the grid is applied; the
  // design is not marked modified here (the Settings sheet does that).
  int OnDisplayApply(const DisplayData& settings) override;

  // --- Hover, grips and drag status (the mouse tools') ---------------------------------------
  // Pick at a client point: mode 1 click selection, 2 hover, 3 both; returns the pick name hit.
  int PickAt(CPoint client, int mode);
  // The selection pass of a pick at a client point into buffer (kPickBufferSize names); the
  // number of hit records, 0 when the buffer could not hold them all. The context is current.
  int RunSelectionPass(CPoint client, std::vector<unsigned>& buffer);
  // Applies a panel point to the grip m_hitPart of shape; 0 for no shape, 1 or 2 by the grip.
  int DragGrip(CShape* shape, CDPoint point);
  // (grip_editing.cpp) The grip drag: the press on the hovered grip saves the shape's geometry;
  // each move applies the grip's point, the release commits it (a click toggles the sub-state).
  void BeginGripDrag();
  void GripDragMove();
  void GripDragRelease(CPoint point);
  // Ends a grip drag however it ends: the shape no longer carries the editing mark.
  void EndGripDrag();
  bool IsGripDragRunning() const;
  // The window lost the mouse: a running grip drag ends where it is.
  void OnCaptureLost();
  // Status panes 0 and 1 for a StatusMode; FALSE when a shape mode found no selected shape.
  BOOL UpdateStatusText(int statusMode);

  // --- Members (named as the view's other handlers use them) -----------------------------
  CSize m_clientSize;      // client width and height, pixels
  CRect m_clientRect;      // client rectangle, pixels
  CPoint m_center;         // panel point at the window centre; the scroll position
  CSize m_orthoExtent;     // orthographic extents: the panel widened to the window aspect
  double m_zoom = 1.0;     // pixels per panel unit
  double m_halfViewX = 0;  // half the client width in panel units, whole
  double m_halfViewY = 0;  // half the client height in panel units, whole
  double m_glScale = 1.0;  // scale after the orthographic projection
  CPoint m_lastMouse;      // client point of the last mouse move

  CDragTracker m_panelTracker;   // panel units, snapped
  CDragTracker m_screenTracker;  // client pixels, never snapped
  CEditMode m_toolState;

  int m_hCursor = CURSOR_ARROW;  // cursor of the current tool
  CRect m_feedbackRect;          // drag feedback in panel units, empty when none
  BOOL m_feedbackShown = FALSE;  // the move tool's feedback flag
  BOOL m_redrawPending = FALSE;
  BOOL m_contextMenuAllowed = TRUE;

  // Mouse tools and hover.
  BOOL m_shiftDown = FALSE;      // Shift as the view knows it (keys and button presses)
  BOOL m_ctrlDown = FALSE;       // Ctrl likewise
  CDPoint m_downPoint;           // exact panel points of the last left press,
  CDPoint m_upPoint;             // left release
  CDPoint m_movePoint;           // and move
  int m_hitId = 0;               // pick name of the shape under the mouse, 0 none
  int m_hitPart = 0;             // its PickPart, 0 none
  int m_hitVertex = -1;          // vertex index of a vertex hit, -1 none
  int m_prevHitId = 0;           // m_hitId before the last click selection
  CShape* m_hitShape = nullptr;  // the shape of m_hitId; read it through ResolveHitShape
  uint64_t m_hitGeneration = 0;  // the design's shape generation when m_hitShape was found
  int m_feedbackKind = 0;        // FeedbackKind the next scene draws once
  CPoint m_prevVertex;           // panel point of the polyline vertex before the dragged one
  CShape* m_arcShape = nullptr;  // the arc the arc tool is building
  // What the hole dialog ended with for the hole being placed (mm).
  CDPoint m_newHolePinMm;
  double m_newHoleDiameterMm = 0;
  int m_arcStep = 0;             // arc tool: 0 idle, 1 sweep follows the mouse, 2 fixing click
  int m_gripDragId = 0;          // pick name of the shape of the running grip drag, 0 none
  bool m_gripChangeDue = false;  // that drag has not changed its shape yet (no undo step taken)

  unsigned m_gridListX = 0;  // vertical grid lines
  unsigned m_gridListY = 0;  // horizontal grid lines and the panel border; m_gridListX + 1
  unsigned m_panelList = 0;  // the filled panel outline
  BOOL m_listsReady = FALSE;

 private:
  // The GL error check after a screen frame.
  void CheckGLError();
  // The mouse tools' part of the scene, drawn after the selection marks (scene_feedback.cpp).
  void DrawToolFeedback(int sceneFlags);

  // m_zoom := z within the bounds; FALSE (nothing changed) when z is not a positive number.
  bool SetZoom(double z);

  // Keys: the quick zoom starts or ends; a running grip drag takes its grip again from the
  // saved geometry, returning DragGrip's result (0 when there is no such shape).
  void StartQuickZoom();
  void EndQuickZoom();
  int ReapplyGrip();
  // The shape of the running grip drag, NULL when there is none or it is gone.
  CShape* GripDragShape();
  // The first change of a grip drag takes its undo snapshot and sets the editing mark; shape is
  // looked up again afterwards (NULL when it is gone).
  void BeforeGripChange(CShape*& shape);
  // TRUE when a grip drag runs with a hovered part that the key re-evaluates (not 0 or pin,
  // nor the vertex, nor the arc ends when withArcEnds is FALSE).
  bool IsGripDragOfPart(bool withArcEnds) const;
  // Ends any running drag as if it had been released without effect.
  void EndRunningDrag();
  // Forgets the hovered shape and the arc under construction (after edits that may delete them).
  void ForgetShapePointers();
  // The context-menu decision and popup at a screen point.
  void ShowContextMenuAt(CPoint screen);

  // Command handlers and update rules (view_commands.cpp).
  struct CommandEntry;
  static const CommandEntry* FindCommand(int id);
  void OnToolArrow();
  void OnZoomWindow();
  void OnZoomIn();
  void OnZoomOut();
  void OnZoomAll();
  void OnHand();
  void OnInsertTool(int tool);
  void OnViewGrid();
  void OnViewSnap();
  void OnViewToolPath();
  void OnToggleSubState();
  void OnEditCopy();
  void OnEditCut();
  void OnEditPaste();
  void OnEditUndo();
  void OnEditRedo();
  void OnEditSettings();
  void OnFilePrint();
  void OnFilePrintDirect();
  void OnFilePrintPreview();
  // TRUE when the kind an insert tool makes can be created (and its dialog runs).
  bool IsInsertToolAvailable(int tool, int commandId) const;

  IViewHost& m_host;
  std::set<UINT> m_keysHeld;           // keys down without their up yet
  bool m_contextMenuDeferred = false;  // a mouse request waits for the right-button release
  IViewDocument* m_pDocument = nullptr;
  bool m_fitPending = false;    // ZoomAll asked while the client area was empty
  bool m_listsPending = false;  // settings applied while no GL context could be made current
  // GL error codes already shown: a persistent error would otherwise open a box every frame.
  std::vector<unsigned> m_reportedGLErrors;
};
