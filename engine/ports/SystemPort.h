#pragma once

namespace pc {

// The system pointer and the app's life.
class SystemPort {
  public:
    virtual ~SystemPort() = default;
    virtual void setPointerVisible(bool visible) = 0;
    virtual void setHandCursor(bool hand) = 0;
    virtual void quit() = 0;
};

}  // namespace pc
