#include "core/draw_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

namespace {

CDrawRecorder* g_recorder = nullptr;

constexpr double kMaxVertexCoordinate = 1e30;

// The overlap test's budget: steps a primitive, and a few for any list.
constexpr size_t kOverlapStepsPerPrimitive = 64;
constexpr size_t kOverlapStepsFixed = 4096;

// The most vertices of stippled loops in one piece of a list.
constexpr size_t kMaxSharedLoopVertices = 4096;

bool IsLineMode(GLenum mode) { return mode == GL_LINES || mode == GL_LINE_STRIP || mode == GL_LINE_LOOP; }

bool IsPolygonMode(GLenum mode) {
  return mode == GL_TRIANGLES || mode == GL_TRIANGLE_STRIP || mode == GL_TRIANGLE_FAN || mode == GL_QUADS ||
         mode == GL_QUAD_STRIP || mode == GL_POLYGON;
}

// Modes whose primitives may share one glBegin: each primitive is a whole number of them.
bool IsSeparable(GLenum mode) {
  return mode == GL_POINTS || mode == GL_LINES || mode == GL_TRIANGLES || mode == GL_QUADS;
}

// Bounds of vertices; none yet while empty.
struct Bounds {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool empty = true;
  void Add(float x, float y) {
    if (empty) {
      left = right = x;
      bottom = top = y;
      empty = false;
      return;
    }
    left = std::min(left, x);
    right = std::max(right, x);
    bottom = std::min(bottom, y);
    top = std::max(top, y);
  }
  void Add(const Bounds& b) {
    if (b.empty) return;
    Add(b.left, b.bottom);
    Add(b.right, b.top);
  }
};

GLubyte ToByte(GLfloat c) { return static_cast<GLubyte>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); }

bool Overlap(const Bounds& a, const Bounds& b) {
  return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

bool Finite(const Bounds& b) {
  return std::isfinite(b.left) && std::isfinite(b.right) && std::isfinite(b.bottom) && std::isfinite(b.top);
}

// Where the groups have drawn: the bounds of every primitive placed so far with its group,
// filed in the cells of a grid over everything recorded, about one cell a primitive. Bounds
// that cannot be placed (not finite) overlap everything.
class CoverGrid {
 public:
  struct Cells {
    int x0, y0, x1, y1;
  };

  // budget: the steps the overlap test may take in all; once they are spent, Exhausted().
  CoverGrid(const Bounds& all, size_t primitives, size_t budget)
      : m_budget(budget),
        m_side(std::clamp(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(primitives)))), 1, 128)),
        m_all(all),
        m_cells(static_cast<size_t>(m_side) * m_side) {
    m_usable = !all.empty && Finite(all);
  }

  Cells CellsOf(const Bounds& b) const {
    if (!m_usable || b.empty || !Finite(b)) return {0, 0, m_side - 1, m_side - 1};
    return {Cell(b.left, m_all.left, m_all.right), Cell(b.bottom, m_all.bottom, m_all.top),
            Cell(b.right, m_all.left, m_all.right), Cell(b.top, m_all.bottom, m_all.top)};
  }

  // Whether a group after `group` has drawn where b lies; true also when the budget runs out
  // on the way (the answer that keeps the drawing order).
  bool CoveredAfter(const Cells& c, const Bounds& b, int group) {
    if (group < m_wildAfter) return true;
    const bool wild = b.empty || !Finite(b);
    for (int y = c.y0; y <= c.y1; ++y)
      for (int x = c.x0; x <= c.x1; ++x)
        for (const Entry& e : m_cells[y * m_side + x]) {
          if (!Spend()) return true;
          if (e.group > group && (wild || Overlap(e.bounds, b))) return true;
        }
    return false;
  }

  void Cover(const Cells& c, const Bounds& b, int group) {
    if (b.empty || !Finite(b)) {
      m_wildAfter = std::max(m_wildAfter, group);
      return;
    }
    for (int y = c.y0; y <= c.y1; ++y)
      for (int x = c.x0; x <= c.x1; ++x) {
        if (!Spend()) return;
        m_cells[y * m_side + x].push_back({group, b});
      }
  }

  // Once spent, the grid is no longer complete and must not be asked again.
  bool Exhausted() const { return m_steps >= m_budget; }
  size_t Steps() const { return m_steps; }

 private:
  struct Entry {
    int group;
    Bounds bounds;
  };

  int Cell(float v, float low, float high) const {
    const double extent = static_cast<double>(high) - low;
    if (!(extent > 0)) return 0;
    const double at = (v - low) / extent * m_side;
    return std::clamp(static_cast<int>(at), 0, m_side - 1);
  }

  bool Spend() {
    if (m_steps >= m_budget) return false;
    ++m_steps;
    return true;
  }

  size_t m_budget;
  size_t m_steps = 0;
  int m_side;
  Bounds m_all;
  std::vector<std::vector<Entry>> m_cells;
  int m_wildAfter = -1;  // the latest group holding bounds that overlap everything
  bool m_usable = false;
};

}  // namespace

void CDrawRecorder::Color(GLubyte r, GLubyte g, GLubyte b, GLubyte a) {
  m_current.color[0] = r;
  m_current.color[1] = g;
  m_current.color[2] = b;
  m_current.color[3] = a;
}

void CDrawRecorder::Begin(GLenum mode) {
  if (m_open) return;  // as GL: a nested glBegin is an error and changes nothing
  m_open = true;
  m_mode = mode;
  m_first = static_cast<uint32_t>(m_vertices.size());
}

void CDrawRecorder::Vertex(double x, double y) {
  // A float vertex cannot hold what lies beyond float range (nor need to: nothing drawn does).
  if (!m_open || !(std::fabs(x) <= kMaxVertexCoordinate && std::fabs(y) <= kMaxVertexCoordinate)) return;
  const GLubyte* c = m_current.color;
  m_vertices.push_back({static_cast<GLfloat>(x), static_cast<GLfloat>(y), {c[0], c[1], c[2], c[3]}});
}

void CDrawRecorder::End() {
  if (!m_open) return;
  m_open = false;
  const auto count = static_cast<uint32_t>(m_vertices.size()) - m_first;
  if (count == 0) return;
  m_primitives.push_back({m_mode, StateFor(m_mode), m_first, count});
}

void CDrawRecorder::LineWidth(GLfloat width) { m_current.lineWidth = width; }
void CDrawRecorder::PolygonMode(GLenum mode) { m_current.polygonMode = mode; }
void CDrawRecorder::EnableStipple(bool on) { m_current.stipple = on; }

void CDrawRecorder::LineStipple(GLint factor, GLushort pattern) {
  m_current.stippleFactor = factor;
  m_current.stipplePattern = pattern;
}

void CDrawRecorder::PushState() { m_saved.push_back(m_current); }

void CDrawRecorder::PopState() {
  if (m_saved.empty()) return;
  m_current = m_saved.back();
  m_saved.pop_back();
}

CDrawRecorder::State CDrawRecorder::StateFor(GLenum mode) const {
  State state;
  bool lines = IsLineMode(mode);
  if (IsPolygonMode(mode)) {
    state.polygonMode = m_current.polygonMode;
    lines = m_current.polygonMode == GL_LINE;
  }
  if (lines) {
    state.lineWidth = m_current.lineWidth;
    if (m_current.stipple) {
      state.stippleFactor = std::clamp(m_current.stippleFactor, 1, 256);
      state.stipplePattern = m_current.stipplePattern;
    }
  }
  return state;
}

const GLubyte* CDrawRecorder::OneColorOf(const std::vector<uint32_t>& primitives) const {
  const GLubyte* first = nullptr;
  for (const uint32_t i : primitives) {
    const Primitive& p = m_primitives[i];
    for (uint32_t v = p.first; v < p.first + p.count; ++v) {
      const GLubyte* c = m_vertices[v].rgba;
      if (first == nullptr) {
        first = c;
      } else if (std::memcmp(first, c, 4) != 0) {
        return nullptr;
      }
    }
  }
  return first;
}

bool CDrawRecorder::IsLoop(const Primitive& p) const {
  if (p.mode == GL_LINE_LOOP) return true;
  if (p.mode != GL_LINE_STRIP || p.count < 3) return false;
  const RecordedVertex& a = m_vertices[p.first];
  const RecordedVertex& b = m_vertices[p.first + p.count - 1];
  return a.x == b.x && a.y == b.y && std::memcmp(a.rgba, b.rgba, 4) == 0;
}

GLuint CDrawRecorder::Compile(CompileStats* stats) const {
  const GLuint list = glGenLists(1);
  if (list == 0) return 0;

  // Groups of one state and type, drawn one after the other. A primitive joins the last group
  // of its kind unless something drawn after that group's place covers its bounds: wherever
  // primitives overlap, they keep the order they were drawn in, and blending gives the same.
  struct Group {
    GLenum mode;
    State state;
    std::vector<uint32_t> primitives;
  };
  std::vector<Group> groups;
  std::vector<Bounds> bounds(m_primitives.size());
  Bounds all;
  for (size_t i = 0; i < m_primitives.size(); ++i) {
    const Primitive& p = m_primitives[i];
    for (uint32_t v = p.first; v < p.first + p.count; ++v) bounds[i].Add(m_vertices[v].x, m_vertices[v].y);
    all.Add(bounds[i]);
  }
  // Where each group has drawn so far, for the overlap test. Primitives piled on one another
  // fill the same cells, so the test is given a budget in proportion to the primitives: once it
  // is spent, a primitive joins only the last group (nothing has drawn after it) and the
  // drawing order is kept from there on.
  CoverGrid grid(all, m_primitives.size(), kOverlapStepsPerPrimitive * m_primitives.size() + kOverlapStepsFixed);
  // The last group of each kind, so finding it costs the same however many groups there are.
  using Kind = std::tuple<GLenum, GLfloat, GLenum, GLint, GLushort>;
  std::map<Kind, int> lastOfKind;
  for (uint32_t i = 0; i < m_primitives.size(); ++i) {
    const Primitive& p = m_primitives[i];
    const Kind kind{p.mode, p.state.lineWidth, p.state.polygonMode, p.state.stippleFactor, p.state.stipplePattern};
    const auto found = lastOfKind.find(kind);
    int target = found != lastOfKind.end() ? found->second : -1;
    const bool last = target >= 0 && target + 1 == static_cast<int>(groups.size());
    CoverGrid::Cells cells{};
    if (!grid.Exhausted()) cells = grid.CellsOf(bounds[i]);
    if (target < 0 || (!last && (grid.Exhausted() || grid.CoveredAfter(cells, bounds[i], target)))) {
      groups.push_back({p.mode, p.state, {}});
      target = static_cast<int>(groups.size()) - 1;
      lastOfKind[kind] = target;
    }
    groups[target].primitives.push_back(i);
    if (!grid.Exhausted()) grid.Cover(cells, bounds[i], target);
  }
  if (stats != nullptr) {
    stats->groups = groups.size();
    stats->overlapSteps = grid.Steps();
  }

  glNewList(list, GL_COMPILE);
  for (const Group& g : groups) {
    if (g.state.lineWidth != 0) glLineWidth(g.state.lineWidth);
    if (g.state.polygonMode != 0) glPolygonMode(GL_FRONT_AND_BACK, g.state.polygonMode);
    if (g.state.lineWidth != 0) {
      if (g.state.stippleFactor != 0) {
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(g.state.stippleFactor, g.state.stipplePattern);
      } else {
        glDisable(GL_LINE_STIPPLE);
      }
    }
    // Stippled primitives stay apart: the pattern starts anew with each of them only when GL
    // draws them one by one, and a list would join consecutive strips into one draw, so a
    // state change parts them. Line loops are never joined: a closed strip is drawn as the
    // loop of its vertices (the same lines, the pattern running on around it), and loops follow
    // each other in one piece of the list, which holds far less than a piece of its own each.
    const bool stippled = g.state.stippleFactor != 0;
    const bool shared = IsSeparable(g.mode) && !stippled;
    // A group in one colour takes it once, before its vertices: GL then keeps no colour per
    // vertex in the list, which is most of a large design's list memory. The pixels and the
    // colour current after the list are the same either way.
    const GLubyte* oneColor = OneColorOf(g.primitives);
    if (oneColor != nullptr) glColor4ubv(oneColor);
    if (shared) glBegin(g.mode);
    size_t sincePart = 0;  // vertices since the last state change that parts primitives
    for (size_t k = 0; k < g.primitives.size(); ++k) {
      const Primitive& p = m_primitives[g.primitives[k]];
      const bool loop = stippled && IsLoop(p);
      const uint32_t count = loop && p.mode == GL_LINE_STRIP ? p.count - 1 : p.count;
      if (!shared) glBegin(loop ? GL_LINE_LOOP : g.mode);
      for (uint32_t v = p.first; v < p.first + count; ++v) {
        if (oneColor == nullptr) glColor4ubv(m_vertices[v].rgba);
        glVertex2f(m_vertices[v].x, m_vertices[v].y);
      }
      if (!shared) glEnd();
      sincePart += count;
      if (stippled) {
        const bool last = k + 1 == g.primitives.size();
        const bool nextLoop = !last && IsLoop(m_primitives[g.primitives[k + 1]]);
        // A piece of a list that outgrows GL's vertex store is split, and with it a primitive
        // (so its pattern): loops share a piece only up to a size far below that.
        if (last || !loop || !nextLoop || sincePart >= kMaxSharedLoopVertices) {
          glLineStipple(g.state.stippleFactor, g.state.stipplePattern);
          sincePart = 0;
        }
      }
    }
    if (shared) glEnd();
  }
  glEndList();
  return list;
}

namespace draw_out {

CDrawRecorder* Recorder() { return g_recorder; }

RecordingScope::RecordingScope(CDrawRecorder& recorder) : m_previous(g_recorder) { g_recorder = &recorder; }
RecordingScope::~RecordingScope() { g_recorder = m_previous; }

void Begin(GLenum mode) {
  if (g_recorder != nullptr) {
    g_recorder->Begin(mode);
  } else {
    glBegin(mode);
  }
}

void Vertex(double x, double y) {
  if (g_recorder != nullptr) {
    g_recorder->Vertex(x, y);
  } else {
    glVertex2d(x, y);
  }
}

void End() {
  if (g_recorder != nullptr) {
    g_recorder->End();
  } else {
    glEnd();
  }
}

void Color4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a) {
  if (g_recorder != nullptr) {
    g_recorder->Color(r, g, b, a);
  } else {
    glColor4ub(r, g, b, a);
  }
}

void Color4fv(const GLfloat* rgba) {
  if (g_recorder != nullptr) {
    g_recorder->Color(ToByte(rgba[0]), ToByte(rgba[1]), ToByte(rgba[2]), ToByte(rgba[3]));
  } else {
    glColor4fv(rgba);
  }
}

void LineWidth(GLfloat width) {
  if (g_recorder != nullptr) {
    g_recorder->LineWidth(width);
  } else {
    glLineWidth(width);
  }
}

void PolygonMode(GLenum mode) {
  if (g_recorder != nullptr) {
    g_recorder->PolygonMode(mode);
  } else {
    glPolygonMode(GL_FRONT_AND_BACK, mode);
  }
}

void EnableStipple(bool on) {
  if (g_recorder != nullptr) {
    g_recorder->EnableStipple(on);
  } else if (on) {
    glEnable(GL_LINE_STIPPLE);
  } else {
    glDisable(GL_LINE_STIPPLE);
  }
}

void LineStipple(GLint factor, GLushort pattern) {
  if (g_recorder != nullptr) {
    g_recorder->LineStipple(factor, pattern);
  } else {
    glLineStipple(factor, pattern);
  }
}

void PushAttrib(GLbitfield mask) {
  if (g_recorder != nullptr) {
    g_recorder->PushState();
  } else {
    glPushAttrib(mask);
  }
}

void PopAttrib() {
  if (g_recorder != nullptr) {
    g_recorder->PopState();
  } else {
    glPopAttrib();
  }
}

}  // namespace draw_out
