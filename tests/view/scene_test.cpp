// The scene in an off-screen context, as the window shows it: background, panel with its
// outline and colour, grid lines at their pitch and left out when too dense, shapes with their
// fills, selection marks and grips, the pick pass's names, the print scene, the display lists
// the model drops and the GL error report.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "app/view/view_document_adapter.h"
#include "core/display_list_queue.h"
#include "core/draw_flags.h"
#include "document/default_tools.h"
#include "document/velnor_doc.h"
#include "platform/offscreen_gl.h"
#include "resources/command_ids.h"
#include "shapes/my_rect.h"
#include "view/view_fixtures.h"

namespace {

using Rgba = std::array<int, 4>;

constexpr Rgba kBackground{225, 253, 249, 255};
constexpr COLORREF kPanelColor = RGB(40, 60, 200);
constexpr Rgba kPanel{40, 60, 200, 255};
constexpr Rgba kThruHoleFill{242, 242, 255, 255};
constexpr Rgba kPrimaryGrip{0, 255, 0, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

// A rectangle through hole with the given edges; line colour red.
CmyRect* MakeRect(double l, double b, double r, double t) {
  auto* rect = new CmyRect;
  rect->SetRectFromCDRect(CDRect(l, b, r, t));
  rect->m_lineColor = RGB(255, 0, 0);
  rect->m_lineAlpha = 255;
  return rect;
}

// The view over a 163.84 x 81.92 mm panel in a 320 x 128 pixel window, fitted: 64 panel units
// per pixel, the panel from column 32 to 288, so panel coordinates 64 k + 32 are pixel centres.
struct Scene : testing::Test {
  static constexpr int kCW = 320, kCH = 128;
  static constexpr int kW = 16384, kH = 8192;

  Scene() : ctx(kCW, kCH), scope(ctx), doc(kW, kH), view(host) {
    host.canMakeCurrent = true;
    doc.color = kPanelColor;
    BuildDefaultTools(doc.tools);
    g_toolTable = &doc.tools;
    TakeQueuedDisplayLists();
    view.SetDocument(&doc);
    view.InitGLState();
    view.OnSize(kCW, kCH);
    view.ResetView();
    view.ZoomAll();
  }
  ~Scene() override {
    doc.root.DeleteChildren();
    g_toolTable = nullptr;
    view.DeleteQueuedDisplayLists();
  }

  // Applies changed display settings as the Display page does.
  void SetDisplay(const DisplayData& d) {
    doc.display.SetData(d);
    view.ApplyGridSettings();
  }
  // One paint of the window.
  void Paint() {
    view.SetupProjection(GL_RENDER);
    view.OnEraseBkgnd();
    view.OnDraw();
    glFinish();
    pixels = ctx.ReadPixels();
  }
  // The pixel at GL column x, row y (from the bottom) of the last paint.
  Rgba At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * kCW + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }
  // The pixel that holds the panel point (x, y).
  Rgba AtPanel(double x, double y) const { return At(Col(x), Row(y)); }
  int Col(double x) const {
    return static_cast<int>(std::floor((x - view.m_center.x + view.m_halfViewX) * view.m_zoom));
  }
  int Row(double y) const {
    return static_cast<int>(std::floor((y - view.m_center.y + view.m_halfViewY) * view.m_zoom));
  }

  OffscreenGLContext ctx;
  OffscreenGLScope scope;
  RecordingViewHost host;
  TestViewDocument doc;
  CVelnorView view;
  std::vector<uint8_t> pixels;
};

// Columns (34 to 285, clear of the panel border) holding a pixel other than the panel colour in
// the rows from y0 to y1.
std::vector<int> LitColumns(const Scene& s, int y0, int y1) {
  std::vector<int> cols;
  for (int x = 34; x <= 285; ++x)
    for (int y = y0; y <= y1; ++y)
      if (s.At(x, y) != kPanel) {
        cols.push_back(x);
        break;
      }
  return cols;
}
// Rows (2 to 125, clear of the border) holding a pixel other than the panel colour in the
// columns from x0 to x1.
std::vector<int> LitRows(const Scene& s, int x0, int x1) {
  std::vector<int> rows;
  for (int y = 2; y <= 125; ++y)
    for (int x = x0; x <= x1; ++x)
      if (s.At(x, y) != kPanel) {
        rows.push_back(y);
        break;
      }
  return rows;
}
std::vector<int> Every(int first, int last, int step) {
  std::vector<int> v;
  for (int i = first; i <= last; i += step) v.push_back(i);
  return v;
}

TEST_F(Scene, ANewDesignAsksForItsPanelOnceAfterItsFirstFrame) {
  doc.panelDialogDue = TRUE;
  Paint();
  EXPECT_EQ(host.postedCommands, std::vector<int>{ID_EDIT_PANEL_PREFERENCE});
  EXPECT_EQ(host.swaps, 1) << "the frame is shown before the dialog is asked for";
  Paint();
  EXPECT_EQ(host.postedCommands.size(), 1u);
}

TEST(PanelDialogDue, OnceForANewDesignAndNeverForAnOpenedOne) {
  CVelnorDoc doc;
  CViewDocumentAdapter adapter(doc);
  doc.OnNewDocument();
  EXPECT_TRUE(adapter.TakePanelDialogDue());
  EXPECT_FALSE(adapter.TakePanelDialogDue());
  const std::vector<uint8_t> bytes = doc.SaveToBytes();
  doc.OnNewDocument();
  ASSERT_TRUE(doc.OpenFromBytes(bytes, "a.vnx"));
  EXPECT_FALSE(adapter.TakePanelDialogDue());
}

TEST_F(Scene, BackgroundPanelAndFilledRectangle) {
  DisplayData d = doc.display.GetData();
  d.m_showGrid = 0;
  SetDisplay(d);
  doc.root.AddTail(MakeRect(2080, 2080, 8224, 6176), 0);
  Paint();
  // The panel fills the window's height, centred; the background either side of it.
  EXPECT_EQ(At(10, 64), kBackground);
  EXPECT_EQ(At(310, 64), kBackground);
  EXPECT_EQ(AtPanel(12000, 4000), kPanel);
  EXPECT_EQ(AtPanel(32, 32), kPanel);
  // The through hole is filled in its light colour, its edge in the line colour.
  EXPECT_EQ(AtPanel(5152, 4128), kThruHoleFill);
  EXPECT_EQ(AtPanel(2080, 4128), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(host.swaps, 1);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(Scene, PanelOutlineAndColourOfTheDesign) {
  // The real document: its panel colour, and corners rounded by the panel's radii.
  CVelnorDoc design;
  design.OnNewDocument();
  design.m_panelSize = CSize{kW, kH};
  for (int i = 0; i < 8; ++i) design.m_doubleParams[PanelProperties::kRadiusX1 + i] = 20;
  design.m_display.SetData([&] {
    DisplayData d = design.m_display.GetData();
    d.m_showGrid = 0;
    return d;
  }());
  CmyRect* rect = MakeRect(2080, 2080, 8224, 6176);
  design.m_rootList->AddTail(rect, 0);
  CViewDocumentAdapter adapter(design);
  view.SetDocument(&adapter);
  view.ResetView();
  Paint();
  const COLORREF c = design.GetPanelColor();
  const Rgba panel{GetRValue(c), GetGValue(c), GetBValue(c), 255};
  EXPECT_EQ(AtPanel(12000, 4000), panel);
  // 20 mm corners: the box's corner is background, a point inside the arc is panel.
  EXPECT_EQ(AtPanel(96, 96), kBackground);
  EXPECT_EQ(AtPanel(kW - 96, kH - 96), kBackground);
  EXPECT_EQ(AtPanel(2000, 2000), panel);
  EXPECT_EQ(AtPanel(5152, 4128), kThruHoleFill);
  view.SetDocument(&doc);
}

TEST_F(Scene, GridLinesAtTheirPitchAndLeftOutPerAxisWhenTooDense) {
  // 64 units per pixel: 10.24 mm is 16 pixels, 7.04 mm 11, 6.4 mm 10, which is not enough
  // (an axis needs steps wider than the minimum of 10 pixels). The origin 0.32 mm puts the
  // lines on pixel centres.
  struct Case {
    const char* what;
    double pitchX, pitchY;
    int pixelsX, pixelsY;
    bool vertical, horizontal;
  } cases[] = {
      {"both axes", 10.24, 10.24, 16, 16, true, true},
      {"x step of exactly the minimum", 6.4, 10.24, 10, 16, false, true},
      {"x one pixel more, y the minimum", 7.04, 6.4, 11, 10, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DisplayData d = doc.display.GetData();
    d.m_gridPitchX = c.pitchX;
    d.m_gridPitchY = c.pitchY;
    d.m_gridOriginX = d.m_gridOriginY = 0.32;
    SetDisplay(d);
    EXPECT_EQ(view.GetGridStepPixels().cx, c.pixelsX);
    EXPECT_EQ(view.GetGridStepPixels().cy, c.pixelsY);
    Paint();
    // Rows 57 to 63 and columns 33 to 36 lie between the lines of every case; four pixels
    // in a row hold a dot of the finest stipple.
    const std::vector<int> cols = LitColumns(*this, 57, 63);
    const std::vector<int> rows = LitRows(*this, 33, 36);
    EXPECT_EQ(!cols.empty(), c.vertical);
    EXPECT_EQ(!rows.empty(), c.horizontal);
    if (c.pitchX == 10.24) {
      // Full steps from 0.32 mm and the half steps between them: every 8 pixels.
      EXPECT_EQ(cols, Every(40, 280, 8));
      // The lines are the panel colour's half inverse at alpha 120 over the panel.
      const Rgba line = At(48, 59);
      EXPECT_EQ((std::array<int, 3>{line[0], line[1], line[2]}), (std::array<int, 3>{132, 138, 179}));
    }
    if (c.pitchY == 10.24) {
      EXPECT_EQ(rows, Every(8, 120, 8));
    }
  }
  // No stipple is left on for the shapes drawn after the grid.
  EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
}

TEST_F(Scene, GridOnlyWhileTheDesignShowsIt) {
  DisplayData d = doc.display.GetData();
  d.m_gridPitchX = d.m_gridPitchY = 10.24;
  d.m_gridOriginX = d.m_gridOriginY = 0.32;
  d.m_showGrid = 0;
  SetDisplay(d);
  Paint();
  EXPECT_TRUE(LitColumns(*this, 2, 125).empty());
  d.m_showGrid = 1;
  SetDisplay(d);
  Paint();
  EXPECT_FALSE(LitColumns(*this, 2, 125).empty());
}

TEST_F(Scene, GripsOfTheSelectionAtTheirPlaces) {
  DisplayData d = doc.display.GetData();
  d.m_showGrid = 0;
  SetDisplay(d);
  CmyRect* selected = MakeRect(2080, 2080, 8224, 6176);
  CmyRect* other = MakeRect(10272, 2080, 14368, 6176);
  doc.root.AddTail(selected, 0);
  doc.root.AddTail(other, 0);
  selected->Select(TRUE);
  Paint();
  // Corner and edge grips of the primary selection: green 5-pixel squares on black 7-pixel ones.
  for (const CDPoint& g : {CDPoint(2080, 6176), CDPoint(8224, 6176), CDPoint(2080, 2080), CDPoint(8224, 2080),
                           CDPoint(5152, 6176), CDPoint(5152, 2080), CDPoint(2080, 4128), CDPoint(8224, 4128)}) {
    SCOPED_TRACE(testing::Message() << "grip at " << g.x << ", " << g.y);
    EXPECT_EQ(AtPanel(g.x, g.y), kPrimaryGrip);
    EXPECT_EQ(AtPanel(g.x + 2 * 64, g.y), kPrimaryGrip);
    EXPECT_EQ(AtPanel(g.x + 3 * 64, g.y + 3 * 64), kBlack);
  }
  // The unselected rectangle has none.
  EXPECT_NE(AtPanel(10272, 6176), kPrimaryGrip);
  EXPECT_NE(AtPanel(10272, 6176), kBlack);
  EXPECT_EQ(AtPanel(12320, 4128), kThruHoleFill);

  // Deselected, the marks are gone with the next frame.
  selected->Select(FALSE);
  Paint();
  EXPECT_NE(AtPanel(2080, 6176), kPrimaryGrip);
  EXPECT_NE(AtPanel(2080 + 3 * 64, 6176 + 3 * 64), kBlack);
}

TEST_F(Scene, TwentySelectedShapesAreOnlyFramed) {
  DisplayData d = doc.display.GetData();
  d.m_showGrid = 0;
  SetDisplay(d);
  struct Case {
    int selected;
    int tool;
    bool grips;
  } cases[] = {{19, TOOL_SELECT, true}, {20, TOOL_SELECT, false}, {20, TOOL_ROTATE, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.selected << " selected, tool " << c.tool);
    doc.root.DeleteChildren();
    // Ten by two small squares, 12 pixels apart.
    std::vector<CmyRect*> rects;
    for (int i = 0; i < c.selected; ++i) {
      const double l = 1056 + (i % 10) * 12 * 64, b = 1056 + (i / 10) * 24 * 64;
      rects.push_back(MakeRect(l, b, l + 6 * 64, b + 6 * 64));
      doc.root.AddTail(rects.back(), 0);
    }
    for (CmyRect* r : rects) r->Select(TRUE);
    view.m_toolState.Init(c.tool, END_NEVER);
    Paint();
    // The first square's top-left grip.
    EXPECT_EQ(AtPanel(1056, 1056 + 6 * 64) == kPrimaryGrip, c.grips);
    EXPECT_EQ(AtPanel(1056 + 3 * 64, 1056 + 9 * 64) == kBlack, c.grips);
  }
}

// Vertices drawn in the tool-circle colour by one screen scene.
int ToolCircleVertices(CVelnorView& view) {
  std::vector<GLfloat> buf(1 << 22);
  view.SetupProjection(GL_RENDER);
  glFeedbackBuffer(static_cast<GLsizei>(buf.size()), GL_3D_COLOR, buf.data());
  glRenderMode(GL_FEEDBACK);
  view.DrawScene(SCENE_GRID | SCENE_PANEL);
  const GLint n = glRenderMode(GL_RENDER);
  EXPECT_GE(n, 0) << "feedback buffer too small";
  int count = 0;
  const float* grey = g_shapeColors[SC_TOOL_CIRCLE];
  for (GLint i = 0; i < n;) {
    const GLfloat token = buf[i++];
    int vertices = 0;
    if (token == GL_POINT_TOKEN)
      vertices = 1;
    else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN)
      vertices = 2;
    else if (token == GL_POLYGON_TOKEN)
      vertices = static_cast<int>(buf[i++]);
    else if (token == GL_PASS_THROUGH_TOKEN) {
      ++i;
      continue;
    } else {
      ADD_FAILURE() << "unexpected feedback token " << token;
      break;
    }
    for (int k = 0; k < vertices; ++k, i += 7) {
      bool same = true;
      for (int j = 0; j < 4; ++j) same = same && std::fabs(buf[i + 3 + j] - grey[j]) < 0.01f;
      count += same ? 1 : 0;
    }
  }
  return count;
}

TEST_F(Scene, ToolMarksFollowTheToolPathDisplayAndTheSelectionCount) {
  struct Case {
    const char* what;
    bool toolPathShown;
    int selected;
    bool marks;
  } cases[] = {
      {"tool paths shown, five selected", true, 5, true},
      {"tool paths shown, six selected", true, 6, false},
      {"tool paths hidden", false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DisplayData d = doc.display.GetData();
    d.m_flags = c.toolPathShown ? DisplaySettings::kFlagToolPath : 0;
    SetDisplay(d);
    doc.root.DeleteChildren();
    for (int i = 0; i < 6; ++i) {
      CmyRect* r = MakeRect(1056 + i * 2048, 2080, 2080 + i * 2048 + 1024, 6176);
      doc.root.AddTail(r, 0);
      if (i < c.selected) r->Select(TRUE);
    }
    EXPECT_EQ(ToolCircleVertices(view) > 0, c.marks);
  }
}

// The hit records of a pick pass at a client point, as the view's picking runs it: a 7 x 7
// pixel pick box, the view's projection and scale, then the pick scene.
std::vector<std::vector<GLuint>> PickAt(CVelnorView& view, CPoint client) {
  GLuint buffer[512];
  view.SetupProjection(GL_RENDER);
  glSelectBuffer(512, buffer);
  glRenderMode(GL_SELECT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  gluPickMatrix(client.x, viewport[3] - client.y, 7, 7, viewport);
  view.SetOrtho();
  const float s = static_cast<float>(view.m_glScale);
  glScalef(s, s, s);
  view.DrawScene(SCENE_PICK);
  const GLint hits = glRenderMode(GL_RENDER);
  EXPECT_GE(hits, 0) << "selection buffer overflow";
  std::vector<std::vector<GLuint>> records;
  for (GLint h = 0, at = 0; h < hits; ++h) {
    const GLuint n = buffer[at];
    records.emplace_back(buffer + at + 3, buffer + at + 3 + n);
    at += 3 + static_cast<GLint>(n);
  }
  return records;
}

bool HasRecord(const std::vector<std::vector<GLuint>>& hits, const std::vector<GLuint>& names) {
  for (const auto& h : hits)
    if (h == names) return true;
  return false;
}

TEST_F(Scene, PickPassNamesShapesGripsAndThePin) {
  CmyRect* first = MakeRect(2080, 2080, 8224, 6176);
  CmyRect* second = MakeRect(10272, 2080, 14368, 6176);
  doc.root.AddTail(first, 0);
  doc.root.AddTail(second, 0);
  first->Select(TRUE);
  const auto at = [&](double x, double y) { return PickAt(view, view.PanelToScreenD(CDPoint(x, y))); };

  // Beside every shape: nothing, neither the panel nor the grid is in the pick pass.
  EXPECT_TRUE(at(9248, 7500).empty());

  // Inside each shape: its own name; names in drawing order.
  std::vector<std::vector<GLuint>> hits = at(5152, 4128);
  const GLuint id1 = static_cast<GLuint>(first->m_pickName);
  const GLuint id2 = static_cast<GLuint>(second->m_pickName);
  EXPECT_EQ(id2, id1 + 1);
  EXPECT_TRUE(HasRecord(hits, {id1}));
  EXPECT_FALSE(HasRecord(hits, {id2}));
  EXPECT_EQ(doc.root.FindById(static_cast<int>(id1)), first);
  EXPECT_TRUE(HasRecord(at(12320, 4128), {id2}));

  // The selected shape's grips and frame; the unselected one has no grips.
  EXPECT_TRUE(HasRecord(at(2080, 6176), {id1, PICK_CORNER_TL}));
  EXPECT_TRUE(HasRecord(at(8224, 2080), {id1, PICK_CORNER_BR}));
  EXPECT_TRUE(HasRecord(at(5152, 6176), {id1, PICK_EDGE_TOP}));
  EXPECT_TRUE(HasRecord(at(3500, 6176), {id1, PICK_PATH}));
  for (const auto& h : at(10272, 6176)) EXPECT_EQ(h.size(), 1u);

  // The pin is offered with the rotation tool only.
  EXPECT_FALSE(HasRecord(at(5152, 4128), {id1, PICK_PIN}));
  view.m_toolState.Init(TOOL_ROTATE, END_NEVER);
  EXPECT_TRUE(HasRecord(at(5152, 4128), {id1, PICK_PIN}));
  EXPECT_TRUE(HasRecord(at(2080, 6176), {id1, PICK_CORNER_TL}));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Scene, PrintSceneHasOutlineNoMarksAndTheGridByItsOption) {
  CmyRect* rect = MakeRect(2080, 2080, 8224, 6176);
  doc.root.AddTail(rect, 0);
  rect->Select(TRUE);
  // The print bitmap's set-up: the panel over 256 x 128 pixels, no scrolling.
  const auto print = [&](int flags) {
    glViewport(0, 0, 256, 128);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, 256, 0, 128);
    glScalef(1.0f / 64, 1.0f / 64, 1);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    view.DrawScene(SCENE_NO_SCROLL | SCENE_PRINT | flags);
    glFinish();
    pixels = ctx.ReadPixels();
  };
  const auto printed = [&](double x, double y) { return At(static_cast<int>(x / 64), static_cast<int>(y / 64)); };
  struct Case {
    const char* what;
    int flags;
    bool shown;
    bool grid;
  } cases[] = {
      {"print grid, design hides it", SCENE_GRID | SCENE_PANEL, false, true},
      {"no print grid, design shows it", SCENE_PANEL, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DisplayData d = doc.display.GetData();
    d.m_gridPitchX = d.m_gridPitchY = 10.24;
    d.m_gridOriginX = d.m_gridOriginY = 0.32;
    d.m_showGrid = c.shown ? 1 : 0;
    SetDisplay(d);
    print(c.flags);
    // A column of full-step lines: 0.32 mm + 10 x 10.24 mm.
    bool lit = false;
    for (int y = 10; y < 30; ++y) lit = lit || At(160, y) != kPanel;
    EXPECT_EQ(lit, c.grid);
    EXPECT_EQ(printed(12000, 7000), kPanel);
  }
  // The black outline, 3 pixels wide on the panel's edge, the through hole's black outline, and
  // no selection marks.
  EXPECT_EQ(At(0, 64), kBlack);
  EXPECT_EQ(printed(5152, 4128), kThruHoleFill);
  EXPECT_EQ(printed(2080, 4128), kBlack);
  EXPECT_NE(printed(2080 + 3 * 64, 6176 + 3 * 64), kBlack);
  EXPECT_NE(printed(5152, 6176), kPrimaryGrip);
  // Without the panel option, the paper stays white inside the outline.
  print(0);
  EXPECT_EQ(printed(12000, 7000), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(At(0, 64), kBlack);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Scene, DroppedDisplayListsAreDeletedByTheWindowsPaintOnly) {
  CmyRect* rect = MakeRect(2080, 2080, 8224, 6176);
  doc.root.AddTail(rect, 0);
  Paint();
  // The rectangle draws from the list it shares with its neighbours.
  ASSERT_EQ(doc.root.GetSharedDisplayLists().size(), 1u);
  const GLuint list = static_cast<GLuint>(doc.root.GetSharedDisplayLists()[0]);
  ASSERT_NE(list, 0u);
  ASSERT_TRUE(glIsList(list));
  // The shape goes, and its list into the queue: the model never calls GL.
  doc.root.DeleteChildren();
  EXPECT_TRUE(glIsList(list));
  // A scene drawn for a print or a pick pass may run in another context: it leaves the queue.
  view.DrawScene(SCENE_PICK);
  EXPECT_TRUE(glIsList(list));
  Paint();
  EXPECT_FALSE(glIsList(list));
  EXPECT_TRUE(TakeQueuedDisplayLists().empty());
}

TEST_F(Scene, APersistentGLErrorIsReportedOnce) {
  // glEnd outside glBegin: an invalid operation before every frame.
  for (int frame = 0; frame < 3; ++frame) {
    glEnd();
    Paint();
  }
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "invalid operation");
  EXPECT_EQ(host.messages[0].caption, "Velnor OpenGL Error");
  EXPECT_EQ(host.messages[0].style, static_cast<unsigned>(MB_OK | MB_ICONERROR));
  // Clean frames report nothing, and no error flag of a frame is left for the next.
  glEnable(0xFFFF);
  glEnd();
  Paint();
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[1].text, "invalid enumerant");
  Paint();
  Paint();
  EXPECT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.swaps, 6);
}

}  // namespace
