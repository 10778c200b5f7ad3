/*
 * Switches scenes by way of a loader scene that is loaded beside the old one. LoadScene leaves the
 * request in the shared SwitchState, the loader's OnStart picks it up, and Load unloads the old
 * scene, runs the request's loading step and brings in the target. Load and the loading step run
 * as separate guarded routines, joined by HasCompleted. Only the end of Load clears isLoading, so
 * a switch that failed keeps later ones out.
 */
#include "session/scenes/loader.h"

#include "engine/engine.h"
#include "engine/log/log.h"
#include "engine/scene/scenes.h"
#include "persistence/storage/storage.h"
#include "session/dravona.h"

#include <optional>
#include <stdexcept>

namespace Mevo {

namespace {

// A request belongs to its scenes, so that the game which it carries ends with them.
struct SwitchState {
    // Owns the request just until the loader scene starts; OnStart empties it and has the scene
    // keep the request from then on.
    std::shared_ptr<SceneRequest> waitingForLoader;
    std::weak_ptr<SceneRequest> data;
    std::string oldScene;
    bool isLoading = false;
};

SwitchState& State() {
    return Engine::State<SwitchState>();
}

} // namespace

void Loader::LoadScene(std::shared_ptr<SceneRequest> data) {
    if (IsLoading()) {
        const SceneRequest* running = LastSceneRequest();
        return Log::Error("Requested scene \"{}\" while \"{}\" is being loaded.",
                          data ? data->SceneName() : "(data.SceneName is null)",
                          running ? running->SceneName() : "(_data.SceneName is null)");
    }
    State() = {.waitingForLoader = data, .data = data, .oldScene = Scenes::Active().Name(), .isLoading = true};
    Scenes::LoadAdditive(data->LoaderSceneName());
}

SceneRequest* Loader::LastSceneRequest() {
    return State().data.lock().get();
}

bool Loader::IsLoading() {
    return State().isLoading;
}

void Loader::OnStart() {
    const auto data = std::exchange(State().waitingForLoader, nullptr);
    Object().Scene().Keep(data);
    StartRoutine(Guarded(Load(data)));
}

// A quit and an unexpected failure suspend saving. An unloadable save does not, since StartOver
// can still carry the switch on.
Routine Loader::Guarded(Routine step) {
    std::optional<UnloadableSave> nothingLoads;
    try {
        co_await step;
    } catch (const QuitRequestedError&) {
        // The game ends after this frame, as it would have at the next one.
        Storage::SuspendSaving();
        Log::Info("Loading the scene \"{}\" stopped: the game is ending", LastSceneRequest()->SceneName());
    } catch (const UnloadableSaveError& failure) {
        Log::Error("Loading the scene \"{}\" failed: {}", LastSceneRequest()->SceneName(), failure.what());
        nothingLoads = failure.What();
    } catch (const std::exception& failure) {
        Storage::SuspendSaving();
        Log::Error("Loading the scene \"{}\" failed: {}", LastSceneRequest()->SceneName(), failure.what());
        OnLoadingFailed();
    }
    if (nothingLoads) OnNothingLoads(*nothingLoads, {this, &Loader::StartOver});
}

// Runs just the loading step anew. Load is still waiting in its loop and goes on when the request
// completes.
void Loader::StartOver() {
    Storage::StartOver();
    if (const auto data = State().data.lock()) StartRoutine(Guarded(data->LoadDuringSceneSwitch()));
}

Routine Loader::Load(std::shared_ptr<SceneRequest> data) {
    OnStartLoading();
    SetProgress(0);
    co_await DoIntroAnimation();
    co_await Scenes::Unload(State().oldScene);

    const std::string resourceScene = data->ResourceSceneName();
    if (!resourceScene.empty()) co_await Scenes::LoadAdditive(resourceScene);
    StartRoutine(Guarded(data->LoadDuringSceneSwitch()));
    while (!data->HasCompleted()) {
        SetProgress(data->Progress() * data->LoadingWeight());
        co_await NextFrame();
    }
    if (!resourceScene.empty()) co_await Scenes::Unload(resourceScene);

    co_await LoadTargetScene(data);
    SetProgress(1);
    co_await DoOutroAnimation();
    // Not awaited, as this routine belongs to a component of the very scene that is unloaded.
    Scenes::Unload(data->LoaderSceneName());
    State().isLoading = false;
}

Routine Loader::LoadTargetScene(std::shared_ptr<SceneRequest> data) {
    const SceneObject::List& loaderRoots = Object().Scene().Roots();
    std::vector<Handle<SceneObject>> ownRoots;
    // Noted before the target loads, so that the loader's own roots can be told from those added
    // meanwhile.
    for (const auto& root : loaderRoots) ownRoots.emplace_back(*root);

    const auto operation = Scenes::LoadAdditive(data->SceneName());
    while (!operation->IsDone()) {
        // Fills the rest of the bar: a weight of 0.4 and a half-loaded scene give 0.4 + 0.5 * 0.6
        // = 0.7.
        SetProgress(data->LoadingWeight() + operation->Progress() * (1 - data->LoadingWeight()));
        co_await NextFrame();
    }
    Scene* const target = Scenes::Find(data->SceneName());
    if (target) target->Keep(data);
    if (operation->HasFailed()) throw std::runtime_error("it could not be built");

    // The loader scene was the active one, so it holds the roots that were made for the new scene.
    for (auto index = loaderRoots.size(); index-- > 0;) {
        // Visited from the end, so that a root leaving the list does not shift those still to
        // come.
        SceneObject& root = *loaderRoots[index];
        if (std::count(ownRoots.begin(), ownRoots.end(), &root) == 0) root.MoveToScene(*target);
    }
    Scenes::SetActive(*target);
}

} // namespace Mevo
