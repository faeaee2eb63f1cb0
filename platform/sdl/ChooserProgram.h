#pragma once
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace pc {

// Runs a desktop chooser program (zenity, kdialog) and reads its answer from its standard
// output. Arguments are separate argv entries and no shell is involved, so nothing in a
// suggested name or a printer name is read as a command.
class ChooserProgram {
  public:
    // How a run ended.
    struct Run {
        bool started = false;    // false: the pipe or the spawn failed (or was refused)
        bool succeeded = false;  // exited normally with 0
        std::string answer;      // standard output without trailing line ends
    };

    // Lets a caller end a chooser that is still open. `guard` is handed the spawn and runs it
    // (under the caller's lock, say), returning its result, or refuses with -1 without running
    // it; `exited` hears that the child has exited, before it is reaped, so that the caller
    // never signals a process id that may already belong to someone else.
    struct Watcher {
        std::function<int(const std::function<int(pid_t& pid)>& spawn)> guard;
        std::function<void(pid_t pid)> exited;
    };

    // Whether the session has a display for a chooser to show on (DISPLAY or WAYLAND_DISPLAY);
    // without one zenity and kdialog fail as if cancelled.
    static bool canShow();
    // The first executable `name` on PATH (unset or empty: /usr/bin:/bin), or "".
    static std::string find(const std::string& name);
    // Runs `args` (args[0] searched on PATH unless it holds a slash) with standard error
    // discarded, waits for it and returns what it answered.
    static Run run(std::vector<std::string> args, const Watcher* watcher = nullptr);
};

}  // namespace pc
