// The recorder's compiled list: what it shows equals the same drawing sent straight to GL, also
// where primitives of different states pile on one another, and its overlap test stays within
// a fixed number of steps a primitive however they overlap.
#include "core/draw_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "fixtures/gl_scene.h"

namespace {

constexpr COLORREF kPanel = RGB(40, 60, 200);

// count translucent squares of side units, each step units right of the one before, that
// change state as they go: filled and outlined, in alternating line widths and colours.
void DrawPile(int count, double side, double step) {
  for (int i = 0; i < count; ++i) {
    const double x = 500 + i * step, y = 500 + i * step;
    draw_out::Color4ub(static_cast<GLubyte>(i * 37), static_cast<GLubyte>(255 - i * 11), 90, 120);
    draw_out::PolygonMode(i % 3 == 0 ? GL_LINE : GL_FILL);
    draw_out::LineWidth(i % 2 == 0 ? 1.0f : 3.0f);
    draw_out::Begin(GL_QUADS);
    draw_out::Vertex(x, y);
    draw_out::Vertex(x + side, y);
    draw_out::Vertex(x + side, y + side);
    draw_out::Vertex(x, y + side);
    draw_out::End();
    draw_out::Begin(GL_LINE_STRIP);
    draw_out::Vertex(x, y);
    draw_out::Vertex(x + side, y + side);
    draw_out::End();
  }
  draw_out::PolygonMode(GL_FILL);
  draw_out::LineWidth(1);
}

class DrawRecorderTest : public ::testing::Test {
 protected:
  std::vector<uint8_t> Direct(const std::function<void()>& draw) {
    m_scene.Clear(kPanel);
    draw();
    return m_scene.Pixels();
  }
  std::vector<uint8_t> Compiled(const std::function<void()>& draw, CDrawRecorder::CompileStats& stats) {
    CDrawRecorder recorder;
    {
      draw_out::RecordingScope scope(recorder);
      draw();
    }
    const GLuint list = recorder.Compile(&stats);
    EXPECT_NE(list, 0u);
    m_scene.Clear(kPanel);
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT);
    glCallList(list);
    glPopAttrib();
    glDeleteLists(list, 1);
    return m_scene.Pixels();
  }
  GLScene m_scene{200, 100, 50};
};

TEST_F(DrawRecorderTest, PiledPrimitivesShowAsDrawnWithinTheirBudget) {
  const struct {
    const char* name;
    int count;
    double side, step;
  } cases[] = {
      {"apart", 40, 150, 200},
      {"overlapping neighbours", 60, 1500, 60},
      {"piled on one spot, far beyond the budget", 3000, 3000, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto draw = [&] { DrawPile(c.count, c.side, c.step); };
    CDrawRecorder::CompileStats stats;
    EXPECT_EQ(Compiled(draw, stats), Direct(draw));
    // Two primitives a square; the steps grow with them, not with their square.
    const size_t primitives = 2 * static_cast<size_t>(c.count);
    EXPECT_LE(stats.overlapSteps, 64 * primitives + 4096);
    EXPECT_GE(stats.groups, 1u);
  }
}

TEST_F(DrawRecorderTest, PrimitivesApartShareGroupsByState) {
  // Four states (filled or outlined quads, strips of two widths) over squares that never meet:
  // a handful of groups, not one per primitive (80).
  CDrawRecorder::CompileStats stats;
  Compiled([] { DrawPile(40, 150, 200); }, stats);
  EXPECT_LE(stats.groups, 10u);
}

// Dashed outlines as boxes draw them when no tool fits: closed strips of many points, open
// strips and loops between them, each in its own colour and alpha, overlapping their
// neighbours. The pattern must start anew at every one of them.
void DrawDashed(int count, double step) {
  draw_out::EnableStipple(true);
  draw_out::LineStipple(1, 0xFF00);
  for (int i = 0; i < count; ++i) {
    const double x = 300 + (i % 12) * step, y = 300 + (i / 12) * step;
    draw_out::Color4ub(static_cast<GLubyte>(40 + i * 53), static_cast<GLubyte>(250 - i * 7), 30,
                       static_cast<GLubyte>(i % 4 == 0 ? 255 : 90 + i % 150));
    const bool open = i % 5 == 3;
    draw_out::Begin(i % 7 == 6 ? GL_LINE_LOOP : GL_LINE_STRIP);
    for (int k = 0; k < 40; ++k) {
      const double a = k * 2 * 3.14159265358979 / 40;
      draw_out::Vertex(x + 300 + 300 * std::cos(a), y + 200 + 200 * std::sin(a));
    }
    if (i % 7 != 6 && !open) draw_out::Vertex(x + 600, y + 200);  // back on the first point
    draw_out::End();
  }
  draw_out::EnableStipple(false);
}

TEST_F(DrawRecorderTest, DashedOutlinesStartTheirPatternAtEachOne) {
  const struct {
    const char* name;
    int count;
    double step;
    bool smooth;
  } cases[] = {
      {"apart", 24, 700, false},
      {"overlapping, smoothed as the view draws", 36, 250, true},
      // More vertices than one piece of a list holds.
      {"many", 240, 200, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto draw = [&] {
      if (c.smooth) {
        glEnable(GL_LINE_SMOOTH);
      } else {
        glDisable(GL_LINE_SMOOTH);
      }
      DrawDashed(c.count, c.step);
    };
    CDrawRecorder::CompileStats stats;
    EXPECT_EQ(Compiled(draw, stats), Direct(draw));
  }
  glDisable(GL_LINE_SMOOTH);
}

TEST_F(DrawRecorderTest, VerticesBeyondFloatRangeAreDropped) {
  CDrawRecorder recorder;
  {
    draw_out::RecordingScope scope(recorder);
    draw_out::Color4ub(255, 0, 0, 255);
    draw_out::Begin(GL_LINES);
    draw_out::Vertex(1e300, 0);
    draw_out::Vertex(0, -1e300);
    draw_out::End();
  }
  CDrawRecorder::CompileStats stats;
  const GLuint list = recorder.Compile(&stats);
  EXPECT_EQ(stats.groups, 0u);
  glDeleteLists(list, 1);
}

}  // namespace
