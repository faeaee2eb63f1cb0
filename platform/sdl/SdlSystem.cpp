/*
 * Creates the arrow and hand cursors once, switches between them on request and frees them on
 * destruction.
 */
#include "platform/sdl/SdlSystem.h"

namespace pc {

SdlSystem::SdlSystem()
    : arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)),
      hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)) {}

SdlSystem::~SdlSystem() {
    if (arrow_) SDL_FreeCursor(arrow_);
    if (hand_) SDL_FreeCursor(hand_);
}

void SdlSystem::setPointerVisible(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlSystem::setHandCursor(bool hand) {
    if (hand == isHand_) return;
    isHand_ = hand;
    // Where SDL could not create the cursor, the pointer keeps its present shape.
    if (SDL_Cursor* c = hand ? hand_ : arrow_) SDL_SetCursor(c);
}

}  // namespace pc
