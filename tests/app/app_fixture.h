// A started application with recording hosts and a small stand-in document, for the GUI tests.
#pragma once

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "app/file_config_settings_store.h"
#include "app/file_dialogs.h"
#include "app/main_frame.h"
#include "app/sdi_shell.h"
#include "app/velnor_app.h"
#include "harness/gui_test_app.h"
#include "platform/command_target.h"
#include "platform/message_box.h"
#include "platform/sdi_document.h"
#include "platform/shell.h"

namespace velnor_test {

// A design file here is "VELNOR\n" followed by its text; anything else is refused, after the
// design was touched (as a real reader would have started). Failures throw, so the layer
// reports them.
class StubDocument : public ISdiDocument {
 public:
  bool OnNewDocument() override {
    ++newCount;
    text.clear();
    return true;
  }
  bool OnOpenDocument(const std::filesystem::path& path) override {
    ++openCount;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("The file cannot be read.");
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string all = ss.str();
    text.clear();
    modified = true;
    if (all.rfind("VELNOR\n", 0) != 0) throw std::runtime_error("Not a Velnor data file.");
    text = all.substr(7);
    return true;
  }
  bool OnSaveDocument(const std::filesystem::path& path) override {
    ++saveCount;
    std::ofstream out(path, std::ios::binary);
    out << "VELNOR\n" << text;
    if (!out) throw std::runtime_error("The file cannot be written.");
    return true;
  }
  bool IsModified() const override { return modified; }
  void SetModifiedFlag(bool m) override { modified = m; }

  std::string text;
  bool modified = false;
  int newCount = 0, openCount = 0, saveCount = 0;
};

class StubView : public ISdiView {
 public:
  void OnInitialUpdate() override { ++updates; }
  void ZoomAll() override { ++zooms; }
  int updates = 0, zooms = 0;
};

// A command target that records what reaches it; it handles the ids in `handles` and answers
// update requests from `states`.
class RecordingTarget : public ICommandTarget {
 public:
  bool HandleCommand(int id) override {
    if (!handlesAll && !handles.count(id)) return false;
    ++commands[id];
    return true;
  }
  bool UpdateCommand(int id, CCmdUI& state) override {
    auto it = states.find(id);
    if (it == states.end()) return false;
    state.Enable(it->second);
    return true;
  }
  int Count(int id) const {
    auto it = commands.find(id);
    return it == commands.end() ? 0 : it->second;
  }
  int Total() const {
    int n = 0;
    for (const auto& [id, c] : commands) n += c;
    return n;
  }
  bool handlesAll = false;
  std::set<int> handles;
  std::map<int, bool> states;
  std::map<int, int> commands;
};

class RecordingFileDialogs : public IFileDialogs {
 public:
  std::optional<std::filesystem::path> AskOpenPath() override {
    ++openAsked;
    return openAnswer;
  }
  std::optional<std::filesystem::path> AskSavePath(const std::string& suggested) override {
    suggestions.push_back(suggested);
    return saveAnswer;
  }
  std::optional<std::filesystem::path> AskHpglPath(const std::string& initial) override {
    hpglInitials.push_back(initial);
    return hpglAnswer;
  }
  std::optional<std::filesystem::path> openAnswer, saveAnswer, hpglAnswer;
  std::vector<std::string> suggestions, hpglInitials;
  int openAsked = 0;
};

inline std::filesystem::path Home() { return std::getenv("HOME"); }

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class AppTest : public ::testing::Test {
 protected:
  CVelnorApp& App() { return theApp(); }
  CMainFrame* Frame() { return App().MainFrame(); }

  // Starts the application with the arguments; false when the start failed.
  bool Start(const std::vector<std::string>& args = {}) {
    App().SetMessageBox(&messages);
    App().SetShell(&shell);
    App().SetFileDialogs(&files);
    App().SetDocument(&doc, &docTarget, &view, &viewTarget);
    App().AllowSplash(false);
    if (!App().InitInstance(args)) return false;
    Frame()->SetSize(0, 0, 1024, 740);
    Frame()->Raise();
    return PumpUntil([&] { return Frame()->IsShownOnScreen(); });
  }
  // Each test starts from no settings, also when several run in one process.
  void SetUp() override { std::filesystem::remove(CFileConfigSettingsStore::DefaultPath()); }
  void TearDown() override {
    App().ExitInstance();
    PumpPending();
  }

  RecordingMessageBox messages;
  RecordingShell shell;
  RecordingFileDialogs files;
  StubDocument doc;
  StubView view;
  RecordingTarget docTarget, viewTarget;
};

}  // namespace velnor_test
