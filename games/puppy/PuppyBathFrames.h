#pragma once

// Names and numbers the bath's files share: its screen, the cursor frames of what the hand
// carries, the symbols whose frames carry cues, and the frame lengths the bath relies on.
namespace pc::puppybath {

inline constexpr const char* kScreen = "page1";
inline constexpr double kParkX = 1200;

// Cursor frames of `dragMc` (frame 1: empty hand), named after what is in hand.
inline constexpr int kEmptyHand = 1;
inline constexpr int kCarryObject2 = 3;  // the object of tool04, to be placed (obj002)
inline constexpr int kCarryObject1 = 4;  // the object of tool03, to be placed (obj001)
inline constexpr int kCarryCap = 5;      // the cap from icon001
inline constexpr int kRubTool01 = 6;
inline constexpr int kRubTool02 = 7;
inline constexpr int kRubTool05 = 8;
inline constexpr int kReturnObject2 = 9;   // obj002, taken back
inline constexpr int kReturnObject1 = 10;  // obj001, taken back
inline constexpr int kCarryPuppy = 11;     // the puppy lifted out of the tub
inline constexpr int kRubTool06 = 12;
inline constexpr int kRubTool07First = 13;
inline constexpr int kRubTool08 = 14;
inline constexpr int kCarryTool09 = 15;
inline constexpr int kRubTool07Second = 16;
inline constexpr int kRubTool010 = 17;

// Frames of `barMc`.
inline constexpr int kBarRest = 1, kBarDone = 2, kBarFill = 3, kBarTimerA = 4, kBarTimerAEnd = 5,
                     kBarTimerB = 6, kBarTimerBEnd = 7, kBarTimerC = 8, kBarTimerCEnd = 9;

// The fill steps once per qualifying move; its last frame completes a use.
inline constexpr int kFillFrames = 300;
inline constexpr int kTimerFrames = 110;
inline constexpr int kTimerTickFrame = 10;
// Fill frames that play the towel sound while rubbing.
inline constexpr int kTowelFrames[] = {3,   18,  35,  51,  68,  83,  98,  115, 133,
                                       150, 167, 184, 201, 216, 231, 248, 266, 283};

// Frames of `textmc`.
inline constexpr int kTextPraise = 1, kTextNone = 2;
inline constexpr int kPraiseWords = 4;
inline constexpr int kSparkleFadeFrame = 50, kSparkleEndFrame = 65;

// Tool animations.
inline constexpr int kCombAnimEnd = 15;
inline constexpr int kSpinAnimEnd = 90;
inline constexpr int kSpinSoundFrames[] = {6, 29, 57};

// The eyes of both puppies stop at (and play on from) this frame.
inline constexpr int kEyesFrame = 25;

// Symbols of the bath's art whose frames carry cues.
inline constexpr const char* kBarSymbol = "PuppyBathBar";
inline constexpr const char* kFillSymbol = "PuppyBathFill";
inline constexpr const char* kTimerSymbol = "PuppyBathTimer";
inline constexpr const char* kTextSymbol = "PuppyBathText";
inline constexpr const char* kSparkleSymbol = "PuppyBathSparkle";
inline constexpr const char* kCombAnimSymbol = "PuppyBathCombAnim";
inline constexpr const char* kSpinAnimSymbol = "PuppyBathSpinAnim";

}  // namespace pc::puppybath
