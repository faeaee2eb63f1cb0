/*
 * Keeps an element's listeners as a linked chain in the order they were added, and runs dispatches
 * over it. A dispatch gets its last entry from beginWalk, hands it to callUpTo and finishes with
 * end(). While walking_ is above zero, cancelled entries are only skipped; a later purge unlinks
 * them.
 */
#include "engine/events/ListenerList.h"

#include "engine/core/ElementAllocator.h"

namespace pc {

namespace events {

TypeId typeIdOf(std::string_view type) {
    // The length leaves at most two candidates, so a custom name costs two string comparisons at
    // most.
    switch (type.size()) {
        case 3:
            return type == tap ? TypeId::tap : TypeId::custom;
        case 7:
            return type == keyDown ? TypeId::keyDown : TypeId::custom;
        case 8:
            return type == rollOver ? TypeId::rollOver : TypeId::custom;
        case 9:
            return type == pointerUp ? TypeId::pointerUp : TypeId::custom;
        case 10:
            return type == pointerOut ? TypeId::pointerOut : TypeId::custom;
        case 11:
            return type == pointerMove   ? TypeId::pointerMove
                   : type == pointerDown ? TypeId::pointerDown
                                         : TypeId::custom;
        default:
            return TypeId::custom;
    }
}

}  // namespace events

namespace {

// Drops the functions of a chain of unlinked entries and the links between them, one at a
// time (no recursion down a long chain).
void release(std::shared_ptr<ListenerList::Entry> chain) {
    while (chain) {
        auto next = std::move(chain->next);
        // A handle may outlive the list; without the pointer, a late cancel() cannot touch its
        // counter.
        chain->list = nullptr;
        chain->fn = nullptr;
        chain = std::move(next);
    }
}

}  // namespace

ListenerList::~ListenerList() {
    // Marked before anything is released, so code run by a dying listener's captures finds these
    // handles dead.
    for (Entry* e = head_.get(); e; e = e->next.get()) e->cancelled = true;
    tail_ = nullptr;
    release(std::move(head_));
}

HandlePtr ListenerList::add(std::string type, Listener fn) {
    purge();
    auto e = std::allocate_shared<Entry>(ElementAllocator<Entry>());
    e->id = events::typeIdOf(type);
    // Built-in types match by id alone, so their name is not stored.
    if (e->id == events::TypeId::custom) e->type = std::move(type);
    e->fn = std::move(fn);
    e->list = this;
    types_ |= bit(e->id);
    Entry* raw = e.get();
    if (tail_)
        tail_->next = e;
    else
        head_ = e;
    tail_ = raw;
    return e;
}

bool ListenerList::find(events::TypeId id, std::string_view type) const {
    for (const Entry* e = head_.get(); e; e = e->next.get())
        if (e->matches(id, type)) return true;
    return false;
}

size_t ListenerList::count() const {
    size_t n = 0;
    for (const Entry* e = head_.get(); e; e = e->next.get()) n += e->cancelled ? 0 : 1;
    return n;
}

const ListenerList::Entry* ListenerList::beginWalk(events::TypeId id, std::string_view type) {
    if (!find(id, type)) return nullptr;
    // Counted only when a listener was found, which is why a null result needs no end().
    ++walking_;
    return tail_;
}

void ListenerList::callUpTo(const Entry* last, events::TypeId id, std::string_view type, Event& e) {
    // The entries stay linked while this runs, so each one's successor can be read after its
    // listener returns, whatever that listener added, cancelled or dispatched.
    for (Entry* en = head_.get(); en; en = en->next.get()) {
        if (en->matches(id, type)) en->fn(e);
        // Ends at `last` even if it was cancelled meanwhile; entries added behind it wait for the
        // next dispatch.
        if (en == last) break;
    }
}

void ListenerList::purge() {
    if (cancelled_ == 0 || walking_ > 0) return;
    std::shared_ptr<Entry> dropped;  // released once the list is whole again
    Entry* droppedTail = nullptr;
    std::shared_ptr<Entry>* link = &head_;
    tail_ = nullptr;
    types_ = 0;
    while (*link) {
        Entry* e = link->get();
        if (!e->cancelled) {
            types_ |= bit(e->id);
            tail_ = e;
            link = &e->next;
            continue;
        }
        // `link` stays put after an unlink, so neighbours go too: with A and B cancelled before C,
        // head_ becomes B, then C.
        auto taken = std::move(*link);
        *link = std::move(taken->next);
        if (droppedTail)
            droppedTail->next = taken;
        else
            dropped = taken;
        droppedTail = taken.get();
    }
    // Reset before the release, as destroying a listener can run code that uses this list again.
    cancelled_ = 0;
    release(std::move(dropped));
}

}  // namespace pc
