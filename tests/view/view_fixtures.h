// A recording view host and a plain design for the view's tests.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/view/velnor_view.h"
#include "app/view/view_document.h"
#include "app/view/view_document_adapter.h"
#include "app/view/view_host.h"
#include "core/shape_list.h"
#include "document/velnor_doc.h"
#include "shapes/my_rect.h"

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
  void ShowPopupMenu(int menuId, int subMenu, CPoint screen) override { popups.push_back({menuId, subMenu, screen}); }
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
  void PostCommandToMainWindow(int commandId) override { postedCommands.push_back(commandId); }
  bool IsClipboardFormatAvailable() override { return clipboardHasFormat; }
  bool CanRunDialog(int commandId) override {
    for (int id : dialogs)
      if (id == commandId) return true;
    return false;
  }
  bool RunSettingsSheet(const DisplayData& display) override {
    settingsSheetRuns.push_back(display);
    return settingsSheetChanges;
  }
  // Answers the text sheet with textSheetOk after typing textSheetText (when set) into the text.
  bool RunNewTextSheet(CShape& text, CArray<CTool>* tools) override {
    textSheetRuns.push_back({text.GetName(), tools});
    if (textSheetText != nullptr) text.SetName(textSheetText);
    return textSheetOk;
  }
  void RunPrintJob(int commandId) override { printJobs.push_back(commandId); }
  // Answer the hole dialogs with holeDialogOk and the pin (and diameter) set here; each run
  // records what the dialog was given.
  bool RunNewHoleDialog(CShape& macro, double thicknessMm, const CDPoint& pinMm, CDPoint& placedPinMm,
                        double& outerDiameterMm) override {
    holeRuns.push_back({&macro, macro.GetType(), thicknessMm, pinMm});
    placedPinMm = holePin;
    outerDiameterMm = holeDiameter;
    return holeDialogOk;
  }
  bool RunNewDHoleDialog(CShape& dhole, CArray<CTool>* tools, CDPoint& pinMm) override {
    CDPoint pin(dhole.GetPinX() / 100, dhole.GetPinY() / 100);
    holeRuns.push_back({&dhole, dhole.GetType(), 0, pin, tools});
    pinMm = holePin;
    return holeDialogOk;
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
  std::vector<int> postedCommands;
  bool clipboardHasFormat = false;
  std::vector<int> dialogs;  // commands whose dialog the window can run
  std::vector<DisplayData> settingsSheetRuns;
  bool settingsSheetChanges = false;
  struct TextSheetRun {
    std::string text;
    CArray<CTool>* tools;
  };
  std::vector<TextSheetRun> textSheetRuns;
  const char* textSheetText = nullptr;
  bool textSheetOk = true;
  std::vector<int> printJobs;
  struct HoleRun {
    const CShape* shape;
    int type;
    double thicknessMm;
    CDPoint pinMm;  // handed to the hole dialog; the D-hole's own pin when its dialog opens
    CArray<CTool>* tools = nullptr;
  };
  std::vector<HoleRun> holeRuns;
  bool holeDialogOk = true;
  CDPoint holePin;
  double holeDiameter = 0;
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
  CShapeList* GetRootList() override { return &root; }
  CArray<CTool>* GetToolTable() override { return &tools; }
  BOOL TakePanelDialogDue() override { return std::exchange(panelDialogDue, FALSE); }

  CSize size;
  BOOL panelDialogDue = FALSE;  // a new design whose panel dialog has not been opened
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

// A plain design that records the document operations the view calls; its root list is real.
class SpyViewDocument : public TestViewDocument {
 public:
  SpyViewDocument(int w, int h) : TestViewDocument(w, h) {}
  double GetPanelThickness() const override { return thickness; }
  CShapeList* GetRootList() override { return &root; }
  void SaveUndoSnapshot() override { ++snapshots; }
  void UndoStep() override { ++undos; }
  void RedoStep() override { ++redos; }
  BOOL CanUndo() const override { return canUndo; }
  BOOL CanRedo() const override { return canRedo; }
  void ApplyEditToSelection(const CShape* edited) override { applied.push_back(edited); }
  void SetModifiedFlag(BOOL modified) override { modifiedCalls.push_back(modified); }
  BOOL HasClipboardTransfer() const override { return clipboard; }
  void CopyToClipboard() override { ++copies; }
  void CutToClipboard() override { ++cuts; }
  void PasteFromClipboard(BOOL keepSelection) override { pastes.push_back(keepSelection); }

  double thickness = 0;
  CShapeList root;
  int snapshots = 0, undos = 0, redos = 0, copies = 0, cuts = 0;
  BOOL canUndo = FALSE, canRedo = FALSE, clipboard = FALSE;
  std::vector<const CShape*> applied;
  std::vector<BOOL> modifiedCalls;
  std::vector<BOOL> pastes;
};

// A rectangle box from (x1, y1) to (x2, y2) in 1/100 mm appended to list, selected on request.
inline CmyRect* AddRect(CShapeList& list, double x1, double y1, double x2, double y2, bool select) {
  auto* r = new CmyRect;
  r->SetRectXYXY(x1, y1, x2, y2);
  list.AddTail(r, 0);
  if (select) r->Select(TRUE);
  return r;
}

// Delivers the queued mouse moves, as the window does once the key handler has returned.
inline int DrainPostedMoves(CVelnorView& v, RecordingViewHost& host) {
  const auto moves = std::move(host.posted);
  host.posted.clear();
  for (const auto& m : moves) v.OnMouseMove(m.flags, m.point);
  return static_cast<int>(moves.size());
}

// A view over a recording spy design: 20000 x 10000 units in 1000 x 500 pixels, fitted (zoom
// 0.05, the whole panel visible), the mouse over the client area.
struct SpyView {
  SpyView() : doc(20000, 10000), view(host) {
    host.windowRect = CRect(0, 0, 1016, 516);  // scroll bars 16 pixels wide
    host.cursorPos = CPoint(500, 250);
    view.SetDocument(&doc);
    view.OnSize(1000, 500);
    view.ResetView();
    view.ZoomAll();
  }
  RecordingViewHost host;
  SpyViewDocument doc;
  CVelnorView view;
};

// A view over the real document of a new design, fitted in 1000 x 700 pixels.
struct DesignView {
  DesignView() : adapter(doc), view(host) {
    doc.OnNewDocument();
    host.windowRect = CRect(0, 0, 1016, 716);
    host.cursorPos = CPoint(500, 350);
    view.SetDocument(&adapter);
    view.OnSize(1000, 700);
    view.ResetView();
    view.ZoomAll();
  }
  CShapeList& Root() { return *doc.m_rootList; }
  RecordingViewHost host;
  CVelnorDoc doc;
  CViewDocumentAdapter adapter;
  CVelnorView view;
};
