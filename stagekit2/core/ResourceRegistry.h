#pragma once
// One kind of named resource: the objects already made, by name, and the
// definitions to make them from on first use. The loader thread registers and
// makes objects while the main thread looks them up, so every map access is
// under the registry's lock; making an object (a file load) happens outside
// it, and the result is inserted, or dropped when another thread got there
// first. Objects belong to the registry until purged or destroyed; lookups
// hand out borrowed pointers.
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>

template <typename T>
class ResourceRegistry {
 public:
  using ObjectMap = std::map<std::u16string, T*>;
  using DefinitionMap = std::map<std::u16string, std::u16string>;
  // Makes an object from its name and definition; may return null.
  using Maker = std::function<T*(const std::u16string& name, const std::u16string& definition)>;

  ResourceRegistry() = default;
  // Frees the maps only; their objects are deleted by Destroy, at shut-down.
  ~ResourceRegistry() {
    delete m_objects;
    delete m_definitions;
  }
  ResourceRegistry(const ResourceRegistry&) = delete;
  ResourceRegistry& operator=(const ResourceRegistry&) = delete;

  // The maps themselves, made empty on first use. Whoever walks them holds no
  // lock: only while no other thread registers.
  ObjectMap& Objects() {
    std::lock_guard<std::mutex> guard(m_lock);
    return ObjectsLocked();
  }
  DefinitionMap& Definitions() {
    std::lock_guard<std::mutex> guard(m_lock);
    return DefinitionsLocked();
  }

  // Replaces an entry without deleting the object held before.
  void Register(T* object, const std::u16string& name) {
    std::lock_guard<std::mutex> guard(m_lock);
    ObjectsLocked()[name] = object;
  }
  void RegisterDefinition(const std::u16string& name, const std::u16string& definition) {
    std::lock_guard<std::mutex> guard(m_lock);
    DefinitionsLocked()[name] = definition;
  }

  T* Find(const std::u16string& name) {
    std::lock_guard<std::mutex> guard(m_lock);
    return FindLocked(name);
  }

  bool FindDefinition(const std::u16string& name, std::u16string& definition) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_definitions) return false;
    auto found = m_definitions->find(name);
    if (found == m_definitions->end()) return false;
    definition = found->second;
    return true;
  }

  // The registered object; else one made from the registered definition and
  // registered under the name; else null.
  T* FindOrMake(const std::u16string& name, const Maker& make) {
    if (T* object = Find(name)) return object;
    std::u16string definition;
    if (!FindDefinition(name, definition)) return nullptr;
    T* made = make(name, definition);
    if (!made) return nullptr;
    return Insert(made, name);
  }

  // Registers a freshly made object unless another one got the name first,
  // in which case the fresh one is deleted and the other returned.
  T* Insert(T* made, const std::u16string& name) {
    T* kept = nullptr;
    {
      std::lock_guard<std::mutex> guard(m_lock);
      kept = FindLocked(name);
      if (!kept) {
        ObjectsLocked()[name] = made;
        return made;
      }
    }
    delete made;
    return kept;
  }

  // Deletes the object held under the name; its definition stays.
  void Purge(const std::u16string& name) {
    T* object = nullptr;
    {
      std::lock_guard<std::mutex> guard(m_lock);
      if (!m_objects) return;
      auto found = m_objects->find(name);
      if (found == m_objects->end()) return;
      object = found->second;
      m_objects->erase(found);
      // An object held under a second name stays alive for that name.
      for (const auto& entry : *m_objects)
        if (entry.second == object) return;
    }
    delete object;
  }

  // Deletes every object (each once) and both maps.
  void Destroy() {
    ObjectMap* objects = nullptr;
    DefinitionMap* definitions = nullptr;
    {
      std::lock_guard<std::mutex> guard(m_lock);
      objects = m_objects;
      definitions = m_definitions;
      m_objects = nullptr;
      m_definitions = nullptr;
    }
    if (objects) {
      std::set<T*> owned;
      for (const auto& entry : *objects) owned.insert(entry.second);
      for (T* object : owned) delete object;
    }
    delete objects;
    delete definitions;
  }

  // Runs the function under the lock (for state kept beside the maps).
  template <typename Function>
  auto Locked(Function function) {
    std::lock_guard<std::mutex> guard(m_lock);
    return function();
  }

 private:
  ObjectMap& ObjectsLocked() {
    if (!m_objects) m_objects = new ObjectMap;
    return *m_objects;
  }
  DefinitionMap& DefinitionsLocked() {
    if (!m_definitions) m_definitions = new DefinitionMap;
    return *m_definitions;
  }
  T* FindLocked(const std::u16string& name) {
    if (!m_objects) return nullptr;
    auto found = m_objects->find(name);
    return found == m_objects->end() ? nullptr : found->second;
  }

  std::mutex m_lock;
  ObjectMap* m_objects = nullptr;
  DefinitionMap* m_definitions = nullptr;
};
