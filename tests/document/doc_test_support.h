// Helpers shared by the document tests: byte comparison with the first differing offset, a
// picture of everything a failed open must leave alone, and a private temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/tool.h"
#include "document/velnor_doc.h"

namespace doc_test {

inline ::testing::AssertionResult SameBytes(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& expected) {
  const size_t n = std::min(actual.size(), expected.size());
  for (size_t i = 0; i < n; ++i) {
    if (actual[i] != expected[i]) {
      return ::testing::AssertionFailure()
             << "first difference at offset " << i << ": got 0x" << std::hex << int(actual[i]) << ", expected 0x"
             << int(expected[i]) << std::dec << " (sizes " << actual.size() << " and " << expected.size() << ")";
    }
  }
  if (actual.size() != expected.size()) {
    return ::testing::AssertionFailure() << "sizes differ: got " << actual.size() << ", expected " << expected.size();
  }
  return ::testing::AssertionSuccess();
}

// What the document shows and would save, and its life around the design.
struct DocState {
  std::vector<uint8_t> file;
  std::filesystem::path path;
  std::string title;
  BOOL modified;
  int undoSize;
  int undoCursor;
  BOOL undoDirty;
  int32_t panelShown;
  bool toolTableIsDocs;

  static DocState Of(CVelnorDoc& doc) {
    return {doc.SaveToBytes(),    doc.GetPathName(),    doc.GetTitle(),
            doc.IsModified(),     doc.m_undo.GetSize(), doc.m_undo.GetCursor(),
            doc.m_undo.IsDirty(), doc.m_panelShown,     g_toolTable == &doc.m_tools};
  }
  friend bool operator==(const DocState&, const DocState&) = default;
};

inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        "velnor-doc-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid());
    for (char& ch : name) {
      if (ch == '/') ch = '_';
    }
    m_path = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  const std::filesystem::path& Path() const { return m_path; }
  std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

 private:
  std::filesystem::path m_path;
};

// Adds an empty group named name to the end of list; returns it.
inline CShapeList* AddGroup(CShapeList& list, const std::string& name) {
  auto* group = new CShapeList;
  group->SetName(name);
  list.AddTail(group, 0);
  return group;
}

// Names of the root list's children in chain order.
inline std::vector<std::string> ChildNames(CShapeList& list) {
  std::vector<std::string> names;
  for (CShape* c = list.GetHead(); c != nullptr; c = c->NextSibling()) names.push_back(c->GetName());
  return names;
}

}  // namespace doc_test
