// A node of a scene's tree: a name, a transform, children and components.
#pragma once

#include "engine/events/handle.h"
#include "engine/math/geometry.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Mevo {

class RectTransform;
class Scene;

/// A placement relative to the parent. The picture is flat: depth only orders things, and turning about x or y only
/// foreshortens.
struct Transform {
    Vec3 position{0, 0, 0};
    Vec3 scale{1, 1, 1};
    /// Degrees; about z is anticlockwise on screen.
    Vec3 angles{0, 0, 0};

    bool operator==(const Transform&) const = default;
};

/// Belongs to its parent, or to its scene. Nothing is freed before the end of the frame, so a reference is good for
/// the frame and for as long as the holder is destroyed together with it; anything else keeps a Handle.
class SceneObject final : public Receiver {
public:
    using List = std::vector<std::unique_ptr<SceneObject>>;

    /// A root object of the active scene.
    static SceneObject& Create(std::string name);
    /// A root object that survives every change of scene.
    static SceneObject& CreatePersistent(std::string name);
    /// A last child, on this object's layer.
    SceneObject& CreateChild(std::string name);

    /// At the end of the frame, with its children and components.
    void Destroy();
    /// Whether Destroy was called on it or an ancestor.
    bool IsDoomed() const { return _isDoomed || (_parent && _parent->IsDoomed()); }

    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// The names from the root down, joined by slashes.
    std::string Path() const;

    /// From 0 to 31; cameras and raycasts select by masks of layers.
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    bool IsInMask(std::uint32_t mask) const { return (mask >> _layer & 1) != 0; }

    bool IsActiveSelf() const { return _isActiveSelf; }
    bool IsActiveInHierarchy() const { return _isActiveInHierarchy; }
    void SetActive(bool active);

    // The tree

    Mevo::Scene& Scene() const { return _parent ? _parent->Scene() : *_scene; }
    SceneObject* Parent() const { return _parent; }
    /// Keeps the local transform unless asked to stay in place. Null makes it a root of its scene.
    void SetParent(SceneObject* parent, bool keepWorldPosition = false);
    /// Makes it a root of that scene.
    void MoveToScene(Mevo::Scene& scene);
    const List& Children() const { return _children; }
    /// Also true for the object itself.
    bool IsWithin(const SceneObject& ancestor) const;
    /// The first descendant of that name, depth first.
    SceneObject* Find(std::string_view name) const;

    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(int(Siblings().size()) - 1); }
    /// Reorders the children in one go; equal ones keep their order.
    void SortChildren(const std::function<bool(const SceneObject&, const SceneObject&)>& isBefore);

    // The transform

    const Transform& Local() const { return _local; }
    void SetLocal(const Transform& local);
    Vec2 LocalPosition() const { return _local.position; }
    void SetLocalPosition(Vec2 position);
    Vec2 LocalScale() const { return _local.scale; }
    void SetLocalScale(Vec2 scale);
    void SetLocalScale(float scale) { SetLocalScale({scale, scale}); }
    float Rotation() const { return _local.angles.z; }
    void SetRotation(float degrees);

    const Affine& LocalToWorld() const {
        if (_isWorldStale) UpdateWorld();
        return _world;
    }
    Affine WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec2 Position() const { return LocalToWorld().origin; }
    void SetPosition(Vec2 position);
    /// The world z; smaller is nearer.
    float Depth() const { return _local.position.z + (_parent ? _parent->Depth() : 0); }
    void SetDepth(float depth);

    // Components

    /// Constructs a T, which at once gets OnCreated and, if the object is active, OnEnabled.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        BeginAttaching();
        T* component = new T(std::forward<Args>(args)...);
        Attach(std::unique_ptr<Component>(component));
        return *component;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    /// The first component that is a T, which may be any interface.
    template <class T>
    T* Get() const {
        for (const auto& component : _components) {
            if constexpr (std::is_final_v<T>) {
                // Only a T is a T, which is quicker to ask than whether it is derived from one.
                const Component& each = *component;
                if (typeid(each) == typeid(T)) return static_cast<T*>(component.get());
            } else if (T* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    T& GetOrAdd() {
        T* found = Get<T>();
        return found ? *found : Add<T>();
    }
    /// Looks at this object first, then at its ancestors.
    template <class T>
    T* GetInParents() const {
        T* found = Get<T>();
        return found || !_parent ? found : _parent->GetInParents<T>();
    }
    /// Looks at this object first, then depth first at its descendants.
    template <class T>
    T* GetInChildren(bool includeInactive = false) const {
        T* found = Get<T>();
        for (auto child = _children.begin(); !found && child != _children.end(); ++child)
            if (includeInactive || (*child)->_isActiveSelf) found = (*child)->GetInChildren<T>(includeInactive);
        return found;
    }
    template <class T>
    std::vector<T*> GetAllInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        Collect(found, includeInactive);
        return found;
    }

private:
    friend class Component;
    friend class RectTransform;
    friend class Mevo::Scene;
    friend class Scenes;

    explicit SceneObject(std::string name) : _name(std::move(name)) {}

    template <class T>
    void Collect(std::vector<T*>& found, bool includeInactive) const {
        for (const auto& component : _components)
            if (T* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        for (const auto& child : _children)
            if (includeInactive || child->_isActiveSelf) child->Collect(found, includeInactive);
    }

    void BeginAttaching();
    static SceneObject& TakeAttaching();
    void Attach(std::unique_ptr<Component> component);
    void Remove(Component& component);

    List& Siblings() const;
    std::unique_ptr<SceneObject> Detach();
    void MoveTo(SceneObject* parent, Mevo::Scene& scene);
    void Notify(Component::Notice notice);
    void NotifyParentChanged();
    void UpdateActivity();
    void InheritActivity(std::vector<Component*>& affected);
    void InvalidateWorld();
    void UpdateWorld() const;
    void Retire();
    void EndLifetimes();
    void DestroyNow();

    std::string _name;
    Mevo::Scene* _scene = nullptr; // of a root
    SceneObject* _parent = nullptr;
    List _children;
    std::vector<std::unique_ptr<Component>> _components;
    /// Four bits for each of the first components, in their order: the notices that it has shown it does not handle.
    /// Kept here, so that an object that moves every frame need not look at the components that do not listen.
    std::uint64_t _deafComponents = 0;
    static constexpr std::size_t NoticeBits = 4;
    static constexpr std::size_t RememberedDeafness = 64 / NoticeBits;
    Transform _local;
    mutable Affine _world;
    mutable bool _isWorldStale = true;
    int _layer = 0;
    bool _isActiveSelf = true;
    /// Its rectangle, of which it has one at most, is asked for at every node of every canvas in every frame.
    RectTransform* _rectTransform = nullptr;
    const Component* _rectTransformComponent = nullptr;
    bool _isActiveInHierarchy = true;
    bool _isDoomed = false;
};

template <>
inline RectTransform* SceneObject::Get<RectTransform>() const {
    return _rectTransform;
}

} // namespace Mevo
