/*
 * Checks the pixels of the picture that ResultScreen offers for saving. A fixture compiles and
 * loads a small package, whose red square is placed in an element; savePicture draws it through
 * the software picture port and passes the JPEG bytes to a capturing save dialog. Those bytes are
 * decoded again and single pixels are tested for red or white. Package and picture port have to
 * use the same atlas registry.
 */
#include <gtest/gtest.h>

// The saved picture is checked with libjpeg's own decoder, independent of the app's codec.
#include <jpeglib.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Container.h"
#include "engine/display/Shape.h"
#include "engine/ports/PrintPort.h"
#include "engine/ports/SaveDialogPort.h"
#include "platform/common/PackageLoader.h"
#include "platform/common/SoftwarePicturePort.h"
#include "shell/result/ResultScreen.h"
#include "tests/platform/common/TestPaths.h"

using namespace pc;

namespace {

struct Decoded {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // Pixels are stored row by row, three bytes each: in an 800 wide picture (1, 1) starts at byte
    // (800 + 1) * 3 = 2403. The range is not checked, so tests assert the size first.
    const unsigned char* at(int x, int y) const {
        return &rgb[(static_cast<size_t>(y) * width + x) * 3];
    }
};

Decoded decodeJpeg(const std::vector<std::uint8_t>& bytes) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr err{};
    // The error manager must be in place before the decompressor is created, as creating it can
    // already report errors.
    info.err = jpeg_std_error(&err);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), bytes.size());
    Decoded d;
    if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK) {
        // The output colour space can be chosen only between reading the header and starting; the
        // output size is read after starting.
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        d.width = static_cast<int>(info.output_width);
        d.height = static_cast<int>(info.output_height);
        d.rgb.resize(static_cast<size_t>(d.width) * d.height * 3);
        while (info.output_scanline < info.output_height) {
            // jpeg_read_scanlines advances output_scanline, which both places the next row and
            // ends the loop.
            JSAMPROW row = &d.rgb[static_cast<size_t>(info.output_scanline) * d.width * 3];
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    return d;
}

struct CapturingSave : SaveDialogPort {
    std::vector<std::uint8_t> bytes;
    std::string name;
    int calls = 0;
    void save(std::vector<std::uint8_t> b, const std::string& n,
              std::function<void(const std::string&)> done) override {
        bytes = std::move(b);
        name = n;
        ++calls;
        if (done) done("");  // a cancel: the caller must take it silently
    }
};

struct NoPrint : PrintPort {
    std::unique_ptr<PrintJob> start() override { return nullptr; }
};

class SavePicture : public ::testing::Test {
  protected:
    void SetUp() override {
        auto dir = test::scratchDir("result-save");
        test::compileBasic(dir / "basic.pkg");
        // The package file must be compiled before this. Loading with the registry lets the
        // picture port find the package's pages later.
        pkg_ = PackageLoader::loadPath((dir / "basic.pkg").string(), &registry_);
        lib_ = LoadedPackage::libraryOf(pkg_);
    }
    // The fixture's red square (local box 10..50 x 20..50) placed and scaled in the element.
    std::shared_ptr<Shape> square(double x, double y, double sx, double sy) {
        auto sh =
            std::make_shared<Shape>(std::shared_ptr<const Drawing>(lib_, lib_->drawing("square")));
        sh->setX(x);
        sh->setY(y);
        sh->setScaleX(sx);
        sh->setScaleY(sy);
        return sh;
    }
    // Expects exactly one call in total, so a test can use this once; the fixture, and with it the
    // counter, is new for each test.
    Decoded save(const DisplayObject& element, const std::string& name) {
        SoftwarePicturePort picture(registry_);
        NoPrint print;
        ResultScreen result(picture, saveDialog_, print);
        result.savePicture(element, name);
        EXPECT_EQ(saveDialog_.calls, 1);
        EXPECT_EQ(saveDialog_.name, name);
        return decodeJpeg(saveDialog_.bytes);
    }
    // Limits instead of exact values, because JPEG is lossy and shifts colours slightly.
    static bool red(const unsigned char* p) { return p[0] > 180 && p[1] < 90 && p[2] < 60; }
    static bool white(const unsigned char* p) { return p[0] > 248 && p[1] > 248 && p[2] > 248; }

    // Declared before pkg_, which is loaded with its address, so it is destroyed after the fixture
    // lets go of the package.
    AtlasRegistry registry_;
    std::shared_ptr<const LoadedPackage> pkg_;
    std::shared_ptr<const Library> lib_;
    CapturingSave saveDialog_;
};

TEST_F(SavePicture, LargerContentIsCutAt800By480InTheElementsOwnCoordinates) {
    Container element;
    element.setX(120);  // its place and scale on screen do not count
    element.setScaleX(0.5);
    element.setScaleY(0.5);
    // The square from x 50 to 1050 and y -40 to 560 in the element: beyond the right and
    // bottom edges and above the top.
    element.addChild(square(-200, -440, 25, 20));
    Decoded img = save(element, "Tesmuir.jpg");
    ASSERT_EQ(img.width, 800);
    ASSERT_EQ(img.height, 480);
    // With the element's own place and scale applied, the square would end at x 645 and y 280, and
    // this corner would be white.
    EXPECT_TRUE(red(img.at(799, 479)));
    EXPECT_TRUE(red(img.at(60, 0)));
    EXPECT_TRUE(white(img.at(20, 240)));  // left of the square: the white picture
}

TEST_F(SavePicture, SmallElementLeavesWhiteMarginsRightAndBelow) {
    Container element;
    // If this scale counted, the square would span 120..600 and the pixel at (400, 140) below
    // would be red.
    element.setScaleX(3);
    element.addChild(square(0, 0, 4, 4));  // 40..200 x 80..200
    Decoded img = save(element, "Quillamor.jpg");
    ASSERT_EQ(img.width, 800);
    ASSERT_EQ(img.height, 480);
    EXPECT_TRUE(red(img.at(120, 140)));
    // The far corner, then right of the square, below it, and above and to its left.
    for (auto [x, y] : {std::pair{799, 479}, {400, 140}, {120, 400}, {0, 0}})
        EXPECT_TRUE(white(img.at(x, y))) << x << "," << y;
}

}  // namespace
