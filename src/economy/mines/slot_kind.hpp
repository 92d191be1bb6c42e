#pragma once

#include <string>

namespace pq::economy::mines {

/// The kind's name from `kuang_str`, with its colour markup; a kind outside the table
/// (the server sends none) has no name.
std::string kind_name(int pz);

}  // namespace pq::economy::mines
