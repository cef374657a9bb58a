// The mouse tools' part of the scene: the pin-drag cross, the move and rotate previews and the
// one-shot feedback shapes. They come with the tools; until then the scene has none.
#include "app/view/velnor_view.h"

void CVelnorView::DrawToolFeedback(int /*sceneFlags*/) {}
