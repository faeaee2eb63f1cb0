#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ports/AppDialogPort.h"
#include "engine/timeline/ClipFactory.h"

namespace pc {

class Clip;
class Container;
class DisplayObject;
class Stage;
class TextField;

// The app's own save and print dialogs, drawn on top of the stage from the launcher's art
// (`AppDialogShade`, `AppDialog`, `AppDialogRow`; a library without them gets invisible
// boxes with the same names). The panel is modal: pointer events stop on it and every key
// goes to it. Names are typed with the keys (letters, digits, space, `.-_()',`; backspace
// deletes, return confirms, back cancels; the suggestion's extension is added to a name that
// has another or none); choices are tapped or moved through with up and
// down. Element names: `appDialog`, `dlgTitle`, `dlgPlace`, `dlgText`, `dlgChoice1`..3,
// `dlgOk`, `dlgCancel`.
class AppDialog : public AppDialogPort {
  public:
    static constexpr std::size_t kRows = 3;  // choices shown at once (the list scrolls)
    static constexpr std::size_t kMaxNameLength = 80;

    AppDialog(Stage& stage, ClipFactory factory);
    ~AppDialog() override;
    AppDialog(const AppDialog&) = delete;
    AppDialog& operator=(const AppDialog&) = delete;

    void askName(const std::string& title, const std::string& place, const std::string& name,
                 std::function<void(std::optional<std::string>)> done) override;
    void askChoice(const std::string& title, const std::vector<std::string>& choices,
                   std::function<void(std::optional<std::size_t>)> done) override;

    bool isOpen() const { return root_ != nullptr; }
    // Closes an open dialog as a cancel.
    void cancel() { finish(false); }
    // Fits an open dialog to the stage again (after a resize).
    void layout();
    // The name being typed / the choice picked, as the dialog shows them.
    const std::string& text() const { return text_; }
    std::size_t picked() const { return picked_; }

  private:
    void open(const std::string& title, const std::string& place);
    void finish(bool confirmed);
    void key(const std::string& name);
    void pick(std::size_t index);
    void showRows();
    void showText();
    std::string withExtension() const;
    void listen(DisplayObject& element, std::function<void()> fn);
    std::shared_ptr<TextField> write(Container& into, const std::string& name,
                                     const std::string& text, double x, double y, double width,
                                     double size, bool centred);

    Stage& stage_;
    ClipFactory factory_;
    std::optional<ClipFactory> builtin_;
    const ClipFactory* art_ = nullptr;
    std::shared_ptr<Container> root_;
    std::shared_ptr<Clip> shade_, panel_;
    std::shared_ptr<TextField> textField_;
    std::vector<std::shared_ptr<Clip>> rows_;
    std::vector<HandlePtr> listeners_;
    std::string text_, extension_;
    std::vector<std::string> choices_;
    std::size_t picked_ = 0, first_ = 0;
    std::function<void(std::optional<std::string>)> nameDone_;
    std::function<void(std::optional<std::size_t>)> choiceDone_;
};

}  // namespace pc
