// The application's GUI test program: the real application object, with GoogleTest run inside
// its event loop in a private home.
#include "app/velnor_app.h"
#include "harness/gui_test_app.h"

using AppTests = velnor_test::GuiTestApp<CVelnorApp>;
wxIMPLEMENT_APP_NO_MAIN(AppTests);

int main(int argc, char** argv) { return velnor_test::RunGuiTests(argc, argv); }
