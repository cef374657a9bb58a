#include "app/file_config_settings_store.h"

#include <pwd.h>
#include <unistd.h>
#include <wx/fileconf.h>

#include <cstdlib>
#include <system_error>

#include "app/wx_text.h"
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
  m_config = std::make_unique<wxFileConfig>(kSettingsApp, kSettingsVendor, wxString(m_path.c_str(), wxConvFile),
                                            wxString(), wxCONFIG_USE_LOCAL_FILE);
  // Values are the user's own text: a folder named "$HOME" must come back as written.
  m_config->SetExpandEnvVars(false);
  m_config->SetUmask(077);
}

CFileConfigSettingsStore::~CFileConfigSettingsStore() {
  if (m_config) m_config->Flush();
}

std::string CFileConfigSettingsStore::GetString(const std::string& section, const std::string& key,
                                                const std::string& fallback) const {
  wxString value;
  if (!m_config->Read(EntryPath(section, key), &value)) return fallback;
  return WxToUtf8(value);
}

void CFileConfigSettingsStore::SetString(const std::string& section, const std::string& key, const std::string& value) {
  m_config->Write(EntryPath(section, key), Utf8ToWx(value));
  m_config->Flush();
}

int64_t CFileConfigSettingsStore::GetInt(const std::string& section, const std::string& key, int64_t fallback) const {
  int64_t v = 0;
  return ParseInt(GetString(section, key), v) ? v : fallback;
}

void CFileConfigSettingsStore::SetInt(const std::string& section, const std::string& key, int64_t value) {
  SetString(section, key, FormatInt(value));
}

void CFileConfigSettingsStore::Flush() { m_config->Flush(); }
