#pragma once

#include <istream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace pq::layering {

/// The functions a source file keeps to itself: defined at the top of an anonymous
/// namespace or `static` at file scope, as the house style lays them out (column 0).
std::set<std::string> private_functions(std::string_view source);

/// The names `source` calls or declares as free functions: each `name(` not preceded by a
/// member access (`.`, `->`) or a scope (`::`).
std::set<std::string> free_calls(std::string_view source);

/// One source of a target that the unity build compiles with others.
struct UnitySource {
    std::string target;
    std::string path;
};

/// The build's "TARGET PATH" lines.
std::vector<UnitySource> read_unity_sources(std::istream& lines);

/// Where compiling a target's files together could change what a call means: a function
/// private to one file whose name another file of the same target calls as a free function
/// (in one unit the call could reach it), one line each. Names found by argument type on
/// purpose (`PrintTo`) are left out.
std::vector<std::string> unity_clashes(const std::vector<UnitySource>& sources);

}  // namespace pq::layering
