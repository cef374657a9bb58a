// A click with the selection tool in designs of growing size, beside a frame of the same view:
// the two selection passes the view runs when the button is released on a shape (PickAt 1 to
// select, PickAt 2 for the hover), through the program's own view on the off-screen context. A
// click looks only at what lies under the mouse, so it should cost about the same whatever the
// design's size; the frame draws it all.
#include <GL/gl.h>
#include <GL/glu.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/view/velnor_view.h"
#include "app/view/view_document_adapter.h"
#include "core/display_list_queue.h"
#include "core/shape_list.h"
#include "document/velnor_doc.h"
#include "platform/heap_settings.h"
#include "platform/offscreen_gl.h"
#include "shapes/my_line.h"
#include "shapes/my_rect.h"
#include "shapes/shape_kinds.h"
#include "view/view_fixtures.h"

namespace {

constexpr int kWidth = 1000, kHeight = 700;

// count shapes on a grid (10 x 6 mm rectangles, every fifth a 1 mm wide line, every tenth cell
// a group of a rectangle and a line) in a view zoomed to show the whole panel, or with
// oneScale at the scale that shows the whole panel of 1000 shapes, about the middle cell: then
// as many shapes lie under the mouse whatever the design's size.
struct PickScene {
  OffscreenGLContext ctx{kWidth, kHeight};
  OffscreenGLScope scope{ctx};
  RecordingViewHost host;
  CVelnorDoc doc;
  CViewDocumentAdapter adapter{doc};
  CVelnorView view{host};
  CPoint click;  // the client pixel of the middle cell's rectangle

  static int Cols(int count) { return static_cast<int>(std::ceil(std::sqrt(count * 1.5))); }

  explicit PickScene(int count, bool oneScale = false) {
    doc.OnNewDocument();
    constexpr double kPitch = 1200;
    const int cols = Cols(count);
    const int rows = (count + cols - 1) / cols;
    CShapeList& root = *doc.m_rootList;
    for (int i = 0; i < count; ++i) {
      const double x = (i % cols) * kPitch, y = (i / cols) * kPitch * 2 / 3;
      root.AddTail(Cell(root, i, x, y), 0);
    }
    doc.m_panelSize = CSize{static_cast<int>(cols * kPitch + 1000), static_cast<int>(rows * kPitch * 2 / 3 + 600)};
    host.canMakeCurrent = true;
    view.SetDocument(&adapter);
    view.OnSize(kWidth, kHeight);
    view.ResetView();
    view.ZoomAll();
    const int middle = (rows / 2) * cols + cols / 2 - (cols / 2) % 5 + 2;
    const CDPoint target((middle % cols) * kPitch + 500, (middle / cols) * kPitch * 2 / 3 + 300);
    if (oneScale) {
      view.m_lastMouse = CPoint(kWidth / 2, kHeight / 2);
      view.ZoomAtPoint(CPoint(static_cast<int>(target.x), static_cast<int>(target.y)),
                       view.m_zoom * (cols * kPitch + 1000) / (Cols(1000) * kPitch + 1000));
    }
    click = view.PanelToScreenD(target);
    Frame();  // outlines, tool paths and display lists built once, outside the timing
  }
  ~PickScene() {
    doc.m_rootList->DeleteChildren();
    for (int32_t id : TakeQueuedDisplayLists()) glDeleteLists(static_cast<GLuint>(id), 1);
  }

  // As the Group command makes one: the group in the root first, so that its members' geometry
  // becomes relative to its box.
  static CShape* Cell(CShapeList& root, int i, double x, double y) {
    if (i % 10 == 9) {
      auto* g = new CShapeList;
      g->SetRectFromCDRect(CDRect(x, y, x + 1000, y + 600));
      g->SetParent(&root);
      g->AddTail(Rect(x, y, x + 1000, y + 300), 0);
      g->AddTail(Line(x, y + 400, x + 1000, y + 600), 0);
      return g;
    }
    if (i % 5 == 4) return Line(x, y, x + 1000, y + 600);
    return Rect(x, y, x + 1000, y + 600);
  }
  static CShape* Rect(double l, double b, double r, double t) {
    auto* s = new CmyRect;
    s->SetRectFromCDRect(CDRect(l, b, r, t));
    return s;
  }
  static CShape* Line(double x0, double y0, double x1, double y1) {
    auto* s = new CmyLine;
    s->SetRectPts(CDPoint(x0, y0), CDPoint(x1, y1));
    s->SetLineWidth(1);
    return s;
  }

  // The paint: the screen's scene, swapped.
  void Frame() {
    view.SetupProjection(GL_RENDER);
    view.DrawScene(SCENE_GRID | SCENE_PANEL);
    glFinish();
  }
  // The release of a click: select, then hover, as OnLButtonUp does for the selection tool.
  void Click() {
    view.PickAt(click, 1);
    view.PickAt(click, 2);
  }
};

void BM_Click(benchmark::State& state) {
  PickScene scene(static_cast<int>(state.range(0)));
  scene.Click();
  if (scene.view.m_hitId == 0) state.SkipWithError("the click hits no shape");
  for (auto _ : state) scene.Click();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same at one scale: the design's size alone grows.
void BM_ClickAtOneScale(benchmark::State& state) {
  PickScene scene(static_cast<int>(state.range(0)), true);
  scene.Click();
  if (scene.view.m_hitId == 0) state.SkipWithError("the click hits no shape");
  for (auto _ : state) scene.Click();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The first click after every shape changed (their caches dropped, then a frame drawn, as a
// change of the tool settings does): the click makes each shape's pick bounds once.
void BM_FirstClickAfterAllChanged(benchmark::State& state) {
  PickScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    scene.doc.m_rootList->InvalidateCache();
    scene.Frame();
    state.ResumeTiming();
    scene.Click();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The click after one shape far from the mouse moved and the frame that shows it: of the kept
// bounds of the design's shapes, the moved one's are looked at again.
void BM_ClickAfterOneEdit(benchmark::State& state) {
  PickScene scene(static_cast<int>(state.range(0)));
  CShape* moved = scene.doc.m_rootList->GetHead();
  double step = 10;
  scene.Click();  // the design's first click is another benchmark's
  for (auto _ : state) {
    state.PauseTiming();
    moved->MoveBy(step, 0);
    step = -step;
    scene.Frame();
    state.ResumeTiming();
    scene.Click();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The click's floor: the least a selection pass can draw for the shapes the click's pass draws.
// Two passes, as a click runs, through the same pick box and projection; each shape whose pick
// bounds come near the box (found outside the timing) drawn under a name of its own as one line
// loop of its bounds, with no state set between. Beside BM_Click it shows how much of a click is
// the driver's own cost per named draw, which grows with the shapes under the mouse.
void BM_ClickFloor(benchmark::State& state) {
  PickScene scene(static_cast<int>(state.range(0)));
  scene.Click();
  CVelnorView& view = scene.view;
  // The region the click's pass culls to: the 7-pixel box with its margin, in panel units.
  const double half = 3.5 + 1.25;
  const CDPoint a = view.ScreenToPanelD(CPoint(scene.click.x - 5, scene.click.y - 5));
  const CDPoint b = view.ScreenToPanelD(CPoint(scene.click.x + 5, scene.click.y + 5));
  const double perPixel = std::abs(b.x - a.x) / 10;
  const CDPoint at = view.ScreenToPanelD(scene.click);
  const CDRect region(at.x - half * perPixel, at.y - half * perPixel, at.x + half * perPixel, at.y + half * perPixel);
  std::vector<CDRect> near;
  for (CShape* c = scene.doc.m_rootList->GetHead(); c != nullptr; c = c->NextSibling()) {
    const CDRect& r = c->GetPickBounds();
    if (r.left <= region.right && r.right >= region.left && r.bottom <= region.top && r.top >= region.bottom)
      near.push_back(r);
  }
  if (near.empty()) state.SkipWithError("no shape near the click");
  std::vector<GLuint> buffer(CVelnorView::kPickBufferSize);
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  const auto pass = [&] {
    glSelectBuffer(CVelnorView::kPickBufferSize, buffer.data());
    glRenderMode(GL_SELECT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPickMatrix(scene.click.x, viewport[3] - scene.click.y, 7, 7, viewport);
    view.SetOrtho();
    const float s = static_cast<float>(view.m_glScale);
    glScalef(s, s, s);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    view.UpdateHalfView();
    glTranslated(view.m_halfViewX - view.m_center.x, view.m_halfViewY - view.m_center.y, 0);
    glInitNames();
    glPushName(0);
    GLuint name = 0;
    for (const CDRect& r : near) {
      glLoadName(++name);
      glBegin(GL_LINE_LOOP);
      glVertex2d(r.left, r.bottom);
      glVertex2d(r.right, r.bottom);
      glVertex2d(r.right, r.top);
      glVertex2d(r.left, r.top);
      glEnd();
    }
    glPopMatrix();
    return glRenderMode(GL_RENDER);
  };
  for (auto _ : state) {
    benchmark::DoNotOptimize(pass());
    benchmark::DoNotOptimize(pass());
  }
  state.counters["shapes_drawn"] = static_cast<double>(near.size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The frame of the same view and design, for scale.
void BM_Frame(benchmark::State& state) {
  PickScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.Frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Sizes(benchmark::internal::Benchmark* b) { b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond); }

BENCHMARK(BM_Click)->Apply(Sizes);
BENCHMARK(BM_ClickAtOneScale)->Apply(Sizes);
BENCHMARK(BM_ClickFloor)->Apply(Sizes);
BENCHMARK(BM_ClickAfterOneEdit)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstClickAfterAllChanged)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
  ConfigureProgramHeap();
  RegisterAllShapeKinds();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
