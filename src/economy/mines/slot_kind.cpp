/*
 * Looks up the display name of a slot kind and returns it as a string of its own.
 */
#include "economy/mines/slot_kind.hpp"

#include "model/controller_tables.hpp"
#include "model/table_entry.hpp"

namespace pq::economy::mines {

std::string kind_name(int pz) {
    const auto* name = model::table_entry(model::kuang_str, pz);
    // The empty string lets callers append the result without a check.
    return name ? std::string(*name) : std::string();
}

}  // namespace pq::economy::mines
