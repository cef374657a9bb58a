// Binary archive of the design, library and clipboard records: little-endian fixed-width
// numbers and length-prefixed 8-bit (cp1252) strings. One object either stores or loads.
#pragma once

#include <cstddef>
#include <cstdint>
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

  bool IsStoring() const { return m_mode == store; }
  bool IsLoading() const { return m_mode == load; }
  const std::string& GetFileName() const { return m_name; }

  // Stored bytes (storing) or the whole input (loading).
  const std::vector<uint8_t>& Bytes() const { return m_buf; }
  std::vector<uint8_t> TakeBytes() { return std::move(m_buf); }
  // Loading: bytes not yet read.
  size_t Remaining() const { return m_buf.size() - m_pos; }
  size_t Position() const { return m_pos; }

  // Raw bytes. Read throws endOfFile when fewer than n bytes are left.
  void Write(const void* data, size_t n);
  void Read(void* data, size_t n);

  CArchive& operator<<(int32_t v);
  CArchive& operator<<(uint32_t v);
  CArchive& operator<<(int16_t v);
  CArchive& operator<<(uint16_t v);
  CArchive& operator<<(uint8_t v);
  CArchive& operator<<(float v);
  CArchive& operator<<(double v);
  CArchive& operator<<(const std::string& s);    // 8-bit text with its length prefix
  CArchive& operator<<(const char* s) = delete;  // write a std::string, so no prefix is lost

  CArchive& operator>>(int32_t& v);
  CArchive& operator>>(uint32_t& v);
  CArchive& operator>>(int16_t& v);
  CArchive& operator>>(uint16_t& v);
  CArchive& operator>>(uint8_t& v);
  CArchive& operator>>(float& v);
  CArchive& operator>>(double& v);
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
  uint64_t ReadStringLength(bool& wide);
  Mode m_mode;
  std::vector<uint8_t> m_buf;
  size_t m_pos = 0;
  std::string m_name;
};
