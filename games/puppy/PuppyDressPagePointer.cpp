// The dress-up's drag and drop: an item picked up on the item panel and carried onto the
// puppy is put on.
#include "games/puppy/PuppyDressPage.h"
#include "games/puppy/PuppyGame.h"

namespace pc {

namespace {

const TransitionParams kPutOnFadeIn = TransitionParams::fade(TransitionDir::in, 0.7);

// The item number of a tile name ("deco1" … "deco12"), or 0.
int itemOfTile(const std::string& name) {
    const std::string prefix = "deco";
    if (name.rfind(prefix, 0) != 0 || name.size() <= prefix.size() ||
        name.size() > prefix.size() + 2 || name[prefix.size()] == '0')
        return 0;
    int item = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        item = item * 10 + (name[i] - '0');
    }
    return item;
}

}  // namespace

void PuppyDressPage::downFunc1(Event& e) {
    if (!e.target || !e.target->armed() || !cursor_) return;
    int item = itemOfTile(e.target->name());
    const PuppyDressKind* kind = shownKind();
    if (item == 0 || !kind || item > kind->items) return;
    game_.bank().rollsound1();
    Clip* clip = wardrobe(*kind);
    // Shown on the puppy while carried only where nothing of its kind is worn yet.
    if (clip && clip->currentLabel() == kEnd) clip->gotoAndStop(kind->carriedFrame(item));
    cursor_->pickUp(kind->cursorBase + item);
}

void PuppyDressPage::upFunc1(Event&) {
    if (!cursor_) return;
    const PuppyDressKind* kind = puppyDressKindOfCursor(cursor_->frame());
    if (!kind) return;
    int item = cursor_->frame() - kind->cursorBase;
    Clip* clip = wardrobe(*kind);
    auto* dropArea = game_.findIn<DisplayObject>(game_.find<Clip>("finalBg"), "hitMc");
    if (dropArea && cursor_->overlaps(*dropArea)) {
        game_.bank().play("dropsound");
        cursor_->release();
        if (clip) {
            clip->gotoAndStop(item);
            game_.transition(*clip, kPutOnFadeIn);
        }
        return;
    }
    cursor_->release();
    if (clip && kind->isCarriedFrame(clip->currentFrame())) clip->gotoAndStop(kEnd);
}

}  // namespace pc
