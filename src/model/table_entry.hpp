#pragma once

#include <cstddef>
#include <iterator>

namespace pq::model {

/// The entry at `index`, or nullptr when the index lies outside the table or list. Every
/// index that comes from the server or from a selection goes through here, so nothing is
/// ever read outside its table: a step that gets nullptr does nothing.
template <class Table>
constexpr auto table_entry(Table& table, long long index) -> decltype(std::data(table)) {
    if (index < 0 || static_cast<unsigned long long>(index) >= std::size(table)) return nullptr;
    return std::data(table) + static_cast<std::size_t>(index);
}

}  // namespace pq::model
