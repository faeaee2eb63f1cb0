#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/common/PackageLoader.h"
#include "platform/common/PageDecoder.h"
#include "platform/common/ThreadedLoader.h"
#include "tests/platform/common/TestPaths.h"

using namespace pc;

namespace {

class ThreadedLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = test::scratchDir("threaded-loader");
        test::compileBasic(dir / "basicpkg.pkg");
        bytes = test::readAll(dir / "basicpkg.pkg");
        test::writeAll(dir / "launcher.pkg", bytes);
        std::string bad = bytes;
        bad[bad.size() - 1] ^= 1;
        test::writeAll(dir / "broken.pkg", bad);
        std::filesystem::create_directories(dir / "folder.pkg");
        test::writeAll(dir / "other.pkg", bytes);  // a whole package under another's id
        // Sparse: a size past the limit without the disk space.
        std::ofstream(dir / "huge.pkg").close();
        std::filesystem::resize_file(dir / "huge.pkg", PackageFile::kMaxFileSize + 1);
    }
    // Records everything a load reports, in delivery order.
    template <class Result>
    LoadCallbacks<Result> record(std::vector<std::string>& log, Result* out = nullptr) {
        LoadCallbacks<Result> cb;
        cb.progress = [&log](const LoadProgress& p) {
            log.push_back("progress " + std::to_string(p.loaded) + "/" + std::to_string(p.total));
        };
        cb.complete = [&log, out](const Result& r) {
            log.push_back("complete");
            if (out) *out = r;
        };
        cb.error = [&log](const std::string& e) { log.push_back("error " + e); };
        return cb;
    }
    std::filesystem::path dir;
    std::string bytes;
};

TEST_F(ThreadedLoaderTest, ImmediateModeReportsChunksThenCompletesInsidePoll) {
    AtlasRegistry registry;
    ThreadedLoader loader(dir.string(), registry, ThreadedLoader::Mode::Immediate, 4096);
    std::vector<std::string> log;
    LoadedModule module;
    auto handle = loader.loadModule("basicpkg", record(log, &module));
    EXPECT_TRUE(log.empty());  // nothing happens outside poll()
    EXPECT_TRUE(handle->alive());
    loader.poll();
    size_t chunks = (bytes.size() + 4095) / 4096;
    ASSERT_EQ(log.size(), chunks + 1);
    EXPECT_EQ(log[0], "progress 4096/" + std::to_string(bytes.size()));
    EXPECT_EQ(log[chunks - 1],
              "progress " + std::to_string(bytes.size()) + "/" + std::to_string(bytes.size()));
    EXPECT_EQ(log.back(), "complete");
    EXPECT_FALSE(handle->alive());
    EXPECT_EQ(module.id, "basicpkg");
    ASSERT_TRUE(module.library);
    auto pkg = ThreadedLoader::packageOf(module.library, registry);
    ASSERT_TRUE(pkg);
    EXPECT_EQ(registry.find(module.library->drawing("disc")->atlas), pkg);
    EXPECT_FALSE(pkg->sound("beep").empty());
    EXPECT_FALSE(pkg->decoded(0, 0));  // pixels wait until they are drawn

    // With a prefetch scale the loader decodes that scale's pages before it completes.
    loader.setPrefetchScale(2);
    loader.loadModule("basicpkg", record(log, &module));
    loader.poll();
    pkg = ThreadedLoader::packageOf(module.library, registry);
    EXPECT_TRUE(pkg->decoded(1, 0));
    EXPECT_FALSE(pkg->decoded(0, 0));
    // The prefetched page is staged for one uploader: handed over once, then forgotten.
    std::shared_ptr<const Image> img;
    ASSERT_TRUE(pkg->takeStaged(1, 0, img));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->rgba, pkg->decodePage(1, 0).rgba);
    EXPECT_FALSE(pkg->takeStaged(1, 0, img));
    EXPECT_FALSE(pkg->decoded(1, 0));
}

// A shut completion gate holds back the module's completion and everything reported after
// it, in order, until the gate opens; errors before it are not held.
TEST_F(ThreadedLoaderTest, CompletionGateHoldsBackTheGameUntilItOpens) {
    AtlasRegistry registry;
    ThreadedLoader loader(dir.string(), registry, ThreadedLoader::Mode::Immediate, 1 << 20);
    bool open = false;
    int asked = 0;
    loader.setCompletionGate([&](const LoadedPackage& pkg) {
        ++asked;
        EXPECT_EQ(pkg.name(), "basicpkg.pkg");
        return open;
    });
    std::vector<std::string> log;
    loader.loadModule("missing", record<LoadedModule>(log));
    loader.loadModule("basicpkg", record<LoadedModule>(log));
    loader.loadModule("broken", record<LoadedModule>(log));
    loader.poll();
    ASSERT_EQ(log.size(), 2u);  // the first error and the second load's progress
    EXPECT_EQ(log[0].rfind("error", 0), 0u);
    EXPECT_EQ(log[1].rfind("progress", 0), 0u);
    loader.poll();
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(asked, 2);
    open = true;
    loader.poll();
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[2], "complete");
    EXPECT_EQ(log.back().rfind("error bad package broken.pkg", 0), 0u);
}

// Pages asked for are decoded on the workers, finished with the factor asked for and handed
// over once each (one made with another factor when that is all there is); a page out of
// range or of another package is not; a page nobody takes is freed after a while.
TEST_F(ThreadedLoaderTest, PageDecoderHandsOverRequestedPagesOnce) {
    AtlasRegistry registry;
    auto pkg = PackageLoader::loadPath((dir / "basicpkg.pkg").string(), &registry);
    auto other = PackageLoader::loadPath((dir / "basicpkg.pkg").string(), &registry);
    std::atomic<int> finished{0};
    PageDecoder decoder([&finished](Image img, double factor) {
        ++finished;
        Image out(std::max(1, static_cast<int>(img.width * factor)),
                  std::max(1, static_cast<int>(img.height * factor)));
        return out;
    });
    decoder.request(pkg, 0, 99, 0.5);
    decoder.requestAll(pkg, 0, 0.5);
    decoder.request(pkg, 0, 0, 0.5);  // asked for twice: decoded once
    decoder.request(pkg, 1, 0, 1);    // as decoded: not finished
    decoder.request(other, 0, 0, 0.5);
    auto wait = [&](const std::shared_ptr<const LoadedPackage>& p, size_t s) {
        for (size_t n = 0; n < p->pageCount(s); ++n)
            for (long spins = 0; spins < 200000000 && decoder.busy(p.get(), s, n); ++spins)
                std::this_thread::yield();
    };
    wait(pkg, 0);
    wait(pkg, 1);
    wait(other, 0);
    const auto* info = pkg->pageInfo(0, 0);
    PageDecoder::Page page;
    EXPECT_FALSE(decoder.take(pkg, 0, 99, 0.5, page));
    ASSERT_TRUE(decoder.take(pkg, 0, 0, 1, page));  // only made with 0.5: that one
    ASSERT_TRUE(page.image);
    EXPECT_EQ(page.image->width, std::max(1, info->width / 2));
    EXPECT_EQ(page.pageWidth, info->width);
    EXPECT_EQ(page.factor, 0.5);
    EXPECT_FALSE(decoder.take(pkg, 0, 0, 0.5, page));
    ASSERT_TRUE(decoder.take(pkg, 1, 0, 1, page));
    ASSERT_TRUE(page.image);
    EXPECT_EQ(page.image->width, pkg->pageInfo(1, 0)->width);
    EXPECT_EQ(page.factor, 1);
    // pkg's 1x pages and other's page 0, at 0.5; pkg's other 1x pages were never taken.
    const size_t rest = pkg->pageCount(0) - 1;
    EXPECT_EQ(finished.load(), static_cast<int>(rest) + 2);
    // Asked for again once taken: decoded again.
    decoder.request(pkg, 0, 0, 0.5);
    wait(pkg, 0);
    EXPECT_EQ(decoder.untaken(), rest + 2);  // that one and other's
    other.reset();                           // unloaded: its page goes at once
    decoder.dropUntaken(60000);
    EXPECT_EQ(decoder.untaken(), rest + 1);
    decoder.dropUntaken(0);
    EXPECT_EQ(decoder.untaken(), 0u);
    EXPECT_FALSE(decoder.take(pkg, 0, 0, 0.5, page));
}

TEST_F(ThreadedLoaderTest, FailuresAreDeliveredAsErrors) {
    AtlasRegistry registry;
    ThreadedLoader loader(dir.string(), registry, ThreadedLoader::Mode::Immediate);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"missing", "error bad package missing.pkg: cannot open "},
        {"../basicpkg", "error bad module id '../basicpkg'"},
        {"", "error bad module id ''"},
        {"folder", "error bad package folder.pkg: cannot open "},
        {"broken", "error bad package broken.pkg: entry sounds/beep.wav fails its checksum"},
        {"other", "error bad package other.pkg: holds package 'basicpkg', not 'other'"},
        {"huge", "error bad package huge.pkg: 268435457 bytes, larger than the 268435456"},
    };
    for (auto& [id, message] : cases) {
        std::vector<std::string> log;
        loader.loadModule(id, record<LoadedModule>(log));
        loader.poll();
        ASSERT_FALSE(log.empty()) << id;
        EXPECT_EQ(log.back().substr(0, message.size()), message) << id;
        EXPECT_EQ(log.back().find("complete"), std::string::npos);
    }
}

TEST_F(ThreadedLoaderTest, PicturesComeFromTheLauncherPackage) {
    AtlasRegistry registry;
    ThreadedLoader loader(dir.string(), registry, ThreadedLoader::Mode::Immediate);
    std::vector<std::string> log;
    LoadedPicture pic;
    loader.loadPicture("ball", record(log, &pic));
    loader.loadPicture("ball", record<LoadedPicture>(log));  // second one from the loaded package
    loader.loadPicture("image_main/999.png", record<LoadedPicture>(log));
    loader.poll();
    ASSERT_TRUE(pic.drawing);
    EXPECT_EQ(pic.drawing->name, "ball");
    EXPECT_EQ(pic.drawing, pic.library->drawing("ball"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete"), 2);
    EXPECT_EQ(log.back(), "error no picture 'image_main/999.png' in launcher.pkg");

    // Given the launcher package already loaded, pictures come from it: no second copy.
    auto launcher = PackageLoader::loadPath((dir / "launcher.pkg").string(), &registry);
    ThreadedLoader reuse(dir.string(), registry, ThreadedLoader::Mode::Immediate);
    reuse.useLauncher(launcher);
    std::filesystem::remove(dir / "launcher.pkg");
    reuse.loadPicture("ball", record(log, &pic));
    reuse.poll();
    EXPECT_EQ(log.back(), "complete");
    EXPECT_EQ(pic.drawing, launcher->library().drawing("ball"));
}

TEST_F(ThreadedLoaderTest, CancelledLoadsReportNothing) {
    AtlasRegistry registry;
    ThreadedLoader loader(dir.string(), registry, ThreadedLoader::Mode::Immediate, 1024);
    std::vector<std::string> log;
    auto first = loader.loadModule("basicpkg", record<LoadedModule>(log));
    LoadCallbacks<LoadedModule> cancelling = record<LoadedModule>(log);
    HandlePtr second;
    // Cancelling from inside a progress callback drops the rest of that load.
    cancelling.progress = [&](const LoadProgress&) {
        log.push_back("tick");
        second->cancel();
    };
    second = loader.loadModule("basicpkg", cancelling);
    first->cancel();
    loader.poll();
    EXPECT_EQ(log, std::vector<std::string>{"tick"});
    EXPECT_FALSE(first->alive());
    EXPECT_FALSE(second->alive());
}

TEST_F(ThreadedLoaderTest, ThreadedModeDeliversTheSameEventsFromPoll) {
    AtlasRegistry registry;
    std::vector<std::string> immediate, threaded;
    {
        ThreadedLoader loader(dir.string(), registry, ThreadedLoader::Mode::Immediate, 8192);
        loader.loadModule("basicpkg", record<LoadedModule>(immediate));
        loader.loadModule("missing", record<LoadedModule>(immediate));
        loader.poll();
    }
    ThreadedLoader loader(dir.string(), registry, ThreadedLoader::Mode::Threaded, 8192);
    loader.loadModule("basicpkg", record<LoadedModule>(threaded));
    loader.loadModule("missing", record<LoadedModule>(threaded));
    // Wait for the worker without sleeping: poll until the last load has answered.
    for (long spins = 0;
         spins < 200000000 && (threaded.empty() || threaded.back().rfind("error", 0) != 0);
         ++spins) {
        loader.poll();
        std::this_thread::yield();
    }
    EXPECT_EQ(threaded, immediate);
}

}  // namespace
