/*
 * Holds the built-in gate as library text, which ParentalGate parses when the module's own library
 * has no such symbol. The boxes give the written words their bounds and the taps their targets.
 * The code finds the parts by instance name, so a name changed here must change in
 * ParentalGate.cpp too; a key that isn't found is skipped without a message.
 */
#include "shell/links/ParentalGateBuiltin.h"

namespace pc {

// Part boxes are centred on their own origin, so x and y place their middles. Keys are 60 wide and
// stand 70 apart across and 65 down, leaving gaps of 10 and 5; the last row ends at 450, inside
// the panel's lower edge at 465. Answer and keys span frame 1 only, and on frame 2 the message
// takes the question's place.
const char* builtinGateLibrary() {
    return R"(
drawing gateDim    box 0 0 800 480
drawing gatePanel  box 140 50 520 415
drawing gateLine   box -230 -28 460 56
drawing gateBanner box -190 -22 380 44
drawing gateShow   box -90 -35 180 70
drawing gateKey    box -30 -30 60 60
drawing gateX      box -28 -28 56 56
symbol GateLine
  layer
    span 1 drawing gateLine
end
symbol GateBanner
  layer
    span 1 drawing gateBanner
end
symbol GateShow
  layer
    span 1 drawing gateShow
end
symbol GateKey
  layer
    span 1 drawing gateKey
end
symbol GateX
  layer
    span 1 drawing gateX
end
symbol ParentalGate frames=2
  layer dim
    span 1-2 drawing gateDim
  layer panel
    span 1-2 drawing gatePanel
  layer title
    span 1-2 instance GateBanner name=gateTitle x=420 y=90
  layer question
    span 1 instance GateLine name=gateQuestion x=400 y=165
    span 2 instance GateLine name=gateMessage x=400 y=165
  layer answer
    span 1 instance GateShow name=gateAnswer x=255 y=300
  layer gateKey1
    span 1 instance GateKey name=gateKey1 x=440 y=225
  layer gateKey2
    span 1 instance GateKey name=gateKey2 x=510 y=225
  layer gateKey3
    span 1 instance GateKey name=gateKey3 x=580 y=225
  layer gateKey4
    span 1 instance GateKey name=gateKey4 x=440 y=290
  layer gateKey5
    span 1 instance GateKey name=gateKey5 x=510 y=290
  layer gateKey6
    span 1 instance GateKey name=gateKey6 x=580 y=290
  layer gateKey7
    span 1 instance GateKey name=gateKey7 x=440 y=355
  layer gateKey8
    span 1 instance GateKey name=gateKey8 x=510 y=355
  layer gateKey9
    span 1 instance GateKey name=gateKey9 x=580 y=355
  layer gateDel
    span 1 instance GateKey name=gateDel x=440 y=420
  layer gateKey0
    span 1 instance GateKey name=gateKey0 x=510 y=420
  layer gateOk
    span 1 instance GateKey name=gateOk x=580 y=420
  layer close
    span 1-2 instance GateX name=gateClose x=635 y=75
end
)";
}

}  // namespace pc
