#include "ui/popups/popup.h"

#include "engine/input/event_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "popups/popup_manager.h"
#include "session/game.h"

namespace Mevo {

void Popup::Init(Game& game) {
    _game = &game;
    Popup::Close();
}

void Popup::Open(const PopupRequestPtr& request) {
    _request = request;
    Object().SetActive(true);
}

void Popup::Close() {
    Object().SetActive(false);
    _request = nullptr;
}

void Popup::Refresh(const PopupRequestPtr& request) {
    Popup::Open(request);
}

namespace {

Button* FindCloseButton(const SceneObject& object) {
    for (const auto& child : object.Children()) {
        if (!child->IsActiveSelf()) continue;
        if (auto* const button = child->Get<Button>(); button && child->Name() == "Close") return button;
        if (Button* const found = FindCloseButton(*child)) return found;
    }
    return nullptr;
}

bool IsWithinReach(const Button& button) {
    const Vec2 centre = Canvas::LocalToScreen(button.Object()).Apply(button.Frame().LocalRect().Centre());
    SceneObject* const hit = EventSystem::Current().Raycast(centre).Object.Get();
    return hit && ExecuteEvents::FindHandler<IPointerClickHandler>(hit) == &button.Object();
}

} // namespace

void Popup::OnBackKey() {
    Button* const close = FindCloseButton(Object());
    if (close && close->IsInteractable() && IsWithinReach(*close)) close->Click();
}

void Popup::OnCloseClicked() {
    if (!IsOpen()) return;
    _game->PopupManager().ClosePopup(_request);
}

} // namespace Mevo
