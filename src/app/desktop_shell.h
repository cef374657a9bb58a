// The desktop: web pages in the default browser, files to the mail client.
#pragma once

#include <optional>

#include "platform/shell.h"

class IMessageBox;

class CDesktopShell : public IShell {
 public:
  // messages (may be null) hears of a mail hand-off that failed after it started; it must
  // outlive the shell.
  explicit CDesktopShell(IMessageBox* messages = nullptr) : m_messages(messages) {}
  // wxLaunchDefaultBrowser; false when no browser could be started.
  bool OpenUrl(const std::string& url) override;
  // xdg-email --attach with the absolute path, started without a shell. When it ends with a
  // failure, a message says so (on the main thread).
  bool MailAttachment(const std::string& path) override;
  // MailHandoffAvailable, asked once.
  bool CanMail() override;

 private:
  IMessageBox* m_messages;
  std::optional<bool> m_canMail;
};
