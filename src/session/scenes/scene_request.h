// What a change of scene is asked with. The new scene keeps the request, and reads what it carries.
#pragma once

#include "engine/scene/routine.h"
#include "values/constants.h"

#include <memory>
#include <string>

namespace Mevo {

class Dravona;

class SceneRequest {
public:
    virtual ~SceneRequest() = default;

    virtual std::string SceneName() const = 0;
    /// Shown during the switch.
    virtual std::string LoaderSceneName() const { return Constants::SCENE_LOADING; }
    /// Loaded for the time of the loading step; may be empty.
    virtual std::string ResourceSceneName() const { return {}; }
    /// Runs when the old scene is gone and the new one is not there yet.
    virtual Routine LoadDuringSceneSwitch() = 0;
    /// The share of the progress bar that the loading step fills.
    virtual float LoadingWeight() const = 0;

    float Progress() const { return _progress; }
    bool HasCompleted() const { return _hasCompleted; }

protected:
    void SetProgress(float progress) { _progress = progress; }
    void Complete() {
        _progress = 1;
        _hasCompleted = true;
    }

private:
    float _progress = 0;
    bool _hasCompleted = false;
};

/// Builds the Dravona from what is stored, and catches up with the time spent away.
class WelcomeSceneRequest final : public SceneRequest {
public:
    std::string SceneName() const override { return Constants::SCENE_WELCOME; }
    std::string LoaderSceneName() const override { return Constants::SCENE_SPLASHSCREEN; }
    Routine LoadDuringSceneSwitch() override;
    float LoadingWeight() const override { return 0.4f; }

    /// Null until the loading step has built it.
    Mevo::Dravona* Dravona() const { return _dravona.get(); }

private:
    std::shared_ptr<Mevo::Dravona> _dravona;
    bool _servicesStarted = false;
};

class GameSceneRequest final : public SceneRequest {
public:
    /// `newGame` deletes the stored city.
    GameSceneRequest(Mevo::Dravona& dravona, bool newGame);

    std::string SceneName() const override { return Constants::SCENE_GAME; }
    std::string ResourceSceneName() const override { return Constants::SCENE_GAME_RESOURCES; }
    Routine LoadDuringSceneSwitch() override;
    float LoadingWeight() const override { return 0.1f; }

    Mevo::Dravona& Dravona() const { return *_dravona; }

private:
    std::shared_ptr<Mevo::Dravona> _dravona;
    bool _newGame;
};

} // namespace Mevo
