/*
 * Keeps settings in a map as text under "section/key", integers included, so a number written with
 * SetInt can also be read with GetString.
 */
#include "platform/settings_store.h"

#include "platform/numbers.h"

std::string MemorySettingsStore::GetString(const std::string& section, const std::string& key,
                                           const std::string& fallback) const {
  auto it = values.find(section + "/" + key);
  return it == values.end() ? fallback : it->second;
}

void MemorySettingsStore::SetString(const std::string& section, const std::string& key, const std::string& value) {
  values[section + "/" + key] = value;
}

int64_t MemorySettingsStore::GetInt(const std::string& section, const std::string& key, int64_t fallback) const {
  auto it = values.find(section + "/" + key);
  int64_t v = 0;
  // Text that is not a whole integer, such as "12x", gives the fallback just like a missing entry.
  return it != values.end() && ParseInt(it->second, v) ? v : fallback;
}

void MemorySettingsStore::SetInt(const std::string& section, const std::string& key, int64_t value) {
  values[section + "/" + key] = FormatInt(value);
}
