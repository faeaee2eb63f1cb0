#pragma once
#include <functional>
#include <memory>
#include <string>

namespace pc {

class DisplayObject;
class GameRoot;
class Hover;
class SoundBank;
class PicturePort;
class PrintPort;
class SaveDialogPort;

// Saving and printing the result screen's picture element. Neither changes game state; a
// cancel passes silently, while a save or a print that did not work shows a short card
// (ResultNotice) so that nobody waits for a picture that will not come.
class ResultScreen {
  public:
    static constexpr int kPictureWidth = 800;
    static constexpr int kPictureHeight = 480;
    static constexpr int kJpegQuality = 100;
    static constexpr int kMaxPages = 100;  // a job that needs more pages is not sent

    ResultScreen(PicturePort& picture, SaveDialogPort& saveDialog, PrintPort& print);
    ~ResultScreen();
    ResultScreen(const ResultScreen&) = delete;
    ResultScreen& operator=(const ResultScreen&) = delete;

    // Draws `element` in its own coordinates into an 800 x 480 opaque white picture, encodes
    // it as a JPEG of quality 100 and hands it to the save dialog under `defaultName`.
    // `failed` runs (on the main thread, only while this object lives) when nothing could
    // be written.
    void savePicture(const DisplayObject& element, const std::string& defaultName,
                     std::function<void()> failed = {});

    enum class PrintOutcome { printed, cancelled, failed };
    // Prints `element`: fitted to the page width when wider, paged downwards, then put back
    // to its size on screen. Cancelled when no job started (the dialog was cancelled, or
    // nothing can print); failed when the job was given up (more than kMaxPages pages) or
    // its pages were lost.
    PrintOutcome printElement(DisplayObject& element);

    // The save and print buttons' handlers of a game: the tap sound (`rollsound1`), then the
    // game's picture element `pictureName` saved under the game's file name, or printed.
    void saveButton(GameRoot& game, SoundBank& bank, const std::string& pictureName,
                    const std::string& gameName);
    void printButton(GameRoot& game, SoundBank& bank, const std::string& pictureName);

    // The result screen's three buttons of a game: instance names, the picture element they
    // save and print, the game name key its file is named after, and what replay does.
    struct Buttons {
        std::string save = "saveBut";
        std::string print = "printBut";
        std::string replay;
        std::string picture;
        std::string gameName;
        std::function<void()> onReplay;
    };
    // Arms the buttons with the hover enlarge and binds their taps (each counts only while
    // its button is armed) to saveButton, printButton and `onReplay`, until the next screen.
    void bindButtons(GameRoot& game, SoundBank& bank, Hover& hover, const Buttons& buttons);

    // The default file name for a game name key: "tesmuir" -> "Tesmuir.jpg".
    static std::string pictureFileName(const std::string& gameName);

  private:
    PicturePort& picture_;
    SaveDialogPort& saveDialog_;
    PrintPort& print_;
    // False once this object is gone: a save that ends later reports to nobody.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pc
