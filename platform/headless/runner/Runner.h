#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>

#include "engine/geom/Geometry.h"
#include "platform/headless/runner/Script.h"

namespace pc {

class DisplayObject;
class RunnerHost;

// Runs runner scripts against the app: pointer and key input, virtual time, checks and dumps.
// Exit status: 0 all ran and held, 1 an expect failed, 2 a line could not run.
class Runner {
  public:
    // What the runner accepts; anything beyond is a line that cannot run (exit 2).
    static constexpr double kMaxWaitMs = 3'600'000;  // one hour of virtual time
    static constexpr double kMaxRubMoves = 10'000;
    static constexpr double kMaxScreenSide = 4096;       // resize, in pixels
    static constexpr double kMinPageSide = 1;            // dialog print, in points
    static constexpr double kMaxPageSide = 14'400;       // 200 inches
    static constexpr double kMaxCoordinate = 1'000'000;  // an X,Y stage point
    static constexpr double kMaxFieldValue = 1e9;        // set
    static constexpr std::size_t kMaxLineLength = 4096;

    Runner(RunnerHost& host, std::ostream& out, std::ostream& err)
        : host_(host), out_(out), err_(err) {}

    // Runs lines from `in` one at a time (so standard input works interactively).
    int run(std::istream& in);
    // Runs one command; throws ScriptError when it cannot run. Returns false when an
    // expect failed (the message is written to err).
    bool execute(const ScriptCommand& c);

    int expectsChecked() const { return expects_; }

  private:
    struct Target {
        DisplayObject* element = nullptr;  // null for a stage point
        Point point;
        std::string path;
    };
    Target resolve(const std::string& path, int line);
    DisplayObject* element(const std::string& path, int line, bool mayBeMissing = false);
    Point tapPoint(const Target& t, int line);
    Point centre(const Target& t);
    void wait(double ms);
    void pointer(const char* what, Point p);
    bool expect(const ScriptCommand& c);
    std::string dump(const DisplayObject& obj);
    std::string state();

    RunnerHost& host_;
    std::ostream& out_;
    std::ostream& err_;
    int expects_ = 0;
    int commands_ = 0;
};

}  // namespace pc
