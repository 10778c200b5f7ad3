/*
 * Edits a UTF-8 string at a caret held as a byte offset, and mirrors both in a label and a caret
 * graphic. Focus is not stored: the field has it while its object is the event system's selection.
 * A frame applies the key strokes in order, then places the caret and slides the label to it. The
 * offset must stay on a character boundary, since inserting and erasing start there.
 */
#include "engine/ui/input_field.h"

#include "engine/input/clipboard.h"
#include "engine/input/event_system.h"
#include "engine/time/frame_clock.h"
#include "engine/time/frame_demand.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Mevo {

namespace {

constexpr float CaretWidth = 2;
// A whole blink, lit for its first half. OnFrame asks for a frame at the next switch: 0.7 s after
// an edit, that is 0.5 - 0.2 = 0.3 s away.
constexpr float BlinkSeconds = 1;

} // namespace

InputField::InputField(Text& label, Graphic& caret, SceneObject* placeholder)
    : _label(label), _caret(caret), _placeholder(placeholder) {
    PressedShade = 1;
    _label.SetFormat({.size = label.Format().size, .anchor = TextAnchor::MiddleLeft, .wrap = false, .richText = false});
}

void InputField::SetText(std::string_view text) {
    // The view may be of `_text` itself, as GetText gives it, and clearing would spoil it.
    const std::string copy(text);
    _text.clear();
    _caretOffset = 0;
    Insert(copy);
    ShowText();
}

bool InputField::IsFocused() const {
    return EventSystem::Current().Selected() == &Object();
}

void InputField::OnPointerDown(PointerEventData& pointer) {
    if (!IsInteractable()) return;
    EventSystem::Current().Select(&Object());
    _caretOffset = _label.Lines().OffsetAt(Canvas::ScreenToLocal(_label.Object(), pointer.Position));
    ShowText();
}

void InputField::OnEnabled() {
    Selectable::OnEnabled();
    _caret.Object().SetActive(false);
    ShowText();
}

void InputField::OnDisabled() {
    if (IsFocused()) EventSystem::Current().Select(nullptr);
    Selectable::OnDisabled();
}

void InputField::OnFrame() {
    if (IsFocused() && !IsInteractable()) EventSystem::Current().Select(nullptr);
    // Focus is asked for again before each stroke, since Escape and Return give it up and later
    // strokes of the frame are then not the field's.
    for (const KeyStroke& stroke : Input::KeyStrokes())
        if (IsFocused()) Apply(stroke);
    ShowCaret();
    // The caret blinks.
    if (IsFocused())
        FrameDemand::RequestFrameIn(BlinkSeconds / 2 -
                                    std::fmod(FrameClock::UnscaledTime() - _lastEditTime, BlinkSeconds / 2));
}

void InputField::Apply(const KeyStroke& stroke) {
    switch (stroke.key) {
    case KeyCode::None: Insert(stroke.text); break;
    case KeyCode::Paste: Insert(Clipboard::Text()); break;
    case KeyCode::Left: _caretOffset = BeforeCaret(); break;
    case KeyCode::Right: _caretOffset = AfterCaret(); break;
    case KeyCode::Home: _caretOffset = 0; break;
    case KeyCode::End: _caretOffset = _text.size(); break;
    case KeyCode::Backspace:
        // Falling through from here would erase the character after the caret.
        if (_caretOffset == 0) break;
        _caretOffset = BeforeCaret();
        [[fallthrough]];
    case KeyCode::Delete: _text.erase(_caretOffset, AfterCaret() - _caretOffset); break;
    case KeyCode::Escape:
        // The back key leaves the field, and does nothing else.
        Input::UseKey(KeyCode::Escape);
        EventSystem::Current().Select(nullptr);
        break;
    case KeyCode::Return:
        // The field's own, and not a question's around it.
        Input::UseKey(KeyCode::Return);
        EventSystem::Current().Select(nullptr);
        // ShowText still runs after the listeners, so they must leave the field alive.
        SubmittedEvent.Raise();
        break;
    default: return; // keys for the view; a letter comes as text as well
    }
    ShowText();
}

void InputField::Insert(std::string_view text) {
    const auto* const bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    for (std::size_t next = 0; next < text.size();) {
        const std::size_t start = next;
        UChar32 character = 0;
        U8_NEXT(bytes, next, text.size(), character);
        // A malformed sequence reads as a negative character.
        if (character < 0x20 || (character >= 0x7f && character < 0xa0)) continue;
        const std::size_t length = next - start;
        // Stops at the first character that does not fit whole: with 511 bytes held, a two-byte
        // character ends the insertion, even if a shorter one follows.
        if (_text.size() + length > MaxBytes) return;
        _text.insert(_caretOffset, text.substr(start, length));
        _caretOffset += length;
    }
}

std::size_t InputField::BeforeCaret() const {
    std::size_t offset = _caretOffset;
    while (offset > 0 && U8_IS_TRAIL(_text[--offset])) {
    }
    return offset;
}

std::size_t InputField::AfterCaret() const {
    std::size_t offset = _caretOffset;
    // At the end this reads the string's terminating zero, which is no trail byte and stops the
    // loop.
    while (offset < _text.size() && U8_IS_TRAIL(_text[++offset])) {
    }
    return offset;
}

void InputField::ShowText() {
    _label.SetText(_text);
    if (_placeholder) _placeholder->SetActive(_text.empty());
    if (_text.empty()) _label.Frame().SetAnchoredPosition({});
    _lastEditTime = FrameClock::UnscaledTime();
}

void InputField::ShowCaret() {
    const bool lit = std::fmod(FrameClock::UnscaledTime() - _lastEditTime, BlinkSeconds) < BlinkSeconds / 2;
    _caret.Object().SetActive(IsFocused() && lit);
    if (!IsFocused()) return;

    const Rect place = _label.Lines().CaretAt(_caretOffset);
    _caret.Frame().SetSize({CaretWidth, place.Size().y});
    _caret.Object().SetLocalPosition(place.Centre() + Vec2(CaretWidth / 2, 0));

    const Rect box = _label.Frame().LocalRect();
    const float lastPlace = box.max.x - CaretWidth;
    // Slides back as the text shrinks, so that no gap opens after its end; the next two steps keep
    // the caret inside the box and the label from moving right of its start. With a box from 0 to
    // 100 and text and caret ending at 150, the last place is 98 and the label goes to -52.
    const float slide = std::max(_label.Frame().AnchoredPosition().x, lastPlace - _label.Lines().Bounds().max.x);
    const float inView = std::min(std::max(slide, box.min.x - place.min.x), lastPlace - place.min.x);
    _label.Frame().SetAnchoredPosition({std::min(inView, 0.0f), 0});
}

} // namespace Mevo
