// Stand-in for the grip editing, which comes with its own work: until then a grip takes no
// point, so the keys that re-apply a grip stay safe to use.
#include "app/view/velnor_view.h"

int CVelnorView::DragGrip(CShape* /*shape*/, CDPoint /*point*/) { return 0; }
