#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

// The XDG desktop portal over the session bus: its file chooser (save) and its print dialog.
// Every call blocks until the person answers; `stop`, when set by another thread, closes the
// open dialog and the call returns as cancelled. Without a session bus or a portal service
// the calls return Unavailable at once, so that the caller asks another way.
class DesktopPortal {
  public:
    enum class Outcome { Unavailable, Cancelled, Answered };

    struct SaveAnswer {
        Outcome outcome = Outcome::Unavailable;
        std::string path;  // Answered: the local file the person chose
    };
    // "Save as" in `folder` (suggested, when it exists) under `name`.
    static SaveAnswer saveFile(const std::string& title, const std::string& folder,
                               const std::string& name, const std::atomic<bool>* stop = nullptr);

    struct PrintSetup {
        Outcome outcome = Outcome::Unavailable;
        double pageWidth = 0, pageHeight = 0;  // Answered: the chosen paper, in points (0: unsaid)
        std::uint32_t token = 0;               // hands the answer on to print()
    };
    // The print dialog: printer, paper and the rest are chosen there.
    static PrintSetup preparePrint(const std::string& title);
    // Prints a PDF with the choices of preparePrint; true when the portal took the job.
    static bool print(const std::string& title, std::uint32_t token,
                      const std::vector<std::uint8_t>& pdf);

    // A file:// URI as a local path ("" when it is not one); %XX escapes decoded.
    static std::string pathOfUri(const std::string& uri);
};

}  // namespace pc
