// Sending the design by e-mail through the desktop's mail client.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "document/velnor_doc.h"
#include "platform/archive.h"
#include "platform/cp1252.h"
#include "platform/file_io.h"
#include "platform/shell.h"

namespace {

constexpr const char* kMailFailed = "The mail client could not be started.";

}  // namespace

BOOL CVelnorDoc::CanSendMail() const { return FindInPath(MailCommand({}).front()) ? TRUE : FALSE; }

BOOL CVelnorDoc::OnSendFile() {
  if (m_host == nullptr) return FALSE;
  std::filesystem::path attachment = m_pathName;
  if (attachment.empty() || IsModified()) {
    // The mail client reads the file after we return, so the copy stays in its own folder.
    std::string folder = (std::filesystem::temp_directory_path() / "velnor-mail-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
      ReportFailure(kMailFailed);
      return FALSE;
    }
    std::string name = m_pathName.empty() ? std::string(kUntitled) : m_pathName.stem().string();
    attachment = std::filesystem::path(folder) / (name + ".vnx");
    try {
      WriteFileAtomically(attachment, SaveToBytes());
    } catch (const CFileException& e) {
      ReportFailure(e.what());
      return FALSE;
    }
  }
  if (!m_host->Shell().MailAttachment(attachment.string())) {
    ReportFailure(kMailFailed);
    return FALSE;
  }
  return TRUE;
}
