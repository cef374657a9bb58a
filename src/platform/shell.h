// The desktop shell: the web browser and the mail client.
#pragma once

#include <functional>
#include <string>
#include <vector>

class IShell {
 public:
  virtual ~IShell() = default;
  // Opens a web address in the default browser; false when nothing could be started.
  virtual bool OpenUrl(const std::string& url) = 0;
  // Hands a file to the mail client as an attachment; false when nothing could be started.
  virtual bool MailAttachment(const std::string& path) = 0;
  // Whether the desktop can take a file to mail at all (its mail command and a mail client).
  virtual bool CanMail() = 0;
};

class RecordingShell : public IShell {
 public:
  bool OpenUrl(const std::string& url) override {
    urls.push_back(url);
    return result;
  }
  bool MailAttachment(const std::string& path) override {
    attachments.push_back(path);
    return result;
  }
  bool CanMail() override { return canMail; }
  std::vector<std::string> urls, attachments;
  bool result = true;
  bool canMail = true;
};

// Starts argv[0] (looked up in PATH) with exactly these arguments, never through a shell, and
// does not wait for it. False when it could not be started.
bool SpawnDetached(const std::vector<std::string>& argv);
// As SpawnDetached; when the program ends, finished is called (on a thread of its own) with
// whether it exited with status 0.
bool SpawnWatched(const std::vector<std::string>& argv, std::function<void(bool succeeded)> finished);
// The first line the program writes to its standard output, waiting for it to end; empty when
// it could not be started or wrote nothing.
std::string FirstLineOf(const std::vector<std::string>& argv);
// TRUE when an executable of that name is found in PATH.
bool FindInPath(const std::string& program);
// The argument vector that hands a file to the mail client.
std::vector<std::string> MailCommand(const std::string& path);
// Whether the mail command is on PATH and the desktop names a mail client (a handler of mailto:
// links) for it to start.
bool MailHandoffAvailable();
