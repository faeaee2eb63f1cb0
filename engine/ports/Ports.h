#pragma once
#include "engine/ports/AdPort.h"
#include "engine/ports/LinkPort.h"
#include "engine/ports/LoaderPort.h"
#include "engine/ports/PicturePort.h"
#include "engine/ports/PrintPort.h"
#include "engine/ports/SaveDialogPort.h"
#include "engine/ports/SoundPort.h"
#include "engine/ports/SystemPort.h"

namespace pc {

// Everything the outside world does for the app, implemented by a platform.
struct Ports {
    SoundPort& sound;
    LoaderPort& loader;
    SaveDialogPort& saveDialog;
    PrintPort& print;
    LinkPort& link;
    AdPort& ads;
    SystemPort& system;
    PicturePort& picture;
};

}  // namespace pc
