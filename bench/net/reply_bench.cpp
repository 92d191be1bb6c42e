// How fast replies go from bytes on the socket to the handler that reads them.

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "net/dispatcher.hpp"
#include "net/reply_framer.hpp"
#include "net/reply_queue.hpp"
#include "net/wire.hpp"

namespace {

using pq::net::Dispatcher;
using pq::net::Parts;

// Every reply type the client knows, so lookups run against a table of the real size.
constexpr std::array reply_types = {
    "xinxi", "zhuce", "login", "level", "change_name", "change_mima", "change_zhanghao", "now_jy", "shangzheng",
    "shengxing_send", "zhuanhuang_send", "get_juese", "genggai_zhiye", "shengxing", "get_add_sanwei",
    "get_shuxing", "get_chongwu", "qianghua", "wq_sl", "getwuqi", "wuqiXq", "get_bianyi2", "tihuan", "xilian",
    "chuanxie", "suoding", "shengjie", "chushou", "wuqi_fenjie", "wuqi_add", "get_wupin", "wupin_add",
    "wupin_add2", "wupin_jian", "wupin_jian2", "get_beibao", "get_yinxiang", "dankai_yinxiang", "xj_chakan",
    "xj_shengji", "get_xianjian", "get_fabao_xq", "get_fabao", "get_fabao2", "get_huoqu", "get_shenqi",
    "shenqi_bat", "get_shenqi_xq", "wuxing", "wp_shangjia", "get_jieyu", "get_jy_wp", "get_jiaoyi", "goumai_wp",
    "get_jiaoyi2", "get_jiaoyi3", "wuqiXq_jiaoyi", "shangjia", "goumai_wq", "xiajia_wq", "get_paihang",
    "get_ggt", "chat", "youjian_get", "lingqu_youjian", "lingqu_jyc", "get_jyc", "get_renwu_zx", "zx_lingqu",
    "get_renwu", "get_renwu2", "get_chengjiu", "get_huiyuan", "jy", "jb", "jb_b", "chongzhi", "shuangbei",
    "cheng_shengji", "jiacheng_xilian", "lingqu_guolufei", "jinru_cheng", "shezhi_guolufei", "zhucheng_xq",
    "get_cheng", "chuangjian_zc", "kuang_bat", "kuang_sh", "get_kuang_xq", "kuang_ss", "kuang_cj", "get_tian",
    "fangqi_send", "fangqi_get", "tunshi_send", "pifu_tunshi", "pifu_shuaxin", "pifu_chuanxie", "pifu_cname",
    "pifu_dianji", "pifu_add", "get_pifu", "ss_a", "bat_s", "bat_js_sb", "bat_js_sl", "bat_js_sl2",
    "get_lingzhu", "yuanzheng_cz", "yuanzheng_xz", "yz_texiao", "yz_texiao2", "get_yuanzheng", "get_texiao",
    "get_zhuansheng_bat", "zz_faosng", "zhuansheng", "get_zs", "get_mijing", "mijing_bat", "yuanzheng_bat",
    "tiankong_bat", "zengfu_bat", "lingzhu_bat", "baoxiang_bat", "shijie_battle", "get_fuben", "get_room",
    "get_roomxq", "jinru_room", "ditu_change", "get_baoxiang", "zhuangbei2", "kai_baoxiang", "kai_baoxiang2",
    "get_baodi", "zidong_huishou", "get_huishou",
};

/// A listing of `records` equipment records, one per part, as the server sends them.
std::string listing_reply(int records) {
    std::string line = "getwuqi";
    for (int i = 0; i < records; ++i) {
        line += "|" + std::to_string(1000 + i) + "[3[12[青龙剑[1500[320[0[1[8[2[0[5[0[7";
    }
    return line + "|1";
}

/// What a busy minute looks like: battle actions, notices, updates and a listing.
std::vector<std::string> reply_mix() {
    return {
        "bat_s|3|1]4]7|1250]80]35]0]0]0",
        "xinxi|上架成功",
        "wupin_add|17|3",
        "jb|1520033",
        "bat_s|5|2|880]72]0]1]0]0",
        "chat|玩家甲|0|有人组队吗|-1",
        listing_reply(40),
        "xintiao|ignored",
    };
}

void BM_SplitReply(benchmark::State& state) {
    const std::string line = listing_reply(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const Parts parts(line, pq::net::field_separator);
        benchmark::DoNotOptimize(parts.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_SplitReply)->Arg(1)->Arg(40)->Arg(200);

void BM_FenxiGet(benchmark::State& state) {
    Dispatcher dispatcher;
    long long read = 0;
    for (const char* type : reply_types) {
        // Each handler reads its first field, as nearly every real one does.
        dispatcher.add(type, [&read](const Parts& parts) {
            if (parts.size() > 1) read += static_cast<long long>(parts.at(1).size());
        });
    }
    const auto lines = reply_mix();
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const auto& line : lines) {
            dispatcher.fenxi_get(line);
            bytes += line.size();
        }
    }
    benchmark::DoNotOptimize(read);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lines.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_FenxiGet);

void BM_FrameFullRead(benchmark::State& state) {
    // One full-size read of the reply mix, cut at an arbitrary point like a real read.
    std::string stream;
    const auto lines = reply_mix();
    while (stream.size() < 102400) {
        for (const auto& line : lines) stream += line + ";";
    }
    stream.resize(102400);
    pq::net::ReplyFramer framer(1 << 20);
    std::vector<std::string> out;
    for (auto _ : state) {
        out.clear();
        framer.feed(stream, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_FrameFullRead);

void BM_QueueAndDispatch(benchmark::State& state) {
    // The round trip of one reply: queued by the receive side, taken and dispatched by the pump.
    Dispatcher dispatcher;
    for (const char* type : reply_types) dispatcher.add(type, [](const Parts& parts) { benchmark::DoNotOptimize(parts.size()); });
    pq::net::ReplyQueue queue;
    const auto lines = reply_mix();
    for (auto _ : state) {
        for (const auto& line : lines) queue.push(line);
        while (auto line = queue.take()) dispatcher.fenxi_get(*line);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lines.size()));
}
BENCHMARK(BM_QueueAndDispatch);

}  // namespace
