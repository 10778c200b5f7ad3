/*
 * Queues loads and unloads by name, keeps the loaded scenes, and drives components through their
 * start, frame and late-frame hooks. A request only joins a queue: AdvanceOperations carries it
 * out later and reports back through the SceneOperation shared with the caller. Enlist parks an
 * unstarted component in _starting, from which RunStarts moves it on to the two frame lists. What
 * was doomed during a frame is freed as the last step of RunFrame, after the hooks and routines.
 */
#include "engine/scene/scenes.h"

#include "engine/handed.h"
#include "engine/log/log.h"
#include "engine/time/frame_demand.h"

#include <algorithm>

namespace Mevo {

SceneObject& Scene::Create(std::string name) {
    // SceneObject's constructor is private and open to this class as a friend, so std::make_unique
    // could not call it.
    SceneObject& root = *_roots.emplace_back(new SceneObject(std::move(name)));
    root._scene = this;
    return root;
}

// Both lists share the code of FrameList; these member pointers tell it which hook, wish and slot
// of a component to use.
Scenes::Scenes()
    : _frame{&Component::OnFrame, &Component::_wantsFrame, &Component::_frameSlot},
      _lateFrame{&Component::OnLateFrame, &Component::_wantsLateFrame, &Component::_lateFrameSlot} {}

Scenes& Scenes::Current() {
    return Handed<Scenes>::Get();
}

void Scenes::Register(std::string name, Builder builder) {
    Current()._builders[std::move(name)] = std::move(builder);
}

std::shared_ptr<SceneOperation> Scenes::LoadAdditive(std::string name) {
    return Request(std::move(name), false);
}

std::shared_ptr<SceneOperation> Scenes::Unload(std::string name) {
    return Request(std::move(name), true);
}

std::shared_ptr<SceneOperation> Scenes::Request(std::string name, bool isUnload) {
    auto operation = Current()._operations.emplace_back(std::make_shared<SceneOperation>());
    operation->_sceneName = std::move(name);
    operation->_isUnload = isUnload;
    return operation;
}

// Build accepts a name that is already loaded, so names can repeat; the oldest such scene is
// found, and is the one an Unload takes away.
Scene* Scenes::Find(std::string_view name) {
    for (const auto& scene : Current()._loaded)
        if (scene->Name() == name) return scene.get();
    return nullptr;
}

Scene& Scenes::Active() {
    Scenes& self = Current();
    if (self._active) return *self._active;
    return self._loaded.empty() ? self._persistent : *self._loaded.front();
}

void Scenes::SetActive(Scene& scene) {
    Current()._active = scene;
}

Scene& Scenes::Persistent() {
    return Current()._persistent;
}

std::uint64_t Scenes::Changes() {
    return Current()._changes;
}

std::vector<SceneObject*> Scenes::AllRoots() {
    std::vector<SceneObject*> roots;
    for (const auto& scene : Current()._loaded)
        for (const auto& root : scene->Roots()) roots.push_back(root.get());
    for (const auto& root : Persistent().Roots()) roots.push_back(root.get());
    return roots;
}

void Scenes::RequestFrames() const {
    if (!_operations.empty()) FrameDemand::RequestNextFrame();
    _routines.RequestFrames();
}

// Deals with the front operation alone. A load takes two calls, an unload one: with a load and
// then an unload queued, the first call sets the load's progress to 0.5, the second builds, the
// third unloads.
void Scenes::AdvanceOperations() {
    if (_operations.empty()) return;
    const auto operation = _operations.front();
    if (!operation->_isUnload && operation->_progress == 0) {
        operation->_progress = 0.5f; // one frame for a progress bar to show before the scene's building blocks it
        return;
    }
    // The local shared pointer keeps the operation alive from here on, even if the caller has
    // dropped its own.
    _operations.pop_front();
    if (!operation->_isUnload)
        operation->_hasFailed = !Build(operation->_sceneName);
    else if (Scene* scene = Find(operation->_sceneName))
        Remove(*scene);
    else
        operation->_hasFailed = true;
    // Set after a failure too, so whoever waits for IsDone must also ask HasFailed.
    operation->_progress = 1;
    ++_changes;
}

bool Scenes::Build(const std::string& name) {
    const auto builder = _builders.find(name);
    if (builder == _builders.end()) {
        Log::Error("[Scenes] There is no scene named '{}'.", name);
        return false;
    }
    // Listed before its builder runs, so the builder can already find the scene by name. If the
    // builder throws, the scene stays loaded with whatever was made by then.
    Scene& scene = *_loaded.emplace_back(std::make_unique<Scene>(name));
    return Log::Guarded([&] { builder->second(scene); });
}

// Every destruction hook of the scene runs before any of its objects is freed.
void Scenes::Empty(Scene& scene) {
    SceneObject::List& roots = scene._roots;
    // Goes by index and rereads the size each time, because a root added meanwhile may move the
    // vector's storage, and is then reached as well.
    for (std::size_t index = 0; index < roots.size(); ++index) roots[index]->Retire();
    for (std::size_t index = 0; index < roots.size(); ++index) roots[index]->EndLifetimes();
    while (!roots.empty()) roots.back()->DestroyNow();
    scene._kept.clear();
}

void Scenes::Remove(Scene& scene) {
    // Repeated because freeing the objects may run code that makes new roots in this scene.
    do Empty(scene);
    while (!scene._roots.empty());
    std::erase_if(_loaded, [&](const auto& each) { return each.get() == &scene; });
}

void Scenes::FrameList::Add(Component& component) {
    // A slot of 0 or more means it is already listed, so enlisting a component again does not run
    // it twice.
    if (!(component.*wanted) || component.*slot >= 0) return;
    component.*slot = int(components.size());
    components.push_back(&component);
}

void Scenes::FrameList::Forget(Component& component) {
    if (component.*slot < 0) return;
    // The place is emptied rather than erased, which would shift the later components away from
    // their slots and upset a Run in progress. A later Run closes the gap.
    components[std::size_t(component.*slot)] = nullptr;
    component.*slot = -1;
}

// A hook may add components, which go to the end, or retire any, which empties their places.
void Scenes::FrameList::Run() {
    // Survivors are moved down over the gaps as the list is walked: from [null, B, C], B goes from
    // slot 1 to 0 and C from 2 to 1.
    std::size_t kept = 0;
    const auto keep = [&](Component* component) {
        components[kept] = component;
        if (component) component->*slot = int(kept);
        ++kept;
    };
    // Components added by the hooks lie beyond this count; they are kept below but first run in
    // the next frame.
    const std::size_t count = components.size();
    for (std::size_t index = 0; index < count; ++index) {
        Component* component = components[index];
        if (!component) continue;
        if (component->_isLive && component->*wanted) Log::Guarded([&] { (component->*hook)(); });
        // The hook may have had its own component forgotten. It is then not kept here, and if it
        // was added again it already has a new place at the end.
        if (components[index] != component) continue;
        if (component->_isLive && component->*wanted)
            keep(component);
        else
            component->*slot = -1;
    }
    for (std::size_t index = count; index < components.size(); ++index)
        if (components[index]) keep(components[index]);
    components.resize(kept);
}

void Scenes::Enlist(Component& component) {
    if (!component._isStarted) {
        _starting.emplace_back(component);
        return;
    }
    _frame.Add(component);
    _lateFrame.Add(component);
}

void Scenes::RunStarts() {
    for (std::size_t index = 0; index < _starting.size(); ++index) {
        Component* component = _starting[index].Get();
        // The exchange comes last, so a component that is not live stays unstarted and can be
        // enlisted again later, while a second entry for a started one is skipped.
        if (!component || !component->_isLive || std::exchange(component->_isStarted, true)) continue;
        // Enlisted before OnStart, so that if OnStart retires the component, Forget finds it in
        // the lists and can take it out.
        Enlist(*component);
        Log::Guarded([&] { component->OnStart(); });
    }
    _starting.clear();
}

// Starts run before each stage that might need them. A component made in an OnFrame hook starts
// before the late hooks and can get OnLateFrame in this frame, but its first OnFrame in the next.
void Scenes::RunFrame() {
    RunStarts();
    _frame.Run();
    _routines.RunFrame();
    RunStarts();
    _lateFrame.Run();
    RunStarts();
    _routines.RunEndOfFrame();
    DestroyDoomed();
}

void Scenes::DestroyDoomed() {
    // Destruction may doom more, hence the loop; the exchange lets those go into a fresh list
    // instead of the one being walked.
    while (!_doomedComponents.empty() || !_doomedObjects.empty()) {
        for (const auto& component : std::exchange(_doomedComponents, {}))
            if (component) component->Object().Remove(*component);
        for (const auto& object : std::exchange(_doomedObjects, {}))
            if (object) object->DestroyNow();
    }
}

// Scenes go newest first, and the persistent one last; being a member, it is emptied but not
// erased.
void Scenes::DestroyAll() {
    while (!_loaded.empty()) Remove(*_loaded.back());
    do Empty(_persistent);
    while (!_persistent._roots.empty());
    _builders.clear();
}

namespace {

/// Where a component comes in a walk of the trees, which meets an object's components before its children: its
/// root's place among them, each ancestor's place among its siblings (counted from 1), then 0 and its own place among
/// its object's components; empty when it is in none of the trees.
std::vector<std::size_t> TreePlace(const Component& component, const std::vector<SceneObject*>& roots) {
    const SceneObject* object = &component.Object();
    const auto& components = object->Components();
    const auto own = std::ranges::find_if(components, [&](const auto& each) { return each.get() == &component; });
    // Built from the component upwards, then reversed. The second component of the first child of
    // the third root gets {2, 1, 0, 1}; the first component of that root itself gets {2, 0, 0} and
    // so sorts earlier, since children count from 1.
    std::vector<std::size_t> place{std::size_t(own - components.begin()), 0};
    for (; object->Parent(); object = object->Parent()) place.push_back(std::size_t(object->SiblingIndex()) + 1);
    const auto root = std::ranges::find(roots, object);
    if (root == roots.end()) return {};
    place.push_back(std::size_t(root - roots.begin()));
    std::ranges::reverse(place);
    return place;
}

} // namespace

void Scenes::Broadcast(const std::function<void(ApplicationListener&)>& call) {
    // Listeners and their order are settled before the first call, so one that adds or moves
    // objects does not change the sequence.
    const std::vector<SceneObject*> roots = AllRoots();
    std::vector<std::pair<std::vector<std::size_t>, ApplicationListener*>> heard;
    for (ApplicationListener* listener : ApplicationListener::All())
        if (listener->Object().IsActiveInHierarchy())
            if (auto place = TreePlace(*listener, roots); !place.empty())
                heard.emplace_back(std::move(place), listener);
    std::ranges::sort(heard, {}, &decltype(heard)::value_type::first);
    // Each is told unless an earlier one has since taken its object out of the active trees.
    for (const auto& [place, listener] : heard)
        if (listener->Object().IsActiveInHierarchy()) Log::Guarded([&] { call(*listener); });
}

void Scenes::BroadcastPause(bool paused) {
    Broadcast([paused](ApplicationListener& listener) { listener.OnPause(paused); });
}

void Scenes::BroadcastFocus(bool focused) {
    Broadcast([focused](ApplicationListener& listener) { listener.OnFocus(focused); });
}

void Scenes::BroadcastQuit() {
    Broadcast([](ApplicationListener& listener) { listener.OnQuit(); });
}

} // namespace Mevo
