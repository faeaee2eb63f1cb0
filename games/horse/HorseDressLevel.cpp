#include "games/horse/HorseDressLevel.h"

#include "games/horse/HorseGame.h"
#include "shell/controls/Controls.h"

namespace pc {

HorseDressLevel::HorseDressLevel(HorseGame& game) : game_(game), rules_(game, kScreen) {}

void HorseDressLevel::setup() {
    game_.rootClip().stop();
    game_.followCursor();
    game_.bank().bg2soundChannel();
    Controls::arm(game_.find<DisplayObject>("menuBut2"), &game_.hover());
    Controls::arm(game_.find<DisplayObject>("finishBut"), &game_.hover());
    // The wardrobe (the category menu flying in, its panels and arrows, the model undressed)
    // is set up here once its art exists.
    rules_.start({{events::pointerDown, [this](Event& e) { downfun01(e); }},
                  {events::pointerUp, [this](Event& e) { upfun01(e); }}});
}

void HorseDressLevel::recordChoices() {
    Clip* model = game_.lookup<Clip>(HorseGame::kModel);
    struct Part {
        const char* clip;
        int* value;
    };
    for (Part p : {Part{"dressMc1", &game_.hairNo2}, Part{"dressMc2", &game_.hairNo},
                   Part{"dressMc3", &game_.headNo}, Part{"dressMc4", &game_.seatNo1},
                   Part{"dressMc5", &game_.seatNo2}, Part{"dressMc6", &game_.tailNo},
                   Part{"dressMc7", &game_.legNo}})
        if (Clip* part = model ? model->findDescendantAs<Clip>(p.clip) : nullptr)
            *p.value = part->currentFrame();
}

void HorseDressLevel::downfun01(Event& e) {
    if (Controls::armedTarget(e, "menuBut2")) {
        game_.bank().rollsound1();
        game_.handEmpty();
        game_.backToMap(rules_);
    } else if (Controls::armedTarget(e, "finishBut")) {
        game_.bank().rollsound1();
        recordChoices();
        game_.selectNo2 = 1;
        game_.backToMap(rules_);
    }
    // Taps on the wardrobe's menu, panels, arrows and items are handled here once they exist.
}

// Drops of a wardrobe item on the model land here.
void HorseDressLevel::upfun01(Event&) {}

}  // namespace pc
