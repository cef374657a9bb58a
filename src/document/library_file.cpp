/*
 * Turns a group into the bytes of a library file and back, and lists, loads and replaces such
 * files in one folder. Loading reads each listed file into memory and parses it there, so a bad
 * file is skipped, with or without a message, while the rest still load. Saving builds the
 * complete bytes first and only then touches the disk. A library name has to pass a character
 * check and a folder check before it becomes a path.
 */
#include "document/library_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "core/shape_list.h"
#include "platform/archive.h"
#include "platform/cp1252.h"

namespace {

// Only A to Z change, so the result does not depend on the locale and the bytes of a multi-byte
// UTF-8 letter stay whole.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool HasLibraryExtension(const std::filesystem::path& path) {
  return Lower(path.extension().string()) == kLibraryExtension;
}

// The parent folder as the file system resolves it, for comparing two folders.
std::filesystem::path Resolved(const std::filesystem::path& p) {
  std::error_code ec;
  std::filesystem::path r = std::filesystem::weakly_canonical(std::filesystem::absolute(p, ec), ec);
  return ec ? std::filesystem::path() : r;
}

[[noreturn]] void ThrowErrno(int err, const std::filesystem::path& path) {
  throw CFileException(CFileException::CauseFromErrno(err), path.string(), std::strerror(err));
}

}  // namespace

std::vector<uint8_t> LibraryFileBytes(CShapeList& library) {
  library.SetLibraryMark(1);
  CArchive ar;
  ar << std::string(kLibraryMagic);
  library.Serialize(ar);
  return ar.TakeBytes();
}

LibraryReadResult ReadLibraryBytes(std::span<const uint8_t> bytes, const std::string& name) {
  LibraryReadResult result;
  CArchive ar(bytes, name);
  try {
    std::string magic;
    ar >> magic;
    if (magic != kLibraryMagic) {
      result.error = kNotLibraryText;
      return result;
    }
    // The list id is taken off the archive here, so Serialize below has to continue right behind
    // it.
    if (ar.ReadInt32() != SHAPE_GROUP) {
      result.error = kWrongListIdText;
      return result;
    }
    // Parsed into a local list and moved to the result only once Serialize has returned; a throw
    // half way destroys the partial list and leaves result.library null.
    auto library = std::make_unique<CShapeList>();
    library->Serialize(ar);
    result.library = std::move(library);
  } catch (const CArchiveException& e) {
    result.error = e.what();
  }
  return result;
}

std::optional<std::string> CheckedLibraryName(const std::string& name) {
  const size_t first = name.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const size_t last = name.find_last_not_of(" \t");
  // For "  Gate 1 " first is 2 and last is 7, so six characters remain: "Gate 1". Blanks inside
  // the name stay.
  std::string trimmed = name.substr(first, last - first + 1);
  if (trimmed.front() == '.') return std::nullopt;
  // Read as unsigned: with a signed char, a cp1252 letter such as 0xE4 would be negative, fall
  // below 0x20 and be refused.
  for (unsigned char c : trimmed)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return std::nullopt;
  return trimmed;
}

std::optional<std::filesystem::path> LibraryPathForName(const std::filesystem::path& folder, const std::string& name) {
  const std::optional<std::string> checked = CheckedLibraryName(name);
  if (!checked || folder.empty()) return std::nullopt;
  const std::filesystem::path path = folder / (Cp1252ToUtf8(*checked) + kLibraryExtension);
  const std::filesystem::path resolvedFolder = Resolved(folder);
  // Two failed resolutions would both be empty and compare equal, hence the empty test first.
  // Resolving follows links, so an existing file name that links into another folder is refused.
  if (resolvedFolder.empty() || Resolved(path).parent_path() != resolvedFolder) return std::nullopt;
  return path;
}

std::vector<std::filesystem::path> ListLibraryFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // An entry whose type cannot be determined counts as a file; its error is cleared below so
    // that it does not end the loop.
    if (HasLibraryExtension(it->path()) && !it->is_directory(ec)) files.push_back(it->path());
    ec.clear();
  }
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return Lower(a.filename().string()) < Lower(b.filename().string()); });
  return files;
}

LibraryFolderContents LoadLibraryFolder(const std::filesystem::path& folder) {
  LibraryFolderContents contents;
  const std::vector<std::filesystem::path> files = ListLibraryFiles(folder);
  contents.noFiles = files.empty();
  for (const std::filesystem::path& path : files) {
    const std::string fileName = Utf8ToCp1252(path.filename().string());
    std::vector<uint8_t> bytes;
    try {
      bytes = CArchive::LoadFile(path).TakeBytes();
    } catch (const CFileException& e) {
      // Only a file that vanished is worth a word; the others are passed over.
      if (e.m_cause == CFileException::fileNotFound)
        contents.messages.push_back(std::string(kLibraryFileNotFoundText) + ": " + fileName);
      continue;
    }
    LibraryReadResult read = ReadLibraryBytes(bytes, fileName);
    if (!read.library) {
      // The archive was given the file name and may already have put it in its text; it is
      // appended only where it is missing.
      const bool named = read.error.find(fileName) != std::string::npos;
      contents.messages.push_back(named ? read.error : read.error + ": " + fileName);
      continue;
    }
    contents.libraries.push_back({std::move(read.library), path});
  }
  return contents;
}

void WriteLibraryFile(const std::filesystem::path& path, CShapeList& library) {
  const std::vector<uint8_t> bytes = LibraryFileBytes(library);
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  // In the same folder, so that rename stays within one file system and swaps the file in one
  // step. The name lacks the library extension, so a leftover is not listed as a library.
  std::string tempName = (folder / ".library-XXXXXX").string();
  const int fd = mkstemp(tempName.data());
  if (fd < 0) ThrowErrno(errno, path);
  size_t done = 0;
  int err = 0;
  // One write may take only part of the bytes, so the loop goes on from done; a call interrupted
  // by a signal is repeated.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    done += static_cast<size_t>(n);
  }
  // Flushed before the rename, so the final name does not come to stand for data that never
  // reached the disk.
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  // The temporary file is made 0600; a library is shared like any other file of the folder.
  if (err == 0 && ::fchmod(fd, 0644) != 0) err = errno;
  // The descriptor is closed on every path, but a close error counts only if no earlier step
  // failed, so the first cause is reported.
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && std::rename(tempName.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(tempName.c_str());
    ThrowErrno(err, path);
  }
}
