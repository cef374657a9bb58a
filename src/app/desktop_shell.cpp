/*
 * Hands web addresses and files to the desktop's own programs. A mail failure that shows up late
 * travels from the watcher's callback to the main loop, and only there becomes a message.
 */
#include "app/desktop_shell.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <filesystem>
#include <system_error>

#include "app/wx_text.h"
#include "platform/message_box.h"

namespace {

constexpr const char* kMailFailed = "The mail client could not be started.";

}  // namespace

bool CDesktopShell::OpenUrl(const std::string& url) { return wxLaunchDefaultBrowser(Utf8ToWx(url)); }

bool CDesktopShell::MailAttachment(const std::string& path) {
  if (path.empty()) return false;
  // An absolute path can never be read as an option of the mail command ("-x.vnx").
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) return false;
  // The pointer is copied so that the callback does not capture this, and so does not depend on
  // the shell when it runs.
  IMessageBox* messages = m_messages;
  return SpawnWatched(MailCommand(absolute.string()), [messages](bool succeeded) {
    if (succeeded || messages == nullptr || wxTheApp == nullptr) return;
    wxTheApp->CallAfter([messages] { messages->Show(kMailFailed, MB_OK | MB_ICONWARNING); });
  });
}

bool CDesktopShell::CanMail() {
  // The optional tells "not asked yet" from a stored false, so a negative answer is kept too.
  if (!m_canMail) m_canMail = MailHandoffAvailable();
  return *m_canMail;
}
