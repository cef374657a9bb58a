// Reads arbitrary bytes as a sequence of archive strings and numbers: no crash, no huge
// allocation, and every string that reads back writes to the same canonical form.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CArchive in(std::span<const uint8_t>(data, size), "fuzz");
  try {
    while (in.Remaining() > 0) {
      std::string s;
      in >> s;
      CArchive out;
      out << s;
      CArchive back(out.Bytes());
      std::string again;
      back >> again;
      if (again != s || back.Remaining() != 0) __builtin_trap();
      int32_t i;
      in >> i;
    }
  } catch (const CArchiveException&) {
  }
  return 0;
}
