// Frame time of drawing a full game screen off-screen at the window's default size (a
// steady frame, one drawn from nothing, a changing label, a scrolling list), and the
// process's peak memory once the screen's textures are made. PQ_BENCH_PICTURE=file.png
// also writes the first frame, to look at.
#include <sys/resource.h>

#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/scene.hpp"
#include "render/offscreen.hpp"
#include "render/resources.hpp"

namespace {

using namespace pq;
using engine::Node;

// Returns a node that belongs to the caller until add_child takes it over by move; add_child gives
// back a reference, which full_scene uses to fill in pictures, texts and children.
std::unique_ptr<Node> sized(std::string name, engine::Vec2 position, engine::Vec2 size) {
    auto n = std::make_unique<Node>(std::move(name));
    n->position = position;
    n->size = size;
    return n;
}

/// A backpack screen: header with balances, a scrolling list of 40 rows (picture, name,
/// stats with colour tags, a bar, two buttons) and a menu bar of five buttons.
std::unique_ptr<Node> full_scene(int* node_count) {
    // The ticker and scrolling benchmarks reach into this tree by child index, so the order of
    // add_child calls matters: the panel must stay the root's first child, the title the panel's
    // first and the list its sixth.
    auto root = sized("canvas", {0, 0}, {engine::Scene::canvas_width, engine::Scene::canvas_height});
    root->image = engine::Image{"bg", {}, 1};
    Node& panel = root->add_child(sized("panel", {0, 40}, {1040, 1600}));
    panel.image = engine::Image{"panel", {}, 1};
    Node& title = panel.add_child(sized("title", {0, 740}, {800, 90}));
    title.text = engine::Text{"装备背包", engine::Color::grey(0.15f), 60, engine::TextAlign::center};
    // Adds four children to the panel, at indexes 1 to 4: coins at x -440 and 60, with their
    // amounts at -260 and 240.
    for (int i = 0; i < 2; ++i) {
        Node& coin = panel.add_child(sized("coin", {-440.0f + 500 * i, 660}, {60, 60}));
        coin.image = engine::Image{i == 0 ? "icon_gold" : "icon_diamond", {}, 1};
        Node& amount = panel.add_child(sized("amount", {-260.0f + 500 * i, 660}, {280, 60}));
        amount.text = engine::Text{i == 0 ? "金币:1234567" : "钻石:8888", engine::Color::grey(0.2f), 36, engine::TextAlign::left};
    }
    Node& list = panel.add_child(sized("list", {0, -60}, {980, 1300}));
    list.layout = engine::Layout{engine::Layout::Kind::vertical, 10, 10, {}, true, 0};
    const char* kinds[] = {"wuqi", "jie", "tou", "yifu", "xie"};
    for (int r = 0; r < 40; ++r) {
        // Rows get no position of their own, unlike the other nodes here, because the list's
        // vertical layout sets them out.
        Node& row = list.add_child(sized("row", {}, {960, 150}));
        row.image = engine::Image{"row", {}, 1};
        row.button.emplace();
        Node& pic = row.add_child(sized("pic", {-400, 0}, {120, 120}));
        // Forty rows share ten pictures, since both remainders repeat after ten: row 0 uses
        // zb/wuqi_1, row 5 zb/wuqi_6, and row 10 zb/wuqi_1 again.
        pic.image = engine::Image{"zb/" + std::string(kinds[r % 5]) + "_" + std::to_string(r % 10 + 1), {}, 1};
        Node& name = row.add_child(sized("name", {-80, 35}, {480, 60}));
        // The row number makes the forty names differ, as it does the attack figures below, so one
        // row's text cannot stand in for another's.
        name.text = engine::Text{"<color=#E67E22>传说</color>之剑 +" + std::to_string(r), engine::Color::grey(0.15f), 40,
                                 engine::TextAlign::left};
        Node& stats = row.add_child(sized("stats", {-80, -30}, {480, 50}));
        stats.text = engine::Text{"攻击:<color=#34C759>+" + std::to_string(100 + r) + "</color> 速度:+12",
                                  engine::Color::grey(0.35f), 30, engine::TextAlign::left};
        Node& bar_bg = row.add_child(sized("bar_bg", {250, 40}, {200, 20}));
        bar_bg.image = engine::Image{"bar_bg", {}, 1};
        Node& bar = bar_bg.add_child(sized("bar", {0, 0}, {200, 20}));
        // The cast comes before the division so the result keeps its fraction: row 7 gives 0.7 and
        // row 10 starts again at 0.
        bar.image = engine::Image{"bar_fill", {0.2f, 0.7f, 0.3f, 1}, static_cast<float>(r % 10) / 10};
        for (int b = 0; b < 2; ++b) {
            Node& button = row.add_child(sized("button", {210.0f + 160 * b, -30}, {140, 64}));
            button.image = engine::Image{b == 0 ? "button_primary" : "button_danger", {}, 1};
            button.button.emplace();
            Node& caption = button.add_child(sized("caption", {0, 0}, {140, 64}));
            caption.text = engine::Text{b == 0 ? "穿戴" : "出售", {1, 1, 1, 1}, 32, engine::TextAlign::center};
        }
    }
    Node& bar = root->add_child(sized("menu", {0, -880}, {1080, 160}));
    const char* icons[] = {"beibao", "fuben", "pifu", "shenqi", "juese"};
    const char* captions[] = {"背包", "副本", "皮肤", "神器", "角色"};
    for (int i = 0; i < 5; ++i) {
        // Entries are 216 apart, a fifth of the menu's 1080, so they stand at -432, -216, 0, 216
        // and 432 with gaps of 16 between them.
        Node& entry = bar.add_child(sized("entry", {-432.0f + 216 * i, 0}, {200, 150}));
        entry.image = engine::Image{"down", {}, 1};
        entry.button.emplace();
        Node& icon = entry.add_child(sized("icon", {0, 20}, {80, 80}));
        icon.image = engine::Image{icons[i], {}, 1};
        Node& caption = entry.add_child(sized("caption", {0, -48}, {200, 44}));
        caption.text = engine::Text{captions[i], engine::Color::grey(0.3f), 32, engine::TextAlign::center};
    }
    int count = 0;
    // A lambda cannot call itself by name, so it is passed to itself as the first argument.
    auto walk = [&](auto& self, Node& n) -> void {
        ++count;
        for (const auto& c : n.children()) self(self, *c);
    };
    // The root is counted too: 8 nodes for the root, panel, title, balances and list, 400 for
    // forty rows of ten, and 16 for the menu, 424 in all.
    walk(walk, *root);
    *node_count = count;
    return root;
}

render::RenderSettings bench_settings() {
    render::RenderSettings s;
    s.images.folder = std::string(PQ_ASSET_DIR) + "/images";
    return s;
}

double peak_rss_mib() {
    // This is the highest value the process has reached so far and it does not fall again, so a
    // benchmark's figure also covers whatever ran before it in the same process.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_DrawFullScene(benchmark::State& state) {
    // The last argument, 0, keeps a driver that is already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    render::Resources resources(bench_settings());
    render::OffscreenTarget target(resources, {540, 960});
    int nodes = 0;
    auto root = full_scene(&nodes);
    target.draw(*root);  // first frame makes the textures
    // Written before the timed loop, so saving the file does not count towards the frame time. The
    // library may call this function several times while it settles on an iteration count, and
    // each call writes the picture again.
    if (const char* picture = std::getenv("PQ_BENCH_PICTURE")) render::write_png(target.surface(), picture);
    for (auto _ : state) target.draw(*root);
    state.counters["nodes"] = nodes;
    state.counters["peak_rss_MiB"] = peak_rss_mib();
}
BENCHMARK(BM_DrawFullScene)->Unit(benchmark::kMillisecond);

// The same screen drawn from nothing every frame, as after the window is resized.
void BM_RedrawFullScene(benchmark::State& state) {
    render::Resources resources(bench_settings());
    render::OffscreenTarget target(resources, {540, 960});
    int nodes = 0;
    auto root = full_scene(&nodes);
    // One untimed frame first, so that loading pictures and making textures stays out of the
    // measured redraws.
    target.draw(*root);
    for (auto _ : state) target.redraw(*root);
}
BENCHMARK(BM_RedrawFullScene)->Unit(benchmark::kMillisecond);

// The worst steady case: one label changes every frame (a countdown), so one text is set.
void BM_DrawSceneWithTicker(benchmark::State& state) {
    render::Resources resources(bench_settings());
    render::OffscreenTarget target(resources, {540, 960});
    int nodes = 0;
    auto root = full_scene(&nodes);
    // Panel, then title. The reference stays good through the loop because the tree is not changed
    // after it is built, only the text inside this node.
    engine::Text& title = *root->child(0).child(0).text;
    target.draw(*root);
    int tick = 0;
    for (auto _ : state) {
        // The counter gives a string that differs from the last frame's, so the label has to be
        // set anew in each timed frame.
        title.text = "宝箱开启倒计时:" + std::to_string(++tick);
        target.draw(*root);
    }
    state.counters["peak_rss_MiB"] = peak_rss_mib();
}
BENCHMARK(BM_DrawSceneWithTicker)->Unit(benchmark::kMillisecond);

// Scrolling moves every row, so nothing can be reused from the last frame but textures.
void BM_DrawScrollingList(benchmark::State& state) {
    render::Resources resources(bench_settings());
    render::OffscreenTarget target(resources, {540, 960});
    int nodes = 0;
    auto root = full_scene(&nodes);
    // The title is child 0 and the two coin and amount pairs are 1 to 4, which makes the list
    // child 5. A node added to the panel before the list would shift this index.
    engine::Layout& list = *root->child(0).child(5).layout;
    target.draw(*root);
    float scroll = 0;
    for (auto _ : state) {
        // Runs 37, 74 and so on up to 4033, the first value above 4000, then returns to 0, so two
        // frames in a row never share an offset. The rows alone are 6000 high and the list shows
        // 1300, so the offset stays short of the end.
        scroll = scroll > 4000 ? 0 : scroll + 37;
        list.scroll = scroll;
        target.draw(*root);
    }
}
BENCHMARK(BM_DrawScrollingList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
