// The desktop: web pages in the default browser, files to the mail client.
#pragma once

#include "platform/shell.h"

class CDesktopShell : public IShell {
 public:
  // wxLaunchDefaultBrowser; false when no browser could be started.
  bool OpenUrl(const std::string& url) override;
  // xdg-email --attach with the absolute path, started without a shell.
  bool MailAttachment(const std::string& path) override;
};
