#pragma once

#include <filesystem>
#include <istream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace pq::layering {

/// A floors table that cannot be read; the message says why.
class FloorsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Each folder of src/ and the floor it stands on (1 is the ground).
using Floors = std::map<std::string, int>;

/// Reads the table under the heading "### Layers" of a Markdown text: rows
/// "| FLOOR | `folder`, `folder` |". Throws FloorsError for a missing or empty table, a
/// floor below 1 or a folder on two floors.
Floors read_floors(std::istream& markdown);

/// One arrow from a folder to another: a file's include or a library's link.
struct Arrow {
    std::string where;  ///< "src/app/client.cpp:7" or "pq_app links pq_battle"
    std::string from;   ///< the folder it starts in
    std::string to;     ///< the folder it points at
};

/// The includes between folders in every .hpp and .cpp below `src`: `#include "X/..."`
/// where X is another folder of `src`.
std::vector<Arrow> include_arrows(const std::filesystem::path& src);

/// The links of the build's "TARGET FOLDER LINKED LINKED_FOLDER" lines, between folders.
std::vector<Arrow> link_arrows(std::istream& links);

/// The folders directly in `src`.
std::vector<std::string> folders_of(const std::filesystem::path& src);

/// What breaks the floors, one line each: an arrow that does not point to a lower floor,
/// a folder on no floor, a floor's folder that does not exist.
std::vector<std::string> offences(const Floors& floors, const std::vector<std::string>& folders,
                                  const std::vector<Arrow>& arrows);

}  // namespace pq::layering
