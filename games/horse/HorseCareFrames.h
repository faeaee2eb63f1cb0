#pragma once

// Names and numbers the care level's files share: its screen and the cursor frames of the
// tools in hand.
namespace pc::horsecare {

inline constexpr const char* kScreen = "level1";

// Cursor frames (`dragMc`): 1 the empty hand, then one frame per tool.
inline constexpr int kEmptyHand = 1;
inline constexpr int kScrewOpener = 2, kHoofCleaner = 3, kHoofPiece = 4, kScrews = 5,
                     kScrewCloser = 6;
inline constexpr int kPanelTool1 = 7, kShower = 8, kHairShampoo = 9, kBrush = 10, kBodyShampoo = 11,
                     kRinser = 12, kDryer = 13, kManeStyler = 14, kPanelTool4 = 15, kLegTool = 16;

// The dream pictures come after the intro's picture 1.
inline constexpr int kDreamPictures = 4;

}  // namespace pc::horsecare
