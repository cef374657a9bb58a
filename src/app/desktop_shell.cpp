#include "app/desktop_shell.h"

#include <wx/utils.h>

#include <filesystem>
#include <system_error>

#include "app/wx_text.h"

bool CDesktopShell::OpenUrl(const std::string& url) { return wxLaunchDefaultBrowser(Utf8ToWx(url)); }

bool CDesktopShell::MailAttachment(const std::string& path) {
  if (path.empty()) return false;
  // An absolute path can never be read as an option of the mail command ("-x.vnx").
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) return false;
  return SpawnDetached(MailCommand(absolute.string()));
}
