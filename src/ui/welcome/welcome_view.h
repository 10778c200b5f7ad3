// The welcome screen, shown while the city is already loaded, with the button that leads to it.
#pragma once

#include "core/tweening/tweener.h"
#include "persistence/storage/storage_warning.h"
#include "popups/generic_popup_request.h"
#include "ui/popups/message_box.h"

namespace Mevo {

class BackgroundMusicChanger;
class Dravona;
class FPSLimiter;

/// The message box of a scene without a popup stack. Its buttons run their action and leave it showing.
class WelcomeMessageView final : public Component {
public:
    WelcomeMessageView();

    /// The green button is always shown, and the close button never.
    void Show(GenericPopupContent content);
    void Hide() { Object().SetActive(false); }
    void OnGreenButtonClicked() const { _content.GreenAction(); }
    void OnRedButtonClicked() const { _content.RedAction(); }

private:
    MessageBox _box;
    GenericPopupContent _content;
};

/// On a screen canvas.
class WelcomeView final : public Component {
public:
    WelcomeView();

    /// A warning leaves the player nothing but to quit.
    void Init(Dravona& dravona, StorageWarning warning);

    void OnPlayClicked();
    void OnToSClicked();
    void OnPPClicked();
    void OnSkipIntro();
    void QuitGame();

private:
    void OnDestroyed() override;

    LocalizedText* _versionLabel = nullptr;
    LocalizedText* _friendCodeLabel = nullptr;
    SceneObject* _playButton = nullptr;
    Tweener* _intro = nullptr;
    WelcomeMessageView* _messageView = nullptr;
    BackgroundMusicChanger* _backgroundMusicChanger = nullptr;
    Dravona* _dravona = nullptr;
    Handle<FPSLimiter> _fpsLimiter;
};

} // namespace Mevo
