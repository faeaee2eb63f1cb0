#pragma once

// Names and numbers the riding run's files share: the art's instance names, the horse's poses,
// the timings and the speeds.
namespace pc::horseride {

// Instances of the run's screen.
inline constexpr const char* kHorse = "horseMc";
inline constexpr const char* kTrack = "pathMc";
inline constexpr const char* kTrackHorse = "horse";
inline constexpr const char* kTrackAnim = "horseAnim";
inline constexpr const char* kCountdown = "countMc";
inline constexpr const char* kBackdrop = "bgMc";
inline constexpr const char* kLayer = "cont";
inline constexpr const char* kScoreBoard = "scoreBoard";
inline constexpr const char* kScoreText = "scoreTxt";
inline constexpr const char* kFinalScoreText = "finalscoreTxt";
// The empty clips the score texts are written into.
inline constexpr const char* kScoreSlot = "scoreSlot";
inline constexpr const char* kBanner = "finishLevel";
inline constexpr const char* kPanel = "finalMc";
inline constexpr const char* kIntroButton = "nextBut1";
inline constexpr const char* kResultButton = "nextBut2";
inline constexpr const char* kStars = "starClip";

// Symbols with cues, and the pictures made during the run.
inline constexpr const char* kHorseSymbol = "ghgfh1_541";
inline constexpr const char* kJumpSymbol = "Group6copy4_620";
inline constexpr const char* kTrackHorseSymbol = "gfdg1_837";
inline constexpr const char* kCountdownSymbol = "coinsmcc1_841";
inline constexpr const char* kObstacle = "Obs";
inline constexpr const char* kItem = "xtra";

// Parts of the horse and of the run's pictures that collisions test.
inline constexpr const char* kPose = "mc";
inline constexpr const char* kHorseHit = "hit";
inline constexpr const char* kHorseCatch = "hitClip";
inline constexpr const char* kObstacleHit = "hitt";
inline constexpr const char* kItemHit = "hit";

// horseMc's frames.
inline constexpr int kRest = 1, kRunning = 2, kJumping = 3, kHurt = 4, kFinished = 5, kLastPose = 6;
// horseAnim's frames on the progress track.
inline constexpr int kTrackRest = 1, kTrackRunning = 2, kTrackHurt = 4;
// Frames of the jump, the countdown and the progress clip with cues.
inline constexpr int kJumpLast = 21;
inline constexpr int kCountdownLast = 69;
inline constexpr int kCountdownNumbers[] = {8, 22, 35, 49};
inline constexpr int kNoMoreObjects = 1135, kRunEnds = 1181, kTrackEnd = 1200;
// finalMc's frames.
inline constexpr int kIntroPanel = 2, kResultPanel = 3;

// Where the horse runs and where it leaves to; the art places it at kHorseStartX.
inline constexpr double kHorseStartX = 320, kHorseRunX = 650, kHorseExitX = 1100;
// The backdrop repeats every 1000 px: at kBackdropWrap or less it jumps to kBackdropReset.
inline constexpr double kBackdropWrap = -96, kBackdropReset = 904;
// Where obstacles start and where the two items go relative to their obstacle.
inline constexpr double kObstacleX = 900, kObstacleY = 250;
inline constexpr double kItem1Dx = -100, kItem1Dy = -120, kItem2Dx = 450, kItem2Dy = -110;
inline constexpr double kItemShrink = 0.3;
inline constexpr int kItemPoints = 100;

// Generator periods and the steps' delays (ms).
inline constexpr double kFirstPeriod = 3400, kAfterHitPeriod = 3100;
inline constexpr double kCountdownDelay = 1000, kFullSpeedDelay = 1500, kHurtTime = 2000,
                        kBoostDelay = 1400, kClearDelay = 600, kLastPoseDelay = 1000,
                        kResultDelay = 1100;

// Speeds (backdrop, obstacles and items) in px per tick.
struct Speeds {
    int bg;
    int horse;
};
inline constexpr Speeds kStopped{0, 0}, kStart{8, 9}, kRun{15, 16}, kJump{16, 18};

}  // namespace pc::horseride
