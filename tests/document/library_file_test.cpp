// Library files against bytes built by hand: the reader, the writer, damaged files in a folder,
// and the names that must never lead outside the library folder.
#include "document/library_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/shape_list.h"
#include "doc_test_support.h"
#include "fixtures/shape_record_bytes.h"
#include "platform/archive.h"

namespace {

using doc_test::ReadFile;
using doc_test::TempDir;
using fixtures::ListNode;
using fixtures::RecordBytes;

// Str puts a length byte before the text, so this is 1 + 29 = 30 bytes. Offset 30 is therefore
// where the group record's tag starts, which the tests that patch or slice the bytes rely on.
std::vector<uint8_t> Magic() {
  RecordBytes b;
  b.Str("This is a Velnor library file");
  return b.Bytes();
}

// A library file: the magic text, then the library's group record.
std::vector<uint8_t> LibraryFile(const ListNode& library) {
  RecordBytes b;
  b.Raw(Magic());
  fixtures::AppendListRecord(b, library);
  return b.Bytes();
}

// The mark is what sets a library's group apart from an ordinary one. The test for a new empty
// library expects the writer to set it without being told, since that test gives the list just a
// name and a description.
ListNode Library(const std::string& name, const std::string& comment) {
  ListNode lib;
  lib.shape.name = name;
  lib.shape.description = comment;
  lib.shape.libraryMark = 1;
  return lib;
}

// "Parts" with the member "Knob" (a library object holding a rectangle) and "Dial".
std::vector<uint8_t> PartsFile() {
  ListNode lib = Library("Parts", "Small parts");
  ListNode knob;
  // Member names are stored with the library's name after a colon. The read test expects
  // GetDisplayName(1) to return the stored form and GetDisplayName() to cut it to "Knob".
  knob.shape.name = "Knob:Parts";
  knob.shape.description = "A knob";
  knob.shape.treeFlags = 2;
  ListNode rect;
  rect.tag = 3;
  rect.shape.name = "Rect";
  rect.shape.width = 1000;
  rect.shape.height = 500;
  knob.children.push_back(rect);
  // The copy is taken after the rectangle went in, so it brings the description, the tree flags
  // and the child along. The child list has to be cleared, or "Dial" would hold a rectangle as
  // well.
  ListNode dial = knob;
  dial.shape.name = "Dial:Parts";
  dial.children.clear();
  lib.children = {knob, dial};
  return LibraryFile(lib);
}

// Binary mode keeps a byte of 10 from being widened to a line-end pair on Windows. Opening also
// cuts an existing file to nothing, which the truncation test needs when it rewrites B.lib, and
// the stream closes on return, before a loader looks at the file.
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> Names(const LibraryFolderContents& contents) {
  std::vector<std::string> names;
  for (const LoadedLibrary& l : contents.libraries) names.push_back(l.library->GetDisplayName());
  return names;
}

// A round trip: the bytes are read, checked through the shape interface and written again. The
// final comparison also covers stored fields that have no expectation of their own here, so a
// field lost or changed on the way shows up there.
TEST(LibraryFile, ReadsTheLibraryAndItsMembersAndWritesTheSameBytes) {
  const std::vector<uint8_t> file = PartsFile();
  LibraryReadResult read = ReadLibraryBytes(file, "Parts.lib");
  ASSERT_TRUE(read.library) << read.error;
  CShapeList& lib = *read.library;
  EXPECT_EQ(lib.GetDisplayName(), "Parts");
  EXPECT_EQ(lib.GetDescription(), "Small parts");
  ASSERT_EQ(lib.GetChildCount(), 2);
  CShape* knob = lib.GetAt(0);
  EXPECT_EQ(knob->GetDisplayName(1), "Knob:Parts");
  EXPECT_EQ(knob->GetDisplayName(), "Knob");
  EXPECT_TRUE(knob->IsTreeLeaf());
  EXPECT_EQ(knob->GetChildCount(), 1);
  EXPECT_EQ(lib.GetAt(1)->GetDisplayName(), "Dial");
  EXPECT_EQ(LibraryFileBytes(lib), file);
}

TEST(LibraryFile, ANewEmptyLibraryIsTheMagicTextAndAGroupMarkedAsLibrary) {
  CShapeList lib;
  lib.SetName("newLib");
  lib.SetDescription("Comment / Description");
  EXPECT_EQ(LibraryFileBytes(lib), LibraryFile(Library("newLib", "Comment / Description")));
  const std::vector<uint8_t> bytes = LibraryFileBytes(lib);
  // The slices below reach offset 34, so a shorter result has to stop the test here.
  ASSERT_GE(bytes.size(), 34u);
  EXPECT_EQ(bytes[0], 29);
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 30), "This is a Velnor library file");
  // The tag is a 32-bit integer, low byte first: 1, 0, 0, 0 is the list tag 1.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 30, bytes.begin() + 34), (std::vector<uint8_t>{1, 0, 0, 0}));
}

TEST(LibraryFile, EveryTruncatedPrefixIsRefused) {
  const std::vector<uint8_t> file = PartsFile();
  // The loop stops one short of the full size because the whole file is valid. It starts with no
  // bytes at all, and a refusal needs both a null library and an error text.
  for (size_t n = 0; n < file.size(); ++n) {
    const LibraryReadResult read = ReadLibraryBytes(std::span(file.data(), n), "Parts.lib");
    EXPECT_FALSE(read.library) << n;
    EXPECT_FALSE(read.error.empty()) << n;
  }
}

TEST(LibraryFile, CountsAndLengthsBeyondTheBytesLeftAreRefusedBeforeAllocating) {
  RecordBytes hugeCount;
  hugeCount.Raw(Magic());
  ListNode lib = Library("Parts", "");
  // The head announces 0x7FFFFFFF children and nothing follows it, so a reader that trusted the
  // count would reserve room for about two thousand million entries.
  RecordBytes head = fixtures::ListRecordHead(lib.shape, 0x7FFFFFFF);
  hugeCount.Append(head);
  RecordBytes hugeName;
  hugeName.Raw(Magic()).I32(1).I32(1).I32(0);
  hugeName.Raw(std::vector<uint8_t>(40, 0));                      // the user integers
  hugeName.Raw(std::vector<uint8_t>(10, 0));                      // the user bytes
  hugeName.Raw(std::vector<uint8_t>(80, 0));                      // the user doubles
  // Each length field filled with ones passes on to the next wider one: 8, 16, 32, then 64 bits.
  // The two -1 values make the largest 64-bit length, placed where the shape's name is expected.
  hugeName.U8(0xFF).U16(0xFFFF).U32(0xFFFFFFFF).I32(-1).I32(-1);  // a 64-bit length prefix
  RecordBytes hugeMagic;
  // The same escape at the very start of the file, where the magic text's length belongs. The low
  // half comes first, so the length is 0x7FFFFFFF with no text behind it.
  hugeMagic.U8(0xFF).U16(0xFFFF).U32(0xFFFFFFFF).U32(0x7FFFFFFF).U32(0);
  for (const RecordBytes* bytes : {&hugeCount, &hugeName, &hugeMagic}) {
    const LibraryReadResult read = ReadLibraryBytes(bytes->Bytes(), "big.lib");
    EXPECT_FALSE(read.library);
    EXPECT_FALSE(read.error.empty());
  }
}

TEST(LibraryFolder, DamagedFilesAreReportedByNameAndTheOthersStillLoad) {
  const std::vector<uint8_t> good = PartsFile();
  std::vector<uint8_t> wrongTag = good;
  // Offset 30 is the low byte of the group's tag, so the list tag 1 becomes 3, the tag PartsFile
  // gives its rectangle.
  wrongTag[30] = 3;
  std::vector<uint8_t> otherMagic = good;
  // Index 0 is the length byte, so this changes the first letter from "T" to "t". The length still
  // fits, and the refusal shows that the text is compared with case.
  otherMagic[1] = 't';
  struct Case {
    std::vector<uint8_t> bytes;
    std::string message;
  };
  std::vector<Case> cases = {
      {otherMagic, "Not a valid library file: B.lib"},
      {wrongTag, "List ID not correct !: B.lib"},
      {{}, "Unexpected end of file while reading \"B.lib\"."},
  };
  // The cuts fall at different stages: after the length byte, after the magic text, after the tag,
  // inside the group's own fields, and one byte before the end.
  for (size_t n : {size_t{1}, size_t{30}, size_t{34}, size_t{100}, good.size() - 1})
    cases.push_back({std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(n)),
                     "Unexpected end of file while reading \"B.lib\"."});
  // The damaged file sorts between two good ones, so finding C.lib loaded proves that the scan
  // goes on after a failure. Both good files hold a library called "Parts", and neither replaces
  // the other.
  for (const Case& c : cases) {
    TempDir dir;
    WriteBytes(dir / "A.lib", good);
    WriteBytes(dir / "B.lib", c.bytes);
    WriteBytes(dir / "C.lib", good);
    const LibraryFolderContents contents = LoadLibraryFolder(dir.Path());
    EXPECT_FALSE(contents.noFiles);
    EXPECT_EQ(contents.messages, std::vector<std::string>{c.message});
    ASSERT_EQ(contents.libraries.size(), 2u);
    EXPECT_EQ(contents.libraries[0].path, dir / "A.lib");
    EXPECT_EQ(contents.libraries[1].path, dir / "C.lib");
    EXPECT_EQ(Names(contents), (std::vector<std::string>{"Parts", "Parts"}));
  }
}

TEST(LibraryFolder, EveryTruncatedFileIsSkippedByNameWhileTheOthersLoad) {
  const std::vector<uint8_t> good = PartsFile();
  TempDir dir;
  WriteBytes(dir / "A.lib", good);
  WriteBytes(dir / "C.lib", good);
  for (size_t n = 0; n < good.size(); ++n) {
    WriteBytes(dir / "B.lib", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(n)));
    const LibraryFolderContents contents = LoadLibraryFolder(dir.Path());
    // These size checks assert because the lines after them index into the lists.
    ASSERT_EQ(contents.messages.size(), 1u) << n;
    EXPECT_NE(contents.messages[0].find("B.lib"), std::string::npos) << n << ": " << contents.messages[0];
    ASSERT_EQ(contents.libraries.size(), 2u) << n;
    EXPECT_EQ(contents.libraries[1].path, dir / "C.lib") << n;
  }
}

TEST(LibraryFolder, ListsEveryLibFileInAnyCaseByNameIgnoringCase) {
  TempDir dir;
  const std::vector<uint8_t> good = PartsFile();
  // The last three names must be left out: another extension, ".lib" in the middle with ".bak"
  // last, and a bare "lib" with no extension.
  for (const char* name : {"b.LIB", "A.lib", "c.Lib", "notes.txt", "d.lib.bak", "lib"}) WriteBytes(dir / name, good);
  // A folder with a matching name must not be listed as a library file.
  std::filesystem::create_directory(dir / "e.lib");
  const std::vector<std::filesystem::path> files = ListLibraryFiles(dir.Path());
  EXPECT_EQ(files, (std::vector<std::filesystem::path>{dir / "A.lib", dir / "b.LIB", dir / "c.Lib"}));
  // A folder without libraries is flagged by noFiles and gives no message, so callers can tell it
  // from a folder with damaged files.
  TempDir empty;
  const LibraryFolderContents none = LoadLibraryFolder(empty.Path());
  EXPECT_TRUE(none.noFiles);
  EXPECT_TRUE(none.libraries.empty());
  EXPECT_TRUE(none.messages.empty());
}

TEST(LibraryName, NamesThatCouldLeaveTheFolderAreRefused) {
  TempDir dir;
  // The NUL case passes its length of 3, since a plain literal would end at the NUL and become the
  // acceptable name "x". The last entry shows that outer spaces do not hide a path.
  const std::string refused[] = {"",         "   ",     "../x",    "..", "/tmp/abs",
                                 "a/b",      "a\\b",    ".hidden", "\t", std::string("x\0y", 3),
                                 "bell\x07", "del\x7F", " ../x "};
  for (const std::string& name : refused) {
    EXPECT_FALSE(CheckedLibraryName(name)) << name;
    EXPECT_FALSE(LibraryPathForName(dir.Path(), name)) << name;
  }
  struct Accepted {
    std::string name, checked;
  };
  // Outer spaces are trimmed and inner ones kept. Two dots inside a name are harmless, as "a..b"
  // is no path step.
  const Accepted accepted[] = {{"Parts", "Parts"},
                               {"  Knobs and dials ", "Knobs and dials"},
                               {"a..b", "a..b"},
                               {"M\xFC"
                                "ller",
                                "M\xFC"
                                "ller"}};
  for (const Accepted& a : accepted) {
    EXPECT_EQ(CheckedLibraryName(a.name), a.checked);
    const std::optional<std::filesystem::path> path = LibraryPathForName(dir.Path(), a.name);
    ASSERT_TRUE(path) << a.name;
    EXPECT_EQ(path->parent_path(), dir.Path());
  }
  // The single byte FC in the name becomes the UTF-8 pair C3 BC in the file name, and the
  // extension is added.
  EXPECT_EQ(LibraryPathForName(dir.Path(),
                               "M\xFC"
                               "ller")
                ->filename(),
            "M\xC3\xBCller.lib");
  // Without a folder there is no path, even for a good name.
  EXPECT_FALSE(LibraryPathForName({}, "Parts"));
}

TEST(LibraryWrite, ReplacesTheFileThroughATemporaryOneAndLeavesNothingBehindOnFailure) {
  TempDir dir;
  LibraryReadResult read = ReadLibraryBytes(PartsFile(), "Parts.lib");
  ASSERT_TRUE(read.library);
  WriteBytes(dir / "Parts.lib", {1, 2, 3});
  WriteLibraryFile(dir / "Parts.lib", *read.library);
  EXPECT_EQ(ReadFile(dir / "Parts.lib"), PartsFile());
  // One entry left means the temporary file has gone as well as the old contents.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

  // A folder in the file's place cannot be replaced: the write fails and no temporary file stays.
  std::filesystem::create_directory(dir / "Busy.lib");
  WriteBytes(dir / "Busy.lib" / "keep", {7});
  EXPECT_THROW(WriteLibraryFile(dir / "Busy.lib", *read.library), CFileException);
  EXPECT_EQ(ReadFile(dir / "Busy.lib" / "keep"), std::vector<uint8_t>{7});
  // The two entries are Parts.lib and Busy.lib. The failed write added nothing beside them.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
  EXPECT_THROW(WriteLibraryFile(dir / "missing" / "Parts.lib", *read.library), CFileException);
}

}  // namespace
