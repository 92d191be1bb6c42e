/*
 * Works out where the program's data may lie, from the running executable's folder, the build's
 * asset folder and the configured install folder.
 */
#include "install/data_dirs.hpp"

namespace pq::install {

std::filesystem::path program_dir() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

std::filesystem::path configured_data_dir() { return PQ_INSTALL_DATA_DIR; }

std::vector<std::filesystem::path> data_dir_candidates(const std::filesystem::path& program_dir,
                                                       const std::filesystem::path& build_assets) {
    std::vector<std::filesystem::path> candidates;
    // A program in /opt/pq/bin yields /opt/pq/share/panelquest; the path is normalised as text,
    // without touching the disk.
    if (!program_dir.empty())
        candidates.push_back((program_dir.parent_path() / "share" / "panelquest").lexically_normal());
    if (!build_assets.empty()) candidates.push_back(build_assets);
    candidates.push_back(configured_data_dir());
    return candidates;
}

}  // namespace pq::install
