// The base of every behaviour that is attached to a scene object.
#pragma once

#include "engine/events/handle.h"
#include "engine/scene/routine.h"

#include <cstdint>
#include <vector>

namespace Mevo {

class SceneObject;

/// Made by SceneObject::Add and owned by that object, which is already known in the constructor. An exception that
/// escapes a hook is logged and ends only that call.
class Component : public Receiver {
public:
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    SceneObject& Object() const { return _object; }

    /// A disabled component gets no frames; its routines go on.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _isLive; }

    /// Removes this component, not its object, at the end of the frame.
    void DestroyComponent();

    /// Runs the routine's first step before returning it. It is stopped when the object is deactivated or the
    /// component destroyed; on an inactive object it is stopped unstarted, with a warning.
    Routine StartRoutine(Routine routine);
    /// Does nothing unless this component hosts the routine.
    void StopRoutine(const Routine& routine);
    void StopAllRoutines();

    /// Goes up whenever any component is retired or freed. While it stays, each handle to a component still reads
    /// it, and an object's components are those it had or more.
    static std::uint64_t Endings();

protected:
    Component();

    /// Right after construction, also on an inactive object.
    virtual void OnCreated() {}
    /// Whenever it becomes, or ceases to be, both enabled and on an active object.
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    /// Once, before its first frame.
    virtual void OnStart() {}
    /// At the end of the frame that destroyed it, while all that is destroyed with it can still be reached.
    virtual void OnDestroyed() {}

    /// The object's world transform, read since the last such call, is no longer what it was. Only set flags here.
    virtual void OnTransformChanged() { _deafTo |= TransformNotice; }
    /// The object or one of its ancestors got another parent.
    virtual void OnParentChanged() { _deafTo |= ParentNotice; }
    /// The object was put on another layer.
    virtual void OnLayerChanged() { _deafTo |= LayerNotice; }
    /// A child was added, removed, reordered, activated or deactivated.
    virtual void OnChildrenChanged() { _deafTo |= ChildrenNotice; }

private:
    friend class SceneObject;
    friend class Scenes;

    // A component that overrides neither is dropped from the frame lists after one call, and so costs nothing.
    virtual void OnFrame() { _wantsFrame = false; }
    virtual void OnLateFrame() { _wantsLateFrame = false; }

    /// What an object tells its components of itself. One that does not override a notice's hook is told it once:
    /// the default hook marks it deaf to the notice, and its object, which moves every frame for some, stops asking.
    enum Notice : std::uint8_t { TransformNotice = 1, ParentNotice = 2, LayerNotice = 4, ChildrenNotice = 8 };
    void Hear(Notice notice);

    void UpdateLiveness();
    void Retire();

    SceneObject& _object;
    std::vector<Routine> _routines;
    bool _enabled = true;
    bool _isCreated = false;
    bool _isLive = false;
    bool _isStarted = false;
    bool _isRetired = false;
    bool _wantsFrame = true;
    bool _wantsLateFrame = true;
    int _frameSlot = -1;
    int _lateFrameSlot = -1;
    std::uint8_t _deafTo = 0;
};

/// A component that hears the application's news, on an active object, in the order of the scenes' trees. Only
/// these are told, so that a town of a million components pauses and quits without visiting each.
class ApplicationListener : public Component {
public:
    ~ApplicationListener() override;

protected:
    ApplicationListener();

    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}

private:
    friend class Scenes;

    /// Every listener there is, in the order they were made.
    static std::vector<ApplicationListener*>& All();
};

} // namespace Mevo
