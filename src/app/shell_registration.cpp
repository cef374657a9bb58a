/*
 * Writes or removes two per-user files, a MIME description and a desktop entry, and starts the
 * desktop's update tools when something changed. Both directions build the file paths with the
 * same helpers, so Unregister finds what Register wrote. Register checks the program path before
 * it writes, and the type name in the desktop entry is the one that MimeXml declares.
 */
#include "app/shell_registration.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/shell.h"

namespace fs = std::filesystem;

namespace {

bool IsValidUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length, 0 marking an invalid one. For C3 A9, C3 >> 5 is 6,
    // so two bytes, and A9 >> 6 is 2, a proper continuation.
    const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += len;
  }
  return true;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return {};
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Writes through a temporary file so a reader never sees half a file; true when the file now
// holds text, changed when it did not before.
bool WriteIfDifferent(const fs::path& p, const std::string& text, bool& changed) {
  // changed is left alone here, not cleared, so one variable can collect the result of several
  // calls.
  if (fs::exists(p) && ReadFile(p) == text) return true;
  std::error_code ec;
  // An error here is not checked: without the folder, opening the temporary file fails below.
  fs::create_directories(p.parent_path(), ec);
  const fs::path tmp = p.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!(out << text)) return false;
  }
  // The block above has closed the stream, so its buffer is written out before the rename. The
  // temporary file lies in the same folder, which lets the rename replace the old file in one
  // step.
  fs::rename(tmp, p, ec);
  if (ec) return false;
  changed = true;
  return true;
}

std::string MimeXml() {
  // The design file begins with its magic string behind a one-byte length (26).
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
         "  <mime-type type=\"" +
         std::string(kVelnorMimeType) +
         "\">\n"
         "    <comment>Velnor.Document</comment>\n"
         "    <glob pattern=\"*.vnx\"/>\n"
         "    <magic priority=\"60\">\n"
         "      <match type=\"string\" offset=\"1\" value=\"This is a Velnor data file\"/>\n"
         "    </magic>\n"
         "  </mime-type>\n"
         "</mime-info>\n";
}

// $XDG_DATA_HOME, or ~/.local/share; empty when neither is an absolute path.
fs::path DataHome() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return xdg;
  if (const char* home = std::getenv("HOME"); home && *home == '/') return fs::path(home) / ".local/share";
  return {};
}

fs::path MimeFile(const fs::path& dataHome) { return dataHome / "mime" / "packages" / "velnor-document.xml"; }
fs::path DesktopFile(const fs::path& dataHome) { return dataHome / "applications" / "velnor.desktop"; }

}  // namespace

// Builds the argument character by character: a$b comes out as "a\\$b", which the entry's string
// escapes reduce to \$ and the quoting to $. A caller must take an empty result as a refusal.
std::string DesktopExecArgument(const std::string& exe) {
  if (exe.empty() || !IsValidUtf8(exe)) return {};
  std::string quoted = "\"";
  for (const char ch : exe) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) return {};
    // Inside a quoted argument these four take a backslash; the entry's string escapes then
    // double every backslash. A '%' would be a field code.
    if (ch == '"' || ch == '`' || ch == '$') quoted += "\\\\";
    // Three here and the character itself below make four; the string escapes leave two of them,
    // the quoting one.
    if (ch == '\\') quoted += "\\\\\\";
    if (ch == '%') quoted += '%';
    quoted += ch;
  }
  return quoted + "\"";
}

bool UnregisterShellFileTypes(fs::path dataHome) {
  if (dataHome.empty()) dataHome = DataHome();
  if (dataHome.empty()) return false;
  // Two codes, because the second remove would clear an error left by the first. A file that is
  // not there is no error, so unregistering twice still succeeds.
  std::error_code ec1, ec2;
  const bool mime = fs::remove(MimeFile(dataHome), ec1);
  const bool desktop = fs::remove(DesktopFile(dataHome), ec2);
  if (mime) SpawnDetached({"update-mime-database", (dataHome / "mime").string()});
  if (desktop) SpawnDetached({"update-desktop-database", (dataHome / "applications").string()});
  return !ec1 && !ec2;
}

// Follows Linux's /proc link; on failure the path is empty, which RegisterShellFileTypes refuses.
fs::path CurrentExecutable() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : p;
}

ShellRegistration RegisterShellFileTypes(const fs::path& exe, fs::path dataHome) {
  ShellRegistration r;
  if (dataHome.empty()) dataHome = DataHome();
  if (dataHome.empty()) return r;
  r.mimeFile = MimeFile(dataHome);
  r.desktopFile = DesktopFile(dataHome);
  const std::string exec = DesktopExecArgument(exe.string());
  // Refused before anything is written, though the two paths are already filled in.
  if (exec.empty()) return r;
  // The %f stands for the one file to open, and the MimeType key ties this entry to the design
  // type.
  const std::string desktop =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name=Velnor\n"
      "Comment=Design machined front panels\n"
      "Exec=" +
      exec +
      " %f\n"
      "MimeType=" +
      std::string(kVelnorMimeType) +
      ";\n"
      "Terminal=false\n"
      "Categories=Graphics;Engineering;\n";
  bool changed = false;
  if (!WriteIfDifferent(r.mimeFile, MimeXml(), changed)) return r;
  // Kept apart because the next call may set changed for the desktop file alone.
  const bool mimeChanged = changed;
  if (!WriteIfDifferent(r.desktopFile, desktop, changed)) return r;
  r.changed = changed;
  r.ok = true;
  // The caches are the desktop's business; a missing tool only delays the association.
  if (mimeChanged) SpawnDetached({"update-mime-database", (dataHome / "mime").string()});
  // changed covers both files, so a new MIME file alone starts this tool as well.
  if (changed) SpawnDetached({"update-desktop-database", (dataHome / "applications").string()});
  return r;
}
