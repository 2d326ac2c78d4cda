#pragma once
// A small fixed table of entries looked up by exact name: a class's methods or fields. Tables
// are built once per class and hold a handful of entries, so a scan beats a hash.

#include <initializer_list>
#include <string_view>
#include <vector>

namespace engine {

template <class EntryType>
class NamedTable {
public:
    using Entry = EntryType;

    NamedTable() = default;
    NamedTable(std::initializer_list<Entry> entries) : entries_(entries) {}

    /// The entry with that exact name, or nullptr.
    const Entry* find(std::string_view name) const {
        for (const auto& e : entries_)
            if (e.name == name) return &e;
        return nullptr;
    }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace engine
