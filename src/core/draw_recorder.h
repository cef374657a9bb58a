// Where the cached drawing of shapes goes: straight to OpenGL, or into a recorder that later
// compiles the drawing of many shapes into one display list. Software OpenGL pays for every
// draw and every state change, so a list of thousands of shapes, each switching line width and
// primitive type a few times, costs several times what the same vertices cost when primitives
// of one kind and one state follow each other; the recorder groups them so.
//
// The drawing code calls the functions of namespace draw_out instead of glBegin, glVertex,
// glEnd, glColor, glLineWidth, glPolygonMode and the line stipple for everything a shape may
// cache; with no recorder active they are those GL calls.
#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class CDrawRecorder {
 public:
  void Color(GLubyte r, GLubyte g, GLubyte b, GLubyte a);
  void Begin(GLenum mode);
  void Vertex(double x, double y);
  void End();
  void LineWidth(GLfloat width);
  void PolygonMode(GLenum mode);
  void EnableStipple(bool on);
  void LineStipple(GLint factor, GLushort pattern);
  // The recorded counterpart of glPushAttrib / glPopAttrib: colour, line width, polygon mode
  // and stipple come back as they were.
  void PushState();
  void PopState();

  // What a compile did (for tests): the groups it drew, and the steps of its overlap test
  // (bounds compared and grid cells filled).
  struct CompileStats {
    size_t groups = 0;
    size_t overlapSteps = 0;
  };

  // Compiles what was recorded into a new display list: the primitives grouped by their GL state
  // and type, in the order each group first appeared and, inside a group, in the order drawn.
  // Where primitives overlap so much that the overlap test would cost more than a fixed amount a
  // primitive, the rest keep the order they were drawn in. 0 when no list could be made.
  GLuint Compile(CompileStats* stats = nullptr) const;

 private:
  // Colours as bytes, the frame's own precision: half the memory of floats, and software GL
  // reads every vertex of every frame.
  struct RecordedVertex {
    GLfloat x, y;
    GLubyte rgba[4];
  };
  // What decides a primitive's pixels besides its vertices; fields that do not apply to the
  // primitive's type are left 0, so they do not split groups.
  struct State {
    GLfloat lineWidth = 0;
    GLenum polygonMode = 0;
    GLint stippleFactor = 0;  // 0: no stipple
    GLushort stipplePattern = 0;
    bool operator==(const State&) const = default;
  };
  struct Primitive {
    GLenum mode;
    State state;
    uint32_t first, count;
  };

  // The GL state the drawing has set so far, as GL starts.
  struct Current {
    GLubyte color[4] = {255, 255, 255, 255};
    GLfloat lineWidth = 1;
    GLenum polygonMode = GL_FILL;
    bool stipple = false;
    GLint stippleFactor = 1;
    GLushort stipplePattern = 0xFFFF;
  };

  State StateFor(GLenum mode) const;
  // A line loop, or a line strip that ends on its first vertex (of the same colour).
  bool IsLoop(const Primitive& p) const;
  // The colour of every vertex of the primitives when they all have one, else NULL.
  const GLubyte* OneColorOf(const std::vector<uint32_t>& primitives) const;

  std::vector<RecordedVertex> m_vertices;
  std::vector<Primitive> m_primitives;
  Current m_current;
  std::vector<Current> m_saved;
  bool m_open = false;
  GLenum m_mode = 0;
  uint32_t m_first = 0;
};

namespace draw_out {

// The recorder taking the drawing now, or NULL: OpenGL takes it.
CDrawRecorder* Recorder();

// Sends the drawing to a recorder while it lives.
class RecordingScope {
 public:
  explicit RecordingScope(CDrawRecorder& recorder);
  ~RecordingScope();
  RecordingScope(const RecordingScope&) = delete;
  RecordingScope& operator=(const RecordingScope&) = delete;

 private:
  CDrawRecorder* m_previous;
};

void Begin(GLenum mode);
void Vertex(double x, double y);
void End();
void Color4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a);
void Color4fv(const GLfloat* rgba);
void LineWidth(GLfloat width);
// Both faces.
void PolygonMode(GLenum mode);
void EnableStipple(bool on);
void LineStipple(GLint factor, GLushort pattern);
// glPushAttrib of the mask / glPopAttrib; a recorder saves what it tracks.
void PushAttrib(GLbitfield mask);
void PopAttrib();

}  // namespace draw_out
