/*
 * Starts desktop helper programs directly from argument vectors and looks them up in PATH.
 * SpawnDetached and SpawnWatched return at once and leave the waiting to a background thread,
 * while FirstLineOf blocks until the program ends. MailHandoffAvailable combines the PATH lookup
 * with such a blocking query, so it can take as long as that program runs.
 */
#include "platform/shell.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include <thread>

extern char** environ;

std::vector<std::string> MailCommand(const std::string& path) { return {"xdg-email", "--attach", path}; }

bool SpawnWatched(const std::vector<std::string>& argv, std::function<void(bool succeeded)> finished) {
  if (argv.empty() || argv[0].empty()) return false;
  // The pointers refer to argv's own strings, and the list must end with a null pointer.
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  // Reap the child whenever it ends, so it never lingers as a zombie; nobody else waits for it.
  std::thread([pid, finished = std::move(finished)] {
    int status = 0;
    const bool reaped = waitpid(pid, &status, 0) == pid;
    // A program ended by a signal counts as failed, as does one with a nonzero status.
    if (finished) finished(reaped && WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }).detach();
  return true;
}

bool SpawnDetached(const std::vector<std::string>& argv) { return SpawnWatched(argv, {}); }

std::string FirstLineOf(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return {};
  int fds[2];
  if (pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must close its write end, or read would never see the end of the output.
  close(fds[1]);
  std::string out;
  if (spawned == 0) {
    char buf[256];
    ssize_t n;
    // Reads on to the end even once 4096 bytes are reached and further data is dropped, so the
    // child does not block on a full pipe.
    while ((n = read(fds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
      if (n > 0 && out.size() < 4096) out.append(buf, static_cast<size_t>(n));
    waitpid(pid, nullptr, 0);
  }
  close(fds[0]);
  const size_t end = out.find_first_of("\r\n");
  if (end != std::string::npos) out.resize(end);
  return out;
}

bool MailHandoffAvailable() {
  if (!FindInPath(MailCommand({}).front())) return false;
  // The mail command starts whatever handles mailto: links; without one it does nothing.
  return !FirstLineOf({"xdg-mime", "query", "default", "x-scheme-handler/mailto"}).empty();
}

bool FindInPath(const std::string& program) {
  if (program.empty()) return false;
  // A name with a slash is a path already and skips the PATH search.
  if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const size_t colon = rest.find(':');
    // An empty entry before a colon means the current directory: in "/usr/bin::/bin" the second
    // candidate is "./" plus the program.
    std::string candidate(colon == 0 ? std::string_view(".") : rest.substr(0, colon));
    candidate.push_back('/');
    candidate.append(program);
    if (access(candidate.c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) return false;
    rest.remove_prefix(colon + 1);
  }
}
