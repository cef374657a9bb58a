/*
 * Exercises the platform helpers in memory where that is enough, and against real files, links,
 * limits and processes where the operating system decides the result. The file suites are aliases
 * of one fixture, which gives each test a fresh folder and removes it afterwards. Save tests
 * prepare a target, call WriteFileAtomically and then look at content, mode or leftover entries.
 * Archive tests put bytes on disk and read them back in the order they were written, and failures
 * are checked through the cause or text of the exception thrown.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "platform/archive.h"
#include "platform/file_io.h"
#include "platform/message_box.h"
#include "platform/settings_store.h"
#include "platform/shell.h"
#include "platform/type_registry.h"

namespace fs = std::filesystem;

namespace {

struct Animal {
  // The registry hands out std::unique_ptr<Animal>, which deletes through the base; that needs a
  // virtual destructor.
  virtual ~Animal() = default;
  virtual int Legs() const = 0;
};
struct Bird : Animal {
  int Legs() const override { return 2; }
};
struct Dog : Animal {
  int Legs() const override { return 4; }
};

TEST(TypeRegistry, CreatesByTagAndRegistrationIsIdempotent) {
  auto& reg = TypeRegistry<Animal>::Instance();
  reg.Register(2, [] { return std::unique_ptr<Animal>(new Bird); });
  reg.Register(2, [] { return std::unique_ptr<Animal>(new Dog); });  // ignored: 2 is taken
  reg.Register(4, [] { return std::unique_ptr<Animal>(new Dog); });
  // Two legs show that the first factory stayed: the Dog registered later under the same tag would
  // give 4.
  EXPECT_EQ(reg.Create(2)->Legs(), 2);
  EXPECT_EQ(reg.Create(4)->Legs(), 4);
  // An unregistered tag yields a null pointer, so a caller has to test the result before using it.
  EXPECT_EQ(reg.Create(9), nullptr);
  EXPECT_FALSE(reg.Contains(9));
}

TEST(RecordingMessageBox, RecordsAndAnswersFromItsScript) {
  RecordingMessageBox box;
  // One scripted answer serves three calls. The first takes IDNO; with the script used up, the
  // reply follows the buttons: IDOK for MB_OK, IDYES for MB_YESNO.
  box.answers = {IDNO};
  EXPECT_EQ(box.Show("Save changes?", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(box.Show("Done", MB_OK), IDOK);
  EXPECT_EQ(box.Show("Exit?", MB_YESNO), IDYES);
  ASSERT_EQ(box.shown.size(), 3u);
  EXPECT_EQ(box.shown[0].text, "Save changes?");
  EXPECT_EQ(box.shown[0].style, static_cast<unsigned>(MB_YESNOCANCEL | MB_ICONQUESTION));
}

TEST(FitMessageText, LongRunsAreShortenedAndBrokenOtherTextStays) {
  // The path has 8 + 5000 + 10 = 5018 characters and no blank, so with its quotes it is one run of
  // 5020.
  const std::string path = "/home/u/" + std::string(5000, 'd') + "/panel.vnx";
  const std::string fitted = FitMessageText("\"" + path + "\" was not found.");
  // No run without a break point (the toolkit wraps at blanks) wider than the limit, and few
  // lines: the box fits a screen either way.
  size_t lines = 1, widest = 0, run = 0;
  for (const char c : fitted) {
    // Counts the characters since the last blank or line break; widest ends up as the longest
    // unbreakable stretch.
    run = c == '\n' || c == ' ' ? 0 : run + 1;
    widest = std::max(widest, run);
    if (c == '\n') ++lines;
  }
  EXPECT_LE(widest, kMessageLineLength);
  EXPECT_LE(lines, kMessageRunLimit / kMessageLineLength + 2);
  // Its start and end still say which file.
  std::string joined = fitted;
  // The inserted breaks may fall inside the pieces searched for below, so they are taken out
  // first.
  std::erase(joined, '\n');
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(joined.rfind("\"/home/u/ddd", 0), 0u);
  EXPECT_NE(joined.find("d/panel.vnx\" was not found."), std::string::npos);
  EXPECT_NE(joined.find("..."), std::string::npos);
  const std::string ordinary = "\"/tmp/a b/panel.vnx\" was not found.\n(No such file)";
  EXPECT_EQ(FitMessageText(ordinary), ordinary);
  EXPECT_EQ(FitMessageText(""), "");
}

TEST(MemorySettingsStore, KeepsStringsAndInts) {
  MemorySettingsStore s;
  EXPECT_EQ(s.GetString(kSettingsSection, "Library Folder", "none"), "none");
  s.SetString(kSettingsSection, "Library Folder", "/home/u/lib");
  s.SetInt(kSettingsSection, "Count", -3);
  EXPECT_EQ(s.GetString(kSettingsSection, "Library Folder"), "/home/u/lib");
  EXPECT_EQ(s.GetInt(kSettingsSection, "Count", 0), -3);
  // A stored string that does not read as a number gives the caller's default, here 5, and not 0.
  EXPECT_EQ(s.GetInt(kSettingsSection, "Library Folder", 5), 5);  // not a number
}

// Base of the suites that touch the disk. Each alias below gives it another suite name, while the
// folder is made anew for every test.
class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so the template has to be a writable
    // array.
    char tmpl[] = "/tmp/velnor-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir;
};

using AtomicWrite = TempDir;

TEST_F(AtomicWrite, ReplacesTheTargetAndKeepsItsPermissions) {
  const fs::path target = dir / "panel.vnx";
  { std::ofstream(target) << "old"; }
  // Sets the mode explicitly because the umask decides what a newly created file gets.
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  const std::string text = "new content";
  WriteFileAtomically(target, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  EXPECT_EQ(Read(target), text);
  struct stat st {};
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  // The mask drops the file type bits from st_mode. A save that goes through a temporary file
  // would show that file's own mode here unless the target's was carried over.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(AtomicWrite, FailureLeavesTheTargetAlone) {
  const fs::path target = dir / "missing-folder" / "x.vnx";
  const uint8_t byte = 1;
  try {
    WriteFileAtomically(target, std::span(&byte, 1));
    // Reached when the save does not throw; without it a silent success would pass the test.
    FAIL();
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    EXPECT_NE(std::string(e.what()).find("x.vnx"), std::string::npos);
  }
  if (geteuid() != 0) {  // root writes into read-only folders anyway
    const fs::path ro = dir / "ro";
    fs::create_directory(ro);
    { std::ofstream(ro / "a.vnx") << "keep"; }
    // Mode 0500 forbids new entries in the folder while a.vnx itself stays writable, so it is the
    // folder that makes the save fail.
    chmod(ro.c_str(), 0500);
    EXPECT_THROW(WriteFileAtomically(ro / "a.vnx", std::span(&byte, 1)), CFileException);
    EXPECT_EQ(Read(ro / "a.vnx"), "keep");
    // Gives write permission back, since TearDown could not delete a.vnx from a read-only folder.
    chmod(ro.c_str(), 0700);
  }
}

TEST_F(AtomicWrite, SavingOntoALinkWritesTheFileItPointsAt) {
  fs::create_directory(dir / "real");
  const fs::path real = dir / "real" / "panel.vnx";
  { std::ofstream(real) << "old"; }
  ASSERT_EQ(chmod(real.c_str(), 0640), 0);
  const fs::path link = dir / "link.vnx";
  // A relative link resolves against the folder that holds the link, not the working directory.
  // The chain is chain.vnx to link.vnx to real/panel.vnx.
  fs::create_symlink("real/panel.vnx", link);  // relative, as links often are
  const fs::path chain = dir / "chain.vnx";
  fs::create_symlink(link, chain);
  const std::string text = "through the links";
  WriteFileAtomically(chain, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  // Renaming a new file onto the link's own path would turn the link into a regular file and leave
  // the real one with its old content.
  EXPECT_TRUE(fs::is_symlink(chain));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Read(real), text);
  struct stat st {};
  ASSERT_EQ(stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // The temporary file lay beside the real file and is gone.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), fs::directory_iterator()), 1);
}

TEST_F(AtomicWrite, RemovesTheTemporaryFilesOfAKilledSave) {
  const fs::path target = dir / "panel.vnx";
  // What a save killed part-way leaves, and files that only look alike.
  { std::ofstream(dir / ".panel.vnx.velnor-save-a1B2c3") << "half"; }
  { std::ofstream(dir / ".other.vnx.velnor-save-a1B2c3") << "another file's"; }
  { std::ofstream(dir / ".panel.vnx.velnor-save-notmine") << "keep"; }
  const uint8_t byte = 7;
  WriteFileAtomically(target, std::span(&byte, 1));
  // This leftover carries the target's name and a six-character suffix. The two kept files each
  // differ in one respect: one names another target, the other ends in the seven characters of
  // notmine.
  EXPECT_FALSE(fs::exists(dir / ".panel.vnx.velnor-save-a1B2c3"));
  EXPECT_TRUE(fs::exists(dir / ".other.vnx.velnor-save-a1B2c3"));
  EXPECT_TRUE(fs::exists(dir / ".panel.vnx.velnor-save-notmine"));
  EXPECT_EQ(Read(target), std::string(1, 7));
}

TEST_F(AtomicWrite, AReadOnlyTargetIsRefusedAsAccessDenied) {
  // Refused for the superuser too, who may write any file.
  const fs::path target = dir / "locked.vnx";
  { std::ofstream(target) << "keep"; }
  // Replacing a file by rename needs write permission on the folder, not on the file, so a
  // read-only target is refused only if its mode is looked at.
  ASSERT_EQ(chmod(target.c_str(), 0444), 0);
  const uint8_t byte = 1;
  try {
    WriteFileAtomically(target, std::span(&byte, 1));
    FAIL();
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::accessDenied);
  }
  EXPECT_EQ(Read(target), "keep");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(AtomicWrite, TheFileSizeLimitFailsTheSaveInsteadOfEndingTheProgram) {
  const fs::path target = dir / "big.vnx";
  { std::ofstream(target) << "keep"; }
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  // Lowers just the soft limit, which an unprivileged process may raise again up to the hard one.
  // The 4096 bytes below exceed 1024, so the write fails part-way.
  small.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::vector<uint8_t> bytes(4096, 1);
  // The message is kept for checking after the limit is restored, because the limit applies to the
  // whole process. If nothing is thrown, it stays empty and the search below fails.
  std::string text;
  try {
    WriteFileAtomically(target, bytes);
  } catch (const CFileException& e) {
    text = e.what();
  }
  setrlimit(RLIMIT_FSIZE, &old);
  // Going over the limit raises SIGXFSZ, which ends a process by default; the write can return
  // this error only where the signal is ignored, blocked or handled.
  EXPECT_NE(text.find("File too large"), std::string::npos) << text;
  EXPECT_EQ(Read(target), "keep");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

using LoadFile = TempDir;

TEST_F(LoadFile, OnlyRegularFilesAreRead) {
  // Opening a pipe for reading normally blocks until a writer appears, and /dev/zero has no end,
  // so a loader that did not check the file type could hang here.
  const fs::path fifo = dir / "pipe.vnx";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(dir / "folder.vnx");
  const struct {
    fs::path path;
    const char* says;
  } refused[] = {{fifo, "not a regular file"}, {dir / "folder.vnx", "folder"}, {"/dev/zero", "not a regular file"}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.path.string());
    try {
      CArchive::LoadFile(r.path);
      FAIL();
    } catch (const CFileException& e) {
      EXPECT_NE(std::string(e.what()).find(r.says), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(r.path.filename().string()), std::string::npos);
    }
  }
  { std::ofstream(dir / "a.vnx") << "abc"; }
  EXPECT_EQ(CArchive::LoadFile(dir / "a.vnx").Bytes(), (std::vector<uint8_t>{'a', 'b', 'c'}));
  for (const auto& r : refused) {
    SCOPED_TRACE("OpenFile " + r.path.string());
    try {
      CArchive::OpenFile(r.path);
      FAIL();
    } catch (const CFileException& e) {
      EXPECT_NE(std::string(e.what()).find(r.says), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(CArchive::OpenFile(dir / "missing.vnx"), CFileException);
}

// A file read as it is parsed gives what the same bytes in memory give, whatever falls across the
// edges of the part held at a time: numbers, long strings and wide strings.
TEST_F(LoadFile, OpenFileReadsAcrossItsWindowAsTheBytesInMemory) {
  CArchive out;
  std::vector<std::string> texts;
  for (int i = 0; i < 3000; ++i) {
    out << int32_t{i} << static_cast<double>(i) / 7 << static_cast<uint8_t>(i);
    // Every 97th string is longer than 65536 bytes, such as 70000 for i = 0 and 70097 for i = 97.
    // The others have 0 to 299 characters; i = 300 gives an empty one.
    texts.push_back(
        std::string(static_cast<size_t>(i % 97 == 0 ? 70000 + i : i % 300), static_cast<char>('a' + i % 26)));
    out << texts.back();
    if (i % 500 == 0) {
      // A wide string: the marker, a byte count of units, then 16-bit units.
      const uint8_t wide[] = {0xFF, 0xFE, 0xFF, 0x02, 'O', 0x00, 'K', 0x00};
      out.Write(wide, sizeof wide);
    }
  }
  const fs::path path = dir / "big.vnx";
  {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(out.Bytes().data()), static_cast<std::streamsize>(out.Bytes().size()));
  }
  ASSERT_GT(out.Bytes().size(), 4u * 65536);
  CArchive in = CArchive::OpenFile(path);
  // Remaining covers the whole file from the start, not just the part held in memory.
  EXPECT_EQ(in.Remaining(), out.Bytes().size());
  for (int i = 0; i < 3000; ++i) {
    SCOPED_TRACE(i);
    // The reads must mirror the order of the writes; one field skipped would shift everything
    // after it.
    int32_t n = 0;
    double d = 0;
    uint8_t b = 0;
    std::string text;
    in >> n >> d >> b >> text;
    ASSERT_EQ(n, i);
    ASSERT_EQ(d, static_cast<double>(i) / 7);
    ASSERT_EQ(b, static_cast<uint8_t>(i));
    ASSERT_EQ(text, texts[static_cast<size_t>(i)]);
    if (i % 500 == 0) {
      in >> text;
      ASSERT_EQ(text, "OK");
    }
  }
  EXPECT_EQ(in.Remaining(), 0u);
  EXPECT_EQ(in.Position(), out.Bytes().size());
  int32_t past = 0;
  EXPECT_THROW(in >> past, CArchiveException);
}

// A record cut off by the file's end is an end of file, as it is in memory, and leaves nothing to read.
TEST_F(LoadFile, OpenFileEndsWithTheFile) {
  const fs::path path = dir / "short.vnx";
  const std::string bytes(70000, 'x');
  { std::ofstream(path, std::ios::binary) << bytes; }
  CArchive in = CArchive::OpenFile(path);
  // Reading 69998 of the 70000 bytes leaves two, while ReadInt32 needs four.
  std::vector<uint8_t> most(69998);
  in.Read(most.data(), most.size());
  EXPECT_EQ(most.back(), 'x');
  try {
    in.ReadInt32();
    FAIL();
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    EXPECT_NE(std::string(e.what()).find("short.vnx"), std::string::npos) << e.what();
  }
  EXPECT_EQ(in.Remaining(), 0u);
}

using Spawn = TempDir;

TEST_F(Spawn, PassesArgumentsLiterallyWithoutAShell) {
  // A shell would run the second command; an argument vector makes it part of one file name.
  const fs::path odd = dir / "a; touch injected";
  ASSERT_TRUE(SpawnDetached({"touch", odd.string()}));
  // The spawned program is not waited for, so the file may appear later. The loop polls for up to
  // 500 times 10 ms, about five seconds, and stops as soon as it exists.
  for (int i = 0; i < 500 && !fs::exists(odd); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(fs::exists(odd));
  EXPECT_FALSE(fs::exists(dir / "injected"));
  // A shell would have run the second command in the working directory, so that is checked as
  // well.
  EXPECT_FALSE(fs::exists("injected"));
  // A program that cannot be started is reported to the caller, although the child is detached.
  EXPECT_FALSE(SpawnDetached({"velnor-no-such-program-here"}));
  EXPECT_FALSE(SpawnDetached({}));
  // The blank in the path needs no quoting because the path is an argument of its own.
  EXPECT_EQ(MailCommand("/tmp/a b.vnx"), (std::vector<std::string>{"xdg-email", "--attach", "/tmp/a b.vnx"}));
}

}  // namespace

namespace {

TEST(FindInPath, LooksOnlyAtExecutables) {
  EXPECT_TRUE(FindInPath("sh"));
  // A name given with its folder is accepted too.
  EXPECT_TRUE(FindInPath("/bin/sh"));
  EXPECT_FALSE(FindInPath("velnor-no-such-program-here"));
  EXPECT_FALSE(FindInPath(""));
  EXPECT_FALSE(FindInPath("/etc/passwd"));  // there, but not executable
}

}  // namespace
