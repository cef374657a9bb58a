// The user's settings (in place of the registry profile): key "Tellwyn Electronics",
// application "Dorvane", section "Settings". wxFileConfig in the XDG layout in the program,
// memory in tests.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

inline constexpr const char* kSettingsVendor = "Tellwyn Electronics";
inline constexpr const char* kSettingsApp = "Dorvane";
inline constexpr const char* kSettingsSection = "Settings";

class ISettingsStore {
 public:
  virtual ~ISettingsStore() = default;
  // Values are UTF-8 (paths and names chosen by the user).
  virtual std::string GetString(const std::string& section, const std::string& key,
                                const std::string& fallback = {}) const = 0;
  virtual void SetString(const std::string& section, const std::string& key, const std::string& value) = 0;
  virtual int64_t GetInt(const std::string& section, const std::string& key, int64_t fallback) const = 0;
  virtual void SetInt(const std::string& section, const std::string& key, int64_t value) = 0;
  // Several entries of one section, stored together (a store on disk writes its file once).
  virtual void SetStrings(const std::string& section, const std::vector<std::pair<std::string, std::string>>& entries) {
    for (const auto& [key, value] : entries) SetString(section, key, value);
  }
  virtual void Flush() {}
};

class MemorySettingsStore : public ISettingsStore {
 public:
  std::string GetString(const std::string& section, const std::string& key,
                        const std::string& fallback = {}) const override;
  void SetString(const std::string& section, const std::string& key, const std::string& value) override;
  int64_t GetInt(const std::string& section, const std::string& key, int64_t fallback) const override;
  void SetInt(const std::string& section, const std::string& key, int64_t value) override;

  std::map<std::string, std::string> values;  // "section/key" -> text
};
