// The real program on the run's real design document, with recording hosts for message boxes,
// the shell and the file dialogs: the base of the GUI tests that drive the whole program.
#pragma once

#include <wx/event.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app_document.h"
#include "app/app_fixture.h"
#include "app/file_config_settings_store.h"
#include "app/main_frame.h"
#include "app/velnor_app.h"
#include "resources/command_ids.h"

namespace velnor_test {

class RealProgramTest : public ::testing::Test {
 protected:
  // Each test starts without the settings of the one before.
  void SetUp() override { std::filesystem::remove(CFileConfigSettingsStore::DefaultPath()); }

  // Starts the program on the arguments with the recording hosts and gives the frame a size (no
  // window manager does; with one, sized false leaves the frame maximised); false when start-up
  // failed.
  bool StartProgram(const std::vector<std::string>& args = {}, bool sized = true) {
    CVelnorApp& app = theApp();
    app.SetMessageBox(&messages);
    app.SetShell(&shell);
    app.SetFileDialogs(&files);
    app.SetDocument(document);
    app.AllowSplash(false);
    if (!app.InitInstance(args)) return false;
    if (sized) Frame()->SetSize(0, 0, 1024, 740);
    return true;
  }
  void StopProgram() {
    theApp().ExitInstance();
    PumpPending();
  }

  CMainFrame* Frame() { return theApp().MainFrame(); }
  CVelnorDoc& Doc() { return document.Document(); }
  // Sends a command as a menu entry of the main frame would.
  void Send(int id) {
    wxCommandEvent e(wxEVT_MENU, WxCommandId(id));
    e.SetEventObject(Frame());
    Frame()->ProcessWindowEvent(e);
  }

  RecordingMessageBox messages;
  RecordingShell shell;
  RecordingFileDialogs files;
  CAppDocument document;
};

}  // namespace velnor_test
