// Object library files: one group (the library) whose members are the stored objects, behind a
// magic text. The files of one folder are listed, read, written and removed here; every path
// comes either from the folder listing or from a name checked to stay inside the folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class CShapeList;

inline constexpr const char* kLibraryMagic = "This is a Velnor library file";
inline constexpr const char* kLibraryExtension = ".lib";
inline constexpr const char* kNotLibraryText = "Not a valid library file";
inline constexpr const char* kWrongListIdText = "List ID not correct !";
inline constexpr const char* kLibraryFileNotFoundText = "File not found";

// The bytes of a library file for the group; its library mark becomes 1.
std::vector<uint8_t> LibraryFileBytes(CShapeList& library);

// A library read from bytes: the group, or the reason there is none (cp1252 text).
struct LibraryReadResult {
  std::unique_ptr<CShapeList> library;
  std::string error;
};
// Reads the bytes of a library file; name appears in the text of a damaged file. Every length
// and count is bounded by the bytes left, and nothing partly read is kept.
LibraryReadResult ReadLibraryBytes(std::span<const uint8_t> bytes, const std::string& name);

// A name for a new or renamed library (cp1252) without its surrounding blanks, or nothing when
// it cannot be a file name of the folder: empty, holding '/', '\', NUL or a control character,
// starting with '.' (also "..").
std::optional<std::string> CheckedLibraryName(const std::string& name);
// The file of a checked library name in the folder, or nothing when the name is refused or the
// resolved path would not lie directly in the folder.
std::optional<std::filesystem::path> LibraryPathForName(const std::filesystem::path& folder, const std::string& name);

// Every *.lib file directly in the folder (the extension in any case), by name ignoring case.
std::vector<std::filesystem::path> ListLibraryFiles(const std::filesystem::path& folder);

// One library of the folder and the file it was read from.
struct LoadedLibrary {
  std::unique_ptr<CShapeList> library;
  std::filesystem::path path;
};
// The libraries of a folder and the messages for the files that were skipped (each naming its
// file); noFiles when the folder holds no library file at all.
struct LibraryFolderContents {
  std::vector<LoadedLibrary> libraries;
  std::vector<std::string> messages;
  bool noFiles = false;
};
LibraryFolderContents LoadLibraryFolder(const std::filesystem::path& folder);

// Writes the library to path through a temporary file in the same folder that then replaces
// the old file, so a failed write leaves the old file as it was. Throws CFileException.
void WriteLibraryFile(const std::filesystem::path& path, CShapeList& library);
