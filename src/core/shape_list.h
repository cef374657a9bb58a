// CShapeList: an ordered list of shapes that is itself a shape. It is the document's root list
// (no parent), a group (a list with a parent) and the base of the hole macro. Its children form
// a doubly linked chain through m_next and m_prev in drawing order (first child at the back),
// each with m_parent pointing here; the list owns and deletes them.
//
// The container lives in shape_list.cpp, the list record in shape_list_record.cpp, the price
// inputs in shape_list_estimate.cpp, drawing in shape_list_drawing.cpp, G-code in
// shape_list_gcode.cpp and the commands on the selected children in shape_list_commands.cpp.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/draw_batches.h"
#include "core/shape.h"

// Deepest nesting of groups a record may hold: far beyond what grouping by hand makes, and
// well within the stack of the recursive reader. A file nested deeper is malformed.
constexpr int kMaxGroupNesting = 256;

// AddTail flags.
enum AddTailFlags : int {
  ADD_UNIQUE_NAME = 1,  // refuse a shape whose display name the list or a child already has
  ADD_PATH_NAME = 4,    // rename the shape with its path name (name:list:...:topmost)
  ADD_NO_PARENT = 8,    // append without a parent pointer, geometry left absolute
};

class CShapeList : public CShape {
 public:
  static constexpr ShapeType kType = SHAPE_GROUP;
  static constexpr const char* kClassName = "CShapeList";

  // An empty list: name "List", tool diameter as line width, no tree flags.
  CShapeList();
  // Deep copy of other's attributes and children.
  CShapeList(const CShapeList& other);
  // Deletes every child.
  ~CShapeList() override;

  // The shape attributes, then clones of other's children (replacing this list's own).
  CShapeList& CopyFrom(const CShapeList& other);
  // The shape attributes alone, from any shape.
  using CShape::CopyFrom;

  // ---- Record (shape_list_record.cpp) -----------------------------------------------------------
  const CRuntimeClass* GetRuntimeClass() const override;
  // Tag 1, version, child count, shape record, then each child's record. Reading creates each
  // child by its tag; an unknown tag or too deep nesting throws badFormat, creating nothing.
  void Serialize(CArchive& ar) override;
  std::string GetClassName() const override;
  CShape* Clone() const override;
  // The list placed in arena, its members each by their own CloneIn.
  CShape* CloneIn(CShapeArena& arena) const override;
  int GetType() const override;
  BOOL IsGroup() const override;

  // ---- Container (shape_list.cpp) ---------------------------------------------------------------
  // Appends shape, which the list then owns. 0 done, 1 for NULL, 2 for a refused duplicate name
  // (flag ADD_UNIQUE_NAME; the caller keeps the shape then).
  int AddTail(CShape* shape, int flags);
  // The same for an owned shape: moved from only when it was added (result 0), so after a
  // refusal the caller still owns it.
  int AddTail(std::unique_ptr<CShape>&& shape, int flags);
  // Links shape before / after the shape with the pick name (anywhere below this list), in
  // that shape's chain; parent and geometry are left to the caller. 1 done, 0 when not found.
  int InsertBefore(int pickName, CShape* shape);
  int InsertAfter(int pickName, CShape* shape);
  // Removes and deletes a direct child; 1 done, 0 when it is not a child.
  int RemoveChild(CShape* child);
  // Deletes every child in chain order.
  void DeleteChildren() override;
  // Deletes the children, leaves the chain and deletes the list.
  void DeleteSelf() override;
  // Leaves the parent's chain like a plain shape.
  void Unlink() override;

  // Iteration: the first child (it becomes the position), or NULL.
  CShape* GetFirst();
  // The child after the position (the first before any iteration); NULL at the end.
  CShape* GetNext() override;
  // The child before the position; NULL when there is none.
  CShape* GetPrev() override;
  // The n-th child (0 = first), which becomes the position; NULL when the chain is shorter.
  CShape* GetAt(int n);
  // The last child or NULL.
  CShape* GetTail() const;

  // Counts over the direct children (leaves: over the whole tree).
  int GetChildCount() const override;
  int CountLeaves() const override;
  int CountSelected() const override;
  int CountSelectedGroups() const;

  // This list or the first shape below it with the pick name.
  CShape* FindById(int id) override;
  // The children with any selection bit (not IsUnselected) in chain order, while the names the
  // last whole draw gave them hold (looked up once then, and followed through Select and
  // Deselect); NULL when not known.
  const std::vector<CShape*>* KeptSelection() const;
  // The same when it is at hand already, without looking; NULL otherwise.
  const std::vector<CShape*>* BuiltSelection() const;
  // Select and Deselect tell the list of a child's change.
  void NoteChildSelected(CShape* child, bool selected);
  // This list or the first direct child whose display name matches, ignoring case.
  CShape* FindByName(const std::string& name);
  // The topmost ancestor, or this list when it has no parent.
  CShapeList* GetRootOrSelf();
  // The first primary child, else the last secondary one, else NULL.
  CShape* GetPrimarySelected() const;
  // Union of the selected children's bounds; all zero when none is selected.
  CDRect GetSelectionRect();

  // TRUE for a group of open paths, each ending where the next begins.
  BOOL IsClosedChain() const;
  // IsClosedChain, and the last child ends where the first begins.
  BOOL IsClosedLoop() const;

  // ---- Overrides of the shape operations (shape_list.cpp) ---------------------------------------
  HTREEITEM AddToTree(CTreeCtrl* tree, HTREEITEM parent) override;
  int Select(BOOL select) override;
  int Deselect() override;
  int ToggleSelect() override;
  // Union of the children's bounds; all zero for an empty list. Flags 0 keeps its answer until
  // a member's drawing is dropped or the chain or the list's place changes, so that bounds of
  // nested groups cost their own members, not every member below them.
  CDRect GetBoundRect(int flags) override;
  // Converts the geometry as a shape does; the kept bounds are made again afterwards.
  void AttachTo(CShapeList* list) override;
  void Detach() override;
  // A closed chain's joined outline; empty otherwise.
  int GetOutline(CArray<CDPoint>& out, BOOL world, double unused) const override;
  // The outline itself: the tool centre runs on it.
  int GetToolPath(CArray<CDPoint>& out, double radius, const CArray<CDPoint>& outline, double factor,
                  int spare) override;
  BOOL IsThruHole() const override;
  void ApplyChanges(const CShape& old, const CShape& edited, BOOL geometry) override;
  void InvalidateCache() override;
  void FlipH(int unused) override;
  void FlipV(int unused) override;
  void ReverseOrder() override;
  void ReverseDirection() override;
  // Box kept, angle 0, pin to the centre; not fitted to the children.
  void RecalcBounds() override;
  int GetAllowedProtections() const override;

  // ---- Price inputs (shape_list_estimate.cpp) ---------------------------------------------------
  int CountFillColors() const override;
  int GetFillColorIndex() const override;
  double GetInfillAmount(CArray<CTool>* tools) override;
  double GetMachiningTime(CArray<CTool>* tools, double thickness, int spare) override;
  int CountTools() const override;

  // ---- Drawing (shape_list_drawing.cpp) ---------------------------------------------------------
  int Draw(CDC* dc, double zoom, int flags, CArray<CTool>* tools) override;
  // A group of members that all share lists, and with no fill of its own, shares its parent's.
  BOOL DrawsInBatch(int flags) const override;
  int DrawSelection(CDC* dc, double scale, int flags) override;
  int DrawToolPath(CDC* dc, CArray<CTool>* tools, double scale, int spare) override;
  // The union of the members' pick bounds.
  const CDRect& GetPickBounds() override;
  // Every member below takes this list's pick name.
  void NamePassedOver() override;
  // Whether a selection pass through GL's selection mode draws only the members whose pick
  // bounds come near the pick region (on unless turned off; the hits are those of a full pass).
  static void SetPickCulling(bool on);
  // The display lists the children share now (see CDrawBatches).
  std::vector<int32_t> GetSharedDisplayLists() const;
  // Drops them into the deletion queue; the next draw makes them again.
  void ReleaseSharedDisplayLists();

  // ---- G-code (shape_list_gcode.cpp) ------------------------------------------------------------
  int WriteGCode(std::string& out, int* blockNo, CArray<CTool>* tools, int flags, double thickness,
                 int* currentTool) override;

  // ---- Commands on the selection (shape_list_commands.cpp) --------------------------------------
  // They act on the selected direct children only; the caller snapshots before and redraws.
  // Lengths in 1/100 mm, angles in degrees.

  // Reverses the direction of every selected child.
  virtual void ReverseSelected();

  // Selects every child whose bounds lie inside the rectangle (any corner order, edges
  // included); returns how many did.
  int SelectInRect(const CDRect& rect);

  // Moves every selected child by (dx, dy), honouring its position locks; TRUE when any was
  // selected.
  BOOL MoveSelected(double dx, double dy);
  // Replaces each selected child as the selection by a copy moved by (dx, dy); returns 1.
  int DuplicateSelected(double dx, double dy);
  // Like DuplicateSelected with the copies 5 mm right and 5 mm down; returns the copy count.
  int DuplicateOffset();
  // Appends a selected copy of first and of every shape after it, 5 mm right and 5 mm down;
  // the chain itself stays the caller's. FALSE when first is NULL.
  BOOL PasteChain(const CShape* first);
  // Appends shape (which the list then owns) as a pasted object: selected, 5 mm right and 5 mm
  // down of where it was.
  void AppendPasted(CShape* shape);
  // Copies of every selected child on a grid of columns x rows with the given steps, the
  // source at its corner; returns the copy count (0 when no direction has a count and a step).
  int ArrayPlacement(int columns, double stepX, int rows, double stepY);
  // count - 1 copies of every selected child turned by step each (or spread evenly over total
  // when step is 0); returns 0 done, 1 when count < 2, 2 when both angles are 0.
  int RotatedCopies(int count, double step, double total);

  // Turns every selected child about its own pin (positive: counter-clockwise).
  void RotateSelected(double degrees);
  // Axes bit 1 left-right, bit 2 top-bottom; with copies the flipped copies replace their
  // sources as the selection.
  void FlipSelected(int axes, BOOL copies);
  // Moves the other selected children onto the primary's pin: mode 1 in x, 2 in y, 3 both.
  void AlignSelected(int mode);
  // Moves the pin of every selected child to its box centre.
  void PinToCenterSelected();
  // Every selected child other than the primary, then the primary, takes the attributes in
  // which edited differs from primary.
  void ApplyChangesToSelected(CShape* primary, const CShape& edited);

  // Z-order: one place forward / back for each run of selected children, or all of them to
  // the front / back, keeping their relative order.
  void BringSelectedForward();
  void SendSelectedBackward();
  void BringSelectedToFront();
  void SendSelectedToBack();

  // TRUE when GroupSelected makes a group: a primary selection of two or more children, or of
  // one that is not a group.
  BOOL CanGroupSelected() const;
  // Moves the selected children into a new selected group appended in front; nothing when
  // nothing is selected or the one selected child is a group.
  void GroupSelected();
  // Dissolves every selected unprotected group, its members appended in front with their world
  // geometry.
  void UngroupSelected();
  // Deletes every selected child.
  void DeleteSelected();

  // Draws the selected children (only the drag-marked ones with DRAW_MARKED_ONLY) moved by (dx, dy)
  // and, with a step, turned to the snapped angle; returns the last snapped angle in
  // [-180, 180] (0 when none turned).
  double DrawDragPreview(CDC* dc, double scale, int flags, int dx, int dy, double angleOffset, double angleStep,
                         CArray<CTool>* tools);

  // Called by a child leaving the chain: moves the head, the tail and the iteration off it.
  void ForgetChild(CShape* child);
  // Called when a child moved to the end of the chain or took the last child's place.
  void NoteTail(CShape* child) {
    m_tail = child;
    ChainChanged();
  }
  // Called when child took the first child's place (a swap): the head follows it.
  void NoteHead(CShape* first, CShape* child) {
    if (m_head == first) m_head = child;
    ChainChanged();
  }
  // Called when other took child's place in the chain: the head and the iteration follow.
  void NoteReplaced(CShape* child, CShape* other) {
    if (m_head == child) m_head = other;
    if (m_cursor == child) m_cursor = other;
    ChainChanged();
    ForgetPickBounds();
  }
  // The first child without touching the iteration, or NULL.
  CShape* GetHead() const { return m_head; }
  // The members changed (member's bounds, when given; else the chain): the bounds this list and
  // the lists holding it keep are stale.
  void ForgetPickBounds(const CShape* member = nullptr) {
    // A list that keeps neither has owners that keep neither. The root hears which of its
    // children it was, for the copy of their bounds a click keeps.
    const CShape* below = member;
    for (CShapeList* l = this; l != nullptr; below = l, l = l->GetOwner()) {
      if (l->GetOwner() == nullptr) l->NoteChildBoundsDropped(below);
      if (!l->KeepsBounds()) return;
      l->m_pickBoundsRevision = 0;
      l->m_boundRectRevision = 0;
    }
  }

 private:
  CShape* m_head;    // first child
  CShape* m_cursor;  // iteration position; NULL before any iteration

 protected:
  friend class CShapeArena;
  // Tag of the constructors that copy a list's attributes without its members, for the arena.
  struct NoMembers {};
  // other's attributes (as CShape's copy) and no members.
  CShapeList(const CShapeList& other, NoMembers);
  // Places a copy of each member in arena and links it into copy, an empty list the arena placed
  // for this one (the CloneIn of a list kind); returns copy.
  CShapeList* CloneMembersIn(CShapeList* copy, CShapeArena& arena) const;

 private:
  // Forgets the chain without touching a member, for the arena that destroys them itself.
  void ForgetMembers() {
    ForgetPickBounds();
    NoteNamesChanged();
    m_head = nullptr;
    m_cursor = nullptr;
    m_tail = nullptr;
    ChainChanged();
  }
  // Clear a member's links (all of them / its owner alone), for the arena.
  static void ForgetLinks(CShape* shape) {
    NoteNamesChanged();
    shape->m_next = nullptr;
    shape->m_prev = nullptr;
    shape->m_parent = nullptr;
    shape->m_owner = nullptr;
  }
  static void ForgetOwner(CShape* shape) {
    NoteNamesChanged();
    shape->m_owner = nullptr;
  }
  // Appends member as the copy constructor does: parent set first, group-relative values kept.
  void LinkMember(CShape* member) {
    member->m_parent = this;
    LinkAtEnd(member);
  }

  // Links shape after the last child and makes this list its owner.
  void LinkAtEnd(CShape* shape);
  // Appends clones of other's children, which keep their group-relative values.
  void CopyChildrenOf(const CShapeList& other);
  // Reverses the chain alone (the children keep their own order).
  void ReverseChain();
  // Takes a direct child out of the chain, keeping the head and the iteration valid.
  void UnlinkChild(CShape* child);
  // Every change of the chain drops the kept child order, and the pick names of the last draw.
  void ChainChanged() {
    NoteNamesChanged();
    if (m_childOrder != nullptr) m_childOrder.reset();
  }
  // The children in chain order: the kept order handed over, or a walk of the chain.
  std::vector<CShape*> TakeChildOrder();
  // Keeps order, which must be the chain as it now is, for the next command on the children.
  void KeepChildOrder(std::vector<CShape*>&& order);
  // Moves the selected children to the end of the chain (front) or the unselected ones (not
  // front), each part keeping its order.
  void MoveSelectedToEnd(bool front);
  // Asks the memory for order[k]'s links and state ahead of a walk reaching it (past the end:
  // nothing), so that walks over designs larger than the caches wait on many children at once.
  static void PrefetchLinks(const std::vector<CShape*>& order, size_t k) {
    if (k >= order.size()) return;
    __builtin_prefetch(&order[k]->m_next, 1);
    __builtin_prefetch(&order[k]->m_state, 1);
  }

  // Last child as last seen, so appending stays cheap on long lists; trusted only while it is
  // still this list's child at the end of the chain.
  mutable CShape* m_tail = nullptr;
  // The children's shared display lists; made by the first draw that shares any. Not copied.
  std::unique_ptr<CDrawBatches> m_drawBatches;
  // The children in chain order as the last z-order command left them, while the chain is
  // unchanged since: repeated commands on a long list then read one vector instead of
  // following a link through every child. Not copied.
  std::unique_ptr<std::vector<CShape*>> m_childOrder;
  // GetBoundRect(0)'s answer, valid while m_boundRectRevision is the draw revision.
  CDRect m_boundRect;
  uint64_t m_boundRectRevision = 0;
  // The child with the pick name as the last whole draw of this list gave it, when the names
  // still hold and no shape before it in FindById's order has that name too; else NULL.
  CShape* FindByKeptName(int id);
  // A selection pass over the chain while the kept names hold: only what touches the region.
  void DrawKeptUnderPick(double zoom, int memberFlags, CArray<CTool>* tools);
  // child's pick bounds (NULL: any child's) may differ from the copy a click keeps.
  void NoteChildBoundsDropped(const CShape* child);
  bool KeepsBounds() const {
    return m_pickBoundsRevision == GetDrawRevision() || m_boundRectRevision == GetDrawRevision();
  }
};
