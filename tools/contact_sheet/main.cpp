// Lays screenshots out as small tiles with their names into one PNG, to look over many
// panels at a glance (the playthrough bot's contact sheet):
//
//     panelquest-contact-sheet sheet.png shots/          every PNG in the folder, by name
//     panelquest-contact-sheet sheet.png a.png b.png     these, in this order

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <vector>

#include "contact_sheet.hpp"
#include "render/offscreen.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> pictures_named_by(int argc, char** argv) {
    std::vector<fs::path> pictures;
    for (int i = 2; i < argc; ++i) {
        const fs::path argument = argv[i];
        if (!fs::is_directory(argument)) {
            pictures.push_back(argument);
            continue;
        }
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(argument))
            if (entry.is_regular_file() && entry.path().extension() == ".png") found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        pictures.insert(pictures.end(), found.begin(), found.end());
    }
    return pictures;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT.png (FOLDER | PICTURE.png)...\n", argv[0]);
        return 2;
    }
    try {
        const std::vector<fs::path> pictures = pictures_named_by(argc, argv);
        if (pictures.empty()) {
            std::fprintf(stderr, "no pictures to lay out\n");
            return 1;
        }
        pq::render::FontLibrary fonts(pq::render::FontSettings{});
        const auto sheet = pq::tools::make_contact_sheet(pictures, pq::tools::SheetLayout{}, fonts);
        pq::render::write_png(sheet.get(), argv[1]);
        std::printf("%zu pictures in %s (%dx%d)\n", pictures.size(), argv[1], sheet->w, sheet->h);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
