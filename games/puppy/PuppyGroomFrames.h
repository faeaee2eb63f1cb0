#pragma once

// Names and numbers the grooming's files share: its screen, the cursor frames of what the
// hand carries, the frames of its panels, the lengths of the clips that rubbing steps, and
// the symbols whose frames carry cues.
namespace pc::puppygroom {

inline constexpr const char* kScreen = "page2";

// Cursor frames of `dragMc`, named after what is in hand (frame 1: the empty hand).
inline constexpr int kCarryPaste = 60;     // the paste, dropped onto toolM1 in the close-up
inline constexpr int kRubFoam = 61;        // toolM1 with paste, rubbed over the foam
inline constexpr int kRubFoamOn = 62;      // toolM2, works the foam to its end
inline constexpr int kRubToolM3 = 63;      // toolM3 (child `ss`)
inline constexpr int kCarryScissors = 64;  // toolM4 (child `sci`), cuts at pointer-up
inline constexpr int kCarrySpray = 65;     // toolM5, sprays at pointer-up
inline constexpr int kRubCoat = 66;        // toolM6 (child `pp`)
inline constexpr int kCarryClipper = 67;   // toolM7 (child `yy`), clips a nail at pointer-up
inline constexpr int kRubPolish = 68;      // toolM8, polishes the nails
inline constexpr int kCarryDecor1 = 69;    // Ic1, decorates waiting nails at pointer-up
inline constexpr int kCarryDecor2 = 70;    // Ic2, the same with the second decoration

// Frames of `ZoomPanel`.
inline constexpr int kZoomPaste = 2, kZoomPaw = 3;
// Frames of `pasteMc`.
inline constexpr int kPasteTaken = 2, kPasteOnTool = 3, kPasteToolTaken = 4;
// toolM1's frame while it waits with paste in the close-up.
inline constexpr int kToolWithPaste = 4;
// Frames of `rndMc`: the four circles, then one spray target each.
inline constexpr int kRoundsCircles = 2, kRoundsSpray1 = 3;
// Frames of `drmMc1`.
inline constexpr int kPopupShown = 1, kPopupNone = 2;
// Frames of the icons Ic1, Ic2: 3 in hand, 4 done.
inline constexpr int kIconInHand = 3, kIconDone = 4;
// Frames of the decorations and the clipped nails: 2 waiting, 3 done.
inline constexpr int kNailWaiting = 2, kNailDone = 3;

// Where the panels rest in view and parked.
inline constexpr double kHintInX = 83, kHintOutX = -500;
inline constexpr double kLoadInY = 42, kLoadOutY = -500;
inline constexpr double kParkedRightX = 1000;
inline constexpr double kIconBarInX = 723, kFinalInX = 655;

// Lengths of the clips that rubbing steps: a use ends at the frame whose cue moves on.
inline constexpr int kFoamFirst = 300, kFoamEnd = 500;
inline constexpr int kToolM3Frames = 300;
inline constexpr int kCoatFrames = 250;
inline constexpr int kPolishEnd = 100;
inline constexpr const char* kPolishEndLabel = "end";
inline constexpr int kBarFrames[] = {300, 200, 300, 250, 1200};  // ldM1 .. ldM5

inline constexpr int kNails = 12;
inline constexpr int kTufts = 4;

// The spray's sound frame and last frame; the paste's last frame.
inline constexpr int kSpraySoundFrame = 10, kSprayEnd = 16;
inline constexpr int kPasteEnd = 21;

// Frames of the progress bars that play the towel sound (those before a bar's last frame).
inline constexpr int kTowelFrames[] = {
    6,   15,  25,  35,  45,  55,   65,   75,   85,   95,   105,  115,  125,  136,  146, 157, 168,
    180, 191, 201, 215, 226, 237,  250,  262,  275,  288,  300,  311,  325,  337,  351, 364, 378,
    393, 408, 424, 440, 451, 463,  479,  496,  508,  523,  538,  552,  567,  580,  595, 608, 623,
    638, 652, 666, 681, 701, 719,  733,  750,  763,  782,  800,  818,  834,  850,  868, 885, 901,
    920, 940, 957, 977, 997, 1016, 1038, 1058, 1078, 1098, 1115, 1136, 1157, 1176, 1191};

// Symbols of the grooming's art whose frames carry cues.
inline constexpr const char* kBarSymbols[] = {"PuppyGroomBar1", "PuppyGroomBar2", "PuppyGroomBar3",
                                              "PuppyGroomBar4", "PuppyGroomBar5"};
inline constexpr const char* kFoamSymbol = "PuppyGroomFoam";
inline constexpr const char* kCoatSymbol = "PuppyGroomCoat";
inline constexpr const char* kPasteSymbol = "PuppyGroomPasteOnTool";
inline constexpr const char* kSpraySymbols[] = {"PuppyGroomSpray1", "PuppyGroomSpray2",
                                                "PuppyGroomSpray3"};
inline constexpr const char* kPolishSymbol = "PuppyGroomPolish";
inline constexpr const char* kLooksSymbol = "PuppyGroomLooks";
inline constexpr int kLooks = 5;

}  // namespace pc::puppygroom
