// Scenes, loaded and unloaded by name, and the running of their components.
#pragma once

#include "engine/scene/routine_scheduler.h"
#include "engine/scene/scene_object.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Mevo {

class Scene final : public Receiver {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    const SceneObject::List& Roots() const { return _roots; }
    SceneObject& Create(std::string name);

    /// Keeps something alive until all of the scene's objects are gone.
    void Keep(std::shared_ptr<void> dependency) { _kept.push_back(std::move(dependency)); }

private:
    friend class SceneObject;
    friend class Scenes;

    std::string _name;
    std::vector<std::shared_ptr<void>> _kept;
    SceneObject::List _roots;
};

/// A load or unload under way. A routine can `co_await` it.
class SceneOperation {
public:
    bool IsDone() const { return _progress >= 1; }
    float Progress() const { return _progress; }
    /// The scene was unknown or its builder threw.
    bool HasFailed() const { return _hasFailed; }

private:
    friend class Scenes;

    std::string _sceneName;
    bool _isUnload = false;
    bool _hasFailed = false;
    float _progress = 0;
};

/// Operations are carried out between frames, one at a time, in the order they were asked for.
class Scenes {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(std::string name, Builder builder);
    static std::shared_ptr<SceneOperation> LoadAdditive(std::string name);
    static std::shared_ptr<SceneOperation> Unload(std::string name);

    /// Null when no loaded scene has the name.
    static Scene* Find(std::string_view name);
    /// Where new root objects go: the scene last made active, else the oldest loaded, else the persistent one.
    static Scene& Active();
    static void SetActive(Scene& scene);
    /// Never unloaded.
    static Scene& Persistent();
    /// Goes up each time a scene is loaded or unloaded, when what the screen shows changes wholesale.
    static std::uint64_t Changes();

    /// Of the loaded scenes in order, then of the persistent one.
    static std::vector<SceneObject*> AllRoots();
    template <class T>
    static T* FindComponent(bool includeInactive = false) {
        for (SceneObject* root : AllRoots())
            if (includeInactive || root->IsActiveSelf())
                if (T* found = root->GetInChildren<T>(includeInactive)) return found;
        return nullptr;
    }

private:
    friend class Component;
    friend class Engine;
    friend class SceneObject;

    /// The components that take a hook every frame. A component is forgotten here when it is retired, which is
    /// before it is freed, so the list can hold plain pointers: they are read for every component in every frame.
    struct FrameList {
        void (Component::*hook)();
        bool Component::*wanted;
        /// Where the component stands in the list, or -1.
        int Component::*slot;
        std::vector<Component*> components = {};

        void Add(Component& component);
        void Forget(Component& component);
        void Run();
    };

    Scenes();
    static Scenes& Current();
    static std::shared_ptr<SceneOperation> Request(std::string name, bool isUnload);

    void AdvanceOperations();
    bool Build(const std::string& name);
    void Empty(Scene& scene);
    void Remove(Scene& scene);
    void Enlist(Component& component);
    void RunStarts();
    void RunFrame();
    /// What the routines and the operations under way want of the frames to come.
    void RequestFrames() const;
    void DestroyDoomed();
    void DestroyAll();
    static void Broadcast(const std::function<void(ApplicationListener&)>& call);
    static void BroadcastPause(bool paused);
    static void BroadcastFocus(bool focused);
    static void BroadcastQuit();

    std::map<std::string, Builder, std::less<>> _builders;
    std::deque<std::shared_ptr<SceneOperation>> _operations;
    Scene _persistent{"Persistent"};
    std::vector<std::unique_ptr<Scene>> _loaded;
    Handle<Scene> _active;
    std::uint64_t _changes = 0;
    SceneObject* _attaching = nullptr;

    RoutineScheduler _routines;
    std::vector<Handle<Component>> _starting;
    FrameList _frame;
    FrameList _lateFrame;
    std::vector<Handle<Component>> _doomedComponents;
    std::vector<Handle<SceneObject>> _doomedObjects;
};

} // namespace Mevo
