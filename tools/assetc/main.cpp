// petcare-assetc: compiles a module folder into a package. See docs/assets.md.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/common/ImageCodecError.h"
#include "tools/assetc/AssetCompiler.h"

namespace {

int usage() {
    std::cerr << "usage: petcare-assetc MODULE_DIR -o OUTPUT.pkg [--generated DIR] [--cache DIR] "
                 "[--depfile FILE]\n";
    return 2;
}

// Make-style escaping for a depfile path.
std::string escape(const std::string& p) {
    // Make reads a doubled dollar as a literal one, while the other special characters take a
    // backslash.
    std::string out;
    for (char ch : p) {
        if (ch == ' ' || ch == '#' || ch == '\\') out += '\\';
        if (ch == '$') out += '$';
        out += ch;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    pc::AssetCompiler::Options opt;
    std::string depfile;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves i past it. With none left it gives an empty string, so
        // a closing -o ends in the usage text below.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "-o")
            opt.output = value();
        else if (a == "--generated")
            opt.generatedDir = value();
        else if (a == "--cache")
            opt.cacheDir = value();
        else if (a == "--depfile")
            depfile = value();
        else if (!a.empty() && a[0] == '-')
            return usage();
        else if (opt.moduleDir.empty())
            opt.moduleDir = a;
        else
            return usage();
    }
    // Tested after the loop because options and the folder may come in any order.
    if (opt.moduleDir.empty() || opt.output.empty()) return usage();
    while (opt.moduleDir.size() > 1 && opt.moduleDir.back() == '/') opt.moduleDir.pop_back();

    pc::AssetCompiler compiler(opt);
    try {
        compiler.compile();
    } catch (const pc::LibraryError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << opt.moduleDir << "/library.txt:0: " << e.what() << "\n";
        return 1;
    }
    // Written only after a successful compile, since the list of inputs comes from the compiler.
    if (!depfile.empty()) {
        std::ofstream out(depfile);
        out << escape(opt.output) << ":";
        for (auto& in : compiler.inputs())
            out << " \\\n  " << escape(std::filesystem::absolute(in).string());
        out << "\n";
        // A failed open also leaves the stream in a failed state, so this one test covers opening
        // and writing.
        if (!out) {
            std::cerr << depfile << ":0: cannot write the depfile\n";
            return 1;
        }
    }
    return 0;
}
