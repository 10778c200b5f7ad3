// The maker's splash screen, behind which the welcome scene loads.
#pragma once

#include "session/scenes/loader.h"
#include "ui/loading/loading_failure.h"

namespace Mevo {

class AudioSource;

class SplashVostrel final : public Loader {
public:
    SplashVostrel();

    /// Called by the splash animation when it ends.
    void FinishedPlaying() { _hasLoaded = true; }

private:
    void OnFrame() override;
    void OnStartLoading() override;
    Routine DoIntroAnimation() override;
    void OnLoadingFailed() override { ShowLoadingFailure(); }
    void OnNothingLoads(UnloadableSave what, Action startOver) override {
        ShowNothingLoads(what, std::move(startOver));
    }

    void RequestConsent();
    void RequestAppTrackingConsent();

    AudioSource& _clip;
    SceneObject* _spinner = nullptr;
    bool _hasLoaded = false;
    bool _hasAnswers = false;
};

} // namespace Mevo
