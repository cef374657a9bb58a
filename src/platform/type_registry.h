// From a record's 32-bit type tag to a factory of the object that reads it, and the class name the
// object answers. Filled by explicit, idempotent registration calls (static self-registration in a
// static library is dropped by the linker).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

template <class Base>
class TypeRegistry {
 public:
  using Factory = std::unique_ptr<Base> (*)();

  static TypeRegistry& Instance() {
    static TypeRegistry registry;
    return registry;
  }

  // Registering a tag again replaces nothing and is harmless.
  void Register(int32_t tag, Factory factory, const char* className = nullptr) {
    m_entries.emplace(tag, Entry{factory, className});
  }
  bool Contains(int32_t tag) const { return m_entries.count(tag) != 0; }
  // A new default object for the tag, or nullptr when the tag is unknown.
  std::unique_ptr<Base> Create(int32_t tag) const {
    auto it = m_entries.find(tag);
    return it == m_entries.end() ? nullptr : it->second.factory();
  }
  // The class name registered with the tag; nullptr when the tag is unknown or came without one.
  const char* ClassName(int32_t tag) const {
    auto it = m_entries.find(tag);
    return it == m_entries.end() ? nullptr : it->second.className;
  }
  // Every registered tag, ascending.
  std::vector<int32_t> Tags() const {
    std::vector<int32_t> tags;
    for (const auto& [tag, entry] : m_entries) tags.push_back(tag);
    return tags;
  }

 private:
  struct Entry {
    Factory factory;
    const char* className;
  };
  std::map<int32_t, Entry> m_entries;
};
