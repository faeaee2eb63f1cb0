// The frame cues of the care level's clips, bound by symbol: sounds on chosen frames, and the
// ends of animations and bars that stop the clip and move the level on.
#include <vector>

#include "engine/display/Clip.h"
#include "games/horse/HorseCareFrames.h"
#include "games/horse/HorseCareLevel.h"
#include "games/horse/HorseGame.h"

namespace pc {

using namespace horsecare;

void HorseCareLevel::bindCues() {
    auto stopAt = [this](const char* symbol, int frame) {
        game_.symbolCue(symbol, frame, [](Clip& c) { c.stop(); });
    };
    auto sound = [this](const char* symbol, const std::vector<int>& frames, const char* player) {
        for (int f : frames)
            game_.symbolCue(symbol, f, [this, player](Clip&) {
                if (onLevel()) play(player);
            });
    };
    auto endCue = [this](const char* symbol, int frame, void (HorseCareLevel::*then)()) {
        game_.symbolCue(symbol, frame, [this, then](Clip& c) {
            c.stop();
            if (onLevel()) (this->*then)();
        });
    };

    // Opening a screw, and driving one in with three hammer blows.
    stopAt("ann1_362", 1);
    endCue("ann1_362", 22, &HorseCareLevel::stepone2);
    stopAt("see1_364", 1);
    sound("see1_364", {7, 14, 23}, "hammersound");
    endCue("see1_364", 30, &HorseCareLevel::stepone10);
    // The leg tool handed over from the panel.
    endCue("xbfff_335", 10, &HorseCareLevel::stepone44);

    // The progress bars: each stops on its first frame and ends its activity on frame 150.
    struct Bar {
        const char* symbol;
        std::vector<int> sprays;
        void (HorseCareLevel::*then)();
    };
    const Bar bars[] = {
        {"lbar1_388", {4, 20, 38, 54, 69, 86, 104, 119, 135, 149}, &HorseCareLevel::stepone6},
        {"lbar2_389", {4, 15, 29, 44, 60, 75, 90, 107, 121, 134, 149}, &HorseCareLevel::stepone13},
        {"lbar3_390", {}, &HorseCareLevel::stepone15},
        {"lbar4_391", {4, 19, 36, 52, 69, 86, 104, 123, 142}, &HorseCareLevel::stepone19},
        {"lbar5_392", {}, &HorseCareLevel::stepone23},
        {"lbar6_393", {4, 18, 34, 50, 66, 81, 97, 113, 129, 144, 150}, &HorseCareLevel::stepone27},
        {"lbar7_394", {}, &HorseCareLevel::stepone31},
        {"lbar8_395", {4, 17, 33, 50, 68, 87, 106, 120, 135, 149}, &HorseCareLevel::stepone33},
        {"lbar9_396", {}, &HorseCareLevel::stepone35},
        {"lbar10_397", {4, 21, 36, 51, 67, 83, 95, 110, 126, 138, 149}, &HorseCareLevel::stepone37},
        {"lbar11_398", {4, 21, 38, 55, 71, 87, 101, 115, 130, 144}, &HorseCareLevel::stepone39},
        {"lbar12_399", {4, 19, 36, 52, 69, 83, 98, 114, 130, 143, 150}, &HorseCareLevel::stepone45},
    };
    for (const Bar& bar : bars) {
        stopAt(bar.symbol, 1);
        sound(bar.symbol, bar.sprays, "spraysound");
        endCue(bar.symbol, 150, bar.then);
    }

    // The shampoo spots: hair spots end on frame 40, body spots on frame 23.
    stopAt("Symbol2_316", 1);
    sound("Symbol2_316", {18, 28}, "spraysound");
    endCue("Symbol2_316", 40, &HorseCareLevel::stepone17);
    stopAt("sprayanim_319", 1);
    sound("sprayanim_319", {14}, "spraysound");
    endCue("sprayanim_319", 23, &HorseCareLevel::stepone25);

    // The waiting clock ticks from frame 9 to frame 112; its end starts the next rinse.
    stopAt("lock2_403", 1);
    game_.symbolCue("lock2_403", 9, [this](Clip&) {
        if (onLevel()) startLoop("timer1sound", "timesoundChannel");
    });
    game_.symbolCue("lock2_403", 112, [this](Clip&) { stopSlot("timesoundChannel"); });
    game_.symbolCue("lock2_403", 120, [this](Clip& c) {
        c.stop();
        if (!onLevel()) return;
        if (clockCount == 1)
            stepone21();
        else if (clockCount == 2)
            stepone29();
    });
}

}  // namespace pc
