/*
 * Feeds recipe text through RecipeParser, SoundRenderer and WavFile and checks what comes out at
 * each stage. Faulty recipes must raise a RecipeError with the right line, and good ones must give
 * repeatable samples with the requested peak, length and loop seam. The last test runs the games'
 * own recipes through the same path and compares the sound names with those in each game's
 * library. The expectations on samples use the small measuring helpers below.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tools/synth/Pitch.h"
#include "tools/synth/RecipeError.h"
#include "tools/synth/RecipeParser.h"
#include "tools/synth/SoundRenderer.h"
#include "tools/synth/WavFile.h"

using namespace pc;

namespace {

// Joins the encoded WAVs of all sounds in recipe order, so one comparison covers samples, headers
// and the order of sounds.
std::vector<std::uint8_t> renderBytes(const std::string& recipe) {
    std::vector<std::uint8_t> all;
    for (const SoundDefinition& s : RecipeParser::parse(recipe)) {
        std::vector<std::uint8_t> bytes =
            WavFile::fromSamples(SoundRenderer::render(s), s.rate).encode();
        all.insert(all.end(), bytes.begin(), bytes.end());
    }
    return all;
}

// The greatest absolute sample, so a negative swing counts as much as a positive one. An empty
// sound gives 0.
double peakOf(const std::vector<double>& v) {
    double p = 0.0;
    for (double x : v) {
        p = std::max(p, std::abs(x));
    }
    return p;
}

// Largest step between neighbouring samples inside the sound (not across the seam).
double largestStep(const std::vector<double>& v) {
    // Starts at the second sample, so the pair of last and first is left out. The seam tests
    // measure that pair themselves and use this value as their limit.
    double m = 0.0;
    for (std::size_t i = 1; i < v.size(); ++i) {
        m = std::max(m, std::abs(v[i] - v[i - 1]));
    }
    return m;
}

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(SynthRecipe, FaultsNameTheirLine) {
    struct Case {
        const char* recipe;
        int line;
        const char* message;
    };
    // Lines count from 1, blank ones included. A fault found only when a block ends carries the
    // line of its end statement, as for the short last bar, while an unclosed or silent sound is
    // reported at its opening line.
    const Case cases[] = {
        {"sound a\n  tone\n  bogus x=1\nend\n", 3, "unknown statement 'bogus'"},
        {"sound a\n  tone wav=sine\nend\n", 2, "unknown parameter 'wav'"},
        {"sound a\n  tone freq=H4\nend\n", 2, "bad frequency or note"},
        {"sound a\n  tone wave=organ\nend\n", 2, "unknown wave 'organ'"},
        {"sound a\n  tone dur=abc\nend\n", 2, "bad number for dur"},
        {"sound a\n  tone\n", 1, "not closed"},
        {"\nend\n", 2, "expected 'sound'"},
        {"sound a\n  tone\nend\nsound a\n  tone\nend\n", 4, "defined twice"},
        {"sound a loop\n  tone\nend\n", 1, "a loop needs a length"},
        {"sound a\n  tone fill\nend\n", 2, "only for loops"},
        {"sound a\nend\n", 2, "has no tones"},
        {"sound a\n  track\n    C4\n  end\nend\n", 2, "needs a sound with a tempo"},
        {"sound a tempo=120 bars=2\n  track\n    C4 D4 E4 | C4 |\n  end\nend\n", 3,
         "bar has 3 beats, expected 4"},
        {"sound a tempo=120 bars=2\n  track\n    C4 D4 E4 F4 | C4 D4 E4\n  end\nend\n", 4,
         "last bar has 3"},
        {"sound a tempo=120 bars=1\n  track times=2\n    C4 D4 E4 F4 |\n  end\nend\n", 2,
         "past the end"},
        {"sound a tempo=120 bars=1\n  track\n    C4 Q4\n  end\nend\n", 3, "bad note 'Q4'"},
        {"sound a tempo=120 bars=1\n  drum cowbell\n    x\n  end\nend\n", 2, "unknown drum"},
        {"sound a tempo=120 bars=1\n  drum kick\n    x.y.\n  end\nend\n", 3, "bad drum step"},
        {"sound a\n  repeat 0 step=1\n    tone\n  end\nend\n", 2, "whole number from 1"},
        {"sound a\n\n  tone gain=-400\nend\n", 1, "is silent"},
    };
    // Parses and then renders, so a fault raised at either stage is caught by the same check.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        try {
            for (const SoundDefinition& s : RecipeParser::parse(c.recipe)) {
                SoundRenderer::render(s);
            }
            // Reached only when nothing was thrown; without it a recipe that is wrongly accepted
            // would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const RecipeError& e) {
            EXPECT_EQ(e.line(), c.line);
            // Looks for a fragment, so the wording around it may change without breaking the test.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(SynthRecipe, NoteNamesAndCommentsAfterSharps) {
    // Equal temperament from A4: an octave doubles the frequency, and C4 lies nine semitones
    // lower, 440 * 2^(-9/12) = 261.6256.
    EXPECT_NEAR(*noteFrequency("A4"), 440.0, 1e-9);
    EXPECT_NEAR(*noteFrequency("A5"), 880.0, 1e-9);
    EXPECT_NEAR(*noteFrequency("C#5"), *noteFrequency("Db5"), 1e-9);
    EXPECT_NEAR(*noteFrequency("C4"), 261.6256, 1e-3);
    // A name needs an upper case letter from A to G, and an octave after it even when there is a
    // sharp.
    for (const char* bad : {"", "A", "H4", "A#", "A44", "a4", "Cx4"}) {
        EXPECT_FALSE(noteFrequency(bad)) << bad;
    }
    // A '#' inside a word is a sharp, one that starts a word is a comment.
    auto sounds = RecipeParser::parse("sound a # comment\n  tone freq=C#5 # the tone\nend\n");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_NEAR(sounds[0].tones[0].freq.at(0.0), *noteFrequency("C#5"), 1e-9);
}

TEST(SynthRender, SameRecipeSameBytesAndSeedsDiffer) {
    const std::string recipe =
        "sound a\n  repeat 5 step=0.05 jitter=0.03 pitchjit=4\n    tone wave=noise bp=1200 "
        "dur=0.02 d=0.03 s=0\n"
        "  end\nend\n"
        "sound m loop tempo=120 bars=1 peak=-12\n  track wave=square duty=0.25\n    C5 E5 G5 C6 "
        "|\n  end\n"
        "  drum hat\n    xxxxxxxx\n  end\nend\n";
    // Noise, jitter and pitch jitter all take part here, so the random values must be the same on
    // each run.
    EXPECT_EQ(renderBytes(recipe), renderBytes(recipe));

    // Noise follows the sound's name unless a seed is given.
    auto one =
        RecipeParser::parse("sound a\n  tone wave=noise\nend\nsound b\n  tone wave=noise\nend\n");
    // The two sounds differ in name alone, so the name has to reach the noise generator.
    EXPECT_NE(SoundRenderer::render(one[0]), SoundRenderer::render(one[1]));
    auto seeded = RecipeParser::parse(
        "sound a seed=7\n  tone wave=noise\nend\nsound b seed=7\n  tone wave=noise\nend\n");
    // With equal seeds the names a and b must no longer matter.
    EXPECT_EQ(SoundRenderer::render(seeded[0]), SoundRenderer::render(seeded[1]));
}

TEST(SynthRender, LevelsAndLengths) {
    auto sounds = RecipeParser::parse(
        "sound fx peak=-6\n  tone dur=0.2 r=0.1\nend\n"
        "sound music loop tempo=112 beats=3 bars=5 peak=-12\n  track\n    C4:3 | E4 | G4 | E4 | C4 "
        "|\n  end\nend\n");
    std::vector<double> fx = SoundRenderer::render(sounds[0]);
    // A peak of -6 dB is 10^(-6/20), about 0.501 of full scale.
    EXPECT_NEAR(peakOf(fx), std::pow(10.0, -6.0 / 20.0), 1e-9);
    EXPECT_EQ(fx.size(), 13230u);  // 0.3 s at 44100
    // The release has to reach zero on the final sample, or the sound would end in a click.
    EXPECT_NEAR(fx.back(), 0.0, 1e-12);

    std::vector<double> music = SoundRenderer::render(sounds[1]);
    // 15 beats at 112 per minute last 900 / 112 = 8.036 s, which is 354375 samples. The length
    // comes from bars and beats and not from where the last note stops.
    EXPECT_EQ(music.size(), static_cast<std::size_t>(std::llround(5 * 3 * 60.0 / 112.0 * 44100)));
    EXPECT_NEAR(peakOf(music), std::pow(10.0, -12.0 / 20.0), 1e-9);

    // The WAV header carries the rate and the sample count.
    auto bytes = WavFile::fromSamples(fx, 22050).encode();
    // A 44 byte header and two bytes per sample: 44 + 13230 * 2 = 26504.
    ASSERT_EQ(bytes.size(), 44u + fx.size() * 2);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The rate is a little-endian field at byte 24. It is the 22050 passed to fromSamples, not the
    // rate the samples were rendered at.
    EXPECT_EQ(bytes[24] | (bytes[25] << 8), 22050);
    // The data size at byte 40 is 26460 here, so the three low bytes of the field are enough.
    EXPECT_EQ(static_cast<std::size_t>(bytes[40] | (bytes[41] << 8) | (bytes[42] << 16)),
              fx.size() * 2);
}

TEST(SynthRender, LoopTailsWrapAndTheSeamIsSmooth) {
    // A note rings across the end of a one-second loop; its tail must come
    // back at the start, and no sample step across the seam may be larger
    // than the steps inside the sound.
    auto sounds = RecipeParser::parse(
        "sound tail loop length=1\n  tone at=0.8 dur=0.3 freq=440 r=0.05\nend\n"
        "sound bed loop length=1 xfade=0.05\n  tone fill wave=pink lp=800\n  tone fill freq=110 "
        "trem=4:0.3\nend\n");
    std::vector<double> tail = SoundRenderer::render(sounds[0]);
    ASSERT_EQ(tail.size(), 44100u);
    double startLevel = 0.0;
    // The tone runs from 0.8 to 1.1 s before its release, so 0.1 s of it, 4410 samples, wraps to
    // the start at full level.
    for (std::size_t i = 0; i < 4410; ++i) {
        startLevel = std::max(startLevel, std::abs(tail[i]));
    }
    EXPECT_GT(startLevel, 0.3);
    // Played in a loop, the last sample is followed by the first, so that step must not stand out
    // among the others.
    EXPECT_LE(std::abs(tail.front() - tail.back()), largestStep(tail));

    std::vector<double> bed = SoundRenderer::render(sounds[1]);
    EXPECT_LE(std::abs(bed.front() - bed.back()), largestStep(bed));
    // No dip at the cross-fade: the level around the seam matches the middle.
    auto rms = [&](std::size_t from, std::size_t n) {
        double sum = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            // The modulo lets a window run over the seam: starting 2205 samples before the end,
            // 4410 samples take in 2205 from each side.
            double v = bed[(from + i) % bed.size()];
            sum += v * v;
        }
        return std::sqrt(sum / static_cast<double>(n));
    };
    // The cross-fade lasts 0.05 s, or 2205 samples, so the window spans it on either side of the
    // seam. Noise varies from window to window, hence the 25 percent margin.
    EXPECT_NEAR(rms(bed.size() - 2205, 4410), rms(20000, 4410), 0.25 * rms(20000, 4410));
}

TEST(SynthAssets, EveryGameRecipeRendersItsLibrarySounds) {
    for (const std::string game : {"puppy", "horse", "lion"}) {
        SCOPED_TRACE(game);
        const std::string dir = std::string(PETCARE_SOURCE_DIR) + "/assets/" + game;
        std::vector<SoundDefinition> sounds;
        try {
            sounds = RecipeParser::parse(readFile(dir + "/sounds.txt"));
        } catch (const RecipeError& e) {
            // FAIL leaves the whole test, so games later in the list are not checked after a parse
            // fault.
            FAIL() << "sounds.txt:" << e.line() << ": " << e.what();
        }
        std::set<std::string> recipes;
        for (const SoundDefinition& s : sounds) {
            recipes.insert(s.name);
            std::vector<double> v = SoundRenderer::render(s);
            double seconds = static_cast<double>(v.size()) / s.rate;
            // -2.9 dB is about 0.716 of full scale.
            EXPECT_LE(peakOf(v), std::pow(10.0, -2.9 / 20.0)) << s.name;
            // Loops with a tempo may last 25 s; one-shot sounds and loops without a tempo have to
            // stay within 4.3 s.
            EXPECT_LE(seconds, s.tempo > 0.0 && s.loop ? 25.0 : 4.3) << s.name;
            if (s.loop) {
                EXPECT_LE(std::abs(v.front() - v.back()), largestStep(v)) << s.name;
            }
        }
        // The library names exactly the sounds the recipe makes.
        std::set<std::string> library;
        std::istringstream lines(readFile(dir + "/library/sounds.txt"));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string head, name, source;
            // Lines with fewer than three words or another first word are skipped, so other
            // library statements can share the file.
            if (words >> head >> name >> source && head == "sound") {
                library.insert(name);
                EXPECT_EQ(source, "sounds/" + name + ".wav");
            }
        }
        // Comparing sets fails in both directions: a library entry without a recipe and a recipe
        // the library does not name.
        EXPECT_EQ(library, recipes);
    }
}
