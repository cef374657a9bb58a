// The GL side of the view in an off-screen context: the projection chain against the pixel
// conversions, the context state, the background and the grid display lists.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "platform/offscreen_gl.h"
#include "view/view_fixtures.h"

namespace {

// Window coordinates (GL's, y up) of panel points drawn as GL points through the view's
// projection and the model offset that the scene applies.
std::vector<CDPoint> ProjectPoints(CVelnorView& v, const std::vector<CPoint>& panelPoints) {
  v.SetupProjection(GL_RENDER);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  v.UpdateHalfView();
  glTranslated(v.m_halfViewX - v.m_center.x, v.m_halfViewY - v.m_center.y, 0);
  std::vector<GLfloat> buffer(4096);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
  glRenderMode(GL_FEEDBACK);
  for (const CPoint& q : panelPoints) {
    glBegin(GL_POINTS);
    glVertex2d(q.x, q.y);
    glEnd();
  }
  const GLint n = glRenderMode(GL_RENDER);
  std::vector<CDPoint> out;
  for (GLint i = 0; i + 2 < n; i += 3) {
    EXPECT_EQ(buffer[i], GL_POINT_TOKEN);
    out.emplace_back(static_cast<double>(buffer[i + 1]), static_cast<double>(buffer[i + 2]));
  }
  return out;
}

struct ViewGL : testing::Test {
  static constexpr int kW = 400, kH = 300;
  ViewGL() : ctx(kW, kH), scope(ctx) {}
  OffscreenGLContext ctx;
  OffscreenGLScope scope;
};

TEST_F(ViewGL, ProjectionPutsPanelPointsWherePanelToScreenSays) {
  struct Case {
    const char* what;
    int W, H, cw, ch;
  } cases[] = {
      {"landscape panel, wide window", 20000, 10000, 400, 300},
      {"landscape panel, narrow window", 20000, 10000, 200, 300},
      {"portrait panel", 10000, 30000, 400, 300},
      {"odd sizes", 15239, 10160, 397, 251},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FittedView f(c.W, c.H, c.cw, c.ch);
    f.host.canMakeCurrent = true;
    CVelnorView& v = f.view;
    // Fitted, zoomed in about a point, and zoomed to a rectangle.
    for (int step = 0; step < 3; ++step) {
      if (step == 1) {
        v.m_lastMouse = CPoint(c.cw / 3, c.ch / 4);
        v.ZoomAtPoint(v.ScreenToPanel(v.m_lastMouse), v.m_zoom * 3.3);
      } else if (step == 2) {
        v.ZoomToRect(CRect(c.cw / 5, c.ch / 5, c.cw / 2, c.ch / 2));
      }
      std::vector<CPoint> points;
      for (CPoint s :
           {CPoint(1, 1), CPoint(c.cw / 2, c.ch / 2), CPoint(c.cw - 2, c.ch - 2), CPoint(c.cw / 7, c.ch - 5)})
        points.push_back(v.ScreenToPanel(s));
      const std::vector<CDPoint> win = ProjectPoints(v, points);
      ASSERT_EQ(win.size(), points.size()) << "step " << step;
      // PanelToScreen truncates to whole pixels, and the orthographic extents are whole panel
      // units: together a little over one pixel at most.
      for (size_t i = 0; i < points.size(); ++i) {
        const CPoint s = v.PanelToScreen(points[i]);
        EXPECT_NEAR(win[i].x, s.x, 1.1) << "step " << step << " point " << i;
        EXPECT_NEAR(c.ch - win[i].y, s.y, 1.1) << "step " << step << " point " << i;
      }
    }
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], c.cw);
    EXPECT_EQ(viewport[3], c.ch);
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ViewGL, FittedProjectionHasUnitScale) {
  FittedView f(20000, 10000, 400, 300);
  f.view.SetupProjection(GL_RENDER);
  EXPECT_NEAR(f.view.m_glScale, 1.0, 1e-12);
  // Height-limited: the extents widen the panel to the window's aspect.
  EXPECT_EQ(f.view.m_orthoExtent, (CSize{20000, 15000}));
}

TEST_F(ViewGL, EmptyWindowOrPanelLeavesAnIdentityProjection) {
  for (CSize size : {CSize{0, 0}, CSize{400, 0}, CSize{0, 300}}) {
    FittedView f(20000, 10000, 400, 300);
    f.view.OnSize(size.cx, size.cy);
    f.view.SetupProjection(GL_RENDER);
    GLdouble m[16];
    glGetDoublev(GL_PROJECTION_MATRIX, m);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], (i % 5 == 0) ? 1.0 : 0.0);
    EXPECT_TRUE(std::isfinite(f.view.m_glScale));
  }
  FittedView empty(0, 10000, 400, 300);
  empty.view.SetupProjection(GL_RENDER);
  EXPECT_TRUE(std::isfinite(empty.view.m_glScale));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ViewGL, ContextStateAndBackground) {
  RecordingViewHost host;
  CVelnorView v(host);
  v.InitGLState();
  for (GLenum cap : {GL_BLEND, GL_LINE_SMOOTH, GL_POLYGON_OFFSET_LINE, GL_POLYGON_SMOOTH})
    EXPECT_TRUE(glIsEnabled(cap)) << cap;
  GLint v1;
  glGetIntegerv(GL_FRONT_FACE, &v1);
  EXPECT_EQ(v1, GL_CW);
  glGetIntegerv(GL_BLEND_SRC, &v1);
  EXPECT_EQ(v1, GL_SRC_ALPHA);
  glGetIntegerv(GL_BLEND_DST, &v1);
  EXPECT_EQ(v1, GL_ONE_MINUS_SRC_ALPHA);

  glViewport(0, 0, kW, kH);
  EXPECT_TRUE(v.OnEraseBkgnd());
  const std::vector<uint8_t> px = ctx.ReadPixels();
  const size_t i = (static_cast<size_t>(kH / 2) * kW + kW / 2) * 4;
  EXPECT_EQ(px[i], 225);
  EXPECT_EQ(px[i + 1], 253);
  EXPECT_EQ(px[i + 2], 249);
  EXPECT_EQ(px[i + 3], 255);
}

// Line vertices that a display list produces, in panel units (the projection maps them 1:1).
struct Lines {
  std::vector<double> vertical;    // x of lines with equal x at both ends
  std::vector<double> horizontal;  // y of lines with equal y at both ends
};

Lines CaptureList(GLuint list, int W, int H) {
  glViewport(0, 0, 1, 1);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Window coordinates of a 1 x 1 viewport are in [0, 1]: scale them back to panel units.
  glTranslated(-1, -1, 0);
  glScaled(2.0 / W, 2.0 / H, 1);
  std::vector<GLfloat> buffer(1 << 20);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
  glRenderMode(GL_FEEDBACK);
  glCallList(list);
  const GLint n = glRenderMode(GL_RENDER);
  Lines out;
  for (GLint i = 0; i < n;) {
    const GLfloat token = buffer[i];
    if ((token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) && i + 4 < n) {
      const double x0 = buffer[i + 1] * W, y0 = buffer[i + 2] * H;
      const double x1 = buffer[i + 3] * W, y1 = buffer[i + 4] * H;
      if (std::abs(x0 - x1) < 1e-3) out.vertical.push_back(std::round(x0));
      if (std::abs(y0 - y1) < 1e-3) out.horizontal.push_back(std::round(y0));
      i += 5;
    } else {
      ADD_FAILURE() << "unexpected feedback token " << token;
      break;
    }
  }
  return out;
}

TEST_F(ViewGL, GridListsFromTheSettings) {
  // A 100 x 50 mm panel, grid 12.7 mm from an origin of 30 mm: lines from 4.6 mm.
  RecordingViewHost host;
  host.canMakeCurrent = true;
  TestViewDocument doc(10000, 5000);
  DisplayData d = doc.display.GetData();
  d.m_gridOriginX = d.m_gridOriginY = 30;
  doc.display.SetData(d);
  CVelnorView v(host);
  v.SetDocument(&doc);
  v.ResetView();
  ASSERT_TRUE(v.m_listsReady);
  ASSERT_NE(v.m_gridListX, 0u);
  EXPECT_EQ(v.m_gridListY, v.m_gridListX + 1);

  const Lines x = CaptureList(v.m_gridListX, 10000, 5000);
  const std::vector<double> full = {460, 1730, 3000, 4270, 5540, 6810, 8080, 9350};
  const std::vector<double> half = {460,  1095, 1730, 2365, 3000, 3635, 4270, 4905,
                                    5540, 6175, 6810, 7445, 8080, 8715, 9350, 9985};
  std::vector<double> both = full;
  both.insert(both.end(), half.begin(), half.end());
  EXPECT_EQ(x.vertical, both);
  EXPECT_TRUE(x.horizontal.empty());
  // The vertical list leaves no stipple behind for what is drawn after it.
  EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));

  const Lines y = CaptureList(v.m_gridListY, 10000, 5000);
  // Two passes of horizontal lines, then the border: two horizontal and two vertical edges.
  const std::vector<double> yFull = {460, 1730, 3000, 4270};
  const std::vector<double> yHalf = {460, 1095, 1730, 2365, 3000, 3635, 4270, 4905};
  std::vector<double> yBoth = yFull;
  yBoth.insert(yBoth.end(), yHalf.begin(), yHalf.end());
  yBoth.push_back(5000);
  yBoth.push_back(0);
  EXPECT_EQ(y.horizontal, yBoth);
  EXPECT_EQ(y.vertical, (std::vector<double>{0, 10000}));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ViewGL, GridPitchesAndOriginsFromAFileNeverStall) {
  struct Case {
    const char* what;
    double pitchX, pitchY, originX, originY;
    bool listsMade;
  } cases[] = {
      {"tiny pitch", 1e-9, 1e-9, 0, 0, true},
      {"huge origin", 12.7, 12.7, 1e300, 1e300, true},
      {"huge negative origin", 12.7, 12.7, -1e300, -1e300, true},
      {"infinite origin", 12.7, 12.7, INFINITY, -INFINITY, true},
      {"negative pitch", -12.7, -12.7, 0, 0, false},
      {"zero y pitch", 12.7, 0, 0, 0, false},
      {"not a number", std::nan(""), 12.7, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingViewHost host;
    host.canMakeCurrent = true;
    TestViewDocument doc(200000, 100000);  // 2 x 1 m
    DisplayData d = doc.display.GetData();
    d.m_gridPitchX = c.pitchX;
    d.m_gridPitchY = c.pitchY;
    d.m_gridOriginX = c.originX;
    d.m_gridOriginY = c.originY;
    doc.display.SetData(d);
    CVelnorView v(host);
    v.SetDocument(&doc);
    v.ResetView();
    EXPECT_EQ(v.m_gridListX != 0, c.listsMade);
    if (c.listsMade) {
      // Whatever the lines, the border is there.
      const Lines y = CaptureList(v.m_gridListY, 200000, 100000);
      ASSERT_GE(y.vertical.size(), 2u);
      EXPECT_EQ(y.vertical.back(), 200000);
    }
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ViewGL, ListsPostponedWithoutAContextAreBuiltLater) {
  RecordingViewHost host;
  TestViewDocument doc(10000, 5000);
  CVelnorView v(host);
  v.SetDocument(&doc);
  v.ResetView();
  EXPECT_FALSE(v.m_listsReady);
  EXPECT_EQ(v.m_gridListX, 0u);
  v.BuildPendingLists();
  EXPECT_TRUE(v.m_listsReady);
  EXPECT_NE(v.m_gridListX, 0u);
  // Rebuilt on the next change of settings, replacing the old lists.
  host.canMakeCurrent = true;
  const GLuint old = v.m_gridListX;
  v.ApplyGridSettings();
  EXPECT_TRUE(glIsList(v.m_gridListX));
  if (v.m_gridListX != old) {
    EXPECT_FALSE(glIsList(old));
  }
}

}  // namespace
