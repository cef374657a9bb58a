// Stand-ins for the hover pick, the grip editing and the drag status texts, which come with the
// mouse tools. Until then the hover finds nothing under the mouse, a grip takes no point and the
// status bar keeps its text, so the keys and commands that call them stay safe to use.
#include "app/view/velnor_view.h"

int CVelnorView::PickAt(CPoint /*client*/, int /*mode*/) {
  m_hitId = 0;
  m_hitPart = 0;
  m_hitVertex = -1;
  m_hitShape = nullptr;
  return 0;
}

int CVelnorView::DragGrip(CShape* /*shape*/, CDPoint /*point*/) { return 0; }

BOOL CVelnorView::UpdateStatusText(int /*statusMode*/) { return TRUE; }
