/*
 * Stores numbers and strings by appending their bytes to m_buf, and loads them through a window,
 * the bytes between m_cur and m_end. Input given as bytes or by LoadFile is one window from the
 * start; OpenFile begins with an empty window, and Refill brings the next piece into m_buf when a
 * read runs past it. Input that ends too soon raises CArchiveException, trouble with the file
 * itself CFileException. An archive with a descriptor owns it: a move hands it over and the
 * destructor closes it.
 */
#include "platform/archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "platform/cp1252.h"

// Numbers are copied to and from the buffer as they lie in memory, so on a big-endian host the
// same file would read differently.
static_assert(std::endian::native == std::endian::little, "the archive writes host order");
static_assert(sizeof(float) == 4 && sizeof(double) == 8);

namespace {

std::string Quoted(const std::string& name) { return name.empty() ? std::string("the data") : "\"" + name + "\""; }

std::string ArchiveText(CArchiveException::Cause cause, const std::string& name) {
  switch (cause) {
    case CArchiveException::endOfFile:
      return "Unexpected end of file while reading " + Quoted(name) + ".";
    case CArchiveException::badFormat:
      break;
  }
  return Quoted(name) + " has an unexpected format.";
}

std::string FileText(CFileException::Cause cause, const std::string& name, const std::string& detail) {
  std::string text;
  switch (cause) {
    case CFileException::fileNotFound:
      text = Quoted(name) + " was not found.";
      break;
    case CFileException::accessDenied:
      text = "Access to " + Quoted(name) + " was denied.";
      break;
    case CFileException::diskFull:
      text = "There is not enough space on the disk for " + Quoted(name) + ".";
      break;
    case CFileException::genericError:
      text = "An error occurred while accessing " + Quoted(name) + ".";
      break;
  }
  if (!detail.empty()) text += " (" + detail + ")";
  return text;
}

}  // namespace

CArchiveException::CArchiveException(Cause cause, const std::string& fileName)
    : std::runtime_error(ArchiveText(cause, fileName)), m_cause(cause), m_fileName(fileName) {}

CFileException::CFileException(Cause cause, const std::string& fileName, const std::string& detail)
    : std::runtime_error(FileText(cause, fileName, detail)), m_cause(cause), m_fileName(fileName) {}

CFileException::Cause CFileException::CauseFromErrno(int err) {
  switch (err) {
    case ENOENT:
    // A part of the path that should be a folder is not one, so the file cannot exist: reported as
    // not found.
    case ENOTDIR:
      return fileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return accessDenied;
    case ENOSPC:
    case EDQUOT:
      return diskFull;
    default:
      return genericError;
  }
}

namespace {

// The window of OpenFile's archive: small beside any large file, large enough that a read
// call brings in many records.
constexpr size_t kFileWindowBytes = 64 * 1024;

[[noreturn]] void ThrowErrno(const std::string& name) {
  const int err = errno;
  throw CFileException(CFileException::CauseFromErrno(err), name, std::strerror(err));
}

// Opens a regular file for reading and returns its descriptor and size; throws CFileException.
// Non-blocking, so a FIFO or a device cannot hold the program at the open; only a regular file
// is read.
int OpenRegularFile(const std::string& name, size_t& size) {
  const int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) ThrowErrno(name);
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    // close may change errno, so the reason fstat failed is kept across it for ThrowErrno.
    const int err = errno;
    close(fd);
    errno = err;
    ThrowErrno(name);
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    throw CFileException(CFileException::genericError, name,
                         S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file");
  }
  size = static_cast<size_t>(st.st_size);
  return fd;
}

// Reads up to n bytes; fewer only at the file's end. Throws CFileException.
size_t ReadUpTo(int fd, uint8_t* data, size_t n, const std::string& name) {
  size_t done = 0;
  while (done < n) {
    const ssize_t got = read(fd, data + done, n - done);
    // A signal interrupted the call before it read anything; the same read is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int err = errno;
      throw CFileException(CFileException::genericError, name, std::strerror(err));
    }
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

}  // namespace

// The window pointers stay null here, since storing works on m_buf alone. Remaining is then 0, and
// a read of one byte or more throws endOfFile.
CArchive::CArchive() : m_mode(store) {}

CArchive::CArchive(std::span<const uint8_t> bytes, std::string name)
    : m_mode(load), m_buf(bytes.begin(), bytes.end()), m_name(std::move(name)) {
  ResetWindow();
}

CArchive::CArchive(std::vector<uint8_t> bytes, std::string name)
    : m_mode(load), m_buf(std::move(bytes)), m_name(std::move(name)) {
  ResetWindow();
}

CArchive::CArchive(CArchive&& other) noexcept
    : m_mode(other.m_mode),
      m_buf(std::move(other.m_buf)),
      m_cur(other.m_cur),
      m_end(other.m_end),
      m_windowStart(other.m_windowStart),
      m_fileLeft(other.m_fileLeft),
      m_fd(other.m_fd),
      m_name(std::move(other.m_name)) {
  // m_cur and m_end stay valid in the new object because a moved vector keeps its storage. The
  // source is left with an empty window and no descriptor, so it can neither read the moved bytes
  // nor close the file a second time.
  other.m_cur = other.m_end = nullptr;
  other.m_fileLeft = 0;
  other.m_fd = -1;
}

CArchive& CArchive::operator=(CArchive&& other) noexcept {
  // Without this test a self-assignment would close the descriptor and then drop it.
  if (&other == this) return *this;
  if (m_fd >= 0) close(m_fd);
  m_mode = other.m_mode;
  m_buf = std::move(other.m_buf);
  m_cur = other.m_cur;
  m_end = other.m_end;
  m_windowStart = other.m_windowStart;
  m_fileLeft = other.m_fileLeft;
  m_fd = other.m_fd;
  m_name = std::move(other.m_name);
  other.m_cur = other.m_end = nullptr;
  other.m_fileLeft = 0;
  other.m_fd = -1;
  return *this;
}

CArchive::~CArchive() {
  if (m_fd >= 0) close(m_fd);
}

void CArchive::ResetWindow() {
  m_cur = m_buf.data();
  m_end = m_buf.data() + m_buf.size();
}

std::vector<uint8_t> CArchive::TakeBytes() {
  std::vector<uint8_t> bytes = std::move(m_buf);
  m_buf.clear();
  m_cur = m_end = nullptr;
  return bytes;
}

CArchive CArchive::LoadFile(const std::filesystem::path& path) {
  const std::string name = path.string();
  size_t size = 0;
  const int fd = OpenRegularFile(name, size);
  // Closes the descriptor on every way out, including when the allocation or the read below
  // throws.
  struct FdCloser {
    int fd;
    ~FdCloser() { close(fd); }
  } closer{fd};
  std::vector<uint8_t> bytes(size);
  // Cut short while we read: what is there is read.
  bytes.resize(ReadUpTo(fd, bytes.data(), bytes.size(), name));
  return CArchive(std::move(bytes), name);
}

CArchive CArchive::OpenFile(const std::filesystem::path& path) {
  CArchive ar(std::vector<uint8_t>{}, path.string());
  // If the open throws, m_fd is still -1 and the destructor closes nothing. On success the window
  // is empty and m_fileLeft is the file's size, so the first read of any bytes calls Refill.
  ar.m_fd = OpenRegularFile(ar.m_name, ar.m_fileLeft);
  return ar;
}

bool CArchive::Refill() {
  if (m_fd < 0 || m_fileLeft == 0) return false;
  // Must come before m_buf changes, as Position is computed from the old window. For a file of
  // 100000 bytes the first window holds 65536 and leaves 34464; the second then starts at offset
  // 65536 and takes the rest.
  m_windowStart = Position();
  m_buf.resize(m_fileLeft < kFileWindowBytes ? m_fileLeft : kFileWindowBytes);
  const size_t got = ReadUpTo(m_fd, m_buf.data(), m_buf.size(), m_name);
  m_buf.resize(got);
  // A file cut short while it is read ends where its bytes do.
  m_fileLeft = got == 0 ? 0 : m_fileLeft - got;
  ResetWindow();
  return got != 0;
}

void CArchive::ThrowEndOfFileConsumed() {
  // With nothing left in the window or the file, later reads of one byte or more fail as well
  // instead of continuing in the middle of a record.
  m_cur = m_end;
  m_fileLeft = 0;
  ThrowEndOfFile();
}

void CArchive::ThrowEndOfFile() const { throw CArchiveException(CArchiveException::endOfFile, m_name); }
void CArchive::ThrowBadFormat() const { throw CArchiveException(CArchiveException::badFormat, m_name); }

void CArchive::Write(const void* data, size_t n) {
  const auto* p = static_cast<const uint8_t*>(data);
  m_buf.insert(m_buf.end(), p, p + n);
}

void CArchive::RewriteInt32(size_t at, int32_t v) {
  // The offset is compared with the size first so that the subtraction cannot wrap. With 10 bytes
  // stored, offset 6 is the last one accepted; 7 leaves three bytes and throws.
  if (!IsStoring() || at > m_buf.size() || m_buf.size() - at < sizeof v)
    throw std::out_of_range("no stored value at the offset");
  std::memcpy(m_buf.data() + at, &v, sizeof v);
}

void CArchive::ReadAcross(void* data, size_t n) {
  // Refuses a read that is too long before copying anything. The loop can still meet the end,
  // because m_fileLeft comes from the size at opening and the file may have shrunk since.
  if (n > Remaining()) ThrowEndOfFileConsumed();
  auto* out = static_cast<uint8_t*>(data);
  while (n != 0) {
    if (m_cur == m_end && !Refill()) ThrowEndOfFileConsumed();
    const size_t have = static_cast<size_t>(m_end - m_cur);
    const size_t take = have < n ? have : n;
    std::memcpy(out, m_cur, take);
    m_cur += take;
    out += take;
    n -= take;
  }
}

void CArchive::CheckCount(int64_t count, size_t minBytesEach) const {
  // Tested before the cast below, which would turn a negative count into a huge one. The limit is
  // found by division because a product could overflow: with 10 bytes left and 4 per item, 10 / 4
  // allows 2 items, and 3 throw. Nothing is consumed.
  if (count < 0) ThrowBadFormat();
  if (minBytesEach == 0) return;
  // More than the input holds is a file cut short, like a string running past the end.
  if (static_cast<uint64_t>(count) > Remaining() / minBytesEach) ThrowEndOfFile();
}

#define VELNOR_ARCHIVE_POD(T)           \
  CArchive& CArchive::operator<<(T v) { \
    Write(&v, sizeof v);                \
    return *this;                       \
  }
VELNOR_ARCHIVE_POD(int32_t)
VELNOR_ARCHIVE_POD(uint32_t)
VELNOR_ARCHIVE_POD(int16_t)
VELNOR_ARCHIVE_POD(uint16_t)
VELNOR_ARCHIVE_POD(uint8_t)
VELNOR_ARCHIVE_POD(float)
VELNOR_ARCHIVE_POD(double)
#undef VELNOR_ARCHIVE_POD

void CArchive::AppendStringLength(std::vector<uint8_t>& out, uint64_t length) {
  auto put = [&out](uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  // Each shorter form stops below the values that announce a longer one. Length 254 is FE and 255
  // is FF FF 00. Length 65534 would collide with the 16-bit marker 0xFFFE, so it takes the
  // four-byte form: FF FF FF FE FF 00 00.
  if (length < 0xFF) {
    put(length, 1);
  } else if (length < 0xFFFE) {
    put(0xFF, 1);
    put(length, 2);
  } else if (length < 0xFFFFFFFFull) {
    put(0xFF, 1);
    put(0xFFFF, 2);
    put(length, 4);
  } else {
    put(0xFF, 1);
    put(0xFFFF, 2);
    put(0xFFFFFFFFull, 4);
    put(length, 8);
  }
}

CArchive& CArchive::operator<<(const std::string& s) {
  AppendStringLength(m_buf, s.size());
  Write(s.data(), s.size());
  return *this;
}

// Accepts every prefix the framework's reader accepts, canonical or not, and the marker
// 0xFF 0xFFFE of a string stored as 16-bit units.
uint64_t CArchive::ReadStringLength(bool& wide) {
  wide = false;
  uint8_t b;
  *this >> b;
  if (b < 0xFF) return b;
  uint16_t w;
  *this >> w;
  if (w == 0xFFFE) {
    // After the marker the length starts again from its one-byte form and counts units, not bytes:
    // FF FE FF 03 announces three units, six bytes. A second 0xFFFE is taken as a plain length.
    wide = true;
    *this >> b;
    if (b < 0xFF) return b;
    *this >> w;
  }
  if (w < 0xFFFF) return w;
  uint32_t d;
  *this >> d;
  if (d < 0xFFFFFFFFu) return d;
  uint64_t q;
  Read(&q, sizeof q);
  return q;
}

CArchive& CArchive::operator>>(std::string& s) {
  // Most strings are short ones with a one-byte prefix, wholly in the window.
  if (m_cur != m_end && *m_cur < 0xFF && *m_cur < static_cast<size_t>(m_end - m_cur)) {
    // The strict comparison above leaves room for the prefix byte: with 5 bytes in the window,
    // lengths up to 4 are taken here.
    const size_t length = *m_cur;
    s.assign(reinterpret_cast<const char*>(m_cur + 1), length);
    m_cur += 1 + length;
    return *this;
  }
  bool wide = false;
  const uint64_t length = ReadStringLength(wide);
  const uint64_t bytes = wide ? length * 2 : length;
  // Checked before anything is allocated, so a damaged length cannot ask for more memory than the
  // input has bytes. The first test catches a doubled length that wrapped round to a small number.
  if ((wide && length > std::numeric_limits<uint64_t>::max() / 2) || bytes > Remaining()) ThrowEndOfFileConsumed();
  if (!wide) {
    if (length <= static_cast<uint64_t>(m_end - m_cur)) {
      s.assign(reinterpret_cast<const char*>(m_cur), static_cast<size_t>(length));
      m_cur += length;
    } else {
      // The text runs past the window, so Read gathers it piece by piece across refills.
      s.resize(static_cast<size_t>(length));
      Read(s.data(), s.size());
    }
    return *this;
  }
  std::vector<uint8_t> raw(static_cast<size_t>(bytes));
  Read(raw.data(), raw.size());
  std::u16string units(static_cast<size_t>(length), u'\0');
  for (size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(raw[2 * i] | (raw[2 * i + 1] << 8));
  s = Utf16ToCp1252(units);
  return *this;
}
