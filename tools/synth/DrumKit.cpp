/*
 * Turns the name of a drum and a start time into one or more short tones that sound together or in
 * quick succession. Each starts from the same percussive envelope, and the branch for the kind
 * then sets pitch, filters and relative level. The caller's gain is added to every tone, so the
 * balance inside a hit stays the same at any loudness.
 */
#include "tools/synth/DrumKit.h"

namespace pc {

namespace {

// The decay lasts the whole tone and the sustain is zero, so the sound dies away by itself instead
// of holding a level.
ToneDefinition tone(Wave wave, double at, double dur, double gainDb) {
    ToneDefinition t;
    t.wave = wave;
    t.at = at;
    t.dur = dur;
    t.attack = 0.001;
    t.decay = dur;
    t.sustain = 0.0;
    t.release = 0.01;
    t.gainDb = gainDb;
    return t;
}

}  // namespace

std::optional<std::vector<ToneDefinition>> DrumKit::hit(std::string_view kind, double at,
                                                        double gainDb) {
    std::vector<ToneDefinition> out;
    if (kind == "kick") {
        ToneDefinition body = tone(Wave::Sine, at, 0.16, gainDb);
        body.freq = Sweep({150.0, 60.0, 45.0});
        out.push_back(body);
        // A burst of 8 ms, 14 dB below the body, marks the start of the kick.
        ToneDefinition click = tone(Wave::Noise, at, 0.008, gainDb - 14.0);
        click.lowPass = Sweep(3000.0);
        out.push_back(click);
    } else if (kind == "snare") {
        ToneDefinition rattle = tone(Wave::Noise, at, 0.12, gainDb - 4.0);
        rattle.bandPass = Sweep(3200.0);
        rattle.q = 0.7;
        out.push_back(rattle);
        ToneDefinition body = tone(Wave::Triangle, at, 0.06, gainDb - 6.0);
        body.freq = Sweep({220.0, 170.0});
        out.push_back(body);
    } else if (kind == "hat") {
        ToneDefinition t = tone(Wave::Noise, at, 0.035, gainDb - 8.0);
        t.highPass = Sweep(7000.0);
        t.steep = true;
        out.push_back(t);
    } else if (kind == "shaker") {
        ToneDefinition t = tone(Wave::Noise, at, 0.06, gainDb - 10.0);
        t.attack = 0.02;
        t.highPass = Sweep(5000.0);
        out.push_back(t);
    } else if (kind == "clap") {
        // Bursts start at 0, 11 and 22 ms; the first two last 12 ms and the third rings for 90 ms.
        for (int i = 0; i < 3; ++i) {
            ToneDefinition t =
                tone(Wave::Noise, at + 0.011 * i, i == 2 ? 0.09 : 0.012, gainDb - 4.0);
            t.bandPass = Sweep(1300.0);
            t.q = 1.2;
            out.push_back(t);
        }
    } else if (kind == "tick") {
        ToneDefinition t = tone(Wave::Sine, at, 0.04, gainDb - 4.0);
        t.freq = Sweep(1900.0);
        out.push_back(t);
        // An octave below the first tone and 6 dB quieter.
        ToneDefinition u = tone(Wave::Triangle, at, 0.025, gainDb - 10.0);
        u.freq = Sweep(950.0);
        out.push_back(u);
    } else if (kind == "tom") {
        ToneDefinition t = tone(Wave::Sine, at, 0.2, gainDb - 2.0);
        t.freq = Sweep({210.0, 140.0});
        out.push_back(t);
    } else {
        // Lets a caller test a name, as MusicSequencer::drum does.
        return std::nullopt;
    }
    return out;
}

}  // namespace pc
