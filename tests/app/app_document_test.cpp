// The run's document joined to a view: what the view reads and what reaches it from the document.
#include "app/app_document.h"

#include <gtest/gtest.h>

#include "core/shape_list.h"
#include "document/doc_test_support.h"
#include "resources/command_ids.h"
#include "view/view_fixtures.h"

namespace {

class AppDocumentViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(document.Document().OnNewDocument());
    view.OnSize(800, 600);
  }

  CAppDocument document;
  RecordingViewHost host;
  CVelnorView view{host};
};

TEST_F(AppDocumentViewTest, AnAttachedViewShowsTheDesignAndRedrawsAfterEveryEdit) {
  document.AttachView(view);
  ASSERT_EQ(view.GetDocument(), &document.ViewDocument());
  EXPECT_EQ(view.GetPanelSize(), (CSize{15239, 10160}));

  doc_test::AddGroup(*document.Document().m_rootList, "a");
  const int before = host.invalidations;
  ICommandTarget& commands = document.Commands();
  ASSERT_TRUE(commands.HandleCommand(ID_EDIT_SELECT_ALL));
  EXPECT_EQ(document.Document().m_rootList->CountSelected(), 1);
  EXPECT_GT(host.invalidations, before) << "an editing command redraws the view";

  // The panel dialog's OK resets the view to the (new) panel and fits it.
  document.Document().m_panelSize = CSize{30000, 10000};
  view.m_center = CPoint(1, 1);
  document.Host().ResetViewAndZoomAll();
  EXPECT_EQ(view.m_center, CPoint(15000, 5000));
  EXPECT_DOUBLE_EQ(view.m_zoom, 800.0 / 30000);
}

TEST_F(AppDocumentViewTest, ADetachedViewIsNoLongerReached) {
  document.AttachView(view);
  document.DetachView();
  EXPECT_EQ(view.GetDocument(), nullptr);
  const int before = host.invalidations;
  document.Host().UpdateAllViews();
  document.Host().ResetViewAndZoomAll();
  EXPECT_EQ(host.invalidations, before);
  // The document going away lets go of its view too.
  {
    CAppDocument other;
    other.AttachView(view);
  }
  EXPECT_EQ(view.GetDocument(), nullptr);
}

}  // namespace
