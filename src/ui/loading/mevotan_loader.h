// The loading screen: a sky that fades in over the old scene, then the logo and a progress bar.
#pragma once

#include "session/scenes/loader.h"
#include "ui/loading/loading_failure.h"

namespace Mevo {

class CanvasGroup;
class Image;

class MevotanLoader final : public Loader {
public:
    MevotanLoader();

private:
    void SetProgress(float normalisedProgress) override;
    Routine DoIntroAnimation() override;
    Routine DoOutroAnimation() override;
    void OnLoadingFailed() override { ShowLoadingFailure(); }
    void OnNothingLoads(UnloadableSave what, Action startOver) override {
        ShowNothingLoads(what, std::move(startOver));
    }

    CanvasGroup* _skyCanvas = nullptr;
    CanvasGroup* _restCanvas = nullptr;
    Image* _progressbar = nullptr;
};

} // namespace Mevo
