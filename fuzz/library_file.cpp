// Reads arbitrary bytes as a library file: no crash, no leak, and a library that reads writes
// bytes that read back to the same library bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/core_registry.h"
#include "core/shape_list.h"
#include "document/library_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RegisterCoreShapes();
  LibraryReadResult read = ReadLibraryBytes(std::span<const uint8_t>(data, size), "fuzz.lib");
  if (!read.library) {
    if (read.error.empty()) __builtin_trap();
    return 0;
  }
  const std::vector<uint8_t> out = LibraryFileBytes(*read.library);
  LibraryReadResult back = ReadLibraryBytes(out, "back.lib");
  if (!back.library) __builtin_trap();
  if (LibraryFileBytes(*back.library) != out) __builtin_trap();
  return 0;
}
