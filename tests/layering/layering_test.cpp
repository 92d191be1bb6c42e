/*
 * Holds the real source tree to its floors table and tests the checker itself on small made-up
 * inputs. The first test joins include arrows and link arrows and expects no offences. The others
 * build a temporary tree with known mistakes, or feed short Markdown texts to read_floors, so that
 * a checker that finds nothing cannot pass unnoticed.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "layering/floors.hpp"
#include "layering/lines_of.hpp"
#include "support/temp_folder.hpp"

namespace pq::layering {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// The tree as it stands: docs/design.md's floors against every include of src/ and every
// link between its libraries (written by the configure step).
TEST(Layering, FoldersOnlyPointDown) {
    const std::filesystem::path root = PQ_SOURCE_DIR;
    std::ifstream design(root / "docs" / "design.md");
    std::ifstream links(std::filesystem::path(PQ_BINARY_DIR) / "layering_links.txt");
    // A stream that failed to open would read as empty, so both files are asserted before their
    // contents are used.
    ASSERT_TRUE(design) << "docs/design.md cannot be read";
    ASSERT_TRUE(links) << "the build wrote no layering_links.txt";

    std::vector<Arrow> arrows = include_arrows(root / "src");
    // Remembers how many arrows came from includes, so the asserts below can tell that each source
    // gave some. Without arrows the check would find no fault and pass for the wrong reason.
    const std::size_t includes = arrows.size();
    for (Arrow& arrow : link_arrows(links)) arrows.push_back(std::move(arrow));
    ASSERT_GT(includes, 0u);
    ASSERT_GT(arrows.size(), includes) << "no links between the libraries were read";

    const std::vector<std::string> found =
        offences(read_floors(design), folders_of(root / "src"), arrows);
    EXPECT_THAT(found, IsEmpty()) << lines_of(found);
}

// The floors are ground 1, left and right 2, top 3 and gone 4, while stray is left off the table.
// Each mistake must give exactly one line and the allowed includes none.
TEST(Layering, NamesEveryArrowThatPointsUpOrAcrossAndEveryFolderOffTheTable) {
    test::TempFolder tree;
    tree.write("src/ground/base.hpp", "#pragma once\n");
    tree.write("src/left/left.hpp", "#include \"ground/base.hpp\"\n#include \"left/other.hpp\"\n");
    // Neither include makes an arrow: one uses angle brackets, and nested is not a folder of src.
    tree.write("src/left/other.hpp", "#include <vector>\n#include \"nested/local.hpp\"\n");
    tree.write("src/right/right.cpp", "#include \"ground/base.hpp\"\n\n  #  include \"left/left.hpp\"\n");
    tree.write("src/ground/base.cpp", "#include \"top/top.hpp\"\n");
    tree.write("src/top/top.hpp", "#include \"left/left.hpp\"\n#include \"right/right.hpp\"\n");
    // A .txt file is not scanned, whatever it contains.
    tree.write("src/top/notes.txt", "#include \"ground/base.hpp\"\n");
    // Stray has no floor, so this include adds no offence beyond the line about the folder itself.
    tree.write("src/stray/stray.hpp", "#include \"top/top.hpp\"\n");
    std::istringstream design(
        "# Design\n\n### Layers\n\n| floor | folders |\n|---|---|\n"
        "| 3 | `top` |\n| 2 | `left`, `right` |\n| 1 | `ground` |\n| 4 | `gone` |\n\n## Next\n");
    // Of the three links only ground to top points up. Top to left goes down from 3 to 2, and the
    // last one stays inside left.
    std::istringstream links("pq_ground ground pq_top top\npq_top top pq_left left\n"
                             "pq_left left pq_left2 left\n");

    std::vector<Arrow> arrows = include_arrows(tree / "src");
    for (Arrow& arrow : link_arrows(links)) arrows.push_back(std::move(arrow));

    EXPECT_THAT(offences(read_floors(design), folders_of(tree / "src"), arrows),
                UnorderedElementsAre(
                    "src/stray stands on no floor",
                    "floor 4 names src/gone, which does not exist",
                    "src/right/right.cpp:3: right (floor 2) reaches across to left (floor 2)",
                    "src/ground/base.cpp:1: ground (floor 1) reaches up to top (floor 3)",
                    "pq_ground links pq_top: ground (floor 1) reaches up to top (floor 3)"));
}

TEST(Layering, TheFloorsTableMustBeThereAndNameEachFolderOnce) {
    // The row under "## Layers" does not count because the heading's level differs, and the right
    // heading has no rows, so no floors are found.
    std::istringstream elsewhere("## Layers\n| 1 | `engine` |\n### Layers\ntext only\n");
    EXPECT_THROW(read_floors(elsewhere), FloorsError);

    std::istringstream twice("### Layers\n| 2 | `net` |\n| 1 | `engine`, `net` |\n");
    EXPECT_THROW(read_floors(twice), FloorsError);

    std::istringstream good("### Layers\n| floor | folders |\n|---|---|\n| 2 | `net` |\n| 1 | `engine` |\n");
    // The result is a map, so engine comes first by name although net is first in the text.
    EXPECT_THAT(read_floors(good), ElementsAre(std::pair<const std::string, int>("engine", 1),
                                               std::pair<const std::string, int>("net", 2)));
}

}  // namespace
}  // namespace pq::layering
