// Binary archive of the design, library and clipboard records: little-endian fixed-width
// numbers and length-prefixed 8-bit (cp1252) strings. One object either stores or loads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

// A read that ran past the end or met bytes that cannot be a record.
class CArchiveException : public std::runtime_error {
 public:
  enum Cause { endOfFile = 1, badFormat = 2 };
  CArchiveException(Cause cause, const std::string& fileName);
  Cause m_cause;
  std::string m_fileName;  // UTF-8 path or a name for in-memory data; may be empty
};

// A file that could not be opened, read or written.
class CFileException : public std::runtime_error {
 public:
  enum Cause { fileNotFound = 1, accessDenied = 2, diskFull = 3, genericError = 4 };
  CFileException(Cause cause, const std::string& fileName, const std::string& detail = {});
  Cause m_cause;
  std::string m_fileName;
  // Maps an errno value to the cause reported to the user.
  static Cause CauseFromErrno(int err);
};

class CArchive {
 public:
  enum Mode { store = 0, load = 1 };

  // A storing archive that collects bytes in memory.
  CArchive();
  // A loading archive over a copy of the given bytes; the name appears in error texts.
  explicit CArchive(std::span<const uint8_t> bytes, std::string name = {});
  explicit CArchive(std::vector<uint8_t> bytes, std::string name = {});
  // A loading archive over the whole content of a file; throws CFileException.
  static CArchive LoadFile(const std::filesystem::path& path);
  // A loading archive that reads a file as it goes, holding a small window of it at a time (a
  // large file is never in memory whole). Throws CFileException when the file cannot be opened,
  // and from any read when the file cannot be read; a file cut short while it is read ends early.
  static CArchive OpenFile(const std::filesystem::path& path);
  CArchive(CArchive&& other) noexcept;
  CArchive& operator=(CArchive&& other) noexcept;
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;
  ~CArchive();

  bool IsStoring() const { return m_mode == store; }
  bool IsLoading() const { return m_mode == load; }
  const std::string& GetFileName() const { return m_name; }

  // Stored bytes (storing) or the whole input (loading; of OpenFile's archive, its window).
  const std::vector<uint8_t>& Bytes() const { return m_buf; }
  std::vector<uint8_t> TakeBytes();
  // Loading: bytes not yet read.
  size_t Remaining() const { return static_cast<size_t>(m_end - m_cur) + m_fileLeft; }
  size_t Position() const { return m_windowStart + static_cast<size_t>(m_cur - m_buf.data()); }

  // Raw bytes. Read throws endOfFile when fewer than n bytes are left.
  void Write(const void* data, size_t n);
  // Storing: the number of bytes stored so far, and a value stored at such an offset written
  // again (a count known only once what it counts is stored). std::out_of_range past the end.
  size_t StoredSize() const { return m_buf.size(); }
  void RewriteInt32(size_t at, int32_t v);
  void Read(void* data, size_t n) {
    // Records are read a field at a time: the common case stays inline.
    if (n <= static_cast<size_t>(m_end - m_cur)) {
      if (n != 0) std::memcpy(data, m_cur, n);
      m_cur += n;
      return;
    }
    ReadAcross(data, n);
  }
  // The next n bytes, read: a pointer into the input where they lie in one piece, else into
  // scratch (n bytes or more), where they are copied. Valid until the next read.
  const uint8_t* ReadBlock(size_t n, uint8_t* scratch) {
    if (n <= static_cast<size_t>(m_end - m_cur)) {
      const uint8_t* block = m_cur;
      m_cur += n;
      return block;
    }
    ReadAcross(scratch, n);
    return scratch;
  }

  CArchive& operator<<(int32_t v);
  CArchive& operator<<(uint32_t v);
  CArchive& operator<<(int16_t v);
  CArchive& operator<<(uint16_t v);
  CArchive& operator<<(uint8_t v);
  CArchive& operator<<(float v);
  CArchive& operator<<(double v);
  CArchive& operator<<(const std::string& s);    // 8-bit text with its length prefix
  CArchive& operator<<(const char* s) = delete;  // write a std::string, so no prefix is lost

  CArchive& operator>>(int32_t& v) { return ReadPod(v); }
  CArchive& operator>>(uint32_t& v) { return ReadPod(v); }
  CArchive& operator>>(int16_t& v) { return ReadPod(v); }
  CArchive& operator>>(uint16_t& v) { return ReadPod(v); }
  CArchive& operator>>(uint8_t& v) { return ReadPod(v); }
  CArchive& operator>>(float& v) { return ReadPod(v); }
  CArchive& operator>>(double& v) { return ReadPod(v); }
  CArchive& operator>>(std::string& s);

  int32_t ReadInt32() {
    int32_t v;
    *this >> v;
    return v;
  }
  uint32_t ReadUInt32() {
    uint32_t v;
    *this >> v;
    return v;
  }
  double ReadDouble() {
    double v;
    *this >> v;
    return v;
  }

  // Before allocating count items of at least minBytesEach bytes that the input announces:
  // throws endOfFile when the rest of the input cannot hold them, badFormat when count < 0.
  void CheckCount(int64_t count, size_t minBytesEach) const;

  [[noreturn]] void ThrowEndOfFile() const;
  [[noreturn]] void ThrowBadFormat() const;

  // The length prefix alone, for tests and for writers of raw records.
  static void AppendStringLength(std::vector<uint8_t>& out, uint64_t length);

 private:
  // Host order is the file's (little-endian, asserted in archive.cpp).
  template <class T>
  CArchive& ReadPod(T& v) {
    Read(&v, sizeof v);
    return *this;
  }
  // Read's path when the window holds fewer than n bytes: refills it from the file.
  void ReadAcross(void* data, size_t n);
  // Replaces the consumed window by the file's next bytes; false at the file's end.
  bool Refill();
  // Marks the whole input as read and throws endOfFile.
  [[noreturn]] void ThrowEndOfFileConsumed();
  uint64_t ReadStringLength(bool& wide);
  // Points the window at the whole of m_buf.
  void ResetWindow();

  Mode m_mode;
  std::vector<uint8_t> m_buf;      // stored bytes, the whole input, or OpenFile's window
  const uint8_t* m_cur = nullptr;  // loading: the next byte of the window
  const uint8_t* m_end = nullptr;  // loading: the window's end
  size_t m_windowStart = 0;        // input offset of m_buf's first byte
  size_t m_fileLeft = 0;           // OpenFile: bytes of the file not yet in the window
  int m_fd = -1;                   // OpenFile: the file being read
  std::string m_name;
};
