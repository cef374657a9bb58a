// A view over a real design in an off-screen GL context, driven by mouse scripts: presses,
// moves and releases at panel points in mm, each followed by the paint the window would make.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/view/view_document_adapter.h"
#include "core/shape_list.h"
#include "document/velnor_doc.h"
#include "platform/offscreen_gl.h"
#include "shapes/my_rect.h"
#include "view/view_fixtures.h"

// The document as the view sees it, counting the snapshots and the properties requests.
class DocumentForView : public CViewDocumentAdapter {
 public:
  explicit DocumentForView(CVelnorDoc& d) : CViewDocumentAdapter(d) {}
  void SaveUndoSnapshot() override {
    ++snapshots;
    CViewDocumentAdapter::SaveUndoSnapshot();
  }
  void EditObjectProperties(BOOL panelIfNothingSelected) override { properties.push_back(panelIfNothingSelected); }
  std::unique_ptr<CShape> ChooseLibraryObject(double pinXMm, double pinYMm) override {
    libraryPins.push_back(CDPoint(pinXMm, pinYMm));
    return chooseLibraryObject ? chooseLibraryObject(pinXMm, pinYMm) : nullptr;
  }

  int snapshots = 0;
  std::vector<BOOL> properties;
  std::vector<CDPoint> libraryPins;  // the pins the library tool asked with, in mm
  std::function<std::unique_ptr<CShape>(double, double)> chooseLibraryObject;
};

// A 100 x 80 mm panel in a 500 x 400 pixel window (20 units, 0.2 mm, per pixel), snap 1 mm,
// display unit mm.
struct MouseView : testing::Test {
  static constexpr int kCW = 500, kCH = 400;

  MouseView() : ctx(kCW, kCH), scope(ctx), adapter(doc), view(host) {
    doc.OnNewDocument();
    doc.m_panelSize = CSize{10000, 8000};
    DisplayData d = doc.m_display.GetData();
    d.m_snapOn = 1;
    d.m_snapPitchX = d.m_snapPitchY = 1.0;
    doc.m_display.SetData(d);
    doc.m_display.SetUnit(LENGTH_MM);
    host.canMakeCurrent = true;
    view.SetDocument(&adapter);
    view.OnSize(kCW, kCH);
    view.ResetView();
    view.ZoomAll();
    Paint();
  }

  CShapeList& Root() { return *doc.m_rootList; }
  int Count() { return Root().GetChildCount(); }
  CShape* At(int i) { return Root().GetAt(i); }

  // The client pixel of a panel point in mm.
  CPoint Px(double xmm, double ymm) { return view.PanelToScreenD(CDPoint(xmm * 100, ymm * 100)); }

  // What the window does between events: draw the scene, which clears the pending redraw.
  void Paint() {
    view.SetupProjection(GL_RENDER);
    view.DrawScene(SCENE_GRID | SCENE_PANEL);
  }

  // The mouse arrives at the point before it presses there, so the hover has looked at it.
  void Down(double x, double y, UINT keys = 0) {
    view.OnMouseMove(keys, Px(x, y));
    Paint();
    view.OnLButtonDown(MK_LBUTTON | keys, Px(x, y));
    Paint();
  }
  void Move(double x, double y, UINT keys = 0, UINT buttons = MK_LBUTTON) {
    view.OnMouseMove(buttons | keys, Px(x, y));
    Paint();
  }
  void Up(double x, double y, UINT keys = 0) {
    view.OnLButtonUp(keys, Px(x, y));
    Paint();
  }
  // Press, two moves and the release, the keys held throughout.
  void Drag(double x0, double y0, double x1, double y1, UINT keys = 0) {
    Down(x0, y0, keys);
    Move((x0 + x1) / 2, (y0 + y1) / 2, keys);
    Move(x1, y1, keys);
    Up(x1, y1, keys);
  }
  void Click(double x, double y, UINT keys = 0) {
    Down(x, y, keys);
    Up(x, y, keys);
  }
  // Hovers without a button, as a move before a press does.
  void Hover(double x, double y, UINT keys = 0) { Move(x, y, keys, 0); }

  // A rectangle from (l, b) to (r, t) mm appended to the design.
  CShape* AddRect(double l, double b, double r, double t) {
    auto* s = new CmyRect();
    s->SetRectPts(CDPoint(l * 100, b * 100), CDPoint(r * 100, t * 100));
    Root().AddTail(s, 0);
    return s;
  }
  void SetTool(int tool) { view.m_toolState.SetTool(tool, END_NEVER); }

  // The box of a shape in mm: left, bottom, right, top.
  static std::vector<double> BoxMm(CShape* s) {
    const CDRect r = s->GetBoundRect(0);
    return {r.left / 100, r.bottom / 100, r.right / 100, r.top / 100};
  }

  OffscreenGLContext ctx;
  OffscreenGLScope scope;
  RecordingViewHost host;
  CVelnorDoc doc;
  DocumentForView adapter;
  CVelnorView view;
};
