// The bar that confirms, flips or cancels while a new or moved building is dragged over the island.
#pragma once

#include "engine/events/event.h"
#include "ui/popups/popup.h"

namespace Mevo {

class BuilderView;
class Button;

class BuildConfirmPopup final : public Popup {
public:
    explicit BuildConfirmPopup(Mevo::BuilderView& builder);

    void Open(const PopupRequestPtr& request) override;
    void Close() override;
    void OnConfirmClicked();
    void OnFlipClicked();

    Mevo::BuilderView& BuilderView() const { return _builder; }
    /// For guidance to point at.
    SceneObject& ConfirmButton() const { return *_confirmButton; }

    /// Before the bar closes; the building is paid for only when the placing animation ends.
    Event<BuildConfirmPopup&> BuildConfirmedEvent;

private:
    /// Place is greyed while the spot is refused.
    void OnLateFrame() override;

    Mevo::BuilderView& _builder;
    SceneObject* _bar = nullptr;
    SceneObject* _confirmButton = nullptr;
    Button* _confirm = nullptr;
};

} // namespace Mevo
