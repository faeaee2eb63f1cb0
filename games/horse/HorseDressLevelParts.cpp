#include "games/horse/HorseDressLevel.h"
#include "games/horse/HorseGame.h"

namespace pc {

namespace {

// One dressed-part clip of the horse art: which children show which recorded choice, and
// whether it leaves the title's horse as drawn.
struct DressedPart {
    const char* symbol;
    bool onTitle;
    std::vector<std::pair<const char*, int HorseGame::*>> children;
};

const std::vector<DressedPart>& dressedParts() {
    static const std::vector<DressedPart> parts{
        {"Group1_667", true, {{"hairMc1", &HorseGame::hairNo}}},
        {"Group1copy7_31", false, {{"hairMc1", &HorseGame::hairNo}}},
        {"Group4_668",
         true,
         {{"neckMc1", &HorseGame::headNo},
          {"neckMc2", &HorseGame::headNo},
          {"hairClip2", &HorseGame::hairNo2}}},
        {"Group4copy3_49",
         false,
         {{"neckMc1", &HorseGame::headNo},
          {"neckMc2", &HorseGame::headNo},
          {"hairClip2", &HorseGame::hairNo2}}},
        // The saddle clip's children are crossed: seatMc1 wears the saddle, seatMc2 the pad.
        {"Group5copy2_547",
         true,
         {{"seatMc1", &HorseGame::seatNo2}, {"seatMc2", &HorseGame::seatNo1}}},
        {"Layer13copy2_751", true, {{"tailMc", &HorseGame::tailNo}}},
        {"Layer13copy_23", false, {{"tailMc", &HorseGame::tailNo}}},
        {"Layer27_665", true, {{"legClip1", &HorseGame::legNo}}},
        {"Layer27copy3_11", false, {{"legClip1", &HorseGame::legNo}}},
        {"Layer29_666", true, {{"legClip2", &HorseGame::legNo}}},
        {"Layer29copy3_21", false, {{"legClip2", &HorseGame::legNo}}},
    };
    return parts;
}

}  // namespace

void HorseDressLevel::bindDressedParts() {
    for (const DressedPart& dp : dressedParts())
        game_.symbolCue(dp.symbol, 1, [this, &dp](Clip& clip) {
            if (!dp.onTitle && game_.screen() == HorseGame::kTitle) return;
            for (const auto& [child, value] : dp.children)
                if (Clip* c = game_.findIn<Clip>(&clip, child)) c->gotoAndStop(game_.*value);
        });
}

}  // namespace pc
