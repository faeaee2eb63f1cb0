// The launcher's back button sits over the bottom-left corner of every game; one slip onto it
// unloads the game. Every screen of every game is visited through the runner, its `dump` read
// back, and each armed element (one the screen's handlers answer) must keep 12 px clear of the
// button. Hidden armed elements count too: they are where the screen shows them later (the
// care level's tool panel, a page that flies in).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/display/Clip.h"
#include "shell/GameRoot.h"
#include "tests/games/RealAppTest.h"

namespace pc {
namespace {

constexpr double kMargin = 12;
// The button's corner at 800 x 480 with the rounding of its art; the dumped button widens it
// if it ever grows.
constexpr double kCornerW = 55, kCornerTop = 415;

// One element of a dump: what the check reads, and its children.
struct Node {
    std::string name;
    bool armed = false;
    double x = 0, y = 0, w = 0, h = 0;
    std::vector<Node> children;
};

// Reads the runner's dump line: objects, arrays, strings, numbers and true/false/null.
class DumpReader {
  public:
    explicit DumpReader(const std::string& text) : s_(text) {}

    Node node() {
        Node n;
        expect('{');
        while (!peek('}')) {
            std::string key = string();
            expect(':');
            if (key == "name")
                n.name = string();
            else if (key == "armed")
                n.armed = word() == "true";
            else if (key == "bounds") {
                expect('[');
                double* v[] = {&n.x, &n.y, &n.w, &n.h};
                for (int i = 0; i < 4; ++i) {
                    if (i) expect(',');
                    *v[i] = std::stod(word());
                }
                expect(']');
            } else if (key == "children") {
                expect('[');
                while (!peek(']')) {
                    n.children.push_back(node());
                    peek(',');
                }
            } else
                skipValue();
            peek(',');
        }
        return n;
    }

  private:
    void space() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    // Consumes c if it comes next.
    bool peek(char c) {
        space();
        if (i_ < s_.size() && s_[i_] == c) return ++i_, true;
        return false;
    }
    void expect(char c) {
        if (!peek(c)) throw std::runtime_error(std::string("dump: expected ") + c);
    }
    std::string string() {
        expect('"');
        std::string out;
        while (i_ < s_.size() && s_[i_] != '"') {
            if (s_[i_] == '\\') ++i_;
            out += s_[i_++];
        }
        ++i_;
        return out;
    }
    // A number or a bare word.
    std::string word() {
        space();
        size_t b = i_;
        while (i_ < s_.size() && std::string_view(",]}").find(s_[i_]) == std::string_view::npos &&
               !std::isspace(static_cast<unsigned char>(s_[i_])))
            ++i_;
        return s_.substr(b, i_ - b);
    }
    void skipValue() {
        space();
        if (s_[i_] == '"')
            string();
        else
            word();
    }

    const std::string& s_;
    size_t i_ = 0;
};

struct Box {
    double x0, y0, x1, y1;
    bool near(const Box& o, double m) const {
        return x0 < o.x1 + m && o.x0 < x1 + m && y0 < o.y1 + m && o.y0 < y1 + m;
    }
};

// Appends "path [x,y,w,h]" for every armed element of `n` within the margin of `corner`; the
// back button's own subtree is left out.
void findNear(const Node& n, const std::string& path, const Box& corner,
              std::vector<std::string>& out) {
    const std::string here = path + "/" + n.name;
    if (n.name == "s2") return;
    Box b{n.x, n.y, n.x + n.w, n.y + n.h};
    if (n.armed && n.w > 0 && n.h > 0 && b.near(corner, kMargin)) {
        std::ostringstream line;
        line << here << " [" << n.x << "," << n.y << "," << n.w << "," << n.h << "]";
        out.push_back(line.str());
    }
    for (const Node& c : n.children) findNear(c, here, corner, out);
}

const Node* findNamed(const Node& n, const std::string& name) {
    if (n.name == name) return &n;
    for (const Node& c : n.children)
        if (const Node* f = findNamed(c, name)) return f;
    return nullptr;
}

// One game (by module id) per test: its launcher loading state and every screen of it.
class BackButtonMargin : public test::RealAppTest,
                         public ::testing::WithParamInterface<const char*> {
  protected:
    // Dumps the stage and records the armed elements too close to the back button.
    void check(const std::string& screen) {
        out.str("");
        run("dump stage");
        Node stage = DumpReader(out.str()).node();
        Box corner{0, kCornerTop, kCornerW, 480};
        if (const Node* s2 = findNamed(stage, "s2")) {
            corner.x1 = std::max(corner.x1, s2->x + s2->w);
            corner.y0 = std::min(corner.y0, s2->y);
        } else if (app.launcher().gameShown()) {
            failures.push_back(screen + ": no back button");
        }
        std::vector<std::string> near;
        findNear(stage, "", corner, near);
        for (const std::string& e : near) failures.push_back(screen + ": " + e);
    }

    std::vector<std::string> failures;
};

TEST_P(BackButtonMargin, EveryArmedElementOfEveryScreenKeepsClear) {
    const std::string id = GetParam();
    run("wait 50\ntap stage/icon" + id);
    check("launcher loading " + id);
    run("wait 3000");
    ASSERT_TRUE(app.game()) << id;
    std::vector<std::string> labels;
    for (auto& [label, frame] : app.game()->root()->symbol().labels) labels.push_back(label);
    for (const std::string& label : labels) {
        run("goto " + label);
        // Fresh, once the controls have flown in, and after the first steps have run.
        for (int ms : {300, 2700, 5000}) {
            run("wait " + std::to_string(ms));
            if (!app.game()) break;
            check(id + " " + app.game()->screen() + " +" + std::to_string(ms));
        }
    }
    std::string all;
    for (const std::string& f : failures) all += "\n  " + f;
    EXPECT_TRUE(failures.empty()) << "armed elements within " << kMargin
                                  << " px of the back button:" << all;
}

INSTANTIATE_TEST_SUITE_P(AllGames, BackButtonMargin, ::testing::Values("111", "112", "113"));

}  // namespace
}  // namespace pc
