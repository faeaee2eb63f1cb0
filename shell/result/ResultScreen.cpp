#include "shell/result/ResultScreen.h"

#include <cctype>
#include <cmath>

#include "engine/display/DisplayObject.h"
#include "engine/ports/PicturePort.h"
#include "engine/ports/PrintPort.h"
#include "engine/ports/SaveDialogPort.h"
#include "shell/GameRoot.h"
#include "shell/controls/Controls.h"
#include "shell/result/DisplaySize.h"
#include "shell/result/ResultNotice.h"
#include "shell/sound/SoundBank.h"

namespace pc {

ResultScreen::ResultScreen(PicturePort& picture, SaveDialogPort& saveDialog, PrintPort& print)
    : picture_(picture), saveDialog_(saveDialog), print_(print) {}

ResultScreen::~ResultScreen() {
    *alive_ = false;
}

void ResultScreen::savePicture(const DisplayObject& element, const std::string& defaultName,
                               std::function<void()> failed) {
    auto jpeg = picture_.drawJpeg(element, kPictureWidth, kPictureHeight, 0xffffff, kJpegQuality);
    // The dialog runs on its own and the game carries on; only a failure comes back.
    saveDialog_.saveTelling(
        std::move(jpeg), defaultName,
        [alive = alive_, failed = std::move(failed)](SaveOutcome outcome, const std::string&) {
            if (*alive && outcome == SaveOutcome::failed && failed) failed();
        });
}

ResultScreen::PrintOutcome ResultScreen::printElement(DisplayObject& element) {
    auto job = print_.start();
    if (!job) return PrintOutcome::cancelled;
    const double pageW = job->pageWidth();
    const double pageH = job->pageHeight();
    // A page without size could never be filled (the page count would have no end).
    if (!(pageW > 0) || !(pageH > 0)) {
        job->abandon("the page has no size");
        return PrintOutcome::failed;
    }

    const double oldScaleX = element.scaleX();
    const double oldScaleY = element.scaleY();
    bool resized = false;
    if (DisplaySize::width(element) > pageW) {
        DisplaySize::setWidth(element, pageW);
        element.setScaleY(std::copysign(element.scaleX(), oldScaleY));
        resized = true;
    }

    Rect area{0, 0, pageW / std::fabs(element.scaleX()), pageH / std::fabs(element.scaleY())};
    const double pages = std::ceil(DisplaySize::height(element) / pageH);
    // A page far smaller than the picture would make a stack of paper (or never end): such
    // a job is dropped unsent.
    const bool sane = pages <= kMaxPages;
    if (sane) {
        for (int i = 0; i < pages; ++i) {
            job->addPage(element, area);
            area.y += area.h;
        }
        job->send();
    } else {
        job->abandon("more than " + std::to_string(kMaxPages) + " pages");
    }

    // The remembered size on screen comes back exactly by restoring the scales it came from.
    if (resized) {
        element.setScaleX(oldScaleX);
        element.setScaleY(oldScaleY);
    }
    if (!sane || !job->delivered()) return PrintOutcome::failed;
    return PrintOutcome::printed;
}

std::string ResultScreen::pictureFileName(const std::string& gameName) {
    std::string name = gameName;
    if (!name.empty())
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name + ".jpg";
}

void ResultScreen::saveButton(GameRoot& game, SoundBank& bank, const std::string& pictureName,
                              const std::string& gameName) {
    bank.rollsound1();
    auto* picture = game.find<DisplayObject>(pictureName);
    if (!picture) return;
    // The card only on the screen the save started from (the player may have moved on).
    savePicture(*picture, pictureFileName(gameName), [&game, screen = game.screen()] {
        if (game.screen() == screen) ResultNotice::show(game, ResultNotice::Kind::save);
    });
}

void ResultScreen::printButton(GameRoot& game, SoundBank& bank, const std::string& pictureName) {
    bank.rollsound1();
    if (auto* picture = game.find<DisplayObject>(pictureName))
        if (printElement(*picture) == PrintOutcome::failed)
            ResultNotice::show(game, ResultNotice::Kind::print);
}

void ResultScreen::bindButtons(GameRoot& game, SoundBank& bank, Hover& hover,
                               const Buttons& buttons) {
    auto bind = [&](const std::string& name, std::function<void()> fn, bool available = true) {
        auto* e = game.find<DisplayObject>(name);
        if (!e) return;
        if (!available) {
            // Switched off by a parent: not shown, so nothing invites a tap.
            e->setVisible(false);
            return;
        }
        Controls::arm(*e, &hover);
        game.listenOnScreen(*e, events::tap, [e, fn = std::move(fn)](Event&) {
            if (e->armed() && fn) fn();
        });
    };
    bind(
        buttons.save,
        [this, &game, &bank, picture = buttons.picture, name = buttons.gameName] {
            saveButton(game, bank, picture, name);
        },
        saveDialog_.available());
    bind(
        buttons.print,
        [this, &game, &bank, picture = buttons.picture] { printButton(game, bank, picture); },
        print_.available());
    bind(buttons.replay, buttons.onReplay);
}

}  // namespace pc
