// The real program on the run's real design document, with recording hosts for message boxes,
// the shell and the file dialogs: the base of the GUI tests that drive the whole program.
#pragma once

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app_document.h"
#include "app/app_fixture.h"
#include "app/file_config_settings_store.h"
#include "app/main_frame.h"
#include "app/velnor_app.h"
#include "dialogs/dimension_dlg.h"
#include "dialogs/wx/dialog_runner.h"
#include "resources/command_ids.h"

namespace velnor_test {

// A user's hand on a shown dialog's controls, by control id: each sends the event the toolkit
// sends for the user's act.
inline void TypeInto(wxDialog& d, int id, const wxString& text) {
  auto* edit = wxDynamicCast(d.FindWindow(id), wxTextCtrl);
  ASSERT_NE(edit, nullptr) << id;
  edit->SetValue(text);  // sends the text event, as typing does
}
inline void ChooseEntry(wxDialog& d, int id, int index) {
  auto* combo = wxDynamicCast(d.FindWindow(id), wxComboBox);
  ASSERT_NE(combo, nullptr) << id;
  combo->SetSelection(index);
  wxCommandEvent e(wxEVT_COMBOBOX, id);
  e.SetEventObject(combo);
  e.SetInt(index);
  combo->ProcessWindowEvent(e);
}
inline void PressButton(wxDialog& d, int id) {
  wxWindow* w = d.FindWindow(id);
  ASSERT_NE(w, nullptr) << id;
  ASSERT_TRUE(w->IsEnabled()) << id;
  wxCommandEvent e(wxEVT_BUTTON, id);
  e.SetEventObject(w);
  w->ProcessWindowEvent(e);
}
inline void ClickRadio(wxDialog& d, int id) {
  auto* radio = wxDynamicCast(d.FindWindow(id), wxRadioButton);
  ASSERT_NE(radio, nullptr) << id;
  radio->SetValue(true);
  wxCommandEvent e(wxEVT_RADIOBUTTON, id);
  e.SetEventObject(radio);
  e.SetInt(1);
  radio->ProcessWindowEvent(e);
}

inline bool IsPanelDialog(const wxDialog& d) { return d.GetTitle() == "Front panel properties"; }

class RealProgramTest : public ::testing::Test {
 protected:
  // Each test starts without the settings of the one before.
  void SetUp() override { std::filesystem::remove(CFileConfigSettingsStore::DefaultPath()); }

  // Starts the program on the arguments with the recording hosts and gives the frame a size (no
  // window manager does; with one, sized false leaves the frame maximised); false when start-up
  // failed. A new design's panel dialog, which its first paint opens (and every later one), is
  // answered with the thinnest panel and OK unless the test drives it itself; the start returns
  // once that has happened, with the design unmodified as the tests expect of a fresh start.
  bool StartProgram(const std::vector<std::string>& args = {}, bool sized = true) {
    CVelnorApp& app = theApp();
    app.SetMessageBox(&messages);
    app.SetShell(&shell);
    app.SetFileDialogs(&files);
    app.SetDocument(document);
    app.AllowSplash(false);
    panelAnswers = 0;
    SetStandingDialogDriver([this](wxDialog& d) {
      if (!IsPanelDialog(d)) return false;
      ++panelAnswers;
      ChooseEntry(d, CDimensionDlg::IDC_THICKNESS_LIST, 0);
      PressButton(d, CDimensionDlg::IDC_OK);
      return true;
    });
    if (!app.InitInstance(args)) return false;
    if (sized) Frame()->SetSize(0, 0, 1024, 740);
    if (!PumpUntil([&] { return Doc().m_panelShown != 0; }) || !PumpUntilIdle()) return false;
    if (panelAnswers > 0) Doc().SetModifiedFlag(FALSE);
    return true;
  }
  void StopProgram() {
    // A button released just before may still be on its way to the view, which holds the mouse
    // until it arrives: the windows must not go before it has let go.
    if (wxWindow::GetCapture() != nullptr) PumpUntil([] { return wxWindow::GetCapture() == nullptr; });
    theApp().ExitInstance();
    PumpPending();
    SetStandingDialogDriver({});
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
  int panelAnswers = 0;  // panel dialogs the standing answer took
};

}  // namespace velnor_test
