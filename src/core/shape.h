// CShape: the base of every drawing object on the panel. Its attributes, flag words and record,
// and the virtual interface through which the document, the view, the pages and the price
// calculation treat all objects alike. The interface is declared in one block per concern, each
// block naming the source file that implements it (shape_record.cpp, shape_geometry.cpp,
// shape_selection.cpp, shape_toolpath.cpp, shape_estimate.cpp, shape_drawing.cpp with
// shape_box_drawing.cpp, shape_gcode.cpp): virtual operations first, then the helpers.
//
// Lengths are doubles in 1/100 mm with y up, unless a comment says mm; angles are degrees.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/draw_flags.h"
#include "core/geometry.h"
#include "core/machining.h"
#include "core/shape_tree.h"
#include "platform/archive.h"
#include "platform/compat.h"

class CShape;
class CShapeArena;
class CShapeList;
class CTool;
class CDC;  // the painter of the small GDI-style previews (platform/painter.h); NULL means OpenGL

// 32-bit type tag written before every shape record and answered by GetType.
enum ShapeType : int32_t {
  SHAPE_GROUP = 1,
  SHAPE_LINE = 2,
  SHAPE_RECT = 3,
  SHAPE_SPLINE = 4,
  SHAPE_ELLIPSE = 5,
  SHAPE_POLYLINE = 6,
  SHAPE_ARC = 7,
  SHAPE_DHOLE = 8,
  SHAPE_BASE = 10,  // CShape itself: never stored, never created by a reader
  SHAPE_HOLEMACRO = 11,
  SHAPE_TEXT = 12,
};

// Machine commands before and after an object, m_ncCommands.
enum NcCommandFlags : int32_t {
  NC_SPINDLE_OFF_BEFORE = 0x1,
  NC_SPINDLE_ON_BEFORE = 0x2,
  NC_SPINDLE_OFF_AFTER = 0x4,
  NC_SPINDLE_ON_AFTER = 0x8,
  NC_COOLANT_ON_BEFORE = 0x10,
  NC_COOLANT_OFF_BEFORE = 0x20,
  NC_COOLANT_ON_AFTER = 0x40,
  NC_COOLANT_OFF_AFTER = 0x80,
  NC_STOP_BEFORE = 0x100,
  NC_STOP_AFTER = 0x200,
  NC_SPINDLE_OFF_ON_RETURN = 0x400,
};

// m_state: selection among siblings, drag mark, display unit, editing.
enum StateFlags : int32_t {
  STATE_PRIMARY = 0x1,
  STATE_SECONDARY = 0x2,
  STATE_SELECTION_MASK = 0xF,
  STATE_DRAG_MARK = 0x10,
  STATE_UNIT_MASK = 0xF00,  // UNIT_MM (256) or UNIT_INCH (512)
  STATE_EDITING = 0x1000,
};

// m_mirror: mirroring about the pin.
enum MirrorFlags : int32_t {
  MIRROR_X = 0x1,  // flipped left-right
  MIRROR_Y = 0x2,  // flipped top-bottom
  MIRROR_Z = 0x4,  // never set by a command
};

// m_protection: per-shape locks; each class allows a subset (GetAllowedProtections).
enum ProtectionFlags : int32_t {
  PROTECT_X = 0x1,
  PROTECT_Y = 0x2,
  PROTECT_WIDTH = 0x4,
  PROTECT_HEIGHT = 0x8,
  PROTECT_SIZE = 0x10,
  PROTECT_ROTATION = 0x20,
  PROTECT_GROUP_RESIZE = 0x40,
  PROTECT_UNGROUP = 0x80,
};

// Result bits of CShape::BuildPaths.
enum BuildPathsStatus : int {
  PATHS_OUTLINE_BUILT = 0x1,
  PATHS_OUTLINE_CACHED = 0x2,
  PATHS_NO_OUTLINE = 0x4,
  PATHS_PATH_BUILT = 0x8,
  PATHS_PATH_CACHED = 0x10,  // or there is no tool
};

// m_treeFlags: a group placed from a library shows as one tree item without its members.
constexpr int32_t TREE_LEAF = 0x2;

// m_options bit of the D-hole.
constexpr int32_t OPTION_ONE_FLAT = 0x10;

// The class record of a stored class: its name. Objects are created by their type tag through the
// registry (core/core_registry.h), never through the class record.
struct CRuntimeClass {
  const char* m_lpszClassName;
};

// The attributes a shape seldom has other than their defaults and that few places set: the user
// values, the font, the library mark, the spares and the depth twin. Shapes hold them in a block
// that copies share (CShapeColdRef), so a large design mostly holds none of its own.
struct CShapeCold {
  double m_userDoubles[10] = {};  // [0] face level (mm), [1] and [2] slants, text: [0] height
  double m_savedDepth = 1.0;      // the depth twin of the saved state, never filled
  int32_t m_userInts[10] = {};
  int32_t m_libraryMark = 0;
  int32_t m_spare1 = 0;  // stored and copied, never interpreted
  int32_t m_spare2 = 0;  // stored and copied, never interpreted
  LOGFONT m_font{};
  uint8_t m_userBytes[10] = {};

  // True when every value has other's bits (0.0 and -0.0, NaN payloads told apart): a file
  // written from either holds the same bytes.
  bool SameBits(const CShapeCold& other) const;
};

// A counted handle on a block of cold values; no block stands for the defaults. Copies share
// the block and Edit makes it the handle's own first, so writing one shape's values never
// changes another's. Shapes are copied on the main thread only: the count is a plain one.
class CShapeColdRef {
 public:
  CShapeColdRef() = default;
  CShapeColdRef(const CShapeColdRef& other) noexcept : m_block(other.m_block) {
    if (m_block != nullptr) ++m_block->refs;
  }
  CShapeColdRef& operator=(const CShapeColdRef& other) noexcept {
    if (other.m_block != nullptr) ++other.m_block->refs;
    Release();
    m_block = other.m_block;
    return *this;
  }
  ~CShapeColdRef() { Release(); }

  const CShapeCold& Get() const { return m_block != nullptr ? m_block->values : kDefaults; }
  // The values to write, in a block this handle alone holds.
  CShapeCold& Edit();
  // Takes values, sharing no block with anyone when they differ from the present ones (none at
  // all when they are the defaults).
  void Set(const CShapeCold& values);
  // Set, but values equal to last's share its block, and a new block becomes last.
  void SetSharingWith(const CShapeCold& values, CShapeColdRef& last);
  bool SameBlock(const CShapeColdRef& other) const { return m_block == other.m_block; }
  bool IsDefault() const { return m_block == nullptr; }

  static constexpr CShapeCold kDefaults{};

 private:
  struct Block {
    CShapeCold values;
    uint32_t refs;
  };
  void Release() noexcept {
    if (m_block != nullptr && --m_block->refs == 0) delete m_block;
    m_block = nullptr;
  }
  Block* m_block = nullptr;
};

class CShape {
 public:
  // The identity of the kind: its tag and class name. Every kind declares its own pair; GetType,
  // GetClassName, GetRuntimeClass, its record and its registration all read them.
  static constexpr ShapeType kType = SHAPE_BASE;
  static constexpr const char* kClassName = "CShape";

  CShape();
  // The shape CopyFrom(other) would make of a new one: other's attributes, no links, pick name 0,
  // empty caches, no display list, no suspended locks.
  CShape(const CShape& other);
  CShape& operator=(const CShape&) = delete;

  // Makes every attribute equal to other's, without its links (a shape in a chain keeps its
  // own), with pick name 0 and its own caches; returns *this.
  CShape& CopyFrom(const CShape& other);

  // ==== Record, class, lifetime and kind queries (shape_record.cpp) ==============================
  // The class record of this class.
  virtual const CRuntimeClass* GetRuntimeClass() const;
  // Queues the display list for deletion; never frees siblings or the parent.
  virtual ~CShape();
  // Writes or reads the whole record of the class: tag (writing only), version, shape record,
  // own fields; reading ends with SaveState. Archive errors propagate.
  virtual void Serialize(CArchive& ar);

  // The class name: "CShape", "CShapeList", each kind its own.
  virtual std::string GetClassName() const;

  // Leaves below this shape: 1 (a list: the sum over its members).
  virtual int CountLeaves() const;
  // Direct children: 1 (a list: its chain length).
  virtual int GetChildCount() const;

  // A new object of this kind with equal attributes, no parent, no siblings; the caller owns it.
  virtual CShape* Clone() const;
  // The same copy placed in arena, which owns it (a kind without its own placement is copied
  // with Clone and handed to the arena).
  virtual CShape* CloneIn(CShapeArena& arena) const;
  // True when destroying the members this kind adds to CShape's would release no memory (so the
  // arena may leave its copy undestroyed). A kind that adds members declares its own.
  bool OwnMembersFreeNothing() const { return true; }

  // Text: TRUE when a new glyph starts at the point index.
  virtual BOOL IsGlyphBreak(int index) const;
  // TRUE for a group (CShapeList; not the hole macro).
  virtual BOOL IsGroup() const;
  // TRUE for the open-path kinds (arc, line, spline, polyline).
  virtual BOOL IsOpenPath() const;
  // TRUE for the kinds with a line width (arc, line, spline).
  virtual BOOL IsLineLike() const;
  // TRUE when the machining type has the through-cut bit.
  virtual BOOL IsThruHole() const;

  // The ShapeType tag (SHAPE_BASE for CShape).
  virtual int GetType() const;

  // Non-virtual helpers.
  // Tag (storing only) and version, then the shape record: the start of every class's record.
  void SerializeHeader(CArchive& ar);
  // Record of the shape attributes alone (without tag and version), in either direction.
  void SerializeShapeRecord(CArchive& ar);
  // Face name of the font up to its terminating zero, never past the 32 stored bytes.
  std::string GetFaceName() const;

  // ==== Geometry, transforms and group membership (shape_geometry.cpp) ===========================
  // Polyline and text: add a vertex (box coordinates) before index, -1 appends; else nothing.
  virtual void AddPoint(const CDPoint& point, int index);
  // Polyline and text: replace the vertices by n integer box points; else nothing.
  virtual void AddPoints(const POINT* points, int n);

  // Insets the box by d on every side; 0 done, -1 when the box would vanish.
  virtual int Shrink(double d);

  // Mirror left-right / top-bottom about the pin (the argument is not read by the base).
  virtual void FlipH(int unused);
  virtual void FlipV(int unused);
  // Text: lays out its glyph points again; else nothing.
  virtual void RebuildPoints();
  // Own rotation about the pin, degrees in [-180, 180].
  virtual double GetAngle() const;

  // Start of an open path, world; the pin for a plain shape.
  virtual CDPoint GetStartPoint() const;

  // Bottom edge of the box, world.
  virtual double GetBottom() const;
  // World bounding rectangle; flags 2: of the tool path (1 | 2: grown by the tool radius).
  virtual CDRect GetBoundRect(int flags);
  // Centre of the box; with world set mapped through the shape and its groups.
  virtual CDPoint GetCenter(BOOL world) const;

  // End of an open path, world; the pin for a plain shape.
  virtual CDPoint GetEndPoint() const;

  // World height in a display unit (UNIT_MM: mm, UNIT_INCH: inch, else internal).
  virtual double GetHeightIn(int unit) const;
  // World height.
  virtual double GetHeight() const;
  // Left edge of the box, world.
  virtual double GetLeft() const;

  // World pin in a display unit / world pin.
  virtual double GetPinXIn(int unit) const;
  virtual double GetPinX() const;
  virtual double GetPinYIn(int unit) const;
  virtual double GetPinY() const;

  // Outline into out (a plain shape: the box's four sides as 8 points); with world set mapped
  // through the shape and its groups. Returns the number of points.
  virtual int GetOutline(CArray<CDPoint>& out, BOOL world, double unused) const;
  // Right and top edges of the box, world.
  virtual double GetRight() const;
  virtual double GetTop() const;
  // The unrotated box, world, normalised.
  virtual CDRect GetRect() const;
  // Kind parameters in a display unit / raw.
  virtual double GetParamAIn(int unit) const;
  virtual double GetParamA() const;
  virtual double GetParamBIn(int unit) const;
  virtual double GetParamB() const;

  // Slant angles of rectangles (user doubles 2 and 1), degrees.
  virtual double GetSlantB() const;
  virtual double GetSlantA() const;

  // World width in a display unit / world width.
  virtual double GetWidthIn(int unit) const;
  virtual double GetWidth() const;

  // Moves the pin to (x, y) honouring the X and Y locks; the shift made (0, 0 when flag is 0).
  virtual CDPoint MoveTo(double x, double y, int flag);
  // Moves the pin to (x, y) while the box stays; the shift of the box centre.
  virtual CDPoint MovePin(double x, double y, int flag);
  // Pin to the box centre; the shift the rotation added to the new pin.
  virtual CDPoint PinToCenter();
  // MoveTo(pin + (dx, dy), 1); the shift made.
  virtual CDPoint MoveBy(double dx, double dy);

  // FitToRect of the normalised rectangle of the four values.
  virtual void SetBoundsXYXY(double x1, double y1, double x2, double y2, int flag);
  // Width, height and pin from a rectangle in the shape's unrotated frame.
  virtual void FitToRect(const CDRect& rect, int flag);
  // A list reverses its child order; nothing for a plain shape.
  virtual void ReverseOrder();
  // Drops the cached outline, tool path, milled area and display list.
  virtual void InvalidateCache();
  // Swaps the contour side.
  virtual void ReverseDirection();
  // Rotates about centre by the angle from `from` to `to` seen from the centre.
  virtual void RotateAbout(const CDPoint& centre, const CDPoint& from, const CDPoint& to);

  // The box between two points (internal units): SetRectXYXY(p1.x, p1.y, p2.x, p2.y).
  virtual void SetRectPts(const CDPoint& p1, const CDPoint& p2);
  // The box of an integer rectangle: SetRectFromRECT.
  virtual void SetRectInt(int left, int top, int right, int bottom);
  // The box of a rectangle: SetRectFromCDRect.
  virtual void SetRectRect(const CDRect& rect);
  // The box between two corners: SetRectXYXY.
  virtual void SetRectD(double x1, double y1, double x2, double y2);
  // Angle 0, width = height = |2 radius|, pin at the centre.
  virtual void SetCircle(const CDPoint& centre, double radius);
  // Stores the angle brought into [-180, 180].
  virtual void SetAngle(double degrees);

  // Height keeping the centre (raw: the field only); nothing inside a group or when locked.
  virtual void SetHeight(double value, BOOL raw);
  // Box from a rectangle: angle 0, pin at the centre, fractions 0.5.
  virtual void SetRectFromRECT(const RECT& rect);
  virtual void SetRectFromCDRect(const CDRect& rect);
  virtual void SetRectXYXY(double x1, double y1, double x2, double y2);
  // Kind parameters; a negative value is stored as 0.
  virtual void SetParamA(double value);
  virtual void SetParamB(double value);
  virtual void SetParamAB(double value);
  // Width keeping the centre (raw: the field only); nothing inside a group or when locked.
  virtual void SetWidth(double value, BOOL raw);
  // Ends of open paths; a plain shape only drops its caches.
  virtual void SetStartPoint(const CDPoint& point);
  virtual void SetEndPoint(const CDPoint& point);

  // -1 when mirrored in that axis, else 1.
  virtual int SignX() const;
  virtual int SignY() const;
  virtual int SignZ() const;

  // Makes the absolute geometry relative to the list's box and sets the parent.
  virtual void AttachTo(CShapeList* list);
  // Makes the relative geometry absolute and clears the parent.
  virtual void Detach();
  // Takes over other's rotation and mirroring about its pin.
  virtual void ApplyTransformOf(const CShape& other);
  // Recomputes the box (a plain shape only drops its caches).
  virtual void RecalcBounds();
  // TransformPoints(points, this); 1 when the array was reversed.
  virtual int ToWorld(CArray<CDPoint>& points) const;
  // Maps points through shape and its groups below the root; 1 when the array was reversed.
  virtual int TransformPoints(CArray<CDPoint>& points, const CShape* shape) const;

  // Non-virtual helpers.
  // The topmost ancestor, NULL without parent.
  CShapeList* GetRoot() const;
  // TRUE when the parent is NULL or the root list (geometry absolute).
  BOOL IsTopLevel() const;
  // Converts the geometry between absolute and group-relative and sets the parent.
  void SetParent(CShapeList* list);
  // World pin and box size of the base box, in one walk up the groups.
  void GetWorldBox(double& pinX, double& pinY, double& width, double& height) const;
  // While one lives, the members of list take list's world box from it instead of walking up
  // the groups again: a pass over a group's members asks for it once, not once per member and
  // level, so the bounds of a nested group cost its size and not its size times its depth.
  // Nothing may change geometry while one lives.
  class WorldBoxOfList {
   public:
    explicit WorldBoxOfList(const CShape& list);
    ~WorldBoxOfList();
    WorldBoxOfList(const WorldBoxOfList&) = delete;
    WorldBoxOfList& operator=(const WorldBoxOfList&) = delete;

   private:
    friend class CShape;
    const CShape* m_list;
    double m_pinX, m_pinY, m_width, m_height;
    const WorldBoxOfList* m_outer;
  };
  // (GetPinX, GetPinY).
  CDPoint GetPinPoint() const;
  // Depth in mm, or in inch for UNIT_INCH.
  double GetDepthIn(int unit) const;
  // TRUE when the shape's own MIRROR_X (MIRROR_Y) bit is set.
  BOOL IsMirroredX() const { return (m_mirror & MIRROR_X) != 0 ? TRUE : FALSE; }
  BOOL IsMirroredY() const { return (m_mirror & MIRROR_Y) != 0 ? TRUE : FALSE; }
  // Product of SignX (SignY) over the shape and its ancestors below the root.
  int GetTotalSignX() const;
  int GetTotalSignY() const;
  // -1 when the shape and its groups carry an odd number of single-axis mirrorings, else 1.
  int GetMirrorSign() const;
  // Maps one point through shape and its groups (never reverses anything).
  void TransformPoint(CDPoint& point, const CShape* shape) const;
  // TransformPoint on each point in place, the chain of groups walked once for all of them (the
  // order is kept: nothing is reversed).
  void TransformEachPoint(CArray<CDPoint>& points, const CShape* shape) const;
  // Undoes the shape's own rotation and mirroring about its pin (not its groups').
  CDPoint WorldToLocal(const CDPoint& point) const;
  // Length of the open tool path in mm, building the paths first when needed.
  double GetPathLength();
  // SetAngle(angle + degrees).
  void RotateBy(double degrees);
  // Rotates about the pin by the drag angle from p1 to p2, the result snapped to step degrees.
  void RotateByDrag(const CDPoint& p1, const CDPoint& p2, double step);
  // Moves the pin to the fractions of the box while the shape stays; the rotation's shift.
  CDPoint SetPinFraction(double fx, double fy);
  // Depth in mm, stored at most 10.
  void SetDepth(double mm);
  // Line width in mm, stored at most 20; returns the stored value.
  double SetLineWidth(double mm);
  // Line width in mm.
  double GetLineWidth() const;
  // Depth in mm; with fromTool the machining's depth (engraving: the tool's, through cut: 0).
  double GetDepth(BOOL fromTool) const;
  // Half the diameter of the shape's tool in g_toolTable, mm; 0 without table or tool.
  double GetToolRadius() const;
  // TRUE when MODE_FROM_TOOL_TABLE is set and g_toolTable exists.
  BOOL UsesToolTable() const;
  // Feeds (mm/min), speed (rpm) and pass count from the table's tool when UsesToolTable and
  // the tool exists, else the shape's own values.
  double GetFeedXY(const CArray<CTool>* table) const;
  double GetFeedZ(const CArray<CTool>* table) const;
  int GetSpindleSpeed(const CArray<CTool>* table) const;
  int GetPassCount(const CArray<CTool>* table) const;

  // ==== Selection, protection, links and attributes (shape_selection.cpp) ========================
  // The tree item made for this shape (a group adds its members below it); nullptr without tree.
  virtual HTREEITEM AddToTree(CTreeCtrl* tree, HTREEITEM parent);

  // Takes every attribute in which edited differs from old (geometry too when set).
  virtual void ApplyChanges(const CShape& old, const CShape& edited, BOOL geometry);

  // Clears the selection, handing the primary mark on; 1 when it was selected.
  virtual int Deselect();
  // Leaves the sibling chain; the parent's head and iteration never point at it afterwards.
  virtual void Unlink();

  // This shape when its pick name is id (lists search their members), else NULL.
  virtual CShape* FindById(int id);

  // Diameter (mm) of the tool to choose and its index in index; 0 when there is none.
  virtual double GetAutoTool(int& index) const;

  // Next sibling, or NULL.
  virtual CShape* GetNext();
  // Previous sibling, or NULL.
  virtual CShape* GetPrev();
  // Owning list, NULL for the root list and a shape not in a list.
  virtual CShapeList* GetParent() const;

  // ProtectionFlags the class supports: 0x6F (lists 0xEF, lines and splines 0x23).
  virtual int GetAllowedProtections() const;

  // 1 when selected (a list: its selected children).
  virtual int CountSelected() const;
  // Status-bar text for the unit word (low byte LengthUnit, second byte 1: edges); returns 1.
  virtual int GetStatusText(std::string& out, int unitWord, int originX, int originY) const;

  // TRUE when any of the bits is set in m_options.
  virtual BOOL HasOption(int bits) const;

  // Inverts the selection; returns the selection state before the call.
  virtual int ToggleSelect();

  // Saved twins := fields / fields := saved twins.
  virtual void SaveState();
  virtual void RestoreState();

  // Unlinks and deletes this object; the pointer is dead afterwards.
  virtual void DeleteSelf();
  // A list deletes its children; nothing for a plain shape.
  virtual void DeleteChildren();

  // Selects (primary rule) or deselects; 1 when the state changed.
  virtual int Select(BOOL select);

  // 1 when MODE_AUTO_TOOL chose and set a tool.
  virtual int AutoSelectTool();

  // Stores a different tool index and drops the caches.
  virtual void SetTool(int index);
  // Sets or clears bits of m_options; returns the old word.
  virtual int SetOption(int bits, BOOL on);

  // Non-virtual helpers.
  // Selection state: 1 primary, 2 secondary, 0 not selected.
  int GetSelectionState() const;
  BOOL IsUnselected() const { return (m_state & STATE_SELECTION_MASK) == 0; }
  void SetDragMark(BOOL on);
  BOOL HasDragMark() const;
  void SetEditing(BOOL on);
  BOOL IsEditing() const;
  // TRUE when the draw flags or the editing state ask for a plain outline.
  BOOL IsOutlineOnly(int drawFlags) const;
  // Restarts the pick names of a scene at 1.
  static void ResetPickNames();
  // Moves on whenever a chain anywhere changes, a pick name is set other than by a draw of a
  // whole list or a selection other than by Select and Deselect, so that the names such a draw
  // gave, and the selection kept with them, are known to hold for as long as it stays.
  static uint64_t NamesEpoch() { return s_namesEpoch; }
  static void NoteNamesChanged() { ++s_namesEpoch; }

  // The display unit bits (UNIT_MM or UNIT_INCH).
  int GetUnit() const;
  // 1 for a code outside the unit bits, 2 when unchanged, 0 when set.
  int SetUnit(int code);

  BOOL IsXProtected() const;
  BOOL IsYProtected() const;
  BOOL IsWidthProtected() const;
  BOOL IsHeightProtected() const;
  BOOL IsSizeProtected() const;
  BOOL IsRotationProtected() const;
  BOOL IsGroupResizeProtected() const;
  BOOL IsUngroupProtected() const;
  // TRUE unless PROTECT_GROUP_RESIZE is set.
  BOOL ResizesWithGroup() const;
  // Set a lock only when the class allows it; clearing always works.
  void ProtectX(BOOL on);
  void ProtectY(BOOL on);
  void ProtectWidth(BOOL on);
  void ProtectHeight(BOOL on);
  void ProtectRotation(BOOL on);
  void ProtectGroupResize(BOOL on);
  void ProtectUngroup(BOOL on);
  // TRUE clears PROTECT_GROUP_RESIZE, FALSE sets it (whatever the class allows).
  void SetResizeWithGroup(BOOL on);
  // Mode 1 replaces the word, 2 | 4 adds the bits, 2 removes them; returns the old word.
  int SetProtection(int bits, int mode);
  // Lifts the locks for an edit; 1 when this call suspended them, 0 when already suspended.
  int SuspendProtection();
  // Restores the locks for the token 1 of the outermost suspension.
  void ResumeProtection(int token);

  // Sibling links without a list's iteration.
  CShape* NextSibling() const { return m_next; }
  CShape* PrevSibling() const { return m_prev; }
  // The list whose chain holds the shape (see m_owner).
  CShapeList* GetOwner() const { return m_owner; }
  // Exchange places with the next / previous sibling; 0 when there is none.
  int SwapWithNext();
  int SwapWithPrev();
  // Puts other in this top-level shape's place and deletes this shape: 1. Returns 0 and
  // changes nothing for a shape inside a group; the caller then still owns other.
  int ReplaceWith(CShape* other);

  // Takes colours, alphas, locks, state, options, tool and machining and the font from other
  // (not its parent, name, description, geometry, mirroring, depth or user values).
  void CopyAttributes(const CShape& other);

  // Name up to the first ':' (flag bit 1 or no ':': the whole name).
  std::string GetDisplayName(int flag = 0) const;
  void SetName(const std::string& name) { m_name = name; }
  const std::string& GetName() const { return m_name; }
  void SetDescription(const std::string& text);
  std::string GetDescription() const;
  const std::string& GetDescriptionRef() const;

  void SetLineColor(COLORREF color);
  void SetFillColor(COLORREF color);
  void SetLineAlpha(BYTE alpha);
  void SetFillAlpha(BYTE alpha);
  // Line colour from r, g, b; the fill alpha from a.
  void SetLineColorRGBA(int r, int g, int b, int a);
  COLORREF GetLineColorRef() const;
  COLORREF GetFillColorRef() const;
  BYTE GetFillAlpha() const;
  BYTE GetLineAlpha() const;
  void SetLogFont(const LOGFONT& font);
  LOGFONT GetLogFont() const;
  // MODE_DIR_RIGHT or MODE_DIR_LEFT sets the contour side, MODE_DIR_TOGGLE swaps it.
  void SetContourDirection(int value);
  // Slant angles in degrees, clamped to [-80, 80]; returns the stored value.
  double SetSlantA(double degrees);
  double SetSlantB(double degrees);
  void SetAutoTool(BOOL on);
  BOOL IsAutoTool() const;
  void SetUseToolTable(BOOL on);
  BOOL UsesToolDiameter() const;
  void SetTreeLeaf(BOOL on);
  BOOL IsTreeLeaf() const;
  void SetLibraryMark(int mark);
  // The cold values, shared with the shape's copies until one of them writes its own: EditCold
  // makes them the shape's alone first, SetCold takes a whole set.
  const CShapeCold& Cold() const { return m_cold.Get(); }
  CShapeCold& EditCold() { return m_cold.Edit(); }
  void SetCold(const CShapeCold& values) { m_cold.Set(values); }
  // SetCold, sharing last's block when the values are equal, else making the new one last.
  void SetColdSharing(const CShapeCold& values, CShapeColdRef& last) { m_cold.SetSharingWith(values, last); }
  bool SharesColdWith(const CShape& other) const { return m_cold.SameBlock(other.m_cold); }
  // True when the shape holds a block of cold values (its values are not the defaults).
  bool HoldsColdBlock() const { return !m_cold.IsDefault(); }
  // Replaces the cached tool path by a copy of path.
  void SetToolPath(const CArray<CDPoint>& path);
  // The caches as they stand (empty until a build or a draw fills them).
  const CArray<CDPoint>& GetCachedOutline() const { return m_outline; }
  const CArray<CDPoint>& GetCachedToolPath() const { return m_toolPath; }
  const CArray<CDPoint>& GetCachedMilledArea() const { return m_milledArea; }
  // The display list of the cached drawing, 0 = none.
  int32_t GetDisplayList() const { return m_displayList; }
  // See m_drawRevision.
  uint64_t GetDrawRevision() const { return m_drawRevision; }

  // ==== Tool paths and areas (shape_toolpath.cpp) ================================================
  // Boundary of the swept band into out; number of points, 0 (out untouched) when none.
  virtual int GetMilledArea(CArray<CDPoint>& out, double radius, const CArray<CDPoint>& outline, double factor);

  // Tool-centre path into out; number of points, 0 (out untouched) when none.
  virtual int GetToolPath(CArray<CDPoint>& out, double radius, const CArray<CDPoint>& outline, double factor,
                          int spare);

  // Non-virtual helpers.
  // Fills the outline and tool-path caches when empty; BuildPathsStatus bits.
  int BuildPaths();

  // ==== Estimates (shape_estimate.cpp) ===========================================================
  // 1 when the fill colour is a named one or outside the table, else 0.
  virtual int CountFillColors() const;
  // Index of the fill colour in g_fillColors: 0 "No Fill", 1-10 named, 11 outside the table.
  virtual int GetFillColorIndex() const;

  // Infill amount (price units: hundredths of the path length in mm).
  virtual double GetInfillAmount(CArray<CTool>* tools);

  // Machining time estimate in minutes; thickness of the panel in mm.
  virtual double GetMachiningTime(CArray<CTool>* tools, double thickness, int spare);

  // 1 when the shape has a tool, else 0 (a list: distinct tools 1-9 of its children).
  virtual int CountTools() const;

  // ==== Drawing (shape_drawing.cpp, shape_box_drawing.cpp) =======================================
  // TRUE when a draw with these flags may go into a display list shared with the shapes beside
  // it: all it draws goes through draw_out and stays the same until the draw revision changes
  // (the selection, for one, plays no part). FALSE for a plain shape.
  virtual BOOL DrawsInBatch(int flags) const;
  // OpenGL drawing into the current context (dc NULL) or a GDI-style preview; flags DrawFlags.
  virtual int Draw(CDC* dc, double zoom, int flags, CArray<CTool>* tools);
  // Selection frame and grips; 1 when the shape is selected and drew them.
  virtual int DrawSelection(CDC* dc, double scale, int flags);
  // Pin marker.
  virtual void DrawPin(CDC* dc);
  // Tool discs along the tool path; 0 when the tool has no radius.
  virtual int DrawToolPath(CDC* dc, CArray<CTool>* tools, double scale, int spare);

  // Non-virtual helpers.
  // The open-path drawing that lines, splines and arcs use as Draw; 0 only for an empty preview.
  int DrawShapeGL(CDC* dc, double zoom, int flags, CArray<CTool>* tools);
  // Fills the points as one polygon: OpenGL with the odd rule in the through-hole colour (a last
  // point on the first is dropped), or a filled path on the painter. 1 when drawn.
  int FillPolygon(const CArray<CDPoint>& points, CDC* dc);
  // One OpenGL point primitive at (x, y), internal units, for a grip.
  static void DrawGLPoint(double x, double y);
  // Drops the display list into the view's deletion queue (the outline and paths stay).
  void ReleaseDisplayList();

  // World bounds of all the selection pass draws of the shape: its outline and the milled band
  // it shows (a group: of its members'). Kept with the drawing's caches, and made again once
  // they are dropped or, for a group, once a member's are or its chain changes. Non-finite
  // geometry touches everything; no outline at all touches nothing.
  virtual const CDRect& GetPickBounds();
  // Gives the pick names a selection pass that does not draw the shape leaves behind as its
  // draw would: a group's members take its name, all the way down.
  virtual void NamePassedOver();

  // ==== G-code (shape_gcode.cpp) =================================================================
  // Appends the object's G-code blocks; 0 done, else an error code (1-6).
  virtual int WriteGCode(std::string& out, int* blockNo, CArray<CTool>* tools, int flags, double thickness,
                         int* currentTool);

  // Attributes, in declaration order; see the record for what is stored.
  int32_t m_toolIndex;     // index into g_toolTable; 0 = "NO Tool"
  float m_feedXY;          // mm/min
  float m_feedZ;           // mm/min
  int32_t m_spindleSpeed;  // rpm
  int32_t m_ncCommands;    // NcCommandFlags
  int32_t m_mode;          // MachiningType | ModeFlags
  int32_t m_passes;        // depth passes

  // The kinds build and draw from the caches themselves, so these are theirs to fill.
 protected:
  int32_t m_displayList;         // OpenGL display list of the cached drawing, 0 = none
  CArray<CDPoint> m_outline;     // cache: world outline
  CArray<CDPoint> m_toolPath;    // cache: tool-centre path
  CArray<CDPoint> m_milledArea;  // cache: boundary of the swept area

  // r grown on every side by the tool radius under GetBoundRect's flag 1, else r as it is.
  CDRect GrowForToolRadius(CDRect r, int flags) const;
  // The status line of the box's edges with the origin added: "Left: ... Right: ... Bottom: ... Top: ...".
  std::string EdgesStatusText(uint32_t unitWord, int originX, int originY) const;

 public:
  double m_depth;  // mm, at most 10
  std::string m_name;
  std::string m_description;
  // Stored after m_spare1 (see the record); declared here, beside the chain links, so that walks
  // along a long chain that look at the selection read one place of each shape.
  int32_t m_protection;  // ProtectionFlags
  int32_t m_state;       // StateFlags

  // The chain links: the list and the shape's own chain operations (Unlink, SwapWithNext,
  // ReplaceWith) edit them; GetParent, NextSibling, PrevSibling and GetOwner read them.
 private:
  friend class CShapeList;
  CShape* m_next;
  CShape* m_prev;
  CShapeList* m_parent;

 public:
  COLORREF m_lineColor;
  COLORREF m_fillColor;
  int32_t m_options;
  int32_t m_mirror;     // MirrorFlags
  int32_t m_treeFlags;  // TREE_LEAF
  uint8_t m_fillAlpha;
  uint8_t m_lineAlpha;
  // Whether the display list holds the closed box's tool marks (not stored, never copied): a
  // draw that wants the other state compiles the list anew.
  bool m_displayListMarks = false;
  double m_width;  // inside a group: fraction of the parent's extent
  double m_height;
  double m_angle;  // degrees about the pin
  double m_pinX;   // inside a group: fraction of the parent's box
  double m_pinY;
  double m_pinFracX;  // pin inside the box, fraction of the width from the left
  double m_pinFracY;  // fraction of the height from the bottom
  double m_paramA;
  double m_paramB;
  CDPoint m_point1;
  CDPoint m_point2;
  double m_lineWidth;  // mm, at most 20

  // Saved twins (SaveState / RestoreState); the depth twin, never filled, is a cold value.
  double m_savedWidth;
  double m_savedHeight;
  double m_savedAngle;
  double m_savedPinX;
  double m_savedPinY;
  double m_savedPinFracX;
  double m_savedPinFracY;
  double m_savedParamA;
  double m_savedParamB;
  CDPoint m_savedPoint1;
  CDPoint m_savedPoint2;
  double m_savedLineWidth;

  // The list whose chain holds the shape, also when m_parent is NULL (AddTail flag 8), so
  // the list's head, tail and iteration can be kept right when the shape leaves. Not stored.
 private:
  CShapeList* m_owner;
  CShapeColdRef m_cold;

 public:
  int32_t m_pickName;  // OpenGL selection name of the last draw
  // Where the undo history last matched the shape with its frozen copy (CUndoStack), 0 never.
  // Not stored, never copied: it only says which copy to compare the shape with.
  mutable uint32_t m_undoSlot = 0;

 private:
  // Changes whenever the cached drawing is dropped (ReleaseDisplayList) and is unique over all
  // shapes ever made: a list that several shapes share is stale once a member's differs.
  uint64_t m_drawRevision = NewDrawRevision();
  inline static uint64_t s_namesEpoch = 1;

 protected:
  // GetPickBounds' cache: valid while m_pickBoundsRevision is the draw revision.
  CDRect m_pickBounds;
  uint64_t m_pickBoundsRevision = 0;
  // Drops the pick bounds of the lists that hold the shape, up to the first that has none.
  void ForgetOwnersPickBounds();

 public:
  int32_t m_savedProtection;
  int32_t m_protectionSuspended;

 protected:
  // The closed-box drawing of rectangles, ellipses and D-holes (their Draw); 0 only for an empty
  // preview. Without a tool path the box shows its outline dashed in the fill colour, or with
  // blackLoopWithoutPath as a closed loop in opaque black.
  int DrawClosedOutline(CDC* dc, double zoom, int flags, CArray<CTool>* tools, bool blackLoopWithoutPath = false);
  // Whether DrawClosedOutline with these flags caches its drawing (and so may share a list).
  BOOL CachesClosedOutline(int flags) const;
  // Whether DrawShapeGL with these flags caches its drawing; its tool marks follow the selection
  // and are drawn apart from the cache, so an unselected open path may share a list.
  BOOL CachesOpenPath(int flags) const;
  static uint64_t NewDrawRevision();
  // Sets the parent link alone, for a kind's AttachTo and Detach that convert their own geometry.
  void SetParentLink(CShapeList* list) { m_parent = list; }

 private:
  // Sets or clears one lock, honouring the allowed mask when setting.
  void Protect(int bit, BOOL on);
};

// The class record of Kind, made from its kClassName.
template <class Kind>
const CRuntimeClass* RuntimeClassOf() {
  static constexpr CRuntimeClass record{Kind::kClassName};
  return &record;
}

// The last pick name handed out in the current scene.
extern int g_pickName;
