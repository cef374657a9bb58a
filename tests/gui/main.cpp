// The GUI test program: GoogleTest inside the wx event loop, in a private home.
#include "harness/gui_test_app.h"

using GuiTests = velnor_test::GuiTestApp<wxApp>;
wxIMPLEMENT_APP_NO_MAIN(GuiTests);

int main(int argc, char** argv) { return velnor_test::RunGuiTests(argc, argv); }
