#include "ui/popups/popup.h"

#include "game/audio/audio_player.h"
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

void Popup::OnCloseClicked() {
    if (!IsOpen()) return;
    PlaySound(Clip::Click);
    _game->PopupManager().ClosePopup(_request);
}

} // namespace Mevo
