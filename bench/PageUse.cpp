#include "bench/PageUse.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/AppOptions.h"
#include "app/HeadlessApp.h"
#include "engine/render/DrawListBuilder.h"
#include "platform/common/AtlasRegistry.h"
#include "platform/headless/runner/Runner.h"
#include "platform/sdl/SdlRenderer.h"

namespace pc::bench {

namespace {

namespace fs = std::filesystem;

constexpr int kScale = 2;            // the atlas scale a 1280 x 720 window draws from
constexpr double kPxPerUnit = 1.55;  // what that window draws
// What one frame may draw: the window's texture budget (a frame that needs more draws whole,
// over it, and the window's memory with it).
const double kBudgetMb = static_cast<double>(SdlRenderer::kDefaultBudgetBytes) / 1e6;
constexpr size_t kWindowFrames = 1;  // frames a page counts as recently drawn
const std::string kLauncher = "launcher";

// A scenario and the app options its .args file gives (seed, window size).
struct Play {
    fs::path script;
    AppOptions options;
};

std::vector<Play> scenarios(const std::string& packages, const std::string& sourceDir) {
    std::vector<Play> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(sourceDir + "/tests/games", ec);
         !ec && it != fs::recursive_directory_iterator(); ++it) {
        const fs::path& p = it->path();
        if (p.extension() != ".txt" || p.filename() == "CMakeLists.txt") continue;
        Play play{p, {}};
        AppOptions& o = play.options;
        o.headless = true;
        o.width = 800;
        o.height = 480;
        o.ads = "none";
        o.packageDir = packages;
        std::ifstream args(fs::path(p).replace_extension(".args"));
        for (std::string w; args >> w;) {
            if (w == "--seed") args >> o.seed;
            if (w == "--size" && args >> w) std::sscanf(w.c_str(), "%dx%d", &o.width, &o.height);
        }
        out.push_back(play);
    }
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.script < b.script; });
    return out;
}

// A page of one package at the measured scale.
using PageKey = std::pair<std::string, int>;

// Megabytes of w x h pixels of the 2x atlas as the window holds them.
double windowMb(int w, int h) {
    double shrink = kPxPerUnit / kScale;
    return w * h * 4.0 * shrink * shrink / 1e6;
}

struct Tally {
    struct Screen {
        std::set<PageKey> pages;                                         // every page drawn
        std::map<std::pair<std::string, std::string>, double> drawings;  // (package, name) -> MB
    };
    std::map<std::string, Screen> screens;  // "113 level1", or "launcher"
    std::map<PageKey, double> mb;           // page -> megabytes in the window
    // The pages of the last few seconds of play (what a texture cache that keeps recently
    // drawn pages needs), and per game the most they ever took.
    std::deque<std::set<PageKey>> recent;
    std::map<std::string, double> busiestWindow;

    void record(HeadlessApp& app) {
        DrawList list;
        buildDrawList(app.engine().stage(), Affine{}, list);
        GameModule* game = app.game();
        std::string name = game ? game->id() + " " + game->screen() : kLauncher;
        Screen& screen = screens[name];
        std::set<PageKey> now;
        for (const DrawItem& item : list.items) {
            const Drawing* d = item.drawing;
            auto pkg = d ? app.atlases().find(d->atlas) : nullptr;
            if (!pkg) continue;
            const auto& scales = pkg->scales();
            auto si = static_cast<size_t>(std::find(scales.begin(), scales.end(), kScale) -
                                          scales.begin());
            if (si >= scales.size() || si >= d->regions.size() || d->regions[si].page < 0) continue;
            const TextureRegion& r = d->regions[si];
            PageKey key{pkg->library().packageName, r.page};
            if (!mb.count(key)) {
                const auto* info = pkg->pageInfo(si, static_cast<size_t>(r.page));
                mb[key] = info ? windowMb(info->width, info->height) : 0;
            }
            screen.pages.insert(key);
            screen.drawings[{key.first, d->name}] = windowMb(r.w + 4, r.h + 4);
            now.insert(key);
        }
        recent.push_back(std::move(now));
        if (recent.size() > kWindowFrames) recent.pop_front();
        if (!game) return;
        std::set<PageKey> held;
        for (const auto& frame : recent) held.insert(frame.begin(), frame.end());
        double& most = busiestWindow[game->id()];
        most = std::max(most, sum(held, "", true));
    }

    // Megabytes of the pages that belong to package `pkg` (or to every other).
    double sum(const std::set<PageKey>& pages, const std::string& pkg, bool others) const {
        double total = 0;
        for (const PageKey& k : pages)
            if ((k.first == pkg) != others) total += mb.at(k);
        return total;
    }
};

// Plays a script a frame at a time, recording the pages after every frame and command.
bool play(const Play& p, Tally& tally) {
    HeadlessApp app(p.options);
    tally.recent.clear();
    std::ostringstream sink;
    Runner runner(app, sink, sink);
    std::ifstream in(p.script);
    int line = 0;
    for (std::string text; std::getline(in, text);) {
        ScriptCommand c;
        try {
            if (!parseScriptLine(++line, text, c) || c.name == "shot") continue;
            if (c.name != "wait") {
                runner.execute(c);
                tally.record(app);
                continue;
            }
        } catch (const std::exception&) {
            return false;
        }
        Scheduler& clock = app.engine().scheduler();
        std::int64_t end = clock.nowUnits() + Scheduler::toUnits(std::atof(c.args[0].c_str()));
        while (clock.nowUnits() < end) {
            std::int64_t next = (clock.frame() + 1) * Scheduler::kUnitsPerFrame;
            clock.advance(static_cast<double>(std::min(next, end) - clock.nowUnits()) /
                          Scheduler::kUnitsPerMs);
            tally.record(app);
        }
    }
    return true;
}

}  // namespace

std::vector<Row> pageUseRows(const std::string& packages, const std::string& sourceDir) {
    Tally tally;
    int failed = 0;
    std::vector<Play> plays = scenarios(packages, sourceDir);
    for (const Play& p : plays)
        if (!play(p, tally)) ++failed;
    std::vector<Row> rows;
    if (plays.empty()) {
        rows.push_back({"atlas pages drawn per screen", "", "no scenario", "not measured"});
        return rows;
    }
    // Per game: every screen's own pages and the launcher's drawn over it (the window keeps
    // only what was drawn lately, so a screen's pages are not all held at once); the most
    // drawn in one frame against the window's texture budget.
    std::map<std::string, std::pair<double, std::string>> busiest;
    for (auto& [name, screen] : tally.screens) {
        std::string pkg = name.substr(0, name.find(' '));
        double own = tally.sum(screen.pages, pkg, false);
        double others = tally.sum(screen.pages, pkg, true);
        std::string what = "atlas pages drawn at 1.55 px/unit, " + name + " (" +
                           std::to_string(screen.pages.size()) + " pages)";
        if (pkg == kLauncher) {
            rows.push_back({what, "(info)", fmt("%.1f MB", own), "info"});
            continue;
        }
        double alone = 0;
        for (auto& [key, v] : screen.drawings)
            if (key.first == pkg) alone += v;
        rows.push_back({what + ": game + launcher (the game's drawings alone)", "(info)",
                        fmt("%.1f", own) + fmt(" + %.1f MB", others) + fmt(" (%.1f)", alone),
                        "info"});
        auto& b = busiest[pkg];
        if (own + others > b.first) b = {own + others, name};
    }
    for (auto& [pkg, b] : busiest) {
        rows.push_back({"atlas pages drawn at 1.55 px/unit, busiest screen of " + pkg + " (" +
                            b.second + ") with the launcher's",
                        "(info)", fmt("%.1f MB", b.first), "info"});
        double frame = tally.busiestWindow[pkg];
        rows.push_back({"atlas pages drawn at 1.55 px/unit in one frame, most of " + pkg +
                            " (game and launcher); the window's texture budget",
                        fmt("<= %.1f MB", kBudgetMb), fmt("%.1f MB", frame),
                        frame <= kBudgetMb ? "met" : "MISSED"});
    }
    if (failed)
        rows.push_back({"atlas pages drawn: scenarios that did not run to their end", "0",
                        std::to_string(failed) + " of " + std::to_string(plays.size()), "info"});
    return rows;
}

}  // namespace pc::bench
