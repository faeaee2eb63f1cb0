#pragma once

// Names and numbers the bath's files share: its screen, the cursor frames of what the hand
// carries, the symbols whose frames carry cues, and the frame lengths the bath relies on.
namespace pc::puppybath {

inline constexpr const char* kScreen = "page1";

// Cursor frames of `dragMc`, named after what is in hand (frame 1: the empty hand).
inline constexpr int kCarryDuck = 3;        // tool04's duck, to be put on the tub's rim (obj002)
inline constexpr int kCarryBoat = 4;        // tool03's boat, to be put on the tub's rim (obj001)
inline constexpr int kCarryCap = 5;         // the cap from icon001
inline constexpr int kRubShampoo = 6;       // tool01
inline constexpr int kRubSponge = 7;        // tool02
inline constexpr int kRubTowel = 8;         // tool05
inline constexpr int kReturnDuck = 9;       // obj002 taken back to its cubby
inline constexpr int kReturnBoat = 10;      // obj001 taken back to its cubby
inline constexpr int kCarryPuppy = 11;      // the wet puppy lifted out of the tub
inline constexpr int kRubDryer = 12;        // tool06
inline constexpr int kRubBrushFirst = 13;   // tool07 before the robe
inline constexpr int kRubSpray = 14;        // tool08, after its shake
inline constexpr int kCarryRobe = 15;       // tool09
inline constexpr int kRubBrushSecond = 16;  // tool07 after the robe
inline constexpr int kRubComb = 17;         // tool010

// Frames of `barMc`.
inline constexpr int kBarRest = 1, kBarDone = 2, kBarFill = 3, kBarTimerA = 4, kBarTimerAEnd = 5,
                     kBarTimerB = 6, kBarTimerBEnd = 7, kBarTimerC = 8, kBarTimerCEnd = 9;

// The fill steps once per qualifying move; its last frame completes a use.
inline constexpr int kFillFrames = 300;
// The overlays that tools work: a use takes one through half of its frames (1 to 300, or 300
// to 600); the towel dries the puppy's water (300 frames) in one use.
inline constexpr int kOverlayHalf = 300, kOverlayFull = 600, kWaterDry = 300;
inline constexpr int kTimerFrames = 110;
inline constexpr int kTimerTickFrame = 10;
// Fill frames that play the towel sound while rubbing.
inline constexpr int kTowelFrames[] = {3,   18,  35,  51,  68,  83,  98,  115, 133,
                                       150, 167, 184, 201, 216, 231, 248, 266, 283};

// Frames of `textmc`.
inline constexpr int kTextPraise = 1, kTextNone = 2;
inline constexpr int kPraiseWords = 4;
inline constexpr int kSparkleFadeFrame = 50, kSparkleEndFrame = 65;

// The two tools that play by themselves: tool08 shakes, tool011 (the toy horse) runs.
inline constexpr int kSprayShakeEnd = 15;
inline constexpr int kHorseRunEnd = 90;
inline constexpr int kHorseRunSoundFrames[] = {6, 29, 57};

// The eyes of both puppies stop at (and play on from) this frame.
inline constexpr int kEyesFrame = 25;

// Symbols of the bath's art whose frames carry cues.
inline constexpr const char* kBarSymbol = "PuppyBathBar";
inline constexpr const char* kFillSymbol = "PuppyBathFill";
inline constexpr const char* kTimerSymbol = "PuppyBathTimer";
inline constexpr const char* kSparkleSymbol = "PuppyBathSparkle";
inline constexpr const char* kSprayShakeSymbol = "PuppyBathSprayShake";
inline constexpr const char* kHorseRunSymbol = "PuppyBathHorseRun";
inline constexpr const char* kTickStopSymbol = "PuppyBathTickStop";

}  // namespace pc::puppybath
