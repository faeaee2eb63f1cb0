/*
 * Turns script text into commands and rejects a malformed line before it can become one.
 * parseScript cuts the text into lines and hands each to parseScriptLine, which strips the
 * comment, splits the rest at white space and checks the name and word count against one fixed
 * table. Numbers, paths and operators stay plain words here, with their values unchecked.
 */
#include "platform/headless/runner/Script.h"

#include <map>
#include <sstream>

namespace pc {

namespace {

struct Arity {
    int min, max;
    const char* usage;
};

const std::map<std::string, Arity>& commands() {
    static const std::map<std::string, Arity> table = {
        {"wait", {1, 1, "wait MS"}},
        {"tap", {1, 1, "tap PATH"}},
        {"down", {1, 1, "down PATH"}},
        {"move", {1, 1, "move PATH"}},
        {"up", {1, 1, "up PATH"}},
        {"drag", {2, 2, "drag PATH1 PATH2"}},
        {"rub", {2, 2, "rub PATH N"}},
        {"key", {1, 1, "key NAME"}},
        {"expect", {3, 3, "expect PATH.PROP OP VALUE"}},
        {"dump", {0, 1, "dump [PATH]"}},
        {"state", {0, 0, "state"}},
        {"sounds", {0, 0, "sounds"}},
        {"log", {0, 0, "log"}},
        {"goto", {1, 1, "goto LABEL"}},
        {"set", {2, 2, "set NAME VALUE"}},
        {"dialog",
         {2, 3, "dialog save PATH | dialog save cancel | dialog print WxH | dialog print cancel"}},
        {"shot", {1, 1, "shot FILE"}},
        {"resize", {1, 1, "resize WxH"}},
    };
    return table;
}

}  // namespace

bool parseScriptLine(int line, const std::string& raw, ScriptCommand& c) {
    // Without a '#', find gives npos and the whole line is kept. A '#' cuts even inside a word, so
    // "tap a#b" is read as "tap a".
    std::string body = raw.substr(0, raw.find('#'));
    std::istringstream words(body);
    c = ScriptCommand{};
    c.line = line;
    c.text = raw;
    if (!(words >> c.name)) return false;
    for (std::string w; words >> w;) c.args.push_back(w);
    auto it = commands().find(c.name);
    if (it == commands().end()) throw ScriptError(line, "unknown command '" + c.name + "'");
    // The count leaves out the command's name: "rub x" has n = 1, below the minimum of 2, and
    // throws the usage text.
    int n = static_cast<int>(c.args.size());
    if (n < it->second.min || n > it->second.max)
        throw ScriptError(line, std::string("usage: ") + it->second.usage);
    // Reading args[0] relies on the count check above, which guarantees at least two words for
    // dialog.
    if (c.name == "dialog" && c.args[0] != "save" && c.args[0] != "print")
        throw ScriptError(line, "dialog answers 'save' or 'print', not '" + c.args[0] + "'");
    return true;
}

std::vector<ScriptCommand> parseScript(const std::string& text) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ScriptCommand c;
        // The number goes up for skipped lines too, so an error names the line's real place in the
        // text.
        if (parseScriptLine(++line, raw, c)) out.push_back(std::move(c));
    }
    return out;
}

}  // namespace pc
