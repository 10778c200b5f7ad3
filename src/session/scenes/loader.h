// The one way to change scenes, and the base of the component that a loader scene shows the switch with.
#pragma once

#include "engine/events/delegate.h"
#include "engine/scene/component.h"
#include "session/scenes/scene_request.h"

#include <exception>
#include <memory>

namespace Mevo {

enum class UnloadableSave : int;

class Loader : public Component {
public:
    /// Refused, with an error in the log, while another switch runs.
    static void LoadScene(std::shared_ptr<SceneRequest> data);
    /// Of the running or the last switch; null before the first.
    static SceneRequest* LastSceneRequest();
    static bool IsLoading();

protected:
    virtual void OnStartLoading() {}
    virtual void SetProgress(float /*normalisedProgress*/) {}
    virtual Routine DoIntroAnimation() { co_return; }
    virtual Routine DoOutroAnimation() { co_return; }
    /// The switch ends here and nothing will be saved any more; what is left is to tell the player.
    virtual void OnLoadingFailed() = 0;
    /// There are saves and `what` cannot be loaded from any of them, and nothing has been written. The player may close
    /// the game, which keeps every file, or, unless a later version of the game wrote them, call `startOver`, which
    /// sets the damaged files aside and runs the switch again.
    virtual void OnNothingLoads(UnloadableSave what, Action startOver) = 0;

private:
    void OnStart() override;
    /// Turns what `step` throws into the end of the switch.
    Routine Guarded(Routine step);
    void StartOver();
    Routine Load(std::shared_ptr<SceneRequest> data);
    Routine LoadTargetScene(std::shared_ptr<SceneRequest> data);
};

} // namespace Mevo
