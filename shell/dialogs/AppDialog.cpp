/*
 * Shows a modal dialog that asks for a name or for one of several choices, and reports the answer
 * through a callback. askName and askChoice both close an earlier dialog, then call open, which
 * builds the panel, takes over the keys and registers the listeners. Keys and taps change text_ or
 * picked_, and showText or showRows redraws from them. All ways out go through finish, which takes
 * the dialog down before it calls back, with nullopt for a cancel. A non-null root_ means that a
 * dialog is open.
 */
#include "shell/dialogs/AppDialog.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/display/Clip.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/library/LibraryParser.h"

namespace pc {

namespace {

// Positions in the dialog are given in a frame of this size; layout scales it to the stage.
constexpr double kFrameW = 800, kFrameH = 480;
// The three rows sit at y 150, 200 and 250.
constexpr double kRowX = 160, kRowY = 150, kRowStep = 50;

// Stand-in art with the same names and places for a library without the dialog's art.
const char* kBuiltinDialog = R"(
drawing shade  box 0 0 800 480 hit
drawing panel  box 120 60 560 340
drawing field  box 0 0 480 56
drawing row    box 0 0 480 44 hit
drawing button box 0 0 180 72 hit
symbol AppDialogShade
  layer shade
    span 1 drawing shade
end
symbol AppDialogButton
  layer button
    span 1 drawing button
end
symbol AppDialogField
  layer field
    span 1 drawing field
end
symbol AppDialogRow frames=2
  layer row
    span 1-2 drawing row
end
symbol AppDialog
  layer panel
    span 1 drawing panel
  layer field
    span 1 instance AppDialogField name=dlgField x=160 y=170
  layer cancel
    span 1 instance AppDialogButton name=dlgCancel x=170 y=312
  layer ok
    span 1 instance AppDialogButton name=dlgOk x=450 y=312
end
)";

// The character a key name types into a name, or 0.
char typed(const std::string& key) {
    // Space is the one key taken by a longer name; other names of more than one character, such as
    // "left", type nothing.
    if (key == "space") return ' ';
    if (key.size() != 1) return 0;
    char c = key[0];
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    return plain || std::string_view(".-_()',").find(c) != std::string_view::npos ? c : 0;
}

}  // namespace

AppDialog::AppDialog(Stage& stage, ClipFactory factory)
    : stage_(stage), factory_(std::move(factory)) {}

AppDialog::~AppDialog() {
    // With the callbacks cleared first, finish only takes the dialog down and calls nobody during
    // destruction.
    nameDone_ = nullptr;
    choiceDone_ = nullptr;
    finish(false);
}

void AppDialog::askName(const std::string& title, const std::string& place, const std::string& name,
                        std::function<void(std::optional<std::string>)> done) {
    // A dialog still open ends as a cancel, so its callback gets nullopt before the new question's
    // state is set.
    finish(false);
    text_ = name.substr(0, kMaxNameLength);
    const size_t dot = name.rfind('.');
    // Cut from the whole name, so the length limit above cannot lose it. "cat.png" gives ".png";
    // "cat" and ".png" give none, since a dot in first place starts a name, not an extension.
    extension_ = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
    open(title, place);
    nameDone_ = std::move(done);
    showText();
}

void AppDialog::askChoice(const std::string& title, const std::vector<std::string>& choices,
                          std::function<void(std::optional<std::size_t>)> done) {
    finish(false);
    // Nothing to choose from counts as a cancel: the callback runs at once and no dialog opens.
    if (choices.empty()) {
        if (done) done(std::nullopt);
        return;
    }
    choices_ = choices;
    picked_ = first_ = 0;
    open(title, "");
    choiceDone_ = std::move(done);
    if (auto* field = panel_->findDescendant("dlgField")) field->setVisible(false);
    for (std::size_t i = 0; i < std::min(kRows, choices_.size()); ++i) {
        auto row = art_->make("AppDialogRow");
        if (!row) break;
        row->stop();
        row->setName("dlgChoice" + std::to_string(i + 1));
        row->setX(kRowX);
        row->setY(kRowY + kRowStep * static_cast<double>(i));
        row->setArmed(true);
        row->setTapsOnParts(true);
        write(*row, "dlgChoiceText", "", 16, 8, 448, 24, false);
        // first_ is read at the tap, not now, so the row picks what it shows after scrolling: with
        // first_ at 2, the second row picks 2 + 1 = 3.
        listen(*row, [this, i] { pick(first_ + i); });
        panel_->addChild(row);
        rows_.push_back(row);
    }
    showRows();
}

void AppDialog::open(const std::string& title, const std::string& place) {
    art_ = &factory_;
    // Both symbols must be there, or all the art comes from the built-in library, which is parsed
    // at first need and then kept. The shade is not checked, hence the null tests on shade_.
    if (!factory_.library().symbol("AppDialog") || !factory_.library().symbol("AppDialogRow")) {
        if (!builtin_)
            builtin_.emplace(
                std::make_shared<const Library>(parseLibrary(kBuiltinDialog, "app-dialog")));
        art_ = &*builtin_;
    }
    root_ = std::make_shared<Container>();
    root_->setName("appDialog");
    shade_ = art_->make("AppDialogShade");
    panel_ = art_->make("AppDialog");  // art_ has it: checked above
    if (shade_) {
        shade_->stop();
        root_->addChild(shade_);
    }
    panel_->stop();
    root_->addChild(panel_);
    write(*panel_, "dlgTitle", title, 140, 84, 520, 30, true);
    // A long folder shows its end, the part that names it.
    constexpr std::size_t kPlaceChars = 44;
    // The result stays within 44 characters: a place of 60 becomes "..." and its last 41.
    const std::string shownPlace =
        place.size() > kPlaceChars ? "..." + place.substr(place.size() - (kPlaceChars - 3)) : place;
    write(*panel_, "dlgPlace", shownPlace, 160, 140, 480, 18, false);
    textField_ = write(*panel_, "dlgText", "", 176, 182, 448, 28, false);
    for (const char* name : {"dlgOk", "dlgCancel"}) {
        auto* button = panel_->findDescendantAs<Container>(name);
        if (!button) continue;
        const bool ok = std::string(name) == "dlgOk";
        write(*button, "dlgLabel", ok ? "OK" : "Cancel", 0, 18, 180, 30, true);
        button->setArmed(true);
        button->setTapsOnParts(true);
        listen(*button, [this, ok] { finish(ok); });
    }
    // Modal: nothing under the dialog hears the pointer, and the keys come here.
    for (const char* type : {events::pointerDown, events::pointerUp, events::tap})
        listeners_.push_back(root_->addListener(type, [](Event& e) { e.stopPropagation(); }));
    // Held until finish hands the keys back by setting a null capture.
    stage_.setKeyCapture([this](const std::string& k) { key(k); });
    stage_.addChild(root_);
    layout();
}

void AppDialog::layout() {
    if (!root_) return;
    const double w = stage_.width(), h = stage_.height();
    if (shade_) {
        shade_->setScaleX(w / kFrameW);
        shade_->setScaleY(h / kFrameH);
    }
    // The shade stretches on each axis to cover the stage, while the panel keeps its proportions
    // and is centred. On a stage of 1000 by 480 the shade scales by 1.25 and 1, and the panel by 1
    // with x = (1000 - 800) / 2 = 100.
    const double s = std::min(w / kFrameW, h / kFrameH);
    panel_->setScaleX(s);
    panel_->setScaleY(s);
    panel_->setX((w - kFrameW * s) / 2);
    panel_->setY((h - kFrameH * s) / 2);
}

void AppDialog::finish(bool confirmed) {
    if (!root_) return;
    if (confirmed && nameDone_) {
        // A name of spaces or dots only is no name: the dialog stays open.
        if (text_.find_first_not_of(" .") == std::string::npos) return;
    }
    for (auto& l : listeners_) l->cancel();
    listeners_.clear();
    stage_.setKeyCapture(nullptr);
    if (auto* parent = root_->parent()) parent->removeChild(root_.get());
    root_.reset();
    shade_.reset();
    panel_.reset();
    textField_.reset();
    rows_.clear();
    // Moved out before the call, so a callback can open the next dialog at once: it finds this one
    // closed, and nothing here clears the new callbacks afterwards.
    auto nameDone = std::move(nameDone_);
    auto choiceDone = std::move(choiceDone_);
    nameDone_ = nullptr;
    choiceDone_ = nullptr;
    if (nameDone) nameDone(confirmed ? std::optional<std::string>(withExtension()) : std::nullopt);
    if (choiceDone) choiceDone(confirmed ? std::optional<std::size_t>(picked_) : std::nullopt);
}

std::string AppDialog::withExtension() const {
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    // Compared without regard to case. With ".png" as the extension, "cat.PNG" stays as it is,
    // "cat" becomes "cat.png" and "cat.jpg" becomes "cat.jpg.png". The text must be longer than
    // the extension, so the bare extension does not count as having one.
    const bool has = text_.size() > extension_.size() &&
                     lower(text_.substr(text_.size() - extension_.size())) == lower(extension_);
    return has || extension_.empty() ? text_ : text_ + extension_;
}

void AppDialog::key(const std::string& name) {
    if (name == "back") return finish(false);
    if (name == "return" || name == "enter" || name == "keypad enter") return finish(true);
    // In a choice dialog the other keys do nothing, and the list does not wrap at either end.
    if (choiceDone_) {
        if (name == "up" && picked_ > 0) pick(picked_ - 1);
        if (name == "down" && picked_ + 1 < choices_.size()) pick(picked_ + 1);
        return;
    }
    if (name == "backspace") {
        if (!text_.empty()) text_.pop_back();
    } else if (char c = typed(name); c && text_.size() < kMaxNameLength) {
        text_ += c;
    }
    showText();
}

void AppDialog::pick(std::size_t index) {
    if (index >= choices_.size()) return;
    picked_ = index;
    // Scrolls just far enough to keep the pick in view. With five choices and first_ at 0, picking
    // index 3 gives first_ = 3 + 1 - 3 = 1, so the rows show 1 to 3.
    if (picked_ < first_) first_ = picked_;
    if (picked_ >= first_ + kRows) first_ = picked_ + 1 - kRows;
    showRows();
}

void AppDialog::showRows() {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const std::size_t index = first_ + i;
        // Frame 2 of a row marks the picked choice, frame 1 the others.
        rows_[i]->gotoAndStop(index == picked_ ? 2 : 1);
        if (auto* label = rows_[i]->findDescendantAs<TextField>("dlgChoiceText"))
            label->setText(index < choices_.size() ? choices_[index] : "");
    }
}

void AppDialog::showText() {
    if (textField_) textField_->setText(text_ + "|");  // the caret at the end
}

void AppDialog::listen(DisplayObject& element, std::function<void()> fn) {
    // The handle joins listeners_, so finish cancels it with the rest.
    listeners_.push_back(element.addListener(events::tap, [fn = std::move(fn)](Event& e) {
        e.stopPropagation();
        fn();
    }));
}

std::shared_ptr<TextField> AppDialog::write(Container& into, const std::string& name,
                                            const std::string& text, double x, double y,
                                            double width, double size, bool centred) {
    auto field = std::make_shared<TextField>();
    field->setName(name);
    field->setText(text);
    field->setSize(size);
    field->setWidth(width);
    field->setRgba(0x3a2618ff);
    if (centred) field->setAlign(TextField::Align::Centre);
    field->setX(x);
    field->setY(y);
    // A label lies over its button or row and must not take the tap meant for it.
    field->setTakesTaps(false);
    into.addChild(field);
    return field;
}

}  // namespace pc
