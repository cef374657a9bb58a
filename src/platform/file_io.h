// Writing a whole file so that a failed or interrupted write never leaves a half-written one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

// Writes the bytes to a temporary file in the target's folder, flushes it to disk and renames
// it over the target, keeping an existing target's permissions. Throws CFileException; the
// target is untouched on failure.
void WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes);
