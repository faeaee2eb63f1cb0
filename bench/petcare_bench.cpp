// Measures the app against its performance budget and prints a table; exits 1 when a row
// misses its budget (the build never runs it).
#include <SDL2/SDL.h>
#include <jpeglib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/AppOptions.h"
#include "app/HeadlessApp.h"
#include "bench/BenchTable.h"
#include "bench/PageUse.h"
#include "engine/display/Clip.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/timeline/ClipFactory.h"
#include "games/lion/LionSoundTable.h"
#include "platform/common/AtlasRegistry.h"
#include "platform/common/JpegCodec.h"
#include "platform/common/PackageLoader.h"
#include "platform/common/SoftwareRenderer.h"
#include "platform/common/ThreadedLoader.h"
#include "platform/headless/runner/Runner.h"
#include "platform/sdl/PageShrink.h"
#include "platform/sdl/SdlRenderer.h"
#include "shell/toolkit/Rubbing.h"
#include "shell/toolkit/ToolCursor.h"
#include "tests/shell/ShellFixture.h"

using namespace pc;
using namespace pc::bench;

namespace {

std::string largestPackage(const std::string& dir) {
    std::string best;
    std::uintmax_t size = 0;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".pkg" && e.file_size() > size)
            size = e.file_size(), best = e.path().string();
    return best;
}

// A headless app at 1920 x 1080 showing the launcher with its pictures arrived.
std::unique_ptr<HeadlessApp> busyApp(const std::string& packages) {
    AppOptions o;
    o.headless = true;
    o.width = 1920;
    o.height = 1080;
    o.packageDir = packages;
    auto app = std::make_unique<HeadlessApp>(o);
    // The lion's dress-up screen with its menu and page in: the most drawn of any screen.
    std::istringstream script(
        "wait 100\ntap stage/icon113\nwait 200\nset selectNo1 1\ngoto level2\nwait 2500\n");
    std::ostringstream sink;
    Runner(*app, sink, sink).run(script);
    return app;
}

// PETCARE_BENCH_ROWS=word,word runs only the row groups whose names contain one of the words.
bool rowWanted(const std::string& group) {
    const char* only = std::getenv("PETCARE_BENCH_ROWS");
    if (!only || !*only) return true;
    std::stringstream list(only);
    for (std::string w; std::getline(list, w, ',');)
        if (!w.empty() && group.find(w) != std::string::npos) return true;
    return false;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// libjpeg-turbo used directly on RGB rows: quality 100, no chroma subsampling.
std::size_t plainJpeg(const unsigned char* rgb, int w, int h) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 100, TRUE);
    for (int i = 0; i < c.num_components; ++i)
        c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row =
            const_cast<unsigned char*>(rgb + static_cast<size_t>(c.next_scanline) * w * 3);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::free(out);
    return size;
}

double secondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

std::string verdict(bool met) {
    return met ? "met" : "MISSED";
}

std::unique_ptr<HeadlessApp> appAt(const std::string& packages, int w, int h,
                                   std::uint64_t seed = 1) {
    AppOptions o;
    o.headless = true;
    o.width = w;
    o.height = h;
    o.seed = seed;
    o.ads = "none";
    o.packageDir = packages;
    return std::make_unique<HeadlessApp>(o);
}

// Game packages by size, largest first: the launcher's icon ids with a package file.
std::vector<std::string> gameIdsBySize(const std::string& packages) {
    std::vector<std::pair<std::uintmax_t, std::string>> found;
    for (const char* id : {"111", "112", "113"}) {
        std::filesystem::path p = std::filesystem::path(packages) / (std::string(id) + ".pkg");
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec))
            found.push_back({std::filesystem::file_size(p), id});
    }
    std::sort(found.rbegin(), found.rend());
    std::vector<std::string> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}

// Starts game `id` the way an icon tap does; true once its module runs (one tick done).
bool startGame(HeadlessApp& app, const std::string& id) {
    app.launcher().clicked("image_main/" + id + ".png");
    for (int i = 0; i < 50 && !app.game(); ++i) app.engine().scheduler().advanceFrames(1);
    if (!app.game()) return false;
    app.engine().scheduler().advanceFrames(1);
    return true;
}

// Every labelled screen of every game, each visited fresh from its game's start and settled
// for two seconds; `fn` gets the app and a name for the screen ("112 level1").
void forEachGameScreen(const std::string& packages,
                       const std::function<void(HeadlessApp&, const std::string&)>& fn) {
    for (const std::string& id : gameIdsBySize(packages)) {
        auto app = appAt(packages, 800, 480);
        app->engine().advance(100);
        if (!startGame(*app, id)) continue;
        std::vector<std::string> labels;
        for (auto& [label, frame] : app->game()->root()->symbol().labels) labels.push_back(label);
        for (const std::string& label : labels) {
            if (!app->game() || !app->game()->goToScreen(label)) continue;
            app->engine().advance(2000);
            fn(*app, id + " " + (app->game() ? app->game()->screen() : label));
        }
    }
}

long residentKb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// Scenario scripts under tests/games that play a whole level (named *full*), with the seed
// their .args file gives.
struct Scenario {
    std::filesystem::path script;
    std::uint64_t seed = 1;
};
std::vector<Scenario> fullLevelScenarios(const std::string& sourceDir) {
    std::vector<Scenario> out;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(sourceDir + "/tests/games", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); ++it) {
        const auto& p = it->path();
        if (p.extension() != ".txt" || p.filename().string().find("full") == std::string::npos)
            continue;
        Scenario s{p};
        std::ifstream args(std::filesystem::path(p).replace_extension(".args"));
        for (std::string w; args >> w;)
            if (w == "--seed") args >> s.seed;
        out.push_back(s);
    }
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.script < b.script; });
    return out;
}

// A script's commands without its screenshots (the play-through is measured without rendering).
std::string withoutShots(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        auto w = line.find_first_not_of(" \t");
        if (w != std::string::npos && line.compare(w, 5, "shot ") == 0) continue;
        out += line + "\n";
    }
    return out;
}

// Every rub of every whole-level play-through ("rub PATH N" with at least 20 moves): the
// script played a command at a time, each such rub timed per move. Three runs; a rub's figure
// is its fastest run.
struct RubFigure {
    std::string where;  // "care_full_level.txt:74 rub game/zoomHoofMc/dustMc1 148"
    double us = 0;
};
std::vector<RubFigure> rubsOfPlayThroughs(const std::string& packages,
                                          const std::vector<Scenario>& scenarios) {
    std::vector<RubFigure> out;
    for (const Scenario& sc : scenarios) {
        std::vector<RubFigure> best;
        for (int run = 0; run < 3; ++run) {
            auto app = appAt(packages, 800, 480, sc.seed);
            std::ostringstream sink;
            Runner runner(*app, sink, sink);
            std::istringstream script(withoutShots(sc.script));
            size_t k = 0;
            int line = 0;
            for (std::string text; std::getline(script, text);) {
                ScriptCommand c;
                if (!parseScriptLine(++line, text, c) || c.name.empty()) continue;
                const int moves = c.name == "rub" ? std::atoi(c.args[1].c_str()) : 0;
                auto t = std::chrono::steady_clock::now();
                try {
                    runner.execute(c);
                } catch (const std::exception&) {
                    break;
                }
                if (moves < 20) continue;
                double us = secondsSince(t) * 1e6 / moves;
                if (k == best.size())
                    best.push_back({sc.script.filename().string() + ":" + std::to_string(line) +
                                        " " + text.substr(text.find_first_not_of(" \t")),
                                    us});
                best[k].us = std::min(best[k].us, us);
                ++k;
            }
        }
        out.insert(out.end(), best.begin(), best.end());
    }
    return out;
}

// The same on the shell's fixture: a tool cursor rubbed over a target, filling its bar.
double rubOnFixture() {
    using namespace pc::test;
    std::vector<double> perMove;
    for (int run = 0; run < 20; ++run) {
        Harness h;
        FixtureGame g{h, lionSoundTable()};
        g.setup("level1", [&g] { g.rootClip().stop(); });
        g.goToScreen("level1");
        ToolCursor cursor(g, *g.find<Clip>("dragMc"), "hit", 1500);
        Clip* target = g.find<Clip>("look");
        Clip* fill = g.find<Clip>("loadClip");
        h.engine.stage().pointerMove(400, 240);
        cursor.pickUp(2);
        int moves = fill->totalFrames() - 1;
        auto t = std::chrono::steady_clock::now();
        for (int i = 0; i < moves; ++i) {
            h.engine.stage().pointerMove(390 + (i % 2) * 20, 240);
            Rubbing::move(cursor, *target, *fill, target, 4);
        }
        perMove.push_back(secondsSince(t) * 1e6 / moves);
    }
    std::sort(perMove.begin(), perMove.end());
    return perMove[perMove.size() / 2];
}

}  // namespace

// Baselines for the window rows (scripts/bench runs them as their own processes):
//   --plain-decode PKG SCALE: ms to decode the package's pages of that atlas scale one
//     after another with the plain PNG decoder.
//   --minimal-window PKG SCALE [DRAWSCALE [PKG2]]: a plain SDL window (1280 x 720, same
//     renderer) showing those pages as one quad each (with DRAWSCALE below the atlas scale,
//     shrunk to it first, as the window does; PKG2's pages of the same scale as well); prints
//     ms from start to the first frame and VmRSS after.
int baseline(int argc, char** argv) {
    auto start = std::chrono::steady_clock::now();
    std::string mode = argv[1];
    if (argc < 4) return 2;
    AtlasRegistry reg;
    auto pkg = PackageLoader::loadPath(argv[2], &reg);
    int index = ThreadedLoader::prefetchIndex(pkg->scales(), std::atoi(argv[3]));
    if (index < 0) return 2;
    auto si = static_cast<size_t>(index);
    if (mode == "--plain-decode") {
        auto t = std::chrono::steady_clock::now();
        for (size_t p = 0; p < pkg->pageCount(si); ++p) (void)pkg->decodePage(si, p);
        std::printf("%.1f\n", secondsSince(t) * 1000);
        return 0;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* win = SDL_CreateWindow("baseline", 0, 0, 1280, 720, 0);
    SDL_Renderer* r =
        SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) return 1;
    const double shrink = argc > 4 ? std::atof(argv[4]) / std::atoi(argv[3]) : 1;
    std::vector<std::shared_ptr<const LoadedPackage>> pkgs{pkg};
    if (argc > 5) pkgs.push_back(PackageLoader::loadPath(argv[5], &reg));
    std::vector<SDL_Texture*> tex;
    for (const auto& k : pkgs) {
        int ki = ThreadedLoader::prefetchIndex(k->scales(), std::atoi(argv[3]));
        for (size_t p = 0; ki >= 0 && p < k->pageCount(static_cast<size_t>(ki)); ++p) {
            Image img = k->decodePage(static_cast<size_t>(ki), p);
            int w = img.width, h = img.height;
            std::vector<std::uint8_t> px = std::move(img.rgba);
            if (shrink < 0.9) {
                PageShrink ps(w, h, static_cast<int>(std::ceil(w * shrink)),
                              static_cast<int>(std::ceil(h * shrink)));
                px = ps.all(px.data(), 4);
                w = ps.width(), h = ps.height();
            }
            SDL_Texture* t =
                SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
            SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
            tex.push_back(t);
        }
    }
    SDL_RenderClear(r);
    for (SDL_Texture* t : tex) SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderPresent(r);
    double firstMs = secondsSince(start) * 1000;
    for (int i = 0; i < 20; ++i) {
        SDL_PumpEvents();
        SDL_Delay(20);
    }
    std::printf("%.1f %ld\n", firstMs, residentKb());
    SDL_Quit();
    return 0;
}

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]).rfind("--", 0) == 0) return baseline(argc, argv);
    std::string packages =
        std::filesystem::absolute(AppRuntime::findPackageDir(argc > 1 ? argv[1] : "")).string();
    std::string sourceDir = argc > 2 ? argv[2] : PETCARE_SOURCE_DIR;
    std::vector<Row> rows;
    // Runner scripts may write files (screenshots, saved pictures): work in a scratch folder.
    std::filesystem::path scratch = std::filesystem::temp_directory_path() / "petcare-bench";
    std::filesystem::create_directories(scratch);
    std::filesystem::current_path(scratch);

    // Resident memory first, while the process holds nothing else: the largest game loaded
    // and a few seconds into its first screen (headless: atlas pages are not decoded).
    std::string game;
    if (rowWanted("memory")) {
        for (const std::string& id : gameIdsBySize(packages)) {
            auto app = appAt(packages, 800, 480);
            app->engine().advance(100);
            if (!startGame(*app, id)) continue;
            app->engine().advance(3000);
            game = id;
            double mb = residentKb() / 1024.0;
            rows.push_back({"resident memory, game " + id + " loaded (VmRSS)", "<= 150 MB",
                            fmt("%.1f MB", mb), verdict(mb <= 150)});
            break;
        }
        if (game.empty())
            rows.push_back({"resident memory, largest game loaded", "<= 150 MB", "no game yet",
                            "not measured"});
    }

    // Loading the largest package (container check, manifests, masks; pages decode lazily).
    std::string largest = largestPackage(packages);
    if (!largest.empty() && rowWanted("load")) {
        double us = medianMicros(5, [&] {
            AtlasRegistry reg;
            auto pkg = PackageLoader::loadPath(largest, &reg);
        });
        double ms = us / 1000;
        rows.push_back({"load largest package (" +
                            std::filesystem::path(largest).filename().string() + ", " +
                            fmt("%.1f MB", std::filesystem::file_size(largest) / 1e6) + ")",
                        "<= 100 ms", fmt("%.2f ms", ms), ms <= 100 ? "met" : "MISSED"});
    }

    // A game module loaded through the loader, its game created and its first tick run.
    if (!game.empty() && rowWanted("load")) {
        std::vector<double> t;
        for (int run = 0; run < 6; ++run) {
            auto app = appAt(packages, 800, 480);
            app->engine().advance(100);
            auto start = std::chrono::steady_clock::now();
            startGame(*app, game);
            if (run > 0)
                t.push_back(secondsSince(start) * 1000);  // the first run warms the file cache
        }
        std::sort(t.begin(), t.end());
        double ms = t[t.size() / 2];
        rows.push_back({"load game " + game + " until its first screen shows", "<= 100 ms",
                        fmt("%.2f ms", ms), verdict(ms <= 100)});
    }

    // The busiest screen of every game: each labelled screen of its root visited, settled for
    // two seconds, then one frame tick timed (logic only).
    if (rowWanted("tick")) {
        double worst = -1;
        std::string where;
        forEachGameScreen(packages, [&](HeadlessApp& app, const std::string& screen) {
            double us = medianMicros(100, [&] { app.engine().scheduler().advanceFrames(1); });
            if (us > worst) worst = us, where = screen;
        });
        if (worst >= 0)
            rows.push_back({"frame tick, busiest game screen (" + where + "), logic only",
                            "<= 50 us", fmt("%.2f us", worst), verdict(worst <= 50)});
        else
            rows.push_back({"frame tick, busiest game screen, logic only", "<= 50 us",
                            "no game yet", "not measured"});
    }

    // The riding run's tick with as many obstacles and items as a run makes (they stay in the
    // run's lists to its end): the run started, then played on without a tap until the
    // generator has stopped. Baseline: a tick of the horse's level map in the same process.
    if (rowWanted("ride") && std::filesystem::exists(std::filesystem::path(packages) / "112.pkg")) {
        auto app = appAt(packages, 800, 480, 3);
        std::ostringstream sink;
        Runner runner(*app, sink, sink);
        std::istringstream toMap(
            "wait 100\ntap stage/icon112\nwait 3000\ngoto selectPage\n"
            "wait 2000\n");
        runner.run(toMap);
        Scheduler& clock = app->engine().scheduler();
        double mapUs = medianMicros(200, [&] { clock.advanceFrames(1); });
        std::istringstream toRun("goto level3\nwait 1200\ntap game/nextBut1\nwait 4000\n");
        runner.run(toRun);
        // Still running (gameEnd 0) with the generator stopped (objectBool 0): every object made.
        auto field = [&](const std::string& name) {
            if (app->game())
                for (auto& [n, v] : app->game()->fields())
                    if (n == name) return v;
            return -1.0;
        };
        // Every hit holds the run for 2 s, so its length varies: play on a second at a time.
        for (int s = 0; s < 300 && field("objectBool") == 1 && field("gameEnd") == 0; ++s)
            app->engine().advance(1000);
        bool running = field("gameEnd") == 0 && field("objectBool") == 0;
        double rideUs = medianMicros(20, [&] { clock.advanceFrames(1); });
        rows.push_back(
            {"frame tick, riding run with all its objects (map tick " + fmt("%.2f us", mapUs) + ")",
             "<= 50 us", running ? fmt("%.2f us", rideUs) : "run not reached",
             running ? verdict(rideUs <= 50) : "not measured"});
    }

    // Every frame tick of every whole-level play-through, timed one by one, the screens'
    // set-up ticks included (a tick that loads or unloads a game is the load rows' matter). Each
    // play-through runs three times; a tick's time is its fastest, the row the slowest tick.
    // Baseline: a tick of an empty engine.
    if (rowWanted("setup")) {
        double worst = -1, p99 = 0;
        std::string where;
        for (const Scenario& sc : fullLevelScenarios(sourceDir)) {
            std::vector<double> best;
            bool ok = true;
            for (int run = 0; run < 3 && ok; ++run) {
                auto app = appAt(packages, 800, 480, sc.seed);
                std::ostringstream sink;
                Runner runner(*app, sink, sink);
                std::istringstream script(withoutShots(sc.script));
                std::vector<double> ticks;
                int line = 0;
                for (std::string text; std::getline(script, text);) {
                    ScriptCommand c;
                    if (!parseScriptLine(++line, text, c) || c.name.empty()) continue;
                    if (c.name != "wait") {
                        try {
                            runner.execute(c);
                        } catch (const std::exception&) {
                            ok = false;
                            break;
                        }
                        continue;
                    }
                    // The wait, a frame tick at a time (delays due on the way fire inside).
                    Scheduler& clock = app->engine().scheduler();
                    std::int64_t end =
                        clock.nowUnits() + Scheduler::toUnits(std::atof(c.args[0].c_str()));
                    while (clock.nowUnits() < end) {
                        std::int64_t next = (clock.frame() + 1) * Scheduler::kUnitsPerFrame;
                        std::int64_t to = std::min(next, end);
                        const GameModule* before = app->game();
                        auto t = std::chrono::steady_clock::now();
                        clock.advance(static_cast<double>(to - clock.nowUnits()) /
                                      Scheduler::kUnitsPerMs);
                        // A tick that loaded or unloaded a game belongs to the load row.
                        if (to == next)
                            ticks.push_back(app->game() == before ? secondsSince(t) * 1e6 : 0);
                    }
                }
                if (best.empty()) best = ticks;
                for (size_t i = 0; i < best.size() && i < ticks.size(); ++i)
                    best[i] = std::min(best[i], ticks[i]);
            }
            if (!ok || best.empty()) continue;
            double m = *std::max_element(best.begin(), best.end());
            std::vector<double> sorted = best;
            std::sort(sorted.begin(), sorted.end());
            if (m > worst)
                worst = m, p99 = sorted[sorted.size() * 99 / 100],
                where = sc.script.parent_path().filename().string() + "/" +
                        sc.script.filename().string() + ", " + std::to_string(best.size()) +
                        " ticks";
        }
        Engine empty(800, 480, 1);
        double base = medianMicros(200, [&] { empty.scheduler().advanceFrames(1); });
        if (worst >= 0)
            rows.push_back({"slowest frame tick of the play-throughs (" + where + "; 99th " +
                                fmt("%.1f us", p99) + "); empty engine " + fmt("%.2f us", base),
                            "<= 50 us",
                            fmt("%.1f us", worst) + fmt(" (%.0f x empty)", worst / base),
                            verdict(worst <= 50)});
        else
            rows.push_back({"slowest frame tick of the play-throughs", "<= 50 us",
                            "no play-through", "not measured"});
    }

    // A frame tick against the number of playing clips: the cost per clip should stay flat.
    if (rowWanted("objects")) {
        AtlasRegistry reg;
        std::string pkgPath = packages + "/113.pkg";
        std::error_code ec;
        if (std::filesystem::is_regular_file(pkgPath, ec)) {
            auto pkg = PackageLoader::loadPath(pkgPath, &reg);
            ClipFactory factory(LoadedPackage::libraryOf(pkg));
            std::string symbol;
            for (auto& [name, sym] : pkg->library().symbols)
                if (sym.frameCount > 10 && sym.stopFrames.empty() && sym.layers.size() <= 3) {
                    symbol = name;
                    break;
                }
            std::string out;
            double perSmall = 0, perLarge = 0;
            for (int n : {100, 1000, 10000}) {
                Engine engine(800, 480, 1);
                for (int i = 0; i < n; ++i) factory.make(symbol, engine.stage());
                double us = medianMicros(20, [&] { engine.scheduler().advanceFrames(1); });
                out += (out.empty() ? "" : ", ") + std::to_string(n) + ": " + fmt("%.0f us", us);
                if (n == 100) perSmall = us / n;
                if (n == 10000) perLarge = us / n;
            }
            rows.push_back({"frame tick against clips (" + symbol + ") " + out,
                            "per clip flat (<= 2 x)", fmt("%.2f x", perLarge / perSmall),
                            verdict(perLarge <= 2 * perSmall)});
        }
    }

    // The typical road (tests/quality/memcheck.txt: launcher, lion played, back, a second
    // game, back) in a fresh headless process, against a process that starts and quits.
    if (rowWanted("road")) {
        std::string exe =
            (std::filesystem::path(packages).parent_path() / "app" / "petcare").string();
        std::string road = sourceDir + "/tests/quality/memcheck.txt";
        std::error_code ec;
        if (std::filesystem::is_regular_file(exe, ec) &&
            std::filesystem::is_regular_file(road, ec)) {
            { std::ofstream("empty.txt") << ""; }
            std::string args = " --headless --packages " + packages + " --script ";
            auto timed = [&](const std::string& script) {
                std::vector<double> t;
                for (int run = 0; run < 5; ++run) {
                    auto start = std::chrono::steady_clock::now();
                    int rc = std::system((exe + args + script + " >/dev/null 2>&1").c_str());
                    t.push_back(rc == 0 ? secondsSince(start) * 1000 : -1);
                }
                return median(t);
            };
            double base = timed("empty.txt"), whole = timed(road);
            double played = 0;  // ms of virtual time: the script's waits
            std::ifstream lines(road);
            for (std::string line; std::getline(lines, line);)
                if (line.rfind("wait ", 0) == 0) played += std::atof(line.c_str() + 5);
            double speed = whole > 0 ? played / whole : 0;
            rows.push_back({"typical road in a fresh process (memcheck.txt, " +
                                fmt("%.1f s", played / 1000) + " of play); start and quit alone " +
                                fmt("%.0f ms", base),
                            "(no budget; x real time)",
                            fmt("%.0f ms", whole) + fmt(" (%.0f x)", speed), "info"});
        }
    }

    // A pointer move on every labelled screen of every game and on the launcher: the hit
    // test, the roll-over check and the move's listeners, over a grid of points across the
    // screen (the busiest screen is reported). Baseline: the same moves over an empty stage.
    if (rowWanted("pointer")) {
        auto movesOver = [](HeadlessApp& app) {
            Stage& stage = app.engine().stage();
            std::vector<Point> grid;
            for (int gy = 0; gy < 12; ++gy)
                for (int gx = 0; gx < 20; ++gx)
                    grid.push_back(
                        {(gx + 0.5) * stage.width() / 20, (gy + 0.5) * stage.height() / 12});
            std::vector<double> per, hits;
            for (int round = 0; round < 15; ++round) {
                auto t = std::chrono::steady_clock::now();
                for (const Point& p : grid) stage.pointerMove(p.x, p.y);
                per.push_back(secondsSince(t) * 1e6 / static_cast<double>(grid.size()));
                t = std::chrono::steady_clock::now();
                for (const Point& p : grid) (void)stage.hitTarget(p);
                hits.push_back(secondsSince(t) * 1e6 / static_cast<double>(grid.size()));
            }
            return std::make_pair(median(per), median(hits));
        };
        double worst = -1, worstHit = 0;
        std::string where;
        int screens = 0, over = 0;  // every screen measured, and those over the budget
        // PETCARE_BENCH_SCREEN="horse level1": only that screen's moves (for a profiler).
        const char* onlyScreen = std::getenv("PETCARE_BENCH_SCREEN");
        if (!onlyScreen || !*onlyScreen) {
            onlyScreen = nullptr;
            auto app = appAt(packages, 800, 480);
            app->engine().advance(2000);
            std::tie(worst, worstHit) = movesOver(*app);
            where = "launcher";
            ++screens;
            over += worst > 1;
        }
        // PETCARE_BENCH_VERBOSE=1: every screen's figures on standard error.
        const bool verbose = std::getenv("PETCARE_BENCH_VERBOSE") != nullptr;
        forEachGameScreen(packages, [&](HeadlessApp& app, const std::string& screen) {
            if (onlyScreen && screen != onlyScreen) return;
            auto [us, hit] = movesOver(app);
            if (verbose)
                std::fprintf(stderr, "pointer move %-16s %.3f us (hit test %.3f us)\n",
                             screen.c_str(), us, hit);
            if (us > worst) worst = us, worstHit = hit, where = screen;
            ++screens;
            over += us > 1;
        });
        Stage empty(800, 480);
        std::vector<double> base;
        for (int round = 0; round < 15; ++round) {
            auto t = std::chrono::steady_clock::now();
            for (int i = 0; i < 240; ++i) empty.pointerMove(i * 3.3, i * 2.0);
            base.push_back(secondsSince(t) * 1e6 / 240);
        }
        double b = median(base);
        rows.push_back({"pointer move, slowest of " + std::to_string(screens) + " screens (" +
                            where + "; hit test " + fmt("%.3f us", worstHit) + "; " +
                            std::to_string(over) + " over 1 us); empty stage " + fmt("%.3f us", b),
                        "<= 1 us", fmt("%.3f us", worst) + fmt(" (%.0f x empty)", worst / b),
                        verdict(worst <= 1)});
    }

    // A rubbing move on every real screen that rubs: every rub of the whole-level
    // play-throughs, the slowest reported (PETCARE_BENCH_VERBOSE=1 lists them all); without a
    // game scenario that rubs, the shell's fixture.
    if (rowWanted("rub")) {
        auto rubs = rubsOfPlayThroughs(packages, fullLevelScenarios(sourceDir));
        const bool verbose = std::getenv("PETCARE_BENCH_VERBOSE") != nullptr;
        const RubFigure* worst = nullptr;
        int over = 0;
        for (const RubFigure& r : rubs) {
            if (verbose) std::fprintf(stderr, "rub %-60s %.3f us\n", r.where.c_str(), r.us);
            if (!worst || r.us > worst->us) worst = &r;
            over += r.us > 1;
        }
        double us = -1;
        if (worst)
            rows.push_back({"rubbing pointer move, slowest of " + std::to_string(rubs.size()) +
                                " rubs of the play-throughs (" + worst->where + "; " +
                                std::to_string(over) + " over 1 us)",
                            "<= 1 us", fmt("%.3f us", worst->us), verdict(worst->us <= 1)});
        else if ((us = rubOnFixture()) >= 0)
            rows.push_back({"rubbing pointer move (shell fixture; no game scenario rubs yet)",
                            "<= 1 us", fmt("%.3f us", us), verdict(us <= 1)});
    }

    // Whole levels played by their scenario scripts, in virtual time, without rendering.
    Image picture;
    for (const Scenario& sc : fullLevelScenarios(sourceDir)) {
        if (!rowWanted("play")) break;
        auto app = appAt(packages, 800, 480, sc.seed);
        std::ostringstream sink;
        std::istringstream script(withoutShots(sc.script));
        Runner runner(*app, sink, sink);
        auto start = std::chrono::steady_clock::now();
        int status = runner.run(script);
        double wall = secondsSince(start);
        double speed = app->engine().now() / 1000 / wall;
        std::string name =
            sc.script.parent_path().filename().string() + "/" + sc.script.filename().string();
        if (status != 0)
            rows.push_back(
                {"play-through " + name, ">= 500 x real time", "script failed", "not measured"});
        else
            rows.push_back(
                {"play-through " + name + fmt(" (%.0f s of play)", app->engine().now() / 1000),
                 ">= 500 x real time", fmt("%.0f x", speed), verdict(speed >= 500)});
        if (picture.rgba.empty()) {
            DrawList list;
            buildDrawList(app->engine().stage(), Affine{}, list);
            picture = Image(800, 480, 0xffffffff);
            SoftwareRenderer(app->atlases()).render(list, picture);
        }
    }

    // Atlas pages each screen of the scenarios draws, as the window would hold them.
    if (rowWanted("pages"))
        for (Row& r : pageUseRows(packages, sourceDir)) rows.push_back(std::move(r));

    auto app = busyApp(packages);
    const std::string busy = app->game() ? "lion dress-up" : "launcher";
    // The same busy screen at 1920 x 1080 through the software renderer (screenshots, saved
    // pictures).
    if (rowWanted("render")) {
        DrawList list;
        buildDrawList(app->engine().stage(), Affine{}, list);
        SoftwareRenderer sw(app->atlases());
        Image target(1920, 1080, 0xfff4e0ff);
        double us = medianMicros(15, [&] { sw.render(list, target); });
        rows.push_back({"render 1920x1080, " + busy + ", software renderer (" +
                            std::to_string(list.items.size()) + " quads)",
                        "(no budget; GPU row below)", fmt("%.2f ms", us / 1000), "info"});
    }
    // The same frame through SDL's renderer into an off-screen target.
    if (!rowWanted("render")) {
    } else if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        SDL_Window* win = SDL_CreateWindow("bench", 0, 0, 1920, 1080, SDL_WINDOW_HIDDEN);
        SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        bool accelerated = r != nullptr;
        // An OpenGL renderer may still be software (llvmpipe under Xvfb): ask the driver.
        std::string glName;
        if (r) {
            using GetString = const unsigned char* (*)(unsigned);
            if (auto glGetString =
                    reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
                if (const unsigned char* name = glGetString(0x1F01 /* GL_RENDERER */))
                    glName = reinterpret_cast<const char*>(name);
            for (const char* soft : {"llvmpipe", "softpipe", "Software"})
                if (glName.find(soft) != std::string::npos) accelerated = false;
        }
        if (!r && win) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
        if (r) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(r, &info);
            auto& atl = app->atlases();
            SdlRenderer gpu(
                r,
                [&atl](int atlas, int scale, int page, double) -> PagePixels {
                    auto pkg = atl.find(atlas);
                    const Image* img =
                        pkg ? pkg->page(static_cast<size_t>(scale), static_cast<size_t>(page))
                            : nullptr;
                    return img ? PagePixels{img->rgba.data(), img->width, img->height, nullptr}
                               : PagePixels{};
                },
                "");
            SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888,
                                                    SDL_TEXTUREACCESS_TARGET, 1920, 1080);
            if (target) SDL_SetRenderTarget(r, target);
            DrawList list;
            buildDrawList(app->engine().stage(), Affine{}, list);
            double us = medianMicros(20, [&] {
                gpu.render(list, 0xfff4e0);
                SDL_RenderFlush(r);
                Uint32 px;
                SDL_Rect one{0, 0, 1, 1};
                SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ABGR8888, &px,
                                     4);  // waits for the frame
            });
            std::string label = "render 1920x1080, " + busy + ", SDL " + info.name +
                                (glName.empty() ? "" : " " + glName.substr(0, glName.find(' '))) +
                                (accelerated ? "" : ", no GPU here");
            rows.push_back(
                {label, "<= 4 ms on the GPU path", fmt("%.2f ms", us / 1000),
                 !accelerated ? "not a GPU: see note" : (us <= 4000 ? "met" : "MISSED")});
            if (target) SDL_DestroyTexture(target);
            SDL_DestroyRenderer(r);
        }
        if (win) SDL_DestroyWindow(win);
        SDL_Quit();
    } else {
        rows.push_back(
            {"render 1920x1080, SDL", "<= 4 ms on the GPU path", "no display", "not measured"});
    }
    // The result picture (800 x 480) as a quality-100 JPEG against libjpeg-turbo.
    if (rowWanted("jpeg")) {
        if (picture.rgba.empty()) {
            auto small = appAt(packages, 800, 480);
            small->engine().advance(100);
            DrawList list;
            buildDrawList(small->engine().stage(), Affine{}, list);
            picture = Image(800, 480, 0xffffffff);
            SoftwareRenderer(small->atlases()).render(list, picture);
        }
        // The baseline: libjpeg-turbo called directly, same quality and 4:4:4, from RGB
        // rows made beforehand (the plain way to use it). Runs alternate, medians compared.
        std::vector<unsigned char> rgb(static_cast<size_t>(picture.width) * picture.height * 3);
        for (size_t i = 0, j = 0; i < picture.rgba.size(); i += 4, j += 3)
            std::memcpy(&rgb[j], &picture.rgba[i], 3);
        std::vector<double> ours, theirs;
        for (int run = 0; run < 41; ++run) {
            auto t = std::chrono::steady_clock::now();
            (void)JpegCodec::encode(picture, 100);
            ours.push_back(secondsSince(t) * 1000);
            t = std::chrono::steady_clock::now();
            (void)plainJpeg(rgb.data(), picture.width, picture.height);
            theirs.push_back(secondsSince(t) * 1000);
        }
        double o = median(ours), b = median(theirs);
        rows.push_back({"JPEG q100 800x480 4:4:4: ours " + fmt("%.2f ms", o) +
                            ", libjpeg-turbo on RGB rows " + fmt("%.2f ms", b),
                        "<= 1.05 x baseline", fmt("%.3f x", o / b), verdict(o <= 1.05 * b)});
    }
    print(rows);
    std::printf(
        "\nNotes: times are medians of repeated runs on this machine. Without a GPU (CI, Xvfb) "
        "SDL\n"
        "draws with its software renderer, so the GPU row is measured only where a GPU exists.\n");
    // A missed budget fails the run (the build never runs the bench).
    for (const Row& r : rows)
        if (r.verdict == "MISSED") return 1;
    return 0;
}
