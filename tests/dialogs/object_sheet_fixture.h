// A design with rectangles, Shape > Properties run through the real document, and the sheet it
// opens driven through the control fake. The view's part of the page notifications is played by
// a sink that does what the view does for each code, and records the codes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/shape.h"
#include "core/shape_list.h"
#include "dialogs/object_properties_sheet.h"
#include "document/velnor_doc.h"
#include "fake_controls.h"
#include "fixtures/document_host_stub.h"
#include "shapes/my_rect.h"

namespace dialog_test {

// What the view does for each notification code.
class ViewSink : public IPageNotifySink {
 public:
  explicit ViewSink(CVelnorDoc& doc) : m_doc(doc) {}
  int OnPageNotify(int code, CShape* copy) override {
    codes.push_back(code);
    switch (code) {
      case PN_BEFORE_CHANGE:
        m_doc.SaveUndoSnapshot();
        break;
      case PN_PIN_TO_CENTER:
        m_doc.m_rootList->PinToCenterSelected();
        break;
      case PN_SHAPE_CHANGED:
      case PN_TOOL_OR_COLOR_CHANGED:
      case PN_COMMANDS_CHANGED:
      case 7:
      case PN_PROTECTION_CHANGED:
      case PN_LINE_CHANGED:
        m_doc.ApplyEditToSelection(copy);
        break;
      default:
        break;
    }
    return 0;
  }
  int OnDisplayApply(const DisplayData&) override { return 0; }
  std::vector<int> codes;

 private:
  CVelnorDoc& m_doc;
};

// The sheet as a test drives it.
struct SheetRun {
  CPropertySheetModel& model;
  fixtures::FakeSheet& fake;
  fixtures::FakeControls& Page(const std::string& caption) { return fake.Page(caption); }
};

class SheetHost : public fixtures::RecordingDocumentHost {
 public:
  void RunObjectPropertiesSheet(CShape& copy, const std::vector<ObjectPage>& pages, CArray<CTool>& tools,
                                LengthUnit unit) override {
    RecordingDocumentHost::RunObjectPropertiesSheet(copy, pages, tools, unit);
    CObjectPropertiesSheet sheet(copy, pages, tools, unit, sink);
    fixtures::FakeSheet fake(sheet.Model());
    sheet.Model().Start();
    SheetRun s{sheet.Model(), fake};
    if (script) script(s);
    shownMessages = fake.messages.shown;
  }
  IPageNotifySink* sink = nullptr;
  std::function<void(SheetRun&)> script;
  std::vector<RecordingMessageBox::Shown> shownMessages;
};

// A page that no sheet of the program shows, run as the sheet would run it: alone in a sheet, on
// a copy of the primary selection, notifying the view.
template <class Page>
struct LoosePageRun {
  template <class... Args>
  LoosePageRun(CVelnorDoc& doc, IPageNotifySink* sink, Args&&... args)
      : copy(doc.m_rootList->GetPrimarySelected()->Clone()), page(copy.get(), std::forward<Args>(args)...) {
    page.SetNotifySink(sink);
    model.AddPage(&page);
    fake = std::make_unique<fixtures::FakeSheet>(model);
    model.Start();
  }
  fixtures::FakeControls& Controls() { return fake->Page(0); }
  RecordingMessageBox& Messages() { return fake->messages; }

  std::unique_ptr<CShape> copy;
  Page page;
  CPropertySheetModel model{"Object properties"};
  std::unique_ptr<fixtures::FakeSheet> fake;
};

class ObjectSheetTest : public ::testing::Test {
 protected:
  ObjectSheetTest() {
    doc.OnNewDocument();
    host.sink = &view;
  }

  CShapeList& Root() { return *doc.m_rootList; }
  // A selected rectangle of the width (mm), 10 mm high, centred at (x, 50) mm, shown in mm; the
  // first one added is the primary selection.
  CShape* AddRect(double widthMm, double xMm, int unit = UNIT_MM) {
    auto* r = new CmyRect;
    r->SetRectXYXY((xMm - widthMm / 2) * 100, 4500, (xMm + widthMm / 2) * 100, 5500);
    r->SetUnit(unit);
    Root().AddTail(r, 0);
    r->Select(TRUE);
    return r;
  }
  // Shape > Properties with script driving the sheet.
  void RunSheet(std::function<void(SheetRun&)> script) {
    host.script = std::move(script);
    doc.OnShapeProperties();
  }
  int UndoSize() { return doc.m_undo.GetSize(); }

  SheetHost host;
  CVelnorDoc doc{&host};
  ViewSink view{doc};
};

}  // namespace dialog_test
