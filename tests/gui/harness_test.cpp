// The harness itself: wx asserts fail the test, and waiting ends on the state or on the timeout.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/debug.h>

#include "harness/gui_test_app.h"

namespace {

TEST(GuiHarness, WxAssertFailsTheRunningTest) { EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("deliberate"), "deliberate"); }

TEST(GuiHarness, PumpUntilSeesPostedEventsAndTimesOut) {
  bool ran = false;
  wxTheApp->CallAfter([&] { ran = true; });
  EXPECT_TRUE(velnor_test::PumpUntil([&] { return ran; }, 5000));
  EXPECT_FALSE(velnor_test::PumpUntil([] { return false; }, 50));
}

TEST(GuiHarness, RunsInAPrivateHome) {
  const wxString home = wxGetenv("HOME");
  EXPECT_TRUE(home.Contains("velnor-test-")) << home;
  for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "MESA_SHADER_CACHE_DIR"})
    EXPECT_TRUE(wxString(wxGetenv(var)).StartsWith(home)) << var;
  EXPECT_EQ(wxString(wxGetenv("GSETTINGS_BACKEND")), "memory");
}

}  // namespace
