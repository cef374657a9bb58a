// Opens arbitrary bytes as a design file and, when they open, uses the design as the view does:
// draws it in an off-screen GL context with tool paths shown and hidden, picks at a few points,
// then groups, undoes and redoes and draws again. Nothing may crash, hang or leave GL in error.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/display_list_queue.h"
#include "core/shape_list.h"
#include "document/edit_commands.h"
#include "document/velnor_doc.h"
#include "platform/offscreen_gl.h"

namespace {

constexpr int kSize = 64;

struct Fixture {
  OffscreenGLContext ctx{kSize, kSize};
  OffscreenGLScope scope{ctx};
  CVelnorDoc doc;
  Fixture() { doc.OnNewDocument(); }
};

Fixture& Fix() {
  static Fixture* fixture = new Fixture;
  return *fixture;
}

void DeleteQueued() {
  for (int32_t id : TakeQueuedDisplayLists()) glDeleteLists(static_cast<GLuint>(id), 1);
}

// The panel in view as Zoom All shows it, or a fixed window when its size is absurd.
void Project(const CVelnorDoc& doc) {
  double w = doc.m_panelSize.cx, h = doc.m_panelSize.cy;
  if (!(w > 0 && w < 1e9)) w = 15239;
  if (!(h > 0 && h < 1e9)) h = 10160;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-w / 20, w * 1.05, -h / 20, h * 1.05, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void Frame(CVelnorDoc& doc, int flags) {
  DeleteQueued();
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  Project(doc);
  CShape::ResetPickNames();
  glInitNames();
  glPushName(0);
  doc.m_rootList->Draw(nullptr, 1.0, flags, &doc.m_tools);
  doc.m_rootList->DrawSelection(nullptr, 1.0, 0);
  glFinish();
  if (glGetError() != GL_NO_ERROR) __builtin_trap();
}

void Pick(CVelnorDoc& doc, int x, int y) {
  std::vector<GLuint> buffer(1 << 14);
  glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
  glRenderMode(GL_SELECT);
  glInitNames();
  glPushName(0);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPickMatrix(x, y, 3, 3, viewport);
  const double w = doc.m_panelSize.cx > 0 && doc.m_panelSize.cx < 1e9 ? doc.m_panelSize.cx : 15239;
  const double h = doc.m_panelSize.cy > 0 && doc.m_panelSize.cy < 1e9 ? doc.m_panelSize.cy : 10160;
  glOrtho(-w / 20, w * 1.05, -h / 20, h * 1.05, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  CShape::ResetPickNames();
  doc.m_rootList->Draw(nullptr, 1.0, DRAW_PICKING, &doc.m_tools);
  doc.m_rootList->DrawSelection(nullptr, 1.0, 0);
  // An overflowing buffer gives -1: fine, only a crash is a finding.
  glRenderMode(GL_RENDER);
  if (glGetError() != GL_NO_ERROR) __builtin_trap();
}

void UseTheDesign(CVelnorDoc& doc) {
  glViewport(0, 0, kSize, kSize);
  for (const int flags : {0, static_cast<int>(DRAW_NO_TOOL_MARKS)}) {
    Frame(doc, flags);
    Frame(doc, flags);  // the second frame calls the lists the first one made
  }
  for (const int at : {kSize / 4, kSize / 2, 3 * kSize / 4}) Pick(doc, at, at);
  // Edits through the commands, each an undo step, then back and forth through the history.
  EditSelectAll(doc);
  ShapeGroup(doc);
  ShapeRotateLeft(doc);
  Frame(doc, 0);
  EditUndo(doc);
  EditUndo(doc);
  Frame(doc, 0);
  EditRedo(doc);
  EditUndo(doc);
  EditUndo(doc);
  EditUndo(doc);
  Frame(doc, DRAW_NO_TOOL_MARKS);
  EditRedo(doc);
  Frame(doc, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fixture& fixture = Fix();
  CVelnorDoc& doc = fixture.doc;
  if (doc.OpenFromBytes(std::vector<uint8_t>(data, data + size), "fuzz.vnx")) UseTheDesign(doc);
  // The next input starts from a new design; the old shapes' lists go while GL is current.
  doc.m_rootList->ReleaseSharedDisplayLists();
  doc.OnNewDocument();
  DeleteQueued();
  return 0;
}
