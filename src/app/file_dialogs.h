// The file pickers of File > Open and Save As, behind an interface so tests can answer them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

class wxWindow;

class IFileDialogs {
 public:
  virtual ~IFileDialogs() = default;
  // The design file to open, or nothing when the user cancelled.
  virtual std::optional<std::filesystem::path> AskOpenPath() = 0;
  // Where to save, proposing suggestedName; nothing when cancelled.
  virtual std::optional<std::filesystem::path> AskSavePath(const std::string& suggestedName) = 0;
  // The plot file to import, starting at initialPath (UTF-8, the last one chosen); nothing when
  // cancelled.
  virtual std::optional<std::filesystem::path> AskHpglPath(const std::string& initialPath) = 0;
};

// The wildcard of the design files' pickers: "Velnor Files (*.vnx)|*.vnx".
std::string DesignFileWildcard();
// A chosen save name with the design extension appended when it has none.
std::filesystem::path WithDesignExtension(const std::filesystem::path& path);

// The wildcard of the HPGL import's picker: "HPGL file (*.plt)", upper-case names too, and all
// files.
std::string HpglFileWildcard();
class CWxFileDialogs : public IFileDialogs {
 public:
  explicit CWxFileDialogs(wxWindow* parent) : m_parent(parent) {}
  std::optional<std::filesystem::path> AskOpenPath() override;
  std::optional<std::filesystem::path> AskSavePath(const std::string& suggestedName) override;
  std::optional<std::filesystem::path> AskHpglPath(const std::string& initialPath) override;

 private:
  wxWindow* m_parent;
};
