#pragma once
#include <SDL2/SDL.h>

#include "engine/ports/SystemPort.h"

namespace pc {

// The system pointer (shown or hidden, arrow or hand) and the quit request, on SDL.
class SdlSystem : public SystemPort {
  public:
    SdlSystem();
    ~SdlSystem() override;
    SdlSystem(const SdlSystem&) = delete;
    SdlSystem& operator=(const SdlSystem&) = delete;

    void setPointerVisible(bool visible) override;
    void setHandCursor(bool hand) override;
    void quit() override { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

  private:
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool isHand_ = false;
    bool quitRequested_ = false;
};

}  // namespace pc
