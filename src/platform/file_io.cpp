#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "platform/archive.h"

namespace {

// Temporary files of a save are ".<name>.velnor-save-XXXXXX" beside the target, so that the next
// save of the same file knows and removes any that a killed save left behind.
constexpr const char* kTempInfix = ".velnor-save-";
constexpr size_t kTempSuffixLength = 6;

[[noreturn]] void Fail(const std::filesystem::path& target, int err) {
  throw CFileException(CFileException::CauseFromErrno(err), target.string(), std::strerror(err));
}

// The file a path names after following its symbolic links (a save writes the file, not the
// link); the path itself when it is none or the links go round.
std::filesystem::path FollowLinks(std::filesystem::path path) {
  std::error_code ec;
  for (int hops = 0; hops < 40 && std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec)); ++hops) {
    const std::filesystem::path to = std::filesystem::read_symlink(path, ec);
    if (ec) break;
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
  return path;
}

bool IsTempOf(const std::string& entry, const std::string& prefix) {
  return entry.size() == prefix.size() + kTempSuffixLength && entry.compare(0, prefix.size(), prefix) == 0;
}

void RemoveStaleTemps(const std::filesystem::path& dir, const std::string& prefix) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (IsTempOf(it->path().filename().string(), prefix) && it->is_regular_file(typeError)) unlink(it->path().c_str());
  }
}

// A write beyond the file size limit raises SIGXFSZ, which would end the program without a
// word; ignored, the write fails with EFBIG and the save says "File too large".
void IgnoreFileSizeSignal() {
  static const bool ignored = [] {
    signal(SIGXFSZ, SIG_IGN);
    return true;
  }();
  (void)ignored;
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& requested, std::span<const uint8_t> bytes) {
  IgnoreFileSizeSignal();
  const std::filesystem::path target = FollowLinks(requested);
  std::filesystem::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  // A target the user may not write is refused, as a folder they may not write is; so is one
  // that nobody may write (0444), which the superuser could otherwise replace.
  struct stat existing {};
  if (stat(target.c_str(), &existing) == 0) {
    if (access(target.c_str(), W_OK) != 0) Fail(requested, errno);
    if (S_ISREG(existing.st_mode) && (existing.st_mode & 0222) == 0) Fail(requested, EACCES);
  }
  const std::string prefix = "." + target.filename().string() + kTempInfix;
  RemoveStaleTemps(dir, prefix);
  std::string tmpl = (dir / (prefix + "XXXXXX")).string();
  const int fd = mkstemp(tmpl.data());
  if (fd < 0) Fail(requested, errno);
  auto failAndRemove = [&](int err) {
    close(fd);
    unlink(tmpl.c_str());
    Fail(requested, err);
  };

  struct stat st {};
  mode_t mode = 0666;
  if (stat(target.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode &= ~mask;
  }
  if (fchmod(fd, mode) != 0) failAndRemove(errno);

  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      failAndRemove(errno);
    }
    done += static_cast<size_t>(n);
  }
  if (fsync(fd) != 0) failAndRemove(errno);
  if (close(fd) != 0) {
    const int err = errno;
    unlink(tmpl.c_str());
    Fail(requested, err);
  }
  if (rename(tmpl.c_str(), target.c_str()) != 0) {
    const int err = errno;
    unlink(tmpl.c_str());
    Fail(requested, err);
  }
  // Make the rename itself durable.
  const int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
}
