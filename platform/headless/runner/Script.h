#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace pc {

// One command of a runner script: its line number, name and words.
struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
    std::string text;  // the line as written, for messages
};

// A line that cannot run: "line 12: no element game/toyMc9".
class ScriptError : public std::runtime_error {
  public:
    ScriptError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}
    int line() const { return line_; }

  private:
    int line_;
};

// Reads one line of a script; `#` starts a comment. Returns false for a blank or comment
// line. Checks the command's name and number of words; throws ScriptError otherwise.
bool parseScriptLine(int line, const std::string& text, ScriptCommand& out);

// All commands of a script (blank and comment lines skipped); throws on the first bad line.
std::vector<ScriptCommand> parseScript(const std::string& text);

}  // namespace pc
