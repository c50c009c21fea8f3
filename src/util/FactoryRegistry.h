#pragma once
// FactoryRegistry: the factories of one kind of object (undo records, mouse tools, command
// targets, commands, filters), each filed under its key, in the order they were added. A
// library adds its own through a Register function that start-up calls; nothing registers
// itself, so what a program holds is exactly what its start-up asked for.
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

template <class Key, class Product, class... Args>
class FactoryRegistry {
public:
    using Factory = std::function<std::unique_ptr<Product>(Args...)>;
    struct Entry {
        Key key;
        Factory create;
    };

    // Files the factory under the key. A key already taken keeps its first factory and is
    // noted among the clashes, and an empty factory is refused: both answer false.
    bool Add(Key key, Factory create)
    {
        if (!create) return false;
        if (m_index.contains(key)) {
            m_clashes.push_back(std::move(key));
            return false;
        }
        m_index.emplace(key, m_entries.size());
        m_entries.push_back({std::move(key), std::move(create)});
        return true;
    }

    // A new object from the key's factory; null for a key without one.
    std::unique_ptr<Product> Create(const Key& key, Args... args) const
    {
        const auto found = m_index.find(key);
        return found == m_index.end() ? nullptr : m_entries[found->second].create(std::forward<Args>(args)...);
    }

    bool Contains(const Key& key) const { return m_index.contains(key); }
    // Every entry, in the order it was added.
    const std::vector<Entry>& Entries() const { return m_entries; }
    // Every key added again after it was taken, in the order of those attempts. Two libraries
    // choosing one key would otherwise lose one of their factories without a sign.
    const std::vector<Key>& Clashes() const { return m_clashes; }

private:
    std::vector<Entry> m_entries;
    std::vector<Key> m_clashes;
    std::map<Key, std::size_t> m_index;
};
