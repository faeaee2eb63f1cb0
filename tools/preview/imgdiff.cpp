// petcare-imgdiff: compares two PNG pictures of the same size within a tolerance, for
// screenshot tests. Prints the mean and largest channel difference; exit 0 when the mean
// difference (0..255) is at most TOLERANCE, 1 when not, 2 when a picture cannot be read.
//   petcare-imgdiff ACTUAL.png EXPECTED.png TOLERANCE
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/common/ImageCodecError.h"
#include "platform/common/PngCodec.h"

using namespace pc;

namespace {
bool readFile(const char* path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: petcare-imgdiff ACTUAL.png EXPECTED.png TOLERANCE\n");
        return 2;
    }
    std::string a, b;
    if (!readFile(argv[1], a) || !readFile(argv[2], b)) {
        std::fprintf(stderr, "petcare-imgdiff: cannot read %s\n",
                     readFile(argv[1], a) ? argv[2] : argv[1]);
        return 2;
    }
    Image ia, ib;
    try {
        ia = PngCodec::decode(a);
        ib = PngCodec::decode(b);
    } catch (const ImageCodecError& e) {
        std::fprintf(stderr, "petcare-imgdiff: %s\n", e.what());
        return 2;
    }
    if (ia.width != ib.width || ia.height != ib.height) {
        std::printf("size differs: %dx%d against %dx%d\n", ia.width, ia.height, ib.width,
                    ib.height);
        return 1;
    }
    double sum = 0;
    int worst = 0;
    for (size_t i = 0; i < ia.rgba.size(); ++i) {
        int d = std::abs(int(ia.rgba[i]) - int(ib.rgba[i]));
        sum += d;
        worst = std::max(worst, d);
    }
    double mean = ia.rgba.empty() ? 0 : sum / ia.rgba.size();
    double tolerance = std::atof(argv[3]);
    std::printf("mean difference %.3f (tolerance %.3f), largest %d\n", mean, tolerance, worst);
    return mean <= tolerance ? 0 : 1;
}
