#include "shell/links/ParentalGate.h"

#include <string>
#include <utility>

#include "engine/display/Clip.h"
#include "engine/display/TextField.h"
#include "engine/library/LibraryParser.h"
#include "engine/module/ModuleContext.h"
#include "engine/util/Random.h"

namespace pc {

namespace {

// Stand-in art with the same names for a module whose package has no gate yet: invisible
// boxes that take taps, with the digits drawn as text.
const char* kBuiltinGate = R"(
drawing gateDim   box 0 0 800 480
drawing gatePanel box 170 90 460 300
drawing gateSpot  box -130 -35 260 70
drawing gateRound box -45 -45 90 90
drawing gateX     box -28 -28 56 56
symbol GateSpot
  layer
    span 1 drawing gateSpot
end
symbol GateRound
  layer
    span 1 drawing gateRound
end
symbol GateX
  layer
    span 1 drawing gateX
end
symbol ParentalGate
  layer dim
    span 1 drawing gateDim
  layer panel
    span 1 drawing gatePanel
  layer question
    span 1 instance GateSpot name=gateQuestion x=400 y=165
  layer choice1
    span 1 instance GateRound name=gateChoice1 x=280 y=295
  layer choice2
    span 1 instance GateRound name=gateChoice2 x=400 y=295
  layer choice3
    span 1 instance GateRound name=gateChoice3 x=520 y=295
  layer close
    span 1 instance GateX name=gateClose x=605 y=115
end
)";

// Puts `text` centred on the element's own bounds.
void writeCentred(DisplayObject* element, const std::string& text, double size) {
    auto* box = dynamic_cast<Container*>(element);
    if (!box) return;
    Rect b = box->localBounds();
    auto field = std::make_shared<TextField>();
    field->setText(text);
    field->setSize(size);
    field->setWidth(b.w);
    field->setAlign(TextField::Align::Centre);
    field->setX(b.x);
    field->setY(b.y + b.h / 2 - size * 0.6);
    field->setTakesTaps(false);
    box->addChild(field);
}

}  // namespace

ParentalGate::ParentalGate(Container& host, ClipFactory factory, ModuleContext& context,
                           Random& random)
    : host_(host.weak_from_this()),
      factory_(std::move(factory)),
      context_(context),
      random_(random) {}

ParentalGate::~ParentalGate() {
    close();
}

void ParentalGate::open(std::function<void()> onPass) {
    close();
    auto host = std::dynamic_pointer_cast<Container>(host_.lock());
    if (!host) return;
    const ClipFactory* art = &factory_;
    if (!factory_.library().symbol(kSymbol)) {
        if (!builtin_)
            builtin_.emplace(std::make_shared<const Library>(parseLibrary(kBuiltinGate, "gate")));
        art = &*builtin_;
    }
    panel_ = art->make(kSymbol);
    if (!panel_) return;
    panel_->setName(kSymbol);
    panel_->stop();
    onPass_ = std::move(onPass);

    firstAddend_ = static_cast<int>(random_.between(5, 14));
    secondAddend_ = static_cast<int>(random_.between(5, 14));
    const int sum = firstAddend_ + secondAddend_;
    // Two different near misses, so that guessing by size does not help.
    std::vector<int> offsets{-4, -3, -2, -1, 1, 2, 3, 4};
    int wrong[2];
    for (int& w : wrong) {
        auto i =
            static_cast<size_t>(random_.between(0, static_cast<std::int64_t>(offsets.size()) - 1));
        w = sum + offsets[i];
        offsets.erase(offsets.begin() + static_cast<std::ptrdiff_t>(i));
    }
    rightChoice_ = static_cast<int>(random_.between(1, 3));
    for (int i = 1, k = 0; i <= 3; ++i) choices_[i - 1] = i == rightChoice_ ? sum : wrong[k++];

    writeCentred(panel_->findDescendant("gateQuestion"),
                 std::to_string(firstAddend_) + " + " + std::to_string(secondAddend_) + " = ?", 40);
    for (int i = 1; i <= 3; ++i) {
        DisplayObject* choice = panel_->findDescendant("gateChoice" + std::to_string(i));
        if (!choice) continue;
        writeCentred(choice, std::to_string(choices_[i - 1]), 38);
        choice->setArmed(true);
        choice->setTapsOnParts(true);
        listen(*choice, events::tap, [this, i] { pick(i); });
    }
    if (DisplayObject* x = panel_->findDescendant("gateClose")) {
        if (builtin_ && art == &*builtin_) writeCentred(x, "X", 40);
        x->setArmed(true);
        x->setTapsOnParts(true);
        listen(*x, events::tap, [this] { close(); });
    }
    // The panel is modal: pointer events on it never reach the game's own handlers.
    for (const char* type : {events::pointerDown, events::pointerUp, events::tap})
        listeners_.push_back(context_.own(
            ResourceKind::other, panel_->addListener(type, [](Event& e) { e.stopPropagation(); })));
    host->addChild(panel_);
}

void ParentalGate::close() {
    for (auto& h : listeners_) h->cancel();
    listeners_.clear();
    onPass_ = nullptr;
    if (!panel_) return;
    auto panel = std::move(panel_);
    if (auto* parent = panel->parent()) parent->removeChild(panel.get());
}

void ParentalGate::pick(int choice) {
    const bool passed = choice == rightChoice_;
    auto action = std::move(onPass_);
    close();
    if (passed && action) action();
}

void ParentalGate::listen(DisplayObject& element, const char* type, std::function<void()> fn) {
    listeners_.push_back(
        context_.own(ResourceKind::other, element.addListener(type, [fn = std::move(fn)](Event& e) {
            e.stopPropagation();  // the panel's own stopper may be gone once the gate closes
            fn();
        })));
}

}  // namespace pc
