/*
 * Runs the gate from opening to answer. Opening clears what an earlier gate left, makes a panel
 * from the module's art or the built-in one, and fills the frame for a task or for the wait. Key
 * taps change the typed digits, and OK compares them with the sum. The waiting request, the
 * listeners and the panel last until the gate closes, while the lock after a wrong answer outlives
 * the panel and decides which frame the next opening shows.
 */
#include "shell/links/ParentalGate.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/display/Clip.h"
#include "engine/display/TextField.h"
#include "engine/library/LibraryParser.h"
#include "engine/module/ModuleContext.h"
#include "engine/util/Random.h"
#include "shell/links/ParentalGateBuiltin.h"

namespace pc {

namespace {

constexpr const char* kTitle = "For grown-ups";
constexpr const char* kMessage = "Ask a grown-up to help";

// Puts `text` centred on the element's own bounds; returns the field.
std::shared_ptr<TextField> writeCentred(DisplayObject* element, const std::string& text,
                                        double size) {
    auto* box = dynamic_cast<Container*>(element);
    if (!box) return nullptr;
    Rect b = box->localBounds();
    auto field = std::make_shared<TextField>();
    field->setText(text);
    field->setSize(size);
    field->setWidth(b.w);
    field->setAlign(TextField::Align::Centre);
    field->setX(b.x);
    // The field's top goes 0.6 of the text size above the middle of the box: size 44 on a box from
    // -30 to 30 gives y = -26.4.
    field->setY(b.y + b.h / 2 - size * 0.6);
    field->setTakesTaps(false);
    box->addChild(field);
    return field;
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
    // This has to come before onPass_ is set below, because closing clears it.
    close();
    auto host = std::dynamic_pointer_cast<Container>(host_.lock());
    // The host is held weakly; once it is gone no panel is made and isOpen() stays false, which is
    // how LinkOuts learns that nothing was shown.
    if (!host) return;
    const ClipFactory* art = &factory_;
    usingBuiltin_ = !factory_.library().symbol(kSymbol);
    if (usingBuiltin_) {
        // The built-in art is parsed at the first opening that needs it and kept for later ones.
        if (!builtin_)
            builtin_.emplace(
                std::make_shared<const Library>(parseLibrary(builtinGateLibrary(), "gate")));
        art = &*builtin_;
    }
    panel_ = art->make(kSymbol);
    if (!panel_) return;
    panel_->setName(kSymbol);
    onPass_ = std::move(onPass);
    if (locked())
        showWait();
    else
        showTask();
    // The panel is modal: pointer events on it never reach the game's own handlers.
    for (const char* type : {events::pointerDown, events::pointerUp, events::tap})
        listeners_.push_back(context_.own(
            ResourceKind::other, panel_->addListener(type, [](Event& e) { e.stopPropagation(); })));
    host->addChild(panel_);
}

void ParentalGate::showTask() {
    // The frame comes first: the children looked up below are those of the task frame.
    panel_->gotoAndStop(kTaskFrame);
    task_ = GateTask::draw(random_);
    typed_.clear();
    writeCentred(panel_->findDescendant("gateTitle"), kTitle, 30);
    // The longest sums in words ("seventy-seven plus seventy-seven") still fit on the line.
    const std::string question = task_.question();
    // Each character is reckoned as 0.6 of the size wide, on a line of 440. Up to 26 characters
    // keep size 28; the longest question has 32 and gets 440 / 19.2, about 22.9.
    writeCentred(panel_->findDescendant("gateQuestion"), question,
                 std::min(28.0, 440.0 / (0.6 * static_cast<double>(question.size()))));
    answerField_ = writeCentred(panel_->findDescendant("gateAnswer"), "", 44);
    for (char d = '0'; d <= '9'; ++d)
        armKey(std::string("gateKey") + d, std::string(1, d), [this, d] { press(d); });
    armKey("gateDel", "<", [this] {
        if (!typed_.empty()) typed_.pop_back();
        if (answerField_) answerField_->setText(typed_);
    });
    armKey("gateOk", "OK", [this] { submit(); });
    armClose();
}

void ParentalGate::showWait() {
    panel_->gotoAndStop(kWaitFrame);
    // The answer field belongs to the task frame, so it is let go before the wait is shown.
    answerField_ = nullptr;
    writeCentred(panel_->findDescendant("gateTitle"), kTitle, 30);
    writeCentred(panel_->findDescendant("gateMessage"), kMessage, 28);
    armClose();
}

void ParentalGate::press(char key) {
    // A fourth digit is ignored rather than replacing one; "<" makes room again.
    if (typed_.size() >= kMaxDigits) return;
    typed_ += key;
    if (answerField_) answerField_->setText(typed_);
}

void ParentalGate::submit() {
    if (typed_.empty()) return;  // nothing typed yet: not an answer
    if (typed_ == std::to_string(task_.answer())) {
        // The action is moved out first because close() clears onPass_. It runs last, with the
        // gate already closed, so it may open a new one.
        auto action = std::move(onPass_);
        close();
        if (action) action();
        return;
    }
    // A wrong answer: the action is dropped and the gate rests for a while.
    onPass_ = nullptr;
    // A non-null lock_ is what locked() tests, and the timer ends the lock by clearing it. close()
    // leaves it alone, so closing and reopening doesn't shorten the wait.
    lock_ = context_.delay(kLockMs, [this] { lock_ = nullptr; });
    showWait();
}

void ParentalGate::armKey(const std::string& name, const std::string& text,
                          std::function<void()> fn) {
    DisplayObject* key = panel_->findDescendant(name);
    if (!key) return;
    // The two letters of "OK" get a smaller size than the single characters.
    writeCentred(key, text, text.size() > 1 ? 34 : 44);
    key->setArmed(true);
    key->setTapsOnParts(true);
    listen(*key, events::tap, std::move(fn));
}

void ParentalGate::armClose() {
    DisplayObject* x = panel_->findDescendant("gateClose");
    if (!x) return;
    // The X is written only on the built-in panel, whose close box is drawn without a mark.
    if (usingBuiltin_) writeCentred(x, "X", 40);
    x->setArmed(true);
    x->setTapsOnParts(true);
    listen(*x, events::tap, [this] { close(); });
}

// Can be called with no gate open, as open() and the destructor do.
void ParentalGate::close() {
    for (auto& h : listeners_) h->cancel();
    listeners_.clear();
    onPass_ = nullptr;
    answerField_ = nullptr;
    if (!panel_) return;
    // Moving the panel out makes isOpen() false before the removal, and the local pointer keeps
    // the clip alive until removeChild has returned.
    auto panel = std::move(panel_);
    if (auto* parent = panel->parent()) parent->removeChild(panel.get());
}

void ParentalGate::listen(DisplayObject& element, const char* type, std::function<void()> fn) {
    listeners_.push_back(
        context_.own(ResourceKind::other, element.addListener(type, [fn = std::move(fn)](Event& e) {
            e.stopPropagation();  // the panel's own stopper may be gone once the gate closes
            fn();
        })));
}

}  // namespace pc
