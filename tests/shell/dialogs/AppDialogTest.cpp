/*
 * Drives the dialog with key names and pointer taps on a bare stage and checks what its questions
 * answer. A question takes a callback that gets an optional: a value when confirmed, nullopt when
 * cancelled. The tests that check the moment of the answer keep it in a second optional, so that
 * no answer yet and a cancelled question can be told apart. The fixture's own key listener shows
 * which keys get past the dialog.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "shell/dialogs/AppDialog.h"

using namespace pc;

namespace {

// The dialog on a stage of its own, with a library that has none of its art (the built-in
// stand-in, same names and places).
struct Fixture {
    Stage stage{1000, 600};
    AppDialog dialog{stage, ClipFactory(std::make_shared<const Library>())};
    std::vector<std::string> keysHeard;  // by the stage's own listeners
    HandlePtr listener =
        stage.addListener(events::keyDown, [this](Event& e) { keysHeard.push_back(e.key); });

    void keys(const std::vector<std::string>& names) {
        for (auto& k : names) stage.keyDown(k);
    }
    // The assertion returns from this helper only: a missing element marks the test as failed, but
    // the test itself runs on.
    void tap(const std::string& name) {
        DisplayObject* e = stage.findDescendant(name);
        ASSERT_NE(e, nullptr) << name;
        Rect b = e->stageBounds();
        stage.pointerDown(b.x + b.w / 2, b.y + b.h / 2);
        stage.pointerUp(b.x + b.w / 2, b.y + b.h / 2);
    }
    // A missing field gives a text of its own, so it is not mistaken for a field that is empty.
    std::string shown(const std::string& name) {
        auto* t = stage.findDescendantAs<TextField>(name);
        return t ? t->text() : "(none)";
    }
};

TEST(AppDialog, ANameIsTypedWithTheKeysAndKeepsItsExtension) {
    struct Case {
        std::vector<std::string> keys;
        std::optional<std::string> answer;
    };
    // In the second case four backspaces take off .jpg, and the space and 2 make Tesmuir 2 before
    // the extension is added. In the third, the slash, left shift and keypad 1 type nothing; the
    // rest gives Tesmuir.jpg(x), which no longer ends in .jpg and so gets the extension again.
    const std::vector<Case> cases{
        {{"return"}, "Tesmuir.jpg"},
        {{"backspace", "backspace", "backspace", "backspace", "space", "2", "return"},
         "Tesmuir 2.jpg"},  // the extension comes back
        {{"/", "left shift", "keypad 1", "(", "x", ")", "return"}, "Tesmuir.jpg(x).jpg"},
        {{"back"}, std::nullopt},
    };
    for (const auto& c : cases) {
        Fixture f;
        std::optional<std::optional<std::string>> got;
        f.dialog.askName("Save the picture", "In /home/kid/Pictures", "Tesmuir.jpg",
                         [&](std::optional<std::string> a) { got = a; });
        EXPECT_EQ(f.shown("dlgPlace"), "In /home/kid/Pictures");
        f.keys(c.keys);
        // Has to come before the answer is read below, as an optional without a value must not be
        // dereferenced.
        ASSERT_TRUE(got.has_value()) << c.keys.back();
        EXPECT_EQ(*got, c.answer);
        EXPECT_FALSE(f.dialog.isOpen());
        EXPECT_EQ(f.stage.findDescendant("appDialog"), nullptr);
        // The keys went to the dialog only; once it is closed the stage hears them again.
        EXPECT_TRUE(f.keysHeard.empty());
        f.keys({"back"});
        EXPECT_EQ(f.keysHeard, std::vector<std::string>{"back"});
    }
}

TEST(AppDialog, AnEmptyNameDoesNotConfirmAndTheNameHasALimit) {
    Fixture f;
    std::optional<std::optional<std::string>> got;
    f.dialog.askName("Save", "", "a.jpg", [&](std::optional<std::string> a) { got = a; });
    // Five backspaces empty a.jpg. The space and the dot after them do not make a name that can be
    // confirmed, neither by the button nor by return.
    f.keys({"backspace", "backspace", "backspace", "backspace", "backspace", "space", "."});
    f.tap("dlgOk");
    f.keys({"return"});
    EXPECT_FALSE(got.has_value());
    EXPECT_TRUE(f.dialog.isOpen());
    // Sends ten keys more than fit; the extra ones are dropped and the dialog stays open.
    for (size_t i = 0; i < AppDialog::kMaxNameLength + 10; ++i) f.keys({"z"});
    EXPECT_EQ(f.dialog.text().size(), AppDialog::kMaxNameLength);
    f.tap("dlgCancel");
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, std::nullopt);
    // A long folder shows its end.
    f.dialog.askName("Save", "In /home/kid/" + std::string(60, 'x') + "/Pictures", "a.jpg", {});
    // The part that is kept has 41 characters, 32 of x and 9 of /Pictures, and the three dots
    // before it make 44.
    EXPECT_EQ(f.shown("dlgPlace"), "..." + std::string(32, 'x') + "/Pictures");
}

TEST(AppDialog, AChoiceIsPickedByTapOrKeysAndTheListScrolls) {
    Fixture f;
    const std::vector<std::string> printers{"PDF file", "Kitchen", "Office", "Upstairs", "Shed"};
    std::optional<std::optional<std::size_t>> got;
    f.dialog.askChoice("Print the picture on", printers,
                       [&](std::optional<std::size_t> i) { got = i; });
    EXPECT_EQ(f.stage.findDescendant("dlgChoice4"), nullptr);  // three rows at once
    EXPECT_EQ(f.stage.findDescendantAs<Clip>("dlgChoice1")->currentFrame(), 2);  // picked
    // Rows count from 1 and choices from 0, so the third row of the unscrolled list is choice 2.
    f.tap("dlgChoice3");
    EXPECT_EQ(f.dialog.picked(), 2u);
    // From choice 2 the presses lead to 3 and 4, and the third has nowhere to go. The list scrolls
    // along, so the three rows then show choices 2 to 4, Office to Shed, with the picked one in
    // the last row.
    f.keys({"down", "down", "down"});  // past the end stays at the end
    EXPECT_EQ(f.dialog.picked(), 4u);
    auto rowText = [&](int row) {
        auto* clip = f.stage.findDescendantAs<Clip>("dlgChoice" + std::to_string(row));
        auto* t = clip ? clip->findDescendantAs<TextField>("dlgChoiceText") : nullptr;
        return t ? t->text() : "";
    };
    EXPECT_EQ(rowText(1), "Office");
    EXPECT_EQ(rowText(3), "Shed");
    EXPECT_EQ(f.stage.findDescendantAs<Clip>("dlgChoice3")->currentFrame(), 2);
    f.tap("dlgOk");
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, std::optional<std::size_t>(4));
}

TEST(AppDialog, ANewQuestionCancelsTheOpenOneAndTapsStopOnTheDialog) {
    Fixture f;
    int underneath = 0;
    HandlePtr l = f.stage.addListener(events::tap, [&](Event&) { ++underneath; });
    std::vector<std::string> answers;
    f.dialog.askName("Save", "", "a.jpg",
                     [&](std::optional<std::string> a) { answers.push_back(a.value_or("-")); });
    f.dialog.askName("Save", "", "b.jpg",
                     [&](std::optional<std::string> a) { answers.push_back(a.value_or("-")); });
    // The second askName has answered the first question with nullopt, noted here as a dash,
    // without waiting for a key or tap.
    EXPECT_EQ(answers, std::vector<std::string>{"-"});
    f.stage.pointerDown(5, 5);  // on the shade, far from the panel
    f.stage.pointerUp(5, 5);
    EXPECT_EQ(underneath, 0);
    f.keys({"return"});
    EXPECT_EQ(answers, (std::vector<std::string>{"-", "b.jpg"}));
    // The same spot as before: with no question open the tap reaches the stage's listener again.
    f.stage.pointerDown(5, 5);
    f.stage.pointerUp(5, 5);
    EXPECT_EQ(underneath, 1);
}

}  // namespace
