#include "platform/sdl/DesktopLinkPort.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <string>

extern char** environ;

namespace pc {

bool DesktopLinkPort::isWebAddress(const std::string& a) {
    std::string lower;
    for (char c : a.substr(0, 8))
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    if (!scheme) return false;
    for (unsigned char c : a)
        if (c < 0x21 || c == 0x7f) return false;  // no spaces or control characters
    return true;
}

void DesktopLinkPort::open(const std::string& address) {
    if (!isWebAddress(address)) return;
    // The address is one argument of the program; nothing interprets it as a command.
    std::string prog = "xdg-open";
    char* argv[] = {prog.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ) == 0) {
        int status = 0;
        waitpid(pid, &status, WNOHANG);
    }
}

}  // namespace pc
