#include "app/file_config_settings_store.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sstream.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "app/wx_text.h"
#include "platform/archive.h"
#include "platform/file_io.h"
#include "platform/numbers.h"

namespace {

wxString EntryPath(const std::string& section, const std::string& key) {
  return "/" + Utf8ToWx(section) + "/" + Utf8ToWx(key);
}

std::filesystem::path HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

bool IsValidUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    i += n;
  }
  return true;
}

// A line as written by wxFileConfig: blank, a comment, a "[section]" or "key=value" with a key.
bool IsSoundLine(const std::string& line) {
  if (!IsValidUtf8(line) || line.find('\0') != std::string::npos) return false;
  const size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return true;
  const char c = line[first];
  if (c == ';' || c == '#') return true;
  if (c == '[') return line.find(']', first) != std::string::npos;
  const size_t eq = line.find('=');
  // The first character is neither blank nor '=', so a sign after it follows a key.
  return eq != std::string::npos && eq > first;
}

// The file's text without the lines a damaged or foreign file may hold, which would otherwise
// stop the toolkit's reader with an assertion or a message of its own; dropped says whether
// there were any.
std::string SoundText(const std::filesystem::path& file, bool& dropped) {
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    if (IsSoundLine(line))
      out += line + "\n";
    else
      dropped = true;
    at = end + 1;
  }
  return out;
}

}  // namespace

std::filesystem::path CFileConfigSettingsStore::DefaultPath() {
  std::filesystem::path base;
  // The XDG rule: a relative XDG_CONFIG_HOME is invalid and ignored.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
    base = xdg;
  else
    base = HomeDir() / ".config";
  return base / kSettingsVendor / (std::string(kSettingsApp) + ".conf");
}

CFileConfigSettingsStore::CFileConfigSettingsStore(const std::filesystem::path& file) : m_path(file) {
  std::error_code ec;
  std::filesystem::create_directories(m_path.parent_path(), ec);
  // Read from the cleaned text; the store writes the file itself (Flush).
  const std::string text = SoundText(m_path, m_rewriteDue);
  wxStringInputStream in(wxString::FromUTF8(text.data(), text.size()));
  {
    wxLogNull quiet;  // whatever the reader still finds odd is skipped, not shown
    m_config = std::make_unique<wxFileConfig>(in, wxConvUTF8);
  }
  // Values are the user's own text: a folder named "$HOME" must come back as written.
  m_config->SetExpandEnvVars(false);
}

CFileConfigSettingsStore::~CFileConfigSettingsStore() {
  if (m_config) Flush();
}

std::string CFileConfigSettingsStore::GetString(const std::string& section, const std::string& key,
                                                const std::string& fallback) const {
  wxString value;
  if (!m_config->Read(EntryPath(section, key), &value)) return fallback;
  return WxToUtf8(value);
}

bool CFileConfigSettingsStore::Put(const std::string& section, const std::string& key, const std::string& value) {
  const wxString entry = EntryPath(section, key), text = Utf8ToWx(value);
  // The recent files are stored at every start, mostly as they were: each write of the file
  // waits for the disk twice.
  wxString stored;
  if (!m_rewriteDue && m_config->Read(entry, &stored) && stored == text) return false;
  m_config->Write(entry, text);
  return true;
}

void CFileConfigSettingsStore::SetString(const std::string& section, const std::string& key, const std::string& value) {
  if (!Put(section, key, value)) return;
  m_dirty = true;
  Flush();
}

void CFileConfigSettingsStore::SetStrings(const std::string& section,
                                          const std::vector<std::pair<std::string, std::string>>& entries) {
  bool changed = false;
  for (const auto& [key, value] : entries) changed = Put(section, key, value) || changed;
  if (!changed) return;
  m_dirty = true;
  Flush();
}

int64_t CFileConfigSettingsStore::GetInt(const std::string& section, const std::string& key, int64_t fallback) const {
  int64_t v = 0;
  return ParseInt(GetString(section, key), v) ? v : fallback;
}

void CFileConfigSettingsStore::SetInt(const std::string& section, const std::string& key, int64_t value) {
  SetString(section, key, FormatInt(value));
}

void CFileConfigSettingsStore::Flush() {
  if (!m_dirty) return;
  wxMemoryOutputStream out;
  if (!m_config->Save(out, wxConvUTF8)) return;
  std::vector<uint8_t> bytes(out.GetSize());
  out.CopyTo(bytes.data(), bytes.size());
  try {
    WriteFileAtomically(m_path, bytes);
  } catch (const CFileException&) {
    return;  // settings that cannot be written are kept for the next try
  }
  // The settings are the user's own, as the toolkit's own writer kept them.
  chmod(m_path.c_str(), 0600);
  m_dirty = false;
  m_rewriteDue = false;
}
