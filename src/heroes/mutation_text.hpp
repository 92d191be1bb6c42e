#pragma once

#include <optional>
#include <string>

namespace pq::heroes {

/// "变异:" and the mutation's name; nothing for a number outside the mutation table.
std::optional<std::string> mutation_text(int mutation);

}  // namespace pq::heroes
