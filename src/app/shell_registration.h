// Registration of the design file type with the desktop, per user: a shared-mime-info type for
// "*.vnx" and a .desktop entry that opens it, under $XDG_DATA_HOME. Existing files that already
// say the same are left alone; the user's choice of default application is never touched.
#pragma once

#include <filesystem>
#include <string>

inline constexpr const char* kVelnorMimeType = "application/x-velnor-document";

struct ShellRegistration {
  std::filesystem::path mimeFile;     // .../mime/packages/velnor-document.xml
  std::filesystem::path desktopFile;  // .../applications/velnor.desktop
  bool changed = false;               // a file was written (the desktop databases were asked to update)
  bool ok = false;
};

// Writes the two files for the program at exe; dataHome empty means $XDG_DATA_HOME or
// ~/.local/share. Refuses (ok false) a program path that a desktop entry cannot carry.
ShellRegistration RegisterShellFileTypes(const std::filesystem::path& exe, std::filesystem::path dataHome = {});

// Removes the two files again (the -Unregister switch); false when one could not be removed.
bool UnregisterShellFileTypes(std::filesystem::path dataHome = {});

// exe as one argument of a desktop entry's Exec key: quoted, with the entry's escapes; empty
// when the path holds control characters or is not UTF-8.
std::string DesktopExecArgument(const std::string& exe);

// The running program's own path.
std::filesystem::path CurrentExecutable();
