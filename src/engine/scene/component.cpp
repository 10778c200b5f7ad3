/*
 * Ties a component's life to its scene object. Being created, not retired, enabled and on an
 * active object makes it live, and UpdateLiveness turns a change of that into a hook call.
 * Routines are listed here but resumed by the current Scenes. Destruction is only queued at first;
 * Retire then does the work once.
 */
#include "engine/scene/component.h"

#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

#include <algorithm>
#include <stdexcept>

namespace Mevo {

namespace {

std::uint64_t endings = 0;

} // namespace

Component::Component() : _object(SceneObject::TakeAttaching()) {}

// Also one freed without being retired, with its object.
Component::~Component() {
    ++endings;
    StopAllRoutines();
}

std::uint64_t Component::Endings() {
    return endings;
}

ApplicationListener::ApplicationListener() {
    All().push_back(this);
}

ApplicationListener::~ApplicationListener() {
    std::erase(All(), this);
}

std::vector<ApplicationListener*>& ApplicationListener::All() {
    static std::vector<ApplicationListener*> listeners;
    return listeners;
}

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    UpdateLiveness();
}

void Component::DestroyComponent() {
    Scenes::Current()._doomedComponents.emplace_back(this);
}

Routine Component::StartRoutine(Routine routine) {
    if (!routine || routine.IsStarted()) throw std::logic_error("A routine can be started only once.");
    if (routine.IsDone()) return routine;
    if (_isRetired || !_object.IsActiveInHierarchy()) {
        Log::Warning("[Routine] Cannot start a routine on the inactive object '{}'.", _object.Name());
        routine.Stop();
        return routine;
    }
    std::erase_if(_routines, [](const Routine& each) { return each.IsDone(); });
    // Listed before its first step runs, so that a StopAllRoutines call within that step reaches
    // it.
    _routines.push_back(routine);
    Scenes::Current()._routines.Start(routine);
    return routine;
}

void Component::StopRoutine(const Routine& routine) {
    if (std::find(_routines.begin(), _routines.end(), routine) != _routines.end()) routine.Stop();
}

void Component::StopAllRoutines() {
    // The list is emptied first, since stopping can free coroutine frames, and a destructor in one
    // may call back into this component.
    for (const Routine& routine : std::exchange(_routines, {})) routine.Stop();
}

void Component::Hear(Notice notice) {
    switch (notice) {
    case TransformNotice: OnTransformChanged(); break;
    case ParentNotice: OnParentChanged(); break;
    case LayerNotice: OnLayerChanged(); break;
    case ChildrenNotice: OnChildrenChanged(); break;
    }
}

void Component::UpdateLiveness() {
    const bool isLive = _isCreated && !_isRetired && _enabled && _object.IsActiveInHierarchy();
    if (isLive == _isLive) return;
    // Set before the hook, so that a hook which calls SetEnabled compares with the new state.
    _isLive = isLive;
    if (isLive) Scenes::Current().Enlist(*this);
    Log::Guarded([&] { isLive ? OnEnabled() : OnDisabled(); });
}

void Component::Retire() {
    // A second call, even from a hook below, returns at once, so OnDestroyed runs once. With the
    // flag set, UpdateLiveness calls OnDisabled if the component was live, before OnDestroyed.
    if (std::exchange(_isRetired, true)) return;
    ++endings;
    StopAllRoutines();
    UpdateLiveness();
    Scenes& scenes = Scenes::Current();
    scenes._frame.Forget(*this);
    scenes._lateFrame.Forget(*this);
    Log::Guarded([this] { OnDestroyed(); });
}

} // namespace Mevo
