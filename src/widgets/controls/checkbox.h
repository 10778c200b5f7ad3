// A control with two states, toggled by a tap.
#pragma once

#include "engine/events/event.h"
#include "engine/input/pointer_events.h"

namespace Mevo {

class Image;
struct Sprite;

class Checkbox final : public Component, public IPointerClickHandler {
public:
    struct Parts {
        Image& targetImage;
        const Sprite* checkSprite;
        const Sprite* uncheckedSprite;
        /// Each is active only in its own state.
        SceneObject* checkedTextObject = nullptr;
        SceneObject* uncheckedTextObject = nullptr;
    };

    explicit Checkbox(const Parts& parts) : _parts(parts) { ShowState(); }

    bool IsChecked() const { return _isChecked; }
    /// Does not raise the event.
    void SetIsChecked(bool isChecked);

    void OnPointerClick(PointerEventData& pointer) override;

    Event<bool> CheckboxEvent;

private:
    void ShowState() const;

    Parts _parts;
    bool _isChecked = false;
};

} // namespace Mevo
