// The real host implementations: settings on disk, message-box styles, wx text, the mail command.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/dialog.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/assert_log.h"
#include "app/desktop_shell.h"
#include "app/file_config_settings_store.h"
#include "app/wx_message_box.h"
#include "app/wx_text.h"
#include "harness/gui_test_app.h"
#include "platform/message_box.h"

namespace {

namespace fs = std::filesystem;

// Runs the host implementations against real files, child processes and toolkit calls, in the
// folders that HOME and XDG_CONFIG_HOME name. What the settings store saved is checked either as
// raw bytes through ReadAll or through a second store on the same file. The mail tests put a
// script first in PATH and pump the event loop until its effect shows. Tests that change the
// environment, the working directory or the assertion handler restore it before any check that
// could end the test early.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(FileConfigSettingsStore, LivesUnderTheXdgConfigFolder) {
  // Both variables must be set before these tests run: a null from getenv can't be made into a
  // path.
  const fs::path expected = fs::path(getenv("XDG_CONFIG_HOME")) / "Tellwyn Electronics" / "Dorvane.conf";
  EXPECT_EQ(CFileConfigSettingsStore::DefaultPath(), expected);
  {
    // The scope ends the store's life before the file is examined, so a write made at destruction
    // would count too.
    CFileConfigSettingsStore store;
    store.SetString("Settings", "Library Folder", "/data/libs");
  }
  ASSERT_TRUE(fs::exists(expected));
  EXPECT_NE(ReadAll(expected).find("[Settings]"), std::string::npos);
  // The usual place of a wxFileConfig on Unix, a dot file in the home folder, must stay unused.
  EXPECT_FALSE(fs::exists(fs::path(getenv("HOME")) / ".Dorvane"));
  struct stat st {};
  ASSERT_EQ(stat(expected.c_str(), &st), 0);
  // The mask keeps the bits of group and others: mode 0600 gives 0, while 0644 would give 044 and
  // fail.
  EXPECT_EQ(st.st_mode & 077, 0u) << "settings are the user's own";
}

TEST(FileConfigSettingsStore, DamagedLinesAreSkippedAndTheRestIsRead) {
  // Each damage between two good entries; wx asserts fail this test, as they would stop a user.
  const std::vector<std::pair<const char*, std::string>> damages = {
      {"empty key", "=value"},
      {"blank key", "   = value"},
      {"random bytes", std::string("\xff\xfe\x01\x80garbage\xc3(", 13)},
      {"unclosed section", "[Settings"},
      {"no equals sign", "just some words"},
      {"nul bytes", std::string("Key\0=x", 6)},
  };
  const fs::path file = fs::path(getenv("XDG_CONFIG_HOME")) / "damaged" / "Dorvane.conf";
  for (const auto& [what, damage] : damages) {
    SCOPED_TRACE(what);
    // An output stream creates the file but not its folder.
    fs::create_directories(file.parent_path());
    {
      std::ofstream out(file, std::ios::binary);
      // Count follows the damage, so reading it proves that parsing went on, and still within
      // [Settings] after the unclosed section line. The damage is a std::string of explicit
      // length; as a plain C string, "Key\0=x" would end after three characters.
      out << "[Settings]\nLibrary Folder=/data/libs\n" << damage << "\nCount=7\n";
    }
    {
      CFileConfigSettingsStore store(file);
      EXPECT_EQ(store.GetString("Settings", "Library Folder"), "/data/libs");
      EXPECT_EQ(store.GetInt("Settings", "Count", 0), 7);
      // A new entry is a change, which makes the store write the file.
      store.SetString("Settings", "Added", "yes");
    }
    // Written back without the damage, the good entries and the new one kept.
    CFileConfigSettingsStore again(file);
    EXPECT_EQ(again.GetString("Settings", "Library Folder"), "/data/libs");
    EXPECT_EQ(again.GetString("Settings", "Added"), "yes");
    struct stat st {};
    // The file began as a plain stream's output, with a mode set by the umask, so this also covers
    // the rights of a file that existed before the store wrote it.
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);
  }
  fs::remove_all(file.parent_path());
}

// Appends a comment line that only a write of the store would drop.
void MarkFile(const fs::path& p) { std::ofstream(p, std::ios::binary | std::ios::app) << "; untouched\n"; }
// False means that the store has written the file anew since MarkFile.
bool StillMarked(const fs::path& p) { return ReadAll(p).find("; untouched") != std::string::npos; }

TEST(FileConfigSettingsStore, OnlyAChangeWritesTheFile) {
  const fs::path file = fs::path(getenv("HOME")) / "unchanged.conf";
  // The same store stays open throughout, so it knows nothing of the line that MarkFile adds
  // behind its back.
  CFileConfigSettingsStore store(file);
  store.SetStrings("Recent File List", {{"File1", "/a.vnx"}, {"File2", ""}});
  MarkFile(file);
  // Equal values, set singly and as a group, and then a Flush: none of the three may write.
  store.SetString("Recent File List", "File1", "/a.vnx");
  store.SetStrings("Recent File List", {{"File1", "/a.vnx"}, {"File2", ""}});
  store.Flush();
  EXPECT_TRUE(StillMarked(file)) << "nothing changed, yet the file was written";
  // An entry that is missing is a change, even when set empty.
  store.SetStrings("Recent File List", {{"File1", "/a.vnx"}, {"File3", ""}});
  // There is no Flush before this check, so SetStrings itself must have written the change.
  EXPECT_FALSE(StillMarked(file));
  CFileConfigSettingsStore again(file);
  EXPECT_EQ(again.GetString("Recent File List", "File1"), "/a.vnx");
  // The fallback tells an entry stored empty from one that is absent, which would give "missing".
  EXPECT_EQ(again.GetString("Recent File List", "File3", "missing"), "");
}

TEST(FileConfigSettingsStore, ADamagedFileIsWrittenBackAtTheNextSetEvenOfAnUnchangedValue) {
  const fs::path file = fs::path(getenv("HOME")) / "damaged-unchanged.conf";
  {
    std::ofstream out(file, std::ios::binary);
    out << "[Settings]\nLibrary Folder=/data/libs\njust some words\n";
  }
  {
    CFileConfigSettingsStore store(file);
    // The value equals the one in the file, which alone would cause no write; the skipped line is
    // what makes the store write.
    store.SetString("Settings", "Library Folder", "/data/libs");
  }
  EXPECT_EQ(ReadAll(file).find("just some words"), std::string::npos) << ReadAll(file);
  EXPECT_NE(ReadAll(file).find("Library Folder=/data/libs"), std::string::npos) << ReadAll(file);
}

TEST(FileConfigSettingsStore, RelativeXdgConfigHomeIsIgnored) {
  // Copied into a string, because the setenv below may invalidate the pointer that getenv
  // returned.
  const std::string saved = getenv("XDG_CONFIG_HOME");
  setenv("XDG_CONFIG_HOME", "relative/dir", 1);
  const fs::path p = CFileConfigSettingsStore::DefaultPath();
  setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  // With the relative folder ignored, the path falls back to .config under HOME.
  EXPECT_EQ(p, fs::path(getenv("HOME")) / ".config" / "Tellwyn Electronics" / "Dorvane.conf");
}

TEST(FileConfigSettingsStore, ValuesComeBackByteForByteInANewInstance) {
  // Values with characters that a config file may treat specially: $ and % as variables to expand,
  // outer blanks to trim, quotes, line breaks, and comment or equals signs inside the value.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Library Folder", "/home/user/My Libraries"},
      {"VelnorHpglDir", "/tmp/plots/panel 1.plt"},
      {"Dollar", "$HOME/${USER}/x"},
      {"Percent", "%USER%\\lib\\"},
      {"Blanks", "  leading and trailing  "},
      {"Quotes", "\"quoted\" and 'single'"},
      {"Newline", "line1\nline2\ttab"},
      {"Unicode",
       "Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x82\xAC"},
      {"Hash", "# not a comment ; neither"},
      {"Equals", "a=b=c"},
      {"Empty", ""},
  };
  const fs::path file = fs::path(getenv("HOME")) / "settings-roundtrip.conf";
  {
    CFileConfigSettingsStore store(file);
    for (const auto& [key, value] : cases) store.SetString("Settings", key, value);
    // Below the 32-bit minimum of -2147483648, so a value narrowed on the way would come back
    // different.
    store.SetInt("Settings", "Count", -123456789012);
  }
  CFileConfigSettingsStore again(file);
  // The fallback "missing" keeps the Empty case honest: a lost entry would not read as "".
  for (const auto& [key, value] : cases) EXPECT_EQ(again.GetString("Settings", key, "missing"), value) << key;
  EXPECT_EQ(again.GetInt("Settings", "Count", 0), -123456789012);
}

TEST(FileConfigSettingsStore, MissingEntriesGiveTheFallback) {
  CFileConfigSettingsStore store(fs::path(getenv("HOME")) / "empty.conf");
  EXPECT_EQ(store.GetString("Settings", "Library Folder"), "");
  EXPECT_EQ(store.GetString("Settings", "Library Folder", "x"), "x");
  EXPECT_EQ(store.GetInt("Settings", "Nothing", 42), 42);
  store.SetString("Settings", "NotANumber", "12abc");
  // Text that only starts with a number counts as no number: the result is the fallback 7, not 12.
  EXPECT_EQ(store.GetInt("Settings", "NotANumber", 7), 7);
}

TEST(WxMessageBox, StylesAndResultsMap) {
  struct Row {
    unsigned mb;
    long wx;
  };
  const Row rows[] = {
      {MB_OK, wxOK},
      {MB_OKCANCEL | MB_ICONINFORMATION, wxOK | wxCANCEL | wxICON_INFORMATION},
      {MB_YESNOCANCEL | MB_ICONQUESTION, wxYES_NO | wxCANCEL | wxICON_QUESTION},
      {MB_YESNO | MB_ICONWARNING, wxYES_NO | wxICON_WARNING},
      {MB_OK | MB_ICONERROR, wxOK | wxICON_ERROR},
  };
  // Compared for equality, so a flag too many fails as well as one missing.
  for (const Row& r : rows) EXPECT_EQ(WxStyleFromMessageBoxStyle(r.mb), r.wx) << r.mb;
  EXPECT_EQ(MessageBoxResultFromWx(wxID_OK), IDOK);
  EXPECT_EQ(MessageBoxResultFromWx(wxID_CANCEL), IDCANCEL);
  EXPECT_EQ(MessageBoxResultFromWx(wxID_YES), IDYES);
  EXPECT_EQ(MessageBoxResultFromWx(wxID_NO), IDNO);
}

TEST(WxText, EveryCp1252ByteRoundTripsThroughWxString) {
  std::string all;
  // The counter is an int because an unsigned char could never reach 256. Zero is left out, which
  // makes 255 bytes.
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  const wxString wx = Cp1252ToWx(all);
  EXPECT_EQ(wx.length(), all.size());
  // Includes the five bytes to which code page 1252 assigns no character, such as 0x81; they must
  // survive too.
  EXPECT_EQ(WxToCp1252(wx), all);
  EXPECT_EQ(Cp1252ToWx("\xB0"), wxString(wxUniChar(0x00B0)));
  // 0xB0 keeps its number in Unicode, but 0x80 is the euro sign, U+20AC, so widening the byte
  // would not do. A character outside the code page becomes "?".
  EXPECT_EQ(Cp1252ToWx("\x80"), wxString(wxUniChar(0x20AC)));
  EXPECT_EQ(WxToCp1252(wxString(wxUniChar(0x4E2D))), "?");
  EXPECT_EQ(WxToUtf8(Utf8ToWx("/tmp/\xC3\xA4 b")), "/tmp/\xC3\xA4 b");
}

// A stand-in mail client in PATH that writes the arguments it got, one per line.
TEST(DesktopShell, MailHandsTheAbsolutePathAsOneArgumentWithoutAShell) {
  const fs::path home = getenv("HOME");
  const fs::path bin = home / "bin";
  fs::create_directories(bin);
  const fs::path out = home / "mail-args.txt";
  {
    std::ofstream script(bin / "xdg-email");
    // The arguments go to a .tmp file that is then renamed, so once the awaited file exists it is
    // complete.
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << out.string() << ".tmp\"\nmv \""
           << out.string() << ".tmp\" \"" << out.string() << "\"\n";
  }
  // The stream is closed by now; the script needs the execute right to be started through PATH.
  fs::permissions(bin / "xdg-email", fs::perms::owner_all);
  const std::string savedPath = getenv("PATH");
  setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);
  const fs::path cwd = fs::current_path();
  // The attachment is named relative to this folder, so its absolute path must begin with HOME.
  fs::current_path(home);

  CDesktopShell shell;
  // The name has a leading dash, blanks and a semicolon, and two command substitutions that a
  // shell would carry out.
  const bool started = shell.MailAttachment("-x; $(touch pwned) `id`.vnx");

  fs::current_path(cwd);
  setenv("PATH", savedPath.c_str(), 1);
  ASSERT_TRUE(started);
  ASSERT_TRUE(velnor_test::PumpUntil([&] { return fs::exists(out); }, 10000));
  // Exactly two arguments: a name split at its blanks would give more lines.
  EXPECT_EQ(ReadAll(out), "--attach\n" + (home / "-x; $(touch pwned) `id`.vnx").string() + "\n");
  // A shell would have run touch in the working directory, which was HOME at the time.
  EXPECT_FALSE(fs::exists(home / "pwned"));
  EXPECT_FALSE(shell.MailAttachment(""));
}

// A mail client that ends with a failure after it started: the user hears of it, on the main
// thread, though the end is seen on a thread of its own.
TEST(DesktopShell, AMailClientThatFailsIsReportedOnTheMainThread) {
  struct ThreadNotingMessageBox : RecordingMessageBox {
    int Show(const std::string& text, unsigned style, const std::string& caption) override {
      // Noted before the base class records the message, so the wait on messages.shown ends with
      // the thread already known.
      onMainThread.push_back(wxIsMainThread());
      return RecordingMessageBox::Show(text, style, caption);
    }
    std::vector<bool> onMainThread;
  };
  const fs::path home = getenv("HOME");
  const fs::path bin = home / "failing-bin";
  fs::create_directories(bin);
  {
    std::ofstream script(bin / "xdg-email");
    // The script starts normally, so only its exit status 3 reveals the failure.
    script << "#!/bin/sh\nexit 3\n";
  }
  fs::permissions(bin / "xdg-email", fs::perms::owner_all);
  const std::string savedPath = getenv("PATH");
  setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);

  // The shell's report may arrive after a failed wait: the box outlives the test.
  static ThreadNotingMessageBox messages;
  CDesktopShell shell(&messages);
  const bool started = shell.MailAttachment((home / "panel.vnx").string());

  setenv("PATH", savedPath.c_str(), 1);
  ASSERT_TRUE(started) << "the hand-off starts; its failure comes later";
  ASSERT_TRUE(velnor_test::PumpUntil([&] { return !messages.shown.empty(); }, 10000));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "The mail client could not be started.");
  EXPECT_NE(messages.shown[0].style & MB_ICONWARNING, 0u);
  // One element that is true: a single report, made on the main thread.
  EXPECT_EQ(messages.onMainThread, std::vector<bool>{true});
}

// The program's own assertion handler: a toolkit assertion is written to the log, the program
// goes on, and no dialog asks the user anything. (The test program's handler would fail the test.)
TEST(ToolkitAssertions, GoToTheLogWithoutADialog) {
  const auto shownDialogs = [] {
    int n = 0;
    for (wxWindow* w : wxTopLevelWindows)
      if (wxDynamicCast(w, wxDialog) && w->IsShown()) ++n;
    return n;
  };
  // Dialogs left by other tests may still be open, so only the difference counts.
  const int dialogsBefore = shownDialogs();
  testing::internal::CaptureStderr();
  const wxAssertHandler_t previous = LogToolkitAssertions();
  wxFAIL_MSG("first probe of the assertion log");
  bool wentOn = false;
  // wentOn is still false, so this assertion fails too; the line after it runs only if the handler
  // returns.
  wxASSERT_MSG(wentOn, "second probe of the assertion log");
  wentOn = true;
  wxSetAssertHandler(previous);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(wentOn);
  EXPECT_NE(log.find("first probe of the assertion log"), std::string::npos) << log;
  EXPECT_NE(log.find("second probe of the assertion log"), std::string::npos) << log;
  EXPECT_NE(log.find("wentOn"), std::string::npos) << "the failed condition is logged: " << log;
  // A dialog that was merely queued would appear during this pumping, before the second count.
  EXPECT_TRUE(velnor_test::PumpUntilIdle());
  EXPECT_EQ(shownDialogs(), dialogsBefore);
}

}  // namespace
