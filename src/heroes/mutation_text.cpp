/*
 * Builds a mutation's display text, using the number as a direct index into bianyi_sz, with no
 * offset.
 */
#include "heroes/mutation_text.hpp"

#include "model/globe.hpp"
#include "model/table_entry.hpp"

namespace pq::heroes {

std::optional<std::string> mutation_text(int mutation) {
    const auto* name = model::table_entry(model::globe::bianyi_sz, mutation);
    if (name == nullptr) return std::nullopt;
    return "变异:" + std::string(*name);
}

}  // namespace pq::heroes
