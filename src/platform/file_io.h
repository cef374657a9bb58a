// Writing a whole file so that a failed or interrupted write never leaves a half-written one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

// Writes the bytes to a temporary file in the target's folder, flushes it to disk and renames
// it over the target, keeping an existing target's permissions. A symbolic link is followed: the
// file it points at is written, the link stays. A target the user may not write is refused as
// access denied. Temporary files that an interrupted save of the same target left are removed.
// Throws CFileException (naming the target as given); the target is untouched on failure.
void WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes);
