// The frame cues of the care screen's clips: sounds on chosen frames, and the ends of the
// cub's animations that stop the clip and move the chain on.
#include "engine/display/Clip.h"
#include "games/lion/LionCareFrames.h"
#include "games/lion/LionCareLevel.h"
#include "games/lion/LionGame.h"

namespace pc {

using namespace lioncare;

void LionCareLevel::bindCues() {
    auto sound = [this](const char* symbol, std::initializer_list<int> frames, const char* player) {
        for (int f : frames)
            game_.symbolCue(symbol, f, [this, player](Clip&) {
                if (onLevel()) play(player);
            });
    };
    auto endCue = [this](const char* symbol, int frame, std::function<void()> then) {
        game_.symbolCue(symbol, frame, [this, then = std::move(then)](Clip& c) {
            c.stop();
            if (onLevel() && then) then();
        });
    };

    // Toy 1: yarn.
    sound("LionCareToy1Anim", {2}, "toysud1sound");
    endCue("LionCareToy1Anim", 251, [this] { stepone1(); });
    // Toy 3: bone.
    sound("LionCareToy3Anim", {33}, "toysud1sound");
    sound("LionCareToy3Anim", {43, 67, 109, 137}, "jumpsound");
    endCue("LionCareToy3Anim", 165, [this] { stepone9(); });
    // Toy 4: stuffed bird.
    sound("LionCareToy4Anim", {29, 36}, "atttacksound");
    endCue("LionCareToy4Anim", 93, [this] { stepone13(); });
    // Toy 5: toy car.
    endCue("LionCareToy5Anim", 120, [this] { stepone15(); });
    // Eating.
    sound("LionCareEatAnim", {2, 8}, "eatsound");
    endCue("LionCareEatAnim", 25, {});
    // The clock times panel tools 1 and 2.
    endCue("LionCareClock", 1, {});
    sound("LionCareClock", {10}, "timesound");
    game_.symbolCue("LionCareClock", 107, [this](Clip&) {
        if (onLevel()) stopSlot("timesoundChannel");
    });
    endCue("LionCareClock", 110, [this] {
        if (clockCount == 1)
            stepone5();
        else if (clockCount == 2)
            stepone17();
    });
    // Oil spots.
    endCue("LionCareOilSpot", 1, {});
    sound("LionCareOilSpot", {3, 10, 18}, "dropsound");
    endCue("LionCareOilSpot", 27, [this] { stepone20(); });
    // The tyre spray.
    endCue("LionCareTyre", 1, {});
    sound("LionCareTyre", {7, 22, 43, 62, 80, 101, 116, 133, 146, 164}, "spraysound");
    endCue("LionCareTyre", 170, [this] { stepone22(); });
    // The cub's looping poses. The drip belongs to the proud pose the cub takes after its
    // bath, not to the rest pose it shows most of the level.
    sound("LionCareProud", {3, 15}, "dropsound");
    sound("LionCareIdleLoop2", {4, 16}, "dropsound");
    sound("LionCareIdleLoop3", {13, 42}, "jumpsound");

    // The toy reveal zooms the toys in one by one.
    struct Reveal {
        int frame, toy;
        bool sound;
    };
    for (Reveal r :
         {Reveal{4, 6, true}, Reveal{12, 1, false}, Reveal{21, 3, false}, Reveal{30, 4, true},
          Reveal{39, 2, false}, Reveal{46, 5, false}, Reveal{54, 7, false}})
        game_.symbolCue("LionCareReveal", r.frame, [this, r](Clip& c) {
            if (r.frame == 54) c.stop();
            if (!onLevel()) return;
            if (r.sound) play("toolsound");
            if (Clip* t = toy(r.toy))
                game_.transition(*t, TransitionParams::zoom(TransitionDir::in));
        });
}

}  // namespace pc
