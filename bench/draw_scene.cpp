// Frame time of a scene of rectangles on the off-screen context: the first frame (the display
// lists that neighbouring shapes share are recorded and compiled), later frames (the lists are
// called), and the floor: the same primitives replayed from one merged display list. llvmpipe
// rasterises on threads of its own; with LP_NUM_THREADS=0 all the work stays on one thread,
// which compares more steadily on a busy machine.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/display_list_queue.h"
#include "core/shape_list.h"
#include "core/tool.h"
#include "document/default_tools.h"
#include "platform/offscreen_gl.h"
#include "shapes/my_arc.h"
#include "shapes/my_ellipse.h"
#include "shapes/my_line.h"
#include "shapes/my_rect.h"
#include "shapes/my_spline.h"
#include "shapes/shape_kinds.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

struct Scene {
  OffscreenGLContext ctx{kWidth, kHeight};
  std::unique_ptr<OffscreenGLScope> scope = std::make_unique<OffscreenGLScope>(ctx);
  CArray<CTool> tools;
  CShapeList root;
  double panelW = 0, panelH = 0;
  int flags = 0;  // the screen's draw flags; DRAW_NO_TOOL_MARKS when tool paths are hidden

  // The shape of cell i of the grid, its cell's lower left corner at (x, y).
  using CellShape = CShape* (*)(int i, double x, double y);

  // 10 x 6 mm rectangles on a 12 x 8 mm pitch, as many columns as rows (about).
  static CShape* RectCell(int, double x, double y) {
    auto* r = new CmyRect;
    r->SetRectFromCDRect(CDRect(x, y, x + 1000, y + 600));
    return r;
  }

  // pitch: the step between neighbours in 1/100 mm; below the 10 mm width they overlap.
  explicit Scene(int count, CellShape cell = &RectCell, double pitch = 1200) {
    BuildDefaultTools(tools);  // a new design's tools
    g_toolTable = &tools;
    const int cols = static_cast<int>(std::ceil(std::sqrt(count * 1.5)));
    for (int i = 0; i < count; ++i) root.AddTail(cell(i, (i % cols) * pitch, (i / cols) * pitch * 2 / 3), 0);
    panelW = cols * pitch + 1000;
    panelH = ((count + cols - 1) / cols) * pitch * 2 / 3 + 600;
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, panelW, 0, panelH, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  ~Scene() {
    root.DeleteChildren();
    DeleteQueued();
    g_toolTable = nullptr;
  }

  // What the view does at the start of a paint: delete the lists the model let go.
  static void DeleteQueued() {
    for (int32_t id : TakeQueuedDisplayLists()) glDeleteLists(static_cast<GLuint>(id), 1);
  }

  // The shapes' part of the scene: names restart, the root list with the screen's flags.
  void Frame() {
    glClear(GL_COLOR_BUFFER_BIT);
    CShape::ResetPickNames();
    glInitNames();
    glPushName(0);
    root.Draw(nullptr, 1.0, flags, &tools);
    root.DrawSelection(nullptr, 1.0, 0);
    glFinish();
  }

  // Drops every list (not the outlines and paths) so the next frame compiles them all.
  void DropLists() {
    root.ReleaseSharedDisplayLists();
    for (CShape* s = root.GetFirst(); s != nullptr; s = s->NextSibling()) s->ReleaseDisplayList();
    DeleteQueued();
  }
};

void BM_FirstFrame(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  scene.Frame();  // outlines and tool paths built once, outside the timing
  for (auto _ : state) {
    state.PauseTiming();
    scene.DropLists();
    state.ResumeTiming();
    scene.Frame();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The first frame of rectangles that overlap their neighbours many times over (a 0.02 mm pitch),
// with tool paths shown, against the same frame of rectangles apart: compiling the shared lists
// stays linear however the primitives overlap.
void BM_FirstFrameOverlapping(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), &Scene::RectCell, 2);
  scene.Frame();
  for (auto _ : state) {
    state.PauseTiming();
    scene.DropLists();
    state.ResumeTiming();
    scene.Frame();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void LaterFrames(benchmark::State& state, int flags, Scene::CellShape cell = &Scene::RectCell) {
  Scene scene(static_cast<int>(state.range(0)), cell);
  scene.flags = flags;
  scene.Frame();
  for (auto _ : state) scene.Frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The floor: every primitive of one frame, captured in feedback mode (a slice of the shapes at
// a time) and compiled into a single list of triangles, lines and points in window coordinates,
// so a frame is one call.
struct FloorVertex {
  GLfloat x, y;
  GLubyte rgba[4];
};

void Capture(Scene& scene, std::vector<FloorVertex>& tris, std::vector<FloorVertex>& lines,
             std::vector<FloorVertex>& points) {
  std::vector<GLfloat> buf(1 << 24);
  CShape* s = scene.root.GetFirst();
  while (s != nullptr) {
    glFeedbackBuffer(static_cast<GLsizei>(buf.size()), GL_3D_COLOR, buf.data());
    glRenderMode(GL_FEEDBACK);
    for (int k = 0; k < 200 && s != nullptr; ++k, s = s->NextSibling())
      s->Draw(nullptr, 1.0, scene.flags, &scene.tools);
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
        points.push_back(vertex(i));
      } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
        lines.push_back(vertex(i));
        lines.push_back(vertex(i));
      } else if (token == GL_POLYGON_TOKEN) {
        const int count = static_cast<int>(buf[i++]);
        std::vector<FloorVertex> poly;
        for (int k = 0; k < count; ++k) poly.push_back(vertex(i));
        for (int k = 1; k + 1 < count; ++k) {
          tris.push_back(poly[0]);
          tris.push_back(poly[k]);
          tris.push_back(poly[k + 1]);
        }
      } else if (token == GL_PASS_THROUGH_TOKEN) {
        ++i;
      } else {
        break;
      }
    }
  }
}

void MergedListFloor(benchmark::State& state, int flags, Scene::CellShape cell = &Scene::RectCell) {
  Scene scene(static_cast<int>(state.range(0)), cell);
  scene.flags = flags;
  scene.Frame();
  // Fresh lists: Mesa cannot replay these lists in feedback mode.
  scene.DropLists();
  std::vector<FloorVertex> tris, lines, points;
  Capture(scene, tris, lines, points);
  const GLuint floor = glGenLists(1);
  glNewList(floor, GL_COMPILE);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, kWidth, 0, kHeight, -1, 1);
  const std::pair<GLenum, const std::vector<FloorVertex>*> parts[] = {
      {GL_TRIANGLES, &tris}, {GL_LINES, &lines}, {GL_POINTS, &points}};
  for (const auto& [mode, verts] : parts) {
    glBegin(mode);
    for (const FloorVertex& v : *verts) {
      glColor4ubv(v.rgba);
      glVertex2f(v.x, v.y);
    }
    glEnd();
  }
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glEndList();
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    glCallList(floor);
    glFinish();
  }
  glDeleteLists(floor, 1);
  state.counters["vertices"] = static_cast<double>(tris.size() + lines.size() + points.size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// With the design's tool paths shown (every rectangle draws its tool marks) and hidden.
void BM_LaterFrames(benchmark::State& state) { LaterFrames(state, 0); }
void BM_MergedListFloor(benchmark::State& state) { MergedListFloor(state, 0); }
void BM_LaterFramesNoToolMarks(benchmark::State& state) { LaterFrames(state, DRAW_NO_TOOL_MARKS); }
void BM_MergedListFloorNoToolMarks(benchmark::State& state) { MergedListFloor(state, DRAW_NO_TOOL_MARKS); }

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

void BM_MixedLaterFrames(benchmark::State& state) { LaterFrames(state, 0, &MixedCell); }
void BM_MixedMergedListFloor(benchmark::State& state) { MergedListFloor(state, 0, &MixedCell); }

BENCHMARK(BM_FirstFrame)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrameOverlapping)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaterFrames)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergedListFloor)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaterFramesNoToolMarks)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergedListFloorNoToolMarks)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedLaterFrames)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedMergedListFloor)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RegisterAllShapeKinds();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
