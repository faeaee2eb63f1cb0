#include "tools/assetc/DrawingGroups.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace pc {

namespace {

// Drawings reachable from symbols, memoised per symbol (all its frames).
class Reach {
  public:
    explicit Reach(const Library& lib) : lib_(lib) {}

    const std::set<std::string>& whole(const std::string& name) {
        if (auto it = whole_.find(name); it != whole_.end()) return it->second;
        whole_[name];  // the library refuses cycles; this only keeps one from recursing
        if (const Symbol* sym = lib_.symbol(name)) {
            std::set<std::string> found;
            for (const Layer& layer : sym->layers)
                for (const Span& span : layer.spans) {
                    if (span.kind == SpanKind::Drawing) {
                        found.insert(span.ref);
                    } else {
                        const auto& all = whole(span.ref);
                        found.insert(all.begin(), all.end());
                    }
                }
            whole_[name] = std::move(found);
        }
        return whole_[name];
    }

  private:
    const Library& lib_;
    std::map<std::string, std::set<std::string>> whole_;
};

}  // namespace

std::map<std::string, DrawingGroup> drawingGroups(const Library& lib) {
    std::set<std::string> placed;
    for (const auto& [name, sym] : lib.symbols)
        for (const Layer& layer : sym.layers)
            for (const Span& span : layer.spans)
                if (span.kind == SpanKind::Instance) placed.insert(span.ref);

    std::map<std::string, DrawingGroup> out;
    Reach reach(lib);
    // Frames [first, last] of `sym` shown on `screen`: drawings placed there directly belong to
    // the screen; those inside a placed symbol also to that symbol, so that a child placed on
    // every screen (a cursor with all its tools) does not share pages with the screens' own.
    auto own = [&](const Symbol& sym, int first, int last, const std::string& screen) {
        for (const Layer& layer : sym.layers)
            for (const Span& span : layer.spans) {
                if (span.last < first || span.first > last) continue;
                if (span.kind == SpanKind::Drawing) {
                    out[span.ref].insert(screen);
                    continue;
                }
                for (const std::string& d : reach.whole(span.ref)) {
                    out[d].insert(screen);
                    out[d].insert("in " + span.ref);
                }
            }
    };
    for (const auto& [name, sym] : lib.symbols) {
        if (placed.count(name)) continue;
        if (sym.labels.empty()) {
            own(sym, 1, sym.frameCount, name);
            continue;
        }
        // Each frame's screen is the last label at or before it (frames before the first
        // label: the symbol itself).
        std::vector<std::pair<int, std::string>> starts;
        for (const auto& [label, frame] : sym.labels) starts.emplace_back(frame, label);
        std::stable_sort(starts.begin(), starts.end(),
                         [](auto& a, auto& b) { return a.first < b.first; });
        if (starts.front().first > 1) starts.insert(starts.begin(), {1, ""});
        for (size_t i = 0; i < starts.size(); ++i) {
            int first = starts[i].first;
            int last = i + 1 < starts.size() ? starts[i + 1].first - 1 : sym.frameCount;
            if (last < first) continue;  // another label starts on the same frame
            own(sym, first, last, starts[i].second.empty() ? name : name + ":" + starts[i].second);
        }
    }
    for (const auto& [name, d] : lib.drawings)
        if (!out.count(name)) out[name].insert("file:" + lib.fileName(d.file));
    return out;
}

}  // namespace pc
