// Sending the design by e-mail through the desktop's mail client.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "document/velnor_doc.h"
#include "platform/archive.h"
#include "platform/cp1252.h"
#include "platform/file_io.h"
#include "platform/shell.h"

namespace {

constexpr const char* kMailFailed = "The mail client could not be started.";

bool IsPlainChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-' || c == ' ';
}

// The mail command builds a mailto: link from the path and the mail client splits it again:
// quotes, commas or escapes in it could name a second file. Only a path of letters, digits,
// blanks, '.', '_', '-' and '/' (no part starting with '-') goes as it is.
bool IsPlainPath(const std::filesystem::path& path) {
  const std::string text = path.string();
  if (text.empty()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '/') continue;
    if (!IsPlainChar(text[i])) return false;
    if (text[i] == '-' && (i == 0 || text[i - 1] == '/')) return false;
  }
  return true;
}

// The design's name with every other character made '_', for the copy.
std::string PlainName(const std::string& stem) {
  std::string name;
  for (const char c : stem) name.push_back(IsPlainChar(c) ? c : '_');
  if (name.empty() || name.front() == '.' || name.front() == '-') name.insert(0, "design");
  return name;
}

}  // namespace

BOOL CVelnorDoc::CanSendMail() const { return m_host != nullptr && m_host->Shell().CanMail() ? TRUE : FALSE; }

BOOL CVelnorDoc::OnSendFile() {
  if (m_host == nullptr) return FALSE;
  std::filesystem::path attachment = m_pathName;
  std::filesystem::path folder;
  if (attachment.empty() || IsModified() || !IsPlainPath(std::filesystem::absolute(attachment))) {
    // The mail client reads the file after we return, so the copy stays in its own folder until
    // the program ends.
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec || !IsPlainPath(temp)) temp = "/tmp";
    std::string tmpl = (temp / "velnor-mail-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) {
      ReportFailure(kMailFailed);
      return FALSE;
    }
    folder = tmpl;
    const std::string name = m_pathName.empty() ? std::string(kUntitled) : m_pathName.stem().string();
    attachment = folder / (PlainName(name) + ".vnx");
    try {
      WriteFileAtomically(attachment, SaveToBytes());
    } catch (const CFileException& e) {
      std::filesystem::remove_all(folder, ec);
      ReportFailure(e.what());
      return FALSE;
    }
  }
  if (!m_host->Shell().MailAttachment(attachment.string())) {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    ReportFailure(kMailFailed);
    return FALSE;
  }
  if (!folder.empty()) m_mailFolders.push_back(folder);
  return TRUE;
}

void CVelnorDoc::RemoveMailCopies() {
  std::error_code ec;
  for (const std::filesystem::path& folder : m_mailFolders) std::filesystem::remove_all(folder, ec);
  m_mailFolders.clear();
}
