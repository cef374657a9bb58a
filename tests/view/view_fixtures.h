// A recording view host and a plain design for the view's tests.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/view/velnor_view.h"
#include "app/view/view_document.h"
#include "app/view/view_host.h"
#include "core/shape_list.h"

// Readable points and rectangles in test failures.
inline void PrintTo(const CPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const CRect& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

// Records every call; menus are a set of command ids that DeleteMenuCommand really removes.
class RecordingViewHost : public IViewHost {
 public:
  struct ScrollState {
    int min = 0, max = 0, pos = 0;
    int rangeCalls = 0, posCalls = 0;
  };
  struct PostedMove {
    UINT flags;
    CPoint point;
  };

  bool MakeCurrent() override {
    ++makeCurrentCalls;
    return canMakeCurrent;
  }
  void Invalidate() override { ++invalidations; }
  void SwapBuffers() override { ++swaps; }
  void SetCursor(int cursorId) override { cursors.push_back(cursorId); }
  void SetStatusPane(int pane, const std::string& text) override {
    if (pane >= 0 && pane < 6) panes[pane] = text;
  }
  void SetScrollRange(int bar, int minPos, int maxPos) override {
    scroll[bar].min = minPos;
    scroll[bar].max = maxPos;
    ++scroll[bar].rangeCalls;
  }
  void SetScrollPos(int bar, int pos) override {
    scroll[bar].pos = pos;
    ++scroll[bar].posCalls;
  }
  void PostMouseMove(UINT flags, CPoint client) override { posted.push_back({flags, client}); }
  void ShowPopupMenu(int menuId, int subMenu, CPoint screen) override {
    popups.push_back({menuId, subMenu, screen});
  }
  CPoint ClientToScreen(CPoint client) override { return client + screenOffset; }
  CPoint GetCursorPos() override { return cursorPos; }
  CRect GetWindowRect() override { return windowRect; }
  bool HasMenuBar() override { return !menu.empty(); }
  bool HasMenuCommand(int id) override {
    for (int m : menu)
      if (m == id) return true;
    return false;
  }
  void GrayMenuCommand(int id) override { grayed.push_back(id); }
  void DeleteMenuCommand(int id) override {
    // Like wx, deleting an entry that is not there is an error the test must see.
    if (!HasMenuCommand(id)) {
      ++badDeletes;
      return;
    }
    std::erase(menu, id);
    deleted.push_back(id);
  }
  void RedrawMenuBar() override { ++menuRedraws; }
  int MessageBox(const std::string& text, unsigned style, const std::string& caption) override {
    messages.push_back({text, style, caption});
    return 1;
  }

  struct Popup {
    int menuId, subMenu;
    CPoint screen;
  };
  struct Message {
    std::string text;
    unsigned style;
    std::string caption;
  };

  bool canMakeCurrent = false;
  int makeCurrentCalls = 0;
  int invalidations = 0;
  int swaps = 0;
  std::vector<int> cursors;
  std::string panes[6];
  ScrollState scroll[2];
  std::vector<PostedMove> posted;
  std::vector<Popup> popups;
  CPoint screenOffset{0, 0};
  CPoint cursorPos{0, 0};
  CRect windowRect{0, 0, 0, 0};
  std::vector<int> menu;
  std::vector<int> grayed, deleted;
  int badDeletes = 0;
  int menuRedraws = 0;
  std::vector<Message> messages;
};

// A design reduced to what the view reads: a rectangular panel, no shapes unless a test adds
// them to root, and no tool table unless it fills tools.
class TestViewDocument : public IViewDocument {
 public:
  TestViewDocument(int w, int h) : size{w, h} {}
  ~TestViewDocument() override { root.DeleteChildren(); }
  CSize GetPanelSize() const override { return size; }
  COLORREF GetPanelColor() const override { return color; }
  DisplaySettings& GetDisplay() override { return display; }
  void BuildPanelOutline(CArray<CDPoint>& out) const override {
    const double w = size.cx / 100.0, h = size.cy / 100.0;
    out = {CDPoint(0.0, 0.0), CDPoint(0.0, h), CDPoint(w, h), CDPoint(w, 0.0), CDPoint(0.0, 0.0)};
  }
  CShapeList* GetRootList() override { return &root; }
  CArray<CTool>* GetToolTable() override { return &tools; }

  CSize size;
  COLORREF color = RGB(192, 192, 192);
  DisplaySettings display;
  CShapeList root;
  CArray<CTool> tools;
};

// A view over a panel of w x h units in a client area of cw x ch pixels, fitted.
struct FittedView {
  FittedView(int w, int h, int cw, int ch) : doc(w, h), view(host) {
    view.SetDocument(&doc);
    view.OnSize(cw, ch);
    view.ResetView();
    view.ZoomAll();
  }
  RecordingViewHost host;
  TestViewDocument doc;
  CVelnorView view;
};
