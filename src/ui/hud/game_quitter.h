// Asks on the back key whether to leave the game, and saves before leaving.
#pragma once

#include "engine/scene/component.h"
#include "popups/popup_request.h"

namespace Mevo {

class Dravona;

class GameQuitter final : public Component {
public:
    void Init(Dravona& dravona) { _dravona = &dravona; }
    void QuitGame();
    void ResumeGame() { _request = nullptr; }

private:
    void OnFrame() override;

    Dravona* _dravona = nullptr;
    PopupRequestPtr _request;
};

} // namespace Mevo
