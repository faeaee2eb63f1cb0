// petcare-synth: renders every sound of a recipe file into WAV files.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/synth/RecipeError.h"
#include "tools/synth/RecipeParser.h"
#include "tools/synth/SoundRenderer.h"
#include "tools/synth/WavFile.h"

namespace {

// Returns 2 so that callers can tell a bad command line from the 1 used for read, recipe and write
// failures.
int usage() {
    std::cerr << "usage: petcare-synth RECIPE OUTDIR [--stamp FILE]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string stamp;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A trailing --stamp with no value fails this test and, since it starts with a dash, ends
        // in the usage message. Otherwise the next word is taken as the file name, even if it
        // starts with a dash.
        if (args[i] == "--stamp" && i + 1 < args.size()) {
            stamp = args[++i];
        } else if (!args[i].empty() && args[i][0] == '-') {
            return usage();
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2) {
        return usage();
    }
    const std::string& recipePath = positional[0];
    const std::filesystem::path outDir = positional[1];

    std::ifstream in(recipePath, std::ios::binary);
    if (!in) {
        std::cerr << recipePath << ": cannot read the recipe\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();

    // Everything is parsed and rendered before the first file is written, so
    // a fault leaves the output folder as it was.
    std::vector<std::pair<std::string, pc::WavFile>> files;
    try {
        for (const pc::SoundDefinition& sound : pc::RecipeParser::parse(text.str())) {
            files.emplace_back(
                sound.name, pc::WavFile::fromSamples(pc::SoundRenderer::render(sound), sound.rate));
        }
    } catch (const pc::RecipeError& error) {
        // Printed as path:line: message, so the fault can be traced to its line in the recipe.
        std::cerr << recipePath << ":" << error.line() << ": " << error.what() << "\n";
        return 1;
    }

    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing, and a folder that
    // already exists is no error.
    std::filesystem::create_directories(outDir, ec);
    for (const auto& [name, wav] : files) {
        const std::filesystem::path path = outDir / (name + ".wav");
        if (!wav.write(path.string())) {
            std::cerr << path.string() << ": cannot write the sound\n";
            // Stops at the first failure: sounds written earlier in the loop stay on disk and the
            // stamp is not touched.
            return 1;
        }
    }
    // The stamp comes last, so it is only written once every sound has been. It lists the file
    // names in the order parse returned them.
    if (!stamp.empty()) {
        std::ofstream out(stamp, std::ios::trunc);
        for (const auto& entry : files) {
            out << entry.first << ".wav\n";
        }
        // A failed open also leaves the stream in a failed state, so this one check covers it too.
        if (!out) {
            std::cerr << stamp << ": cannot write the stamp\n";
            return 1;
        }
    }
    return 0;
}
