// The drawing of groups and the root list: each child named and drawn in chain order, the joined
// fill of a closed through-hole group, the selection frames and the tool discs.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/draw_recorder.h"
#include "core/shape_drawing_gl.h"
#include "core/shape_list.h"

using namespace shape_drawing;

namespace {

// Groups being drawn, one inside the other. Only the outermost saves and restores the GL state:
// every shape restores what it changes, and GL's attribute stack is only 16 deep, so a level
// of its own per group would overflow it in deeply nested designs.
int g_groupDrawDepth = 0;

class GroupStateScope {
 public:
  GroupStateScope() {
    if (g_groupDrawDepth++ == 0) {
      glPushMatrix();
      glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT);
    }
  }
  ~GroupStateScope() {
    if (--g_groupDrawDepth == 0) {
      glPopAttrib();
      glPopMatrix();
    }
  }
  GroupStateScope(const GroupStateScope&) = delete;
  GroupStateScope& operator=(const GroupStateScope&) = delete;
};

// The most shapes a group may hold and still share its parent's lists: a change to one of them
// makes the whole list around the group again, so a large group keeps lists of its own.
constexpr int kMaxSharedGroupShapes = 64;

// Whether the group's drawing is only its members', all of them sharing lists; each shape below
// it is counted off budget.
bool GroupDrawsInBatch(const CShapeList& group, int flags, int& budget) {
  if (group.IsThruHole() || !group.GetCachedOutline().empty()) return false;
  const int memberFlags = flags | DRAW_NO_PICK_NAME | (group.IsEditing() ? DRAW_EDITING : 0);
  for (const CShape* c = const_cast<CShapeList&>(group).GetFirst(); c != nullptr; c = c->NextSibling()) {
    if (--budget < 0) return false;
    const int ownFlags = memberFlags | (c->IsEditing() ? DRAW_EDITING : 0);
    const bool shares = c->IsGroup() ? GroupDrawsInBatch(static_cast<const CShapeList&>(*c), ownFlags, budget)
                                     : c->DrawsInBatch(ownFlags) != FALSE;
    if (!shares) return false;
  }
  return true;
}

bool g_pickCulling = true;

// The part of the world that a selection pass can hit, while the root list draws one: the
// region GL selects from (the view's 7-pixel pick box), grown on every side by a margin. GL
// counts a primitive that reaches the selected region itself (on this machine's GL a line's
// width does not widen it); the margin still covers the widest lines the pass draws (2 pixels:
// 1 beyond their vertices) and the rounding of the vertices' transform, in case a GL does.
constexpr double kPickBoxPixels = 7;
constexpr double kPickMarginPixels = 1.25;
struct PickRegion {
  bool active = false;
  double left = 0, right = 0, bottom = 0, top = 0;

  bool Touches(const CDRect& b) const {
    return b.left <= right && b.right >= left && b.bottom <= top && b.top >= bottom;
  }
};
PickRegion g_pickRegion;

// The world rectangle that the current matrices map onto clip coordinates within +-kReach
// (the selected region is +-1); false when they are not an invertible parallel projection of the
// plane z = 0, and then nothing is culled.
bool RegionFromMatrices(PickRegion& out) {
  GLdouble p[16], m[16];
  glGetDoublev(GL_PROJECTION_MATRIX, p);
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  // Row i, column j of projection times modelview (column-major storage).
  const auto at = [&](int i, int j) {
    double v = 0;
    for (int k = 0; k < 4; ++k) v += p[k * 4 + i] * m[j * 4 + k];
    return v;
  };
  const double a = at(0, 0), b = at(0, 1), tx = at(0, 3);
  const double c = at(1, 0), d = at(1, 1), ty = at(1, 3);
  if (at(3, 0) != 0 || at(3, 1) != 0 || at(3, 3) != 1) return false;
  const double det = a * d - b * c;
  if (!std::isfinite(det) || det == 0 || !std::isfinite(tx) || !std::isfinite(ty)) return false;
  constexpr double kReach = 1 + kPickMarginPixels / (kPickBoxPixels / 2);
  out.left = out.bottom = HUGE_VAL;
  out.right = out.top = -HUGE_VAL;
  for (const double cx : {-kReach, kReach}) {
    for (const double cy : {-kReach, kReach}) {
      const double u = cx - tx, v = cy - ty;
      const double x = (d * u - b * v) / det, y = (a * v - c * u) / det;
      out.left = std::fmin(out.left, x);
      out.right = std::fmax(out.right, x);
      out.bottom = std::fmin(out.bottom, y);
      out.top = std::fmax(out.top, y);
    }
  }
  return std::isfinite(out.left) && std::isfinite(out.right) && std::isfinite(out.bottom) && std::isfinite(out.top);
}

// Culling for the root list's selection pass, ended with it.
class PickRegionScope {
 public:
  explicit PickRegionScope(bool picking) {
    if (!picking || !g_pickCulling || g_pickRegion.active) return;
    m_owned = RegionFromMatrices(g_pickRegion);
    g_pickRegion.active = m_owned;
  }
  ~PickRegionScope() {
    if (m_owned) g_pickRegion.active = false;
  }
  PickRegionScope(const PickRegionScope&) = delete;
  PickRegionScope& operator=(const PickRegionScope&) = delete;

 private:
  bool m_owned = false;
};

// Pick bounds made by any list; a list's kept copy of its members' holds while this stays.
uint64_t g_pickBoundsMade = 0;

// The children's pick bounds sorted into a grid of cells over their extent, so that a pick
// looks at the children in the cells its region covers. A child spanning many cells, or with
// bounds that are no numbers, is looked at by every pick; one with empty bounds by none. A child
// whose bounds changed since is looked at by every pick too, until the grid is built again.
class BoundsGrid {
 public:
  void Build(const std::vector<CDRect>& bounds) {
    m_always.clear();
    m_moved.clear();
    m_start.clear();
    m_items.clear();
    double left = HUGE_VAL, right = -HUGE_VAL, bottom = HUGE_VAL, top = -HUGE_VAL;
    for (const CDRect& b : bounds) {
      if (!Finite(b)) continue;
      left = std::fmin(left, b.left);
      right = std::fmax(right, b.right);
      bottom = std::fmin(bottom, b.bottom);
      top = std::fmax(top, b.top);
    }
    m_size = 1;
    while (m_size < kMaxSize && m_size * m_size * 4 < static_cast<int>(bounds.size())) m_size *= 2;
    m_left = left;
    m_bottom = bottom;
    m_cellW = right > left ? (right - left) / m_size : 1;
    m_cellH = top > bottom ? (top - bottom) / m_size : 1;
    if (!std::isfinite(m_cellW) || !std::isfinite(m_cellH) || m_cellW <= 0 || m_cellH <= 0) m_size = 0;
    // Counted, then placed (cells in order, children in chain order within each).
    std::vector<uint32_t> count(static_cast<size_t>(m_size) * m_size + 1, 0);
    const auto each = [&](const auto& use) {
      for (size_t i = 0; i < bounds.size(); ++i) {
        const CDRect& b = bounds[i];
        if (b.left > b.right || b.bottom > b.top) continue;  // touches nothing
        int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        if (m_size == 0 || !Finite(b) || !Span(b, x0, x1, y0, y1) || (x1 - x0 + 1) * (y1 - y0 + 1) > kMaxSpan) {
          use(i, -1, -1, -1, -1);
          continue;
        }
        use(i, x0, x1, y0, y1);
      }
    };
    each([&](size_t i, int x0, int x1, int y0, int y1) {
      if (x0 < 0) {
        m_always.push_back(static_cast<uint32_t>(i));
        return;
      }
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) ++count[static_cast<size_t>(y) * m_size + x + 1];
    });
    for (size_t c = 1; c < count.size(); ++c) count[c] += count[c - 1];
    m_start = count;
    m_items.resize(count.back());
    each([&](size_t i, int x0, int x1, int y0, int y1) {
      if (x0 < 0) return;
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) m_items[count[static_cast<size_t>(y) * m_size + x]++] = static_cast<uint32_t>(i);
    });
  }

  // Child i's bounds changed (its old cells may still list it); false when so many did that the
  // grid is better built again.
  bool Moved(uint32_t i) {
    if (m_moved.size() >= kMaxMoved) return false;
    m_moved.push_back(i);
    return true;
  }

  // The children that may touch the region (left, right, bottom, top), in chain order; false
  // when the region covers so much that looking at every child costs less.
  bool Near(double left, double right, double bottom, double top, std::vector<uint32_t>& out) const {
    out.clear();
    out.insert(out.end(), m_always.begin(), m_always.end());
    out.insert(out.end(), m_moved.begin(), m_moved.end());
    if (m_size > 0 && right >= left && top >= bottom) {
      CDRect r;
      r.left = left;
      r.right = right;
      r.bottom = bottom;
      r.top = top;
      int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
      if (!Span(r, x0, x1, y0, y1)) return false;
      if (static_cast<int64_t>(x1 - x0 + 1) * (y1 - y0 + 1) * 4 > static_cast<int64_t>(m_size) * m_size) return false;
      for (int y = y0; y <= y1; ++y) {
        const size_t row = static_cast<size_t>(y) * m_size;
        out.insert(out.end(), m_items.begin() + m_start[row + x0], m_items.begin() + m_start[row + x1 + 1]);
      }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
  }

 private:
  static constexpr int kMaxSize = 1024;
  static constexpr int kMaxSpan = 64;
  static constexpr size_t kMaxMoved = 1024;
  static bool Finite(const CDRect& b) {
    return std::isfinite(b.left) && std::isfinite(b.right) && std::isfinite(b.bottom) && std::isfinite(b.top);
  }
  // The cells of a finite rectangle, clamped to the grid (monotonic, so a rectangle touching
  // another has cells in common with it).
  bool Span(const CDRect& b, int& x0, int& x1, int& y0, int& y1) const {
    const auto cell = [this](double v, double origin, double size) {
      const double c = std::floor((v - origin) / size);
      if (!(c >= 0)) return 0;
      return c >= m_size - 1 ? m_size - 1 : static_cast<int>(c);
    };
    if (!Finite(b)) return false;
    x0 = cell(b.left, m_left, m_cellW);
    x1 = cell(b.right, m_left, m_cellW);
    y0 = cell(b.bottom, m_bottom, m_cellH);
    y1 = cell(b.top, m_bottom, m_cellH);
    return true;
  }

  int m_size = 0;  // cells per side; 0: every child in m_always
  double m_left = 0, m_bottom = 0, m_cellW = 1, m_cellH = 1;
  std::vector<uint32_t> m_always;
  std::vector<uint32_t> m_moved;
  std::vector<uint32_t> m_start;  // per cell, into m_items; one more at the end
  std::vector<uint32_t> m_items;
};

// The pick names the last whole draw of a list gave its chain: its children count up from
// firstName. They hold while no chain changed and no name was set otherwise (the names epoch),
// so a selection pass need not name the shapes it passes over again, and a name finds its
// shape without a search.
struct KeptNames {
  const CShapeList* list = nullptr;
  uint64_t epoch = 0;  // CShape::NamesEpoch() when made; 0 for none
  int firstName = 0;
  int endName = 0;  // g_pickName after that draw
  std::vector<CShape*> children;
  // Whether no shape below a child has the name of a later child (-1 not looked at yet).
  int membersBelow = -1;
  // The children's pick bounds, while no list made any since and the list's draw revision is
  // rootRevision, but for the children listed in dropped (the list hears of every child whose
  // bounds it forgets, until so many did that the copy is dropped instead).
  bool haveBounds = false;
  uint64_t boundsMade = 0;
  uint64_t rootRevision = 0;
  std::vector<CDRect> bounds;
  std::vector<uint32_t> dropped;
  BoundsGrid grid;
  std::vector<uint32_t> near;
  // The selected children in chain order, looked up at selectionEpoch and then followed
  // through Select and Deselect while it stays small (a large one is looked up again).
  bool haveSelection = false;
  uint64_t selectionEpoch = 0;
  std::vector<CShape*> selection;

  bool Hold(const CShapeList* l) const { return list == l && epoch == CShape::NamesEpoch(); }
};
KeptNames g_kept;

// Draws of whole lists under way: the names they give are the ones kept.
int g_namingDraws = 0;

class NamingDrawScope {
 public:
  explicit NamingDrawScope(bool naming) : m_naming(naming) {
    if (m_naming) ++g_namingDraws;
  }
  ~NamingDrawScope() {
    if (m_naming) --g_namingDraws;
  }
  NamingDrawScope(const NamingDrawScope&) = delete;
  NamingDrawScope& operator=(const NamingDrawScope&) = delete;

 private:
  bool m_naming;
};

// Sets a name; one set outside a whole draw moves the names epoch on.
void SetPickName(CShape* s, int name) {
  if (s->m_pickName == name) return;
  if (g_namingDraws == 0) CShape::NoteNamesChanged();
  s->m_pickName = name;
}

// Whether every shape below s has a name at most top's or outside [from, to).
bool NamesBelowAtMost(const CShape* s, int top, int from, int to) {
  const auto* list = dynamic_cast<const CShapeList*>(s);
  if (list == nullptr) return true;
  for (const CShape* c = list->GetHead(); c != nullptr; c = c->NextSibling()) {
    if (c->m_pickName > top && c->m_pickName >= from && c->m_pickName < to) return false;
    if (!NamesBelowAtMost(c, top, from, to)) return false;
  }
  return true;
}

}  // namespace

void CShapeList::SetPickCulling(bool on) { g_pickCulling = on; }

CShape* CShapeList::FindByKeptName(int id) {
  if (!g_kept.Hold(this)) return nullptr;
  const int64_t i = static_cast<int64_t>(id) - g_kept.firstName;
  if (i < 0 || i >= static_cast<int64_t>(g_kept.children.size())) return nullptr;
  CShape* c = g_kept.children[static_cast<size_t>(i)];
  if (c->m_pickName != id) return nullptr;
  if (g_kept.membersBelow < 0) {
    // Members that no whole draw names (a hole macro's) keep what names they have.
    const int from = g_kept.firstName, to = from + static_cast<int>(g_kept.children.size());
    g_kept.membersBelow = 1;
    for (const CShape* k : g_kept.children)
      if (!NamesBelowAtMost(k, k->m_pickName, from, to)) g_kept.membersBelow = 0;
  }
  return g_kept.membersBelow != 0 ? c : nullptr;
}

const CDRect& CShapeList::GetPickBounds() {
  if (m_pickBoundsRevision == GetDrawRevision()) return m_pickBounds;
  m_pickBounds.left = m_pickBounds.bottom = HUGE_VAL;
  m_pickBounds.right = m_pickBounds.top = -HUGE_VAL;
  for (CShape* c = m_head; c != nullptr; c = c->NextSibling()) m_pickBounds.Union(c->GetPickBounds());
  m_pickBoundsRevision = GetDrawRevision();
  ++g_pickBoundsMade;
  return m_pickBounds;
}

void CShapeList::NamePassedOver() {
  for (CShape* c = m_head; c != nullptr; c = c->NextSibling()) {
    SetPickName(c, m_pickName);
    c->NamePassedOver();
  }
}

BOOL CShapeList::DrawsInBatch(int flags) const {
  // Its drawing is then only its members', all through draw_out, named with its own name.
  int budget = kMaxSharedGroupShapes;
  return m_parent != nullptr && GroupDrawsInBatch(*this, flags, budget) ? TRUE : FALSE;
}

int CShapeList::Draw(CDC* dc, double zoom, int flags, CArray<CTool>* tools) {
  if (m_parent != nullptr && IsThruHole() && m_outline.empty()) GetOutline(m_outline, TRUE, 0);
  const int editing = (m_state & STATE_EDITING) != 0 ? DRAW_EDITING : 0;

  if (dc != nullptr) {
    int childFlags = flags | DRAW_NO_PICK_NAME | editing;
    if ((flags & DRAW_GDI_TOOL_PATH) == 0) {
      if (CShape::Draw(dc, zoom, flags, tools) == 0) return 0;
      childFlags |= DRAW_GDI_TOOL_PATH;
    }
    for (CShape* c = m_head; c != nullptr; c = c->NextSibling()) c->Draw(dc, zoom, childFlags, tools);
    FillPolygon(m_outline, dc);
    return 1;
  }

  GroupStateScope state;
  int childFlags = flags | editing;
  if (!m_outline.empty()) childFlags |= DRAW_GROUP_FILLED;
  const int memberFlags = childFlags | DRAW_NO_PICK_NAME;

  // Children that may share display lists gather into runs, each drawn where it stands in the
  // chain. Only the screen's ordinary draw shares: printing, previews and outline passes leave
  // the lists for the next one, and feedback and selection see no list at all.
  GLint renderMode = GL_RENDER;
  glGetIntegerv(GL_RENDER_MODE, &renderMode);
  // A selection pass draws only what may lie under the pick box; the others keep their names.
  const PickRegionScope region(m_parent == nullptr && renderMode == GL_SELECT && (flags & DRAW_PICKING) != 0);
  const bool culling = g_pickRegion.active && (flags & DRAW_PICKING) != 0;
  const bool ordinary = (memberFlags & (kOutlineOnlyFlags | DRAW_PRINT | DRAW_DIMMED | DRAW_LOCAL)) == 0;
  const bool sharing = ordinary && renderMode == GL_RENDER && draw_out::Recorder() == nullptr;
  // A whole draw that names the chain: its names are kept, and while they hold, a selection
  // pass draws only the children whose kept bounds touch the pick region.
  const bool naming =
      m_parent == nullptr && g_namingDraws == 0 && (flags & (DRAW_NO_PICK_NAME | DRAW_SAME_PICK_NAME)) == 0;
  const NamingDrawScope namingScope(naming);
  if (naming && culling && g_kept.Hold(this) && g_pickName + 1 == g_kept.firstName) {
    DrawKeptUnderPick(zoom, memberFlags, tools);
    return 1;
  }
  const bool keeping = naming && !(g_kept.Hold(this) && g_pickName + 1 == g_kept.firstName);
  const uint64_t epoch = CShape::NamesEpoch();
  if (keeping) {
    g_kept.list = this;
    g_kept.epoch = 0;
    g_kept.firstName = g_pickName + 1;
    g_kept.children.clear();
    g_kept.membersBelow = -1;
    g_kept.haveBounds = false;
    g_kept.haveSelection = false;
  }
  std::vector<CShape*> run;
  // Drawn into its parent's list, a group's own lists are not called again.
  if (draw_out::Recorder() != nullptr) m_drawBatches.reset();
  if (sharing) {
    if (m_drawBatches == nullptr) m_drawBatches = std::make_unique<CDrawBatches>();
    m_drawBatches->BeginDraw();
  }
  auto drawRun = [&] {
    if (run.empty()) return;
    m_drawBatches->DrawRun(run, zoom, memberFlags, tools);
    run.clear();
  };
  for (CShape* c = m_head; c != nullptr; c = c->NextSibling()) {
    const bool named = (flags & DRAW_NO_PICK_NAME) == 0;
    if (named) {
      if ((flags & DRAW_SAME_PICK_NAME) == 0) ++g_pickName;
      SetPickName(c, g_pickName);
    } else {
      // Members draw under the name of their topmost group; a name kept from before they were
      // grouped must not find them instead of the shape that holds it now.
      SetPickName(c, m_pickName);
    }
    if (keeping) g_kept.children.push_back(c);
    // Passed over without a name loaded: a shape that draws nothing records no hit.
    if (culling && !g_pickRegion.Touches(c->GetPickBounds())) {
      c->NamePassedOver();
      continue;
    }
    if (named) glLoadName(static_cast<GLuint>(g_pickName));
    // A shape whose grip is being dragged is drawn as a plain outline, whatever its kind.
    const int ownFlags = memberFlags | (c->IsEditing() ? DRAW_EDITING : 0);
    if (sharing && c->DrawsInBatch(ownFlags)) {
      run.push_back(c);
      continue;
    }
    drawRun();
    c->Draw(nullptr, zoom, ownFlags, tools);
  }
  if (sharing) {
    drawRun();
    m_drawBatches->EndDraw();
  }
  if (keeping && CShape::NamesEpoch() == epoch) {
    g_kept.epoch = epoch;
    g_kept.endName = g_pickName;
  }
  if ((flags & DRAW_PICKING) == 0 && !m_outline.empty()) {
    // An editing draw fills nothing, so it must not leave an empty list behind either.
    const bool filled = (childFlags & DRAW_EDITING) == 0;
    CachedList list(m_displayList, filled && (flags & DRAW_IMMEDIATE) == 0);
    if (!list.Called() && filled) FillPolygon(m_outline, nullptr);
  }
  return 1;
}

const std::vector<CShape*>* CShapeList::BuiltSelection() const {
  if (!g_kept.Hold(this) || !g_kept.haveSelection || g_kept.selectionEpoch != g_kept.epoch) return nullptr;
  return &g_kept.selection;
}

const std::vector<CShape*>* CShapeList::KeptSelection() const {
  if (!g_kept.Hold(this)) return nullptr;
  if (const std::vector<CShape*>* built = BuiltSelection()) return built;
  g_kept.selection.clear();
  for (CShape* c : g_kept.children)
    if (!c->IsUnselected()) g_kept.selection.push_back(c);
  g_kept.haveSelection = true;
  g_kept.selectionEpoch = g_kept.epoch;
  return &g_kept.selection;
}

void CShapeList::NoteChildSelected(CShape* child, bool selected) {
  if (BuiltSelection() == nullptr) return;
  // Kept in name order, which is chain order while the names hold.
  constexpr size_t kFollowed = 256;
  std::vector<CShape*>& sel = g_kept.selection;
  const int64_t i = static_cast<int64_t>(child->m_pickName) - g_kept.firstName;
  const bool known =
      i >= 0 && i < static_cast<int64_t>(g_kept.children.size()) && g_kept.children[static_cast<size_t>(i)] == child;
  const auto at = std::lower_bound(sel.begin(), sel.end(), child->m_pickName,
                                   [](const CShape* s, int name) { return s->m_pickName < name; });
  const bool in = at != sel.end() && *at == child;
  if (!known || sel.size() >= kFollowed) {
    g_kept.haveSelection = false;
  } else if (selected && !in) {
    sel.insert(at, child);
  } else if (!selected && in) {
    sel.erase(at);
  }
}

void CShapeList::NoteChildBoundsDropped(const CShape* child) {
  if (!g_kept.haveBounds || g_kept.list != this) return;
  constexpr size_t kMaxDropped = 1024;
  const int64_t i = child != nullptr ? static_cast<int64_t>(child->m_pickName) - g_kept.firstName : -1;
  if (i < 0 || i >= static_cast<int64_t>(g_kept.children.size()) || g_kept.children[static_cast<size_t>(i)] != child ||
      g_kept.dropped.size() >= kMaxDropped) {
    g_kept.haveBounds = false;
    g_kept.dropped.clear();
    return;
  }
  g_kept.dropped.push_back(static_cast<uint32_t>(i));
}

void CShapeList::DrawKeptUnderPick(double zoom, int memberFlags, CArray<CTool>* tools) {
  const size_t n = g_kept.children.size();
  if (g_kept.haveBounds && g_kept.boundsMade == g_pickBoundsMade && g_kept.rootRevision == GetDrawRevision()) {
    // Only the children whose bounds were dropped since are looked at again.
    for (const uint32_t i : g_kept.dropped) {
      g_kept.bounds[i] = g_kept.children[i]->GetPickBounds();
      if (!g_kept.grid.Moved(i)) g_kept.haveBounds = false;
    }
    g_kept.dropped.clear();
    g_kept.boundsMade = g_pickBoundsMade;
  } else {
    g_kept.haveBounds = false;
  }
  if (!g_kept.haveBounds) {
    // The list's own pick bounds made on the way, as GetPickBounds makes them: one walk.
    g_kept.bounds.resize(n);
    m_pickBounds.left = m_pickBounds.bottom = HUGE_VAL;
    m_pickBounds.right = m_pickBounds.top = -HUGE_VAL;
    for (size_t i = 0; i < n; ++i) {
      g_kept.bounds[i] = g_kept.children[i]->GetPickBounds();
      m_pickBounds.Union(g_kept.bounds[i]);
    }
    m_pickBoundsRevision = GetDrawRevision();
    ++g_pickBoundsMade;
    g_kept.grid.Build(g_kept.bounds);
    g_kept.haveBounds = true;
    g_kept.boundsMade = g_pickBoundsMade;
    g_kept.rootRevision = GetDrawRevision();
    g_kept.dropped.clear();
  }
  // As the whole pass draws them, in chain order; the others keep the names they have.
  const auto draw = [&](size_t i) {
    if (!g_pickRegion.Touches(g_kept.bounds[i])) return;
    CShape* c = g_kept.children[i];
    g_pickName = g_kept.firstName + static_cast<int>(i);
    glLoadName(static_cast<GLuint>(g_pickName));
    c->Draw(nullptr, zoom, memberFlags | (c->IsEditing() ? DRAW_EDITING : 0), tools);
  };
  const PickRegion& r = g_pickRegion;
  if (g_kept.grid.Near(r.left, r.right, r.bottom, r.top, g_kept.near)) {
    for (const uint32_t i : g_kept.near) draw(i);
  } else {
    for (size_t i = 0; i < n; ++i) draw(i);
  }
  g_pickName = g_kept.endName;
}

std::vector<int32_t> CShapeList::GetSharedDisplayLists() const {
  return m_drawBatches != nullptr ? m_drawBatches->Lists() : std::vector<int32_t>{};
}

void CShapeList::ReleaseSharedDisplayLists() { m_drawBatches.reset(); }

int CShapeList::DrawSelection(CDC* dc, double scale, int flags) {
  if (m_parent != nullptr) return CShape::DrawSelection(dc, scale, flags);
  // An unselected shape draws no marks.
  if (const std::vector<CShape*>* selected = KeptSelection()) {
    for (CShape* c : *selected) c->DrawSelection(dc, scale, flags);
    return 0;
  }
  for (CShape* c = m_head; c != nullptr; c = c->NextSibling()) c->DrawSelection(dc, scale, flags);
  return 0;
}

int CShapeList::DrawToolPath(CDC* dc, CArray<CTool>* tools, double scale, int spare) {
  // The children's outlines are world outlines already (mapped through every group), so they
  // are drawn as they are.
  for (CShape* c = m_head; c != nullptr; c = c->NextSibling()) c->DrawToolPath(dc, tools, scale, spare);
  return 1;
}
