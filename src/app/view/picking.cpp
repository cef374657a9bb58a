// What lies under the mouse: the pick pass through GL's selection mode, the click rule that
// selects from its hit records and the hover rule that turns them into a temporary tool and a
// cursor.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <utility>
#include <vector>

#include "app/view/velnor_view.h"
#include "core/draw_flags.h"
#include "core/shape.h"
#include "core/shape_list.h"

namespace {

// One hit record: the names pushed where the pick box was hit.
struct HitRecord {
  std::vector<unsigned> names;
};

// The records in drawing order. A record that would reach past the buffer ends the walk: GL
// never writes one, so it can only come from a damaged count.
std::vector<HitRecord> ReadHitRecords(const unsigned* buffer, int hitCount) {
  std::vector<HitRecord> records;
  if (buffer == nullptr || hitCount <= 0) return records;
  size_t at = 0;
  const size_t size = CVelnorView::kPickBufferSize;
  for (int i = 0; i < hitCount; ++i) {
    if (at + 3 > size) break;
    const size_t n = buffer[at];
    if (n > size - at - 3) break;
    HitRecord r;
    r.names.assign(buffer + at + 3, buffer + at + 3 + n);
    records.push_back(std::move(r));
    at += 3 + n;
  }
  return records;
}

// The shapes found by pick name during one pick: between its pass and its end nothing renames
// or removes a shape, so each name needs one search of the design, not one per record.
struct FoundShapes {
  bool active = false;
  CShape* root = nullptr;
  std::vector<std::pair<unsigned, CShape*>> found;
};
FoundShapes g_found;

class FoundShapesScope {
 public:
  FoundShapesScope() {
    g_found.active = true;
    g_found.found.clear();
  }
  ~FoundShapesScope() {
    g_found.active = false;
    g_found.found.clear();
  }
  FoundShapesScope(const FoundShapesScope&) = delete;
  FoundShapesScope& operator=(const FoundShapesScope&) = delete;
};

// The root's child (or deeper shape) with the pick name; never the root itself.
CShape* ShapeOf(CShape* root, unsigned id) {
  if (root == nullptr || id == 0 || id > static_cast<unsigned>(INT32_MAX)) return nullptr;
  if (g_found.active) {
    if (g_found.root != root) {
      g_found.root = root;
      g_found.found.clear();
    }
    for (const auto& [name, shape] : g_found.found)
      if (name == id) return shape;
  }
  CShape* s = root->FindById(static_cast<int>(id));
  if (s == root) s = nullptr;
  if (g_found.active) g_found.found.emplace_back(id, s);
  return s;
}

bool IsSelected(const CShape* s) { return s != nullptr && s->GetSelectionState() != 0; }

// Deselects every selected child of root whose pick name lies in [from, to]; TRUE when any was.
bool DeselectNames(CShape* root, int from, int to) {
  auto* list = dynamic_cast<CShapeList*>(root);
  if (list == nullptr || from > to) return false;
  bool changed = false;
  const auto deselect = [&](CShape* c) {
    if (c->m_pickName >= from && c->m_pickName <= to && IsSelected(c)) {
      c->Select(FALSE);
      changed = true;
    }
  };
  // Only the selected ones can change, in the same order.
  if (const std::vector<CShape*>* kept = list->KeptSelection()) {
    const std::vector<CShape*> selected = *kept;
    for (CShape* c : selected) deselect(c);
    return changed;
  }
  for (CShape* c = list->GetHead(); c != nullptr; c = c->NextSibling()) deselect(c);
  return changed;
}

}  // namespace

CShapeList* CVelnorView::GetRootList() const { return m_pDocument != nullptr ? m_pDocument->GetRootList() : nullptr; }

BOOL CVelnorView::CanEditHoverShape(const CShape* shape) const {
  if (shape == nullptr) return FALSE;
  return CanEditHoverWith(IsSelected(shape) ? TRUE : FALSE);
}

CShape* CVelnorView::ResolveHitShape() {
  if (m_hitShape == nullptr) return nullptr;
  const uint64_t generation = m_pDocument != nullptr ? m_pDocument->GetShapeGeneration() : 0;
  // Found again by its pick name among the live shapes, so a shape freed by a path that did
  // not move the generation on is never handed out either; only pointer values are compared.
  CShapeList* root = GetRootList();
  const bool live = m_pDocument != nullptr && generation == m_hitGeneration && root != nullptr &&
                    root->FindById(m_hitId) == m_hitShape;
  if (!live) {
    // The shapes the hover saw may be gone; so is what it found.
    m_hitShape = nullptr;
    m_hitId = 0;
    m_hitPart = 0;
    m_hitVertex = -1;
    return nullptr;
  }
  return m_hitShape;
}

int CVelnorView::RunSelectionPass(CPoint p, std::vector<unsigned>& buffer) {
  buffer.assign(kPickBufferSize, 0);
  static_assert(sizeof(unsigned) == sizeof(GLuint));
  glSelectBuffer(kPickBufferSize, buffer.data());
  glRenderMode(GL_SELECT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  gluPickMatrix(p.x, viewport[3] - p.y, 7, 7, viewport);
  SetOrtho();
  const float s = static_cast<float>(m_glScale);
  glScalef(s, s, s);

  const BOOL pending = m_redrawPending;
  DrawScene(SCENE_PICK);
  m_redrawPending = pending;
  // A buffer too small for every record gives -1: answered as a pick without hits.
  const int hitCount = glRenderMode(GL_RENDER);
  return hitCount < 0 ? 0 : hitCount;
}

int CVelnorView::PickAt(CPoint p, int mode) {
  if (m_pDocument == nullptr || !m_host.MakeCurrent()) return m_hitId;
  std::vector<unsigned> buffer;
  const int hitCount = RunSelectionPass(p, buffer);
  const FoundShapesScope lookups;

  CShape* root = GetRootList();
  switch (mode) {
    case 1:
      SelectFromHits(buffer.data(), hitCount, root, m_shiftDown);
      return m_hitId;
    case 2:
    case 3:
      if (mode == 3) SelectFromHits(buffer.data(), hitCount, root, m_shiftDown);
      HoverFromHits(buffer.data(), hitCount, root);
      if (m_hitId != 0) {
        OnSetCursor(HTCLIENT);
        m_hitShape = ShapeOf(root, static_cast<unsigned>(m_hitId));
      } else {
        m_hitShape = nullptr;
      }
      m_hitGeneration = m_pDocument->GetShapeGeneration();
      return m_hitId;
    default:
      return m_hitId;
  }
}

void CVelnorView::SelectFromHits(const unsigned* buffer, int hitCount, CShape* root, BOOL shift) {
  m_prevHitId = m_hitId;
  if (root == nullptr) return;
  // A selected shape's marks (the grips' backing, the line to its pin) repeat its bare name
  // after every shape was drawn; counted twice it would be deselected and selected again, so a
  // Shift+click or a click at its centre would not reach it. Each shape counts once.
  std::vector<HitRecord> records;
  for (HitRecord& r : ReadHitRecords(buffer, hitCount)) {
    bool repeated = false;
    if (r.names.size() == 1)
      for (const HitRecord& seen : records)
        repeated = repeated || (seen.names.size() == 1 && seen.names[0] == r.names[0]);
    if (!repeated) records.push_back(std::move(r));
  }
  if (records.empty()) {
    if (!shift && root->CountSelected() != 0) {
      root->Select(FALSE);
      InvalidateView();
    }
    return;
  }

  int clearFrom = 1;
  int curId = 1;
  int prevId = 0;
  CShape* prevShape = nullptr;
  CShape* lastUnselected = nullptr;
  bool chosen = false;
  bool changed = false;
  CShape* firstShape = records[0].names.empty() ? nullptr : ShapeOf(root, records[0].names[0]);
  const bool firstWasSelected = IsSelected(firstShape);
  const int highest = g_pickName;

  for (size_t i = 0; i < records.size(); ++i) {
    const std::vector<unsigned>& names = records[i].names;
    const bool last = i + 1 == records.size();
    if (names.empty()) continue;
    const int name = names[0] > static_cast<unsigned>(INT32_MAX) ? 0 : static_cast<int>(names[0]);
    if (names.size() == 1) {
      prevId = curId;
      curId = name;
      if (!shift) {
        changed |= DeselectNames(root, clearFrom, curId - 1);
        clearFrom = std::max(clearFrom, curId) + 1;
        if (last) changed |= DeselectNames(root, clearFrom, highest);
      }
      CShape* s = ShapeOf(root, names[0]);
      if (s == nullptr) continue;
      if (shift) {
        if (last) {
          changed = true;
          if (IsSelected(s)) {
            s->Select(FALSE);
            m_hitId = m_hitPart = 0;
          } else {
            s->Select(TRUE);
            m_hitId = curId;
            m_hitPart = 0;
          }
        } else if (IsSelected(s)) {
          s->Select(FALSE);
          changed = true;
        }
      } else if (IsSelected(s)) {
        lastUnselected = nullptr;
        s->Select(FALSE);
        changed = true;
        if (prevShape != nullptr && !chosen) {
          if (prevShape == firstShape && firstWasSelected) {
            firstShape = s;
          } else {
            prevShape->Select(TRUE);
            chosen = true;
            m_hitId = prevId;
            m_hitPart = 0;
            firstShape = nullptr;
          }
        }
      } else {
        lastUnselected = s;
        if (!chosen && last) {
          s->Select(TRUE);
          changed = true;
          m_hitId = curId;
          m_hitPart = 0;
        }
      }
      prevShape = s;
    } else {
      curId = name;
      if (!shift && last) {
        changed |= DeselectNames(root, clearFrom, highest);
        if (!chosen && lastUnselected != nullptr) {
          lastUnselected->Select(TRUE);
          changed = true;
          m_hitId = curId;
          m_hitPart = 0;
        }
      }
    }
  }
  if (changed) InvalidateView();
}

int CVelnorView::SizeCursorFor(int part, double angle, int sx, int sy) {
  double a = std::isfinite(angle) ? angle : 0.0;
  a += 22.5;
  const bool same = sx == sy;
  if (part == PICK_CORNER_TL || part == PICK_CORNER_BR)
    a += same ? 135 : 45;
  else if (part == PICK_CORNER_TR || part == PICK_CORNER_BL)
    a += same ? 45 : 135;
  else if (part == PICK_EDGE_TOP || part == PICK_EDGE_BOTTOM)
    a += 90;
  // Into 0..180 whatever angle a file gave the shape.
  a = std::fmod(a, 180.0);
  if (a < 0) a += 180;
  int sector = static_cast<int>(a / 45);
  if (sector < 0) sector = 0;
  if (sector > 4) sector = 4;
  static const int cursors[5] = {IDC_SIZEWE, IDC_SIZENESW, IDC_SIZENS, IDC_SIZENWSE, IDC_SIZEWE};
  return cursors[sector];
}

void CVelnorView::HoverFromHits(const unsigned* buffer, int hitCount, CShape* root) {
  m_hitId = 0;
  m_hitPart = 0;
  m_hitVertex = -1;
  const std::vector<HitRecord> records = ReadHitRecords(buffer, hitCount);
  if (records.empty() || root == nullptr) {
    m_toolState.SetTemporary(0);
    return;
  }
  const int T = m_toolState.GetCurrentTool();
  const bool EG = m_toolState.IsEditGrips() != FALSE;
  const auto show = [this](int cursor) {
    m_hCursor = cursor;
    m_host.SetCursor(cursor);
  };

  for (size_t i = 0; i < records.size(); ++i) {
    const std::vector<unsigned>& names = records[i].names;
    const bool last = i + 1 == records.size();
    if (names.size() == 1) {
      m_hitPart = 0;
      if (m_hitId == 0) {
        CShape* s = ShapeOf(root, names[0]);
        if (CanEditHoverShape(s) && ((T == TOOL_SELECT && IsSelected(s)) || last)) {
          m_toolState.SetTemporary(TOOL_MOVE);
          show(CURSOR_ARROW);
          m_hitId = static_cast<int>(names[0]);
        }
      }
      if (last && m_hitId == 0) m_toolState.SetTemporary(0);
      continue;
    }
    if (names.size() != 2 && names.size() != 3) continue;

    const int id = names[0] > static_cast<unsigned>(INT32_MAX) ? 0 : static_cast<int>(names[0]);
    const int part = static_cast<int>(names[1] & 0x7FFFFFFF);
    CShape* s = ShapeOf(root, names[0]);
    // What this grip offers: the action, a cursor to show (0 none), and the hit and temporary
    // tool that come with the rotate grips and the path. They take effect only when the shape
    // may be edited.
    int action = 0;
    int cursor = -1;
    bool rotate = false;
    bool path = false;
    bool showNow = false;
    const bool drawTool = T == TOOL_LINE || T == TOOL_SPLINE || T == TOOL_ARC;
    switch (part) {
      case PICK_CORNER_TL:
      case PICK_CORNER_TR:
      case PICK_CORNER_BL:
      case PICK_CORNER_BR:
        if (T == TOOL_ROTATE) {
          cursor = IDC_CURSOR_ROTATE;
          rotate = true;
          action = 2;
        } else {
          action = 1;
        }
        break;
      case PICK_EDGE_TOP:
      case PICK_EDGE_RIGHT:
      case PICK_EDGE_LEFT:
      case PICK_EDGE_BOTTOM:
        action = 1;
        break;
      case PICK_PIN:
        cursor = IDC_CURSOR_PIN;
        action = 1;
        break;
      case PICK_PATH:
        if (last) {
          cursor = CURSOR_ARROW;
          path = true;
          action = 2;
        } else {
          action = 3;
        }
        break;
      case PICK_LINE_START:
      case PICK_LINE_END:
      case PICK_SPLINE_END:
      case PICK_SPLINE_START:
        if (T == TOOL_SELECT) {
          cursor = IDC_SIZEALL;
          action = 1;
        } else if (T == TOOL_ROTATE) {
          cursor = IDC_CURSOR_ROTATE;
          rotate = true;
          action = 2;
        } else if (EG) {
          cursor = IDC_SIZEALL;
          action = 1;
        } else {
          action = 4;
        }
        break;
      case PICK_SPLINE_CONTROL1:
      case PICK_SPLINE_CONTROL2:
      case PICK_BULGE:
        cursor = IDC_SIZEALL;
        action = 1;
        break;
      case PICK_VERTEX:
        if (T == TOOL_SELECT) {
          cursor = IDC_SIZEALL;
          action = 1;
        } else if (drawTool) {
          if (EG) cursor = IDC_SIZEALL;
          action = EG ? 1 : 4;
        } else if (T == TOOL_POLYLINE) {
          cursor = EG ? IDC_SIZEALL : IDC_CURSOR_POLYLINE_VERTEX;
          showNow = !EG;
          action = EG ? 1 : 4;
        } else {
          action = 4;
        }
        break;
      case PICK_ARC_START:
      case PICK_ARC_END:
        if (T == TOOL_SELECT) {
          cursor = IDC_CURSOR_ARC_END;
          action = 1;
        } else if (T == TOOL_ROTATE) {
          cursor = IDC_CURSOR_ROTATE;
          rotate = true;
          action = 2;
        } else if (drawTool) {
          if (EG) cursor = IDC_CURSOR_ARC_END;
          action = EG ? 1 : 4;
        } else if (T == TOOL_POLYLINE) {
          cursor = EG ? IDC_CURSOR_ARC_END : IDC_CURSOR_POLYLINE;
          showNow = !EG;
          action = EG ? 1 : 4;
        } else {
          if (EG) cursor = IDC_SIZEALL;
          action = EG ? 1 : 4;
        }
        break;
      default:
        action = 0;
        break;
    }
    if (part >= PICK_CORNER_TL && part <= PICK_EDGE_BOTTOM && cursor < 0 && s != nullptr)
      cursor = SizeCursorFor(part, s->GetAngle(), s->SignX(), s->SignY());
    if (!CanEditHoverShape(s)) action = 0;

    if (action != 0) {
      if (part == PICK_VERTEX) {
        m_hitId = id;
        m_hitPart = part;
        m_hitVertex = names.size() == 3 ? static_cast<int>(names[2] & 0x7FFFFFFF) : -1;
        if (T != TOOL_SELECT && !drawTool && T != TOOL_POLYLINE) m_hitVertex = -1;
      }
      if (rotate) {
        m_hitId = id;
        m_hitPart = part;
        m_toolState.SetTemporary(TOOL_ROTATE);
      }
      if (path) {
        m_toolState.SetTemporary(TOOL_MOVE);
        m_hitId = id;
        m_hitPart = 0;
      }
      if (cursor >= 0 && (showNow || action == 1 || action == 2)) {
        m_hCursor = cursor;
        if (showNow) m_host.SetCursor(cursor);
      }
    }
    switch (action) {
      case 1:
        m_hitPart = part;
        m_hitId = id;
        m_toolState.SetTemporary(TOOL_GRIP_DRAG);
        show(m_hCursor);
        return;
      case 2:
        show(m_hCursor);
        return;
      case 3:
        continue;
      case 4:
        if (m_toolState.HasTemporary()) m_toolState.EndTemporary();
        m_hitId = id;
        m_hitPart = part;
        return;
      default:
        m_toolState.SetTemporary(0);
        m_hitPart = 0;
        m_hitId = 0;
        m_hitVertex = -1;
        continue;
    }
  }
}
