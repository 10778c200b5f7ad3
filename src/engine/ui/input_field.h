// A single line of text that the player edits once it is tapped.
#pragma once

#include "engine/input/input.h"
#include "engine/ui/button.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Mevo {

class Graphic;
class Text;

class InputField final : public Selectable {
public:
    static constexpr std::size_t MaxBytes = 512;

    /// `label` fills a clipping parent, in which it slides to keep the caret in view. `caret` is a child of the
    /// label; `placeholder` shows while the field is empty.
    InputField(Text& label, Graphic& caret, SceneObject* placeholder = nullptr);

    const std::string& GetText() const { return _text; }
    /// Drops control characters and what is not UTF-8, and puts the caret at the end.
    void SetText(std::string_view text);
    bool IsFocused() const;

    void OnPointerDown(PointerEventData& pointer) override;

    /// The player pressed the return key.
    Event<> SubmittedEvent;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    void Apply(const KeyStroke& stroke);
    void Insert(std::string_view text);
    /// The character boundaries on either side of the caret.
    std::size_t BeforeCaret() const;
    std::size_t AfterCaret() const;
    void ShowText();
    void ShowCaret();

    Text& _label;
    Graphic& _caret;
    SceneObject* _placeholder;
    std::string _text;
    std::size_t _caretOffset = 0;
    double _lastEditTime = 0;
};

} // namespace Mevo
