// From a record's 32-bit type tag to a factory of the object that reads it. Filled by explicit,
// idempotent registration calls (static self-registration in a static library is dropped by the
// linker).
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
  void Register(int32_t tag, Factory factory) { m_factories.emplace(tag, factory); }
  bool Contains(int32_t tag) const { return m_factories.count(tag) != 0; }
  // Every registered tag, in ascending order.
  std::vector<int32_t> Tags() const {
    std::vector<int32_t> tags;
    for (const auto& entry : m_factories) tags.push_back(entry.first);
    return tags;
  }
  // A new default object for the tag, or nullptr when the tag is unknown.
  std::unique_ptr<Base> Create(int32_t tag) const {
    auto it = m_factories.find(tag);
    return it == m_factories.end() ? nullptr : it->second();
  }

 private:
  std::map<int32_t, Factory> m_factories;
};
