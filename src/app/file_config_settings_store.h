// The user's settings on disk: a wxFileConfig in the XDG layout,
// $XDG_CONFIG_HOME/Tellwyn Electronics/Dorvane.conf, one group per section.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/settings_store.h"

class wxFileConfig;

class CFileConfigSettingsStore : public ISettingsStore {
 public:
  // Reads the file if it exists, skipping damaged lines; writes go to it at once, through a
  // temporary file renamed over it. A value set to what it is already writes nothing.
  explicit CFileConfigSettingsStore(const std::filesystem::path& file = DefaultPath());
  ~CFileConfigSettingsStore() override;

  // $XDG_CONFIG_HOME (or ~/.config when unset or relative)/Tellwyn Electronics/Dorvane.conf.
  static std::filesystem::path DefaultPath();
  const std::filesystem::path& Path() const { return m_path; }

  std::string GetString(const std::string& section, const std::string& key,
                        const std::string& fallback = {}) const override;
  void SetString(const std::string& section, const std::string& key, const std::string& value) override;
  int64_t GetInt(const std::string& section, const std::string& key, int64_t fallback) const override;
  void SetInt(const std::string& section, const std::string& key, int64_t value) override;
  void SetStrings(const std::string& section, const std::vector<std::pair<std::string, std::string>>& entries) override;
  void Flush() override;

 private:
  std::filesystem::path m_path;
  std::unique_ptr<wxFileConfig> m_config;
  // Puts an entry into the settings; true when that changed what the file is to hold.
  bool Put(const std::string& section, const std::string& key, const std::string& value);

  bool m_dirty = false;       // changed since the file was last written
  bool m_rewriteDue = false;  // the file holds lines the reader skipped: the next write drops them
};
