// Frame time of a design of shapes as the program's own view paints it (its GL state with line
// and polygon smoothing, its projection of the fitted panel in a 1000 x 700 window, the panel,
// the shapes and the selection marks) on the off-screen context: the first frame (every cache
// and display list built), later frames (the lists are called), and the floor: the same
// primitives replayed from one merged display list in the same GL state. llvmpipe rasterises
// on threads of its own; with LP_NUM_THREADS=0 all the work stays on one thread, which
// compares more steadily on a busy machine.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/view/velnor_view.h"
#include "core/shape_list.h"
#include "core/tool.h"
#include "document/default_tools.h"
#include "platform/heap_settings.h"
#include "platform/offscreen_gl.h"
#include "shapes/my_arc.h"
#include "shapes/my_ellipse.h"
#include "shapes/my_line.h"
#include "shapes/my_rect.h"
#include "shapes/my_spline.h"
#include "shapes/shape_kinds.h"
#include "view/view_fixtures.h"

namespace {

constexpr int kWidth = 1000, kHeight = 700;

struct Scene {
  OffscreenGLContext ctx{kWidth, kHeight};
  std::unique_ptr<OffscreenGLScope> scope = std::make_unique<OffscreenGLScope>(ctx);
  RecordingViewHost host;
  std::unique_ptr<TestViewDocument> doc;
  CVelnorView view{host};

  // The shape of cell i of the grid, its cell's lower left corner at (x, y).
  using CellShape = CShape* (*)(int i, double x, double y);

  // 10 x 6 mm rectangles on a 12 x 8 mm pitch, as many columns as rows (about).
  static CShape* RectCell(int, double x, double y) {
    auto* r = new CmyRect;
    r->SetRectFromCDRect(CDRect(x, y, x + 1000, y + 600));
    return r;
  }

  // pitch: the step between neighbours in 1/100 mm; below the 10 mm width they overlap.
  // toolPaths: the design shows its tool paths (every shape draws its tool marks).
  Scene(int count, bool toolPaths, CellShape cell = &RectCell, double pitch = 1200) {
    const int cols = static_cast<int>(std::ceil(std::sqrt(count * 1.5)));
    const int panelW = static_cast<int>(cols * pitch + 1000);
    const int panelH = static_cast<int>(((count + cols - 1) / cols) * pitch * 2 / 3 + 600);
    doc = std::make_unique<TestViewDocument>(panelW, panelH);
    BuildDefaultTools(doc->tools);  // a new design's tools
    g_toolTable = &doc->tools;
    for (int i = 0; i < count; ++i) doc->root.AddTail(cell(i, (i % cols) * pitch, (i / cols) * pitch * 2 / 3), 0);
    // The grid's stippled lines have no counterpart among the floor's captured vertices (and at
    // the larger sizes its steps are too fine to be drawn anyway).
    if (doc->display.IsGridShown()) doc->display.ToggleGrid();
    if (toolPaths != (doc->display.IsToolPathShown() != FALSE)) doc->display.ToggleToolPath();
    host.canMakeCurrent = true;
    view.SetDocument(doc.get());
    view.InitGLState();
    view.OnSize(kWidth, kHeight);
    view.ResetView();
    view.ZoomAll();
  }
  ~Scene() {
    doc->root.DeleteChildren();
    view.DeleteQueuedDisplayLists();
    g_toolTable = nullptr;
  }

  CShapeList& Root() { return doc->root; }

  // One paint of the window, as the canvas does it.
  void Frame() {
    view.SetupProjection(GL_RENDER);
    view.OnEraseBkgnd();
    view.OnDraw();
    glFinish();
  }

  // Drops every cache and list, shared or not, so the next frame builds them all, as the first
  // frame of an opened design does.
  void DropCaches() {
    Root().ReleaseSharedDisplayLists();
    for (CShape* s = Root().GetFirst(); s != nullptr; s = s->NextSibling()) s->InvalidateCache();
    view.DeleteQueuedDisplayLists();
  }

  // Drops every list (not the outlines and paths).
  void DropLists() {
    Root().ReleaseSharedDisplayLists();
    for (CShape* s = Root().GetFirst(); s != nullptr; s = s->NextSibling()) s->ReleaseDisplayList();
    view.DeleteQueuedDisplayLists();
  }
};

// The first frame of an opened design: every outline, tool path, milled area and display list
// is built.
void FirstFrame(benchmark::State& state, bool toolPaths) {
  Scene scene(static_cast<int>(state.range(0)), toolPaths);
  // Mesa compiles its shader variants once a process, at their first use: outside the timing.
  scene.Frame();
  for (auto _ : state) {
    state.PauseTiming();
    scene.DropCaches();
    state.ResumeTiming();
    scene.Frame();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// With the design's tool paths shown and hidden (a new design's choice), each beside the later
// frames of the same choice.
void BM_FirstFrame(benchmark::State& state) { FirstFrame(state, true); }
void BM_FirstFrameNoToolMarks(benchmark::State& state) { FirstFrame(state, false); }

// The first frame of rectangles that overlap their neighbours many times over (a 0.02 mm pitch),
// with tool paths shown, against the same frame of rectangles apart: compiling the shared lists
// stays linear however the primitives overlap.
void BM_FirstFrameOverlapping(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), true, &Scene::RectCell, 2);
  scene.Frame();  // outlines and tool paths built once, outside the timing
  for (auto _ : state) {
    state.PauseTiming();
    scene.DropLists();
    state.ResumeTiming();
    scene.Frame();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void LaterFrames(benchmark::State& state, bool toolPaths, Scene::CellShape cell = &Scene::RectCell) {
  Scene scene(static_cast<int>(state.range(0)), toolPaths, cell);
  scene.Frame();
  for (auto _ : state) scene.Frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The floor: every primitive of one frame (the panel, then the shapes), captured in feedback
// mode through the view's own projection and scroll (a slice of the shapes at a time) and
// compiled into a single list of triangles, lines and points in window coordinates, so a frame
// is one call in the view's GL state.
struct FloorVertex {
  GLfloat x, y;
  GLubyte rgba[4];
};

struct FloorParts {
  std::vector<FloorVertex> tris, lines, points;
};

// Feedback of what draw draws, appended to parts.
template <class DrawFn>
void Capture(std::vector<GLfloat>& buf, FloorParts& parts, DrawFn draw) {
  glFeedbackBuffer(static_cast<GLsizei>(buf.size()), GL_3D_COLOR, buf.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint n = glRenderMode(GL_RENDER);
  auto vertex = [&](GLint& i) {
    FloorVertex v{buf[i], buf[i + 1], {}};
    for (int c = 0; c < 4; ++c) v.rgba[c] = static_cast<GLubyte>(buf[i + 3 + c] * 255 + 0.5f);
    i += 7;
    return v;
  };
  for (GLint i = 0; i < n;) {
    const GLfloat token = buf[i++];
    if (token == GL_POINT_TOKEN) {
      parts.points.push_back(vertex(i));
    } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
      parts.lines.push_back(vertex(i));
      parts.lines.push_back(vertex(i));
    } else if (token == GL_POLYGON_TOKEN) {
      const int count = static_cast<int>(buf[i++]);
      std::vector<FloorVertex> poly;
      for (int k = 0; k < count; ++k) poly.push_back(vertex(i));
      for (int k = 1; k + 1 < count; ++k) {
        parts.tris.push_back(poly[0]);
        parts.tris.push_back(poly[k]);
        parts.tris.push_back(poly[k + 1]);
      }
    } else if (token == GL_PASS_THROUGH_TOKEN) {
      ++i;
    } else {
      break;
    }
  }
}

void CaptureFrame(Scene& scene, FloorParts& parts) {
  CVelnorView& view = scene.view;
  std::vector<GLfloat> buf(1 << 24);
  view.SetupProjection(GL_RENDER);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glTranslated(view.m_halfViewX - view.m_center.x, view.m_halfViewY - view.m_center.y, 0);
  Capture(buf, parts, [&] {
    CArray<CDPoint> outline;
    scene.doc->BuildPanelOutline(outline);
    const COLORREF c = scene.doc->GetPanelColor();
    glColor4ub(GetRValue(c), GetGValue(c), GetBValue(c), 255);
    glBegin(GL_POLYGON);
    for (const CDPoint& p : outline) glVertex2d(p.x * 100, p.y * 100);
    glEnd();
  });
  const int flags = scene.doc->display.IsToolPathShown() ? 0 : DRAW_NO_TOOL_MARKS;
  CShape* s = scene.Root().GetFirst();
  while (s != nullptr) {
    Capture(buf, parts, [&] {
      for (int k = 0; k < 200 && s != nullptr; ++k, s = s->NextSibling())
        s->Draw(nullptr, view.m_zoom, flags, &scene.doc->tools);
    });
  }
  glPopMatrix();
}

void MergedListFloor(benchmark::State& state, bool toolPaths, Scene::CellShape cell = &Scene::RectCell) {
  Scene scene(static_cast<int>(state.range(0)), toolPaths, cell);
  scene.Frame();
  // Fresh lists: Mesa cannot replay these lists in feedback mode.
  scene.DropLists();
  FloorParts parts;
  CaptureFrame(scene, parts);
  // The shapes' own lists, made again while capturing, are not needed by the floor.
  scene.DropLists();
  const GLuint floor = glGenLists(1);
  glNewList(floor, GL_COMPILE);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, kWidth, 0, kHeight, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  const std::pair<GLenum, const std::vector<FloorVertex>*> prims[] = {
      {GL_TRIANGLES, &parts.tris}, {GL_LINES, &parts.lines}, {GL_POINTS, &parts.points}};
  for (const auto& [mode, verts] : prims) {
    glBegin(mode);
    for (const FloorVertex& v : *verts) {
      glColor4ubv(v.rgba);
      glVertex2f(v.x, v.y);
    }
    glEnd();
  }
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glEndList();
  const size_t vertices = parts.tris.size() + parts.lines.size() + parts.points.size();
  parts = FloorParts{};
  for (auto _ : state) {
    scene.view.OnEraseBkgnd();
    glCallList(floor);
    glFinish();
  }
  glDeleteLists(floor, 1);
  state.counters["vertices"] = static_cast<double>(vertices);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// With the design's tool paths shown (every rectangle draws its tool marks) and hidden.
void BM_LaterFrames(benchmark::State& state) { LaterFrames(state, true); }
void BM_MergedListFloor(benchmark::State& state) { MergedListFloor(state, true); }
void BM_LaterFramesNoToolMarks(benchmark::State& state) { LaterFrames(state, false); }
void BM_MergedListFloorNoToolMarks(benchmark::State& state) { MergedListFloor(state, false); }

// A mixed design: in the cells of the grid rectangles, lines (straight and bulged), splines,
// ellipses and arcs in turn, each kind in every machining type; held to its own floor as the
// rectangles are.
CShape* MixedCell(int i, double x, double y) {
  const int types[] = {MT_ENGRAVING, MT_THRU_HOLE, MT_CAVITY, MT_CENTER, MT_OUTSIDE, MT_INSIDE};
  constexpr int kKinds = 5;
  CShape* s = nullptr;
  if (i % kKinds == 0) {
    s = Scene::RectCell(i, x, y);
  } else if (i % kKinds == 3) {
    auto* e = new CmyEllipse;
    e->SetRectFromCDRect(CDRect(x, y, x + 1000, y + 600));
    s = e;
  } else if (i % kKinds == 4) {
    auto* a = new CmyArc;
    a->SetCircle(CDPoint(x + 500, y + 300), 280);
    a->SetStartAngle(30);
    a->SetSweep(240);
    s = a;
  } else if (i % kKinds == 1) {
    auto* l = new CmyLine;
    l->SetRectPts(CDPoint(x, y), CDPoint(x + 1000, y + 600));
    l->m_height = (i % 2 == 0) ? 150 : 0;
    s = l;
  } else {
    auto* sp = new CmySpline;
    sp->SetRectPts(CDPoint(x, y), CDPoint(x + 1000, y));
    sp->SetControlPoint(1, CDPoint(x, y + 600));
    sp->SetControlPoint(2, CDPoint(x + 1000, y + 600));
    s = sp;
  }
  s->m_mode = WithMachiningType(s->m_mode, types[(i / kKinds) % 6]);
  return s;
}

void BM_MixedLaterFrames(benchmark::State& state) { LaterFrames(state, true, &MixedCell); }
void BM_MixedMergedListFloor(benchmark::State& state) { MergedListFloor(state, true, &MixedCell); }

BENCHMARK(BM_FirstFrame)->Arg(1000)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrameNoToolMarks)->Arg(1000)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrameOverlapping)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaterFrames)->Arg(1000)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergedListFloor)->Arg(1000)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaterFramesNoToolMarks)->Arg(1000)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergedListFloorNoToolMarks)->Arg(1000)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedLaterFrames)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedMergedListFloor)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  ConfigureProgramHeap();
  RegisterAllShapeKinds();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
