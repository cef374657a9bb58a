#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/archive.h"

namespace {

[[noreturn]] void Fail(const std::filesystem::path& target, int err) {
  throw CFileException(CFileException::CauseFromErrno(err), target.string(), std::strerror(err));
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes) {
  std::filesystem::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  std::string tmpl = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(tmpl.data());
  if (fd < 0) Fail(target, errno);
  auto failAndRemove = [&](int err) {
    close(fd);
    unlink(tmpl.c_str());
    Fail(target, err);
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
    Fail(target, err);
  }
  if (rename(tmpl.c_str(), target.c_str()) != 0) {
    const int err = errno;
    unlink(tmpl.c_str());
    Fail(target, err);
  }
  // Make the rename itself durable.
  const int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
}
