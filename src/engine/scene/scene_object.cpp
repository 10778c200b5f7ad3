/*
 * Keeps the tree of objects, which own their children and components, and passes changes on as
 * hooks. Changes of activity, layer, parent and transform update the state held here and reach
 * components through UpdateLiveness or Notify. World transforms are marked stale on a change and
 * worked out again from the parent's. A component is attached by BeginAttaching, its constructor
 * and Attach, in that order. Destroy queues an object, while DestroyNow retires the subtree, ends
 * its lifetimes and frees it.
 */
#include "engine/scene/scene_object.h"

#include "engine/log/log.h"
#include "engine/scene/scenes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Mevo {

SceneObject& SceneObject::Create(std::string name) {
    return Scenes::Active().Create(std::move(name));
}

SceneObject& SceneObject::CreatePersistent(std::string name) {
    return Scenes::Persistent().Create(std::move(name));
}

SceneObject& SceneObject::CreateChild(std::string name) {
    SceneObject& child = *_children.emplace_back(new SceneObject(std::move(name)));
    child._parent = this;
    child._layer = _layer;
    child._isActiveInHierarchy = _isActiveInHierarchy;
    Notify(Component::ChildrenNotice);
    return child;
}

void SceneObject::Destroy() {
    if (!std::exchange(_isDoomed, true)) Scenes::Current()._doomedObjects.emplace_back(this);
}

SceneObject::~SceneObject() {
    // Last made, first freed; and one at a time, so that a destructor finds the lists in order.
    const auto freeAll = [](auto& list) {
        while (!list.empty()) {
            const auto last = std::move(list.back());
            list.pop_back();
        }
    };
    freeAll(_children);
    while (!_components.empty()) {
        const auto last = std::move(_components.back());
        _components.pop_back();
        if (last.get() == _rectTransformComponent) {
            _rectTransform = nullptr;
            _rectTransformComponent = nullptr;
        }
    }
}

std::string SceneObject::Path() const {
    return _parent ? _parent->Path() + '/' + _name : _name;
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(_isActiveSelf, active) == active) return;
    UpdateActivity();
    if (_parent) _parent->Notify(Component::ChildrenNotice);
}

// The whole subtree changes before any hook runs, so that a hook can start a routine on a child.
void SceneObject::UpdateActivity() {
    std::vector<Component*> affected;
    InheritActivity(affected);
    // Routines stop before the first OnDisabled runs, so that hook does not meet routines of the
    // old state still running in the subtree.
    if (!_isActiveInHierarchy)
        for (Component* component : affected) component->StopAllRoutines();
    for (Component* component : affected) component->UpdateLiveness();
}

void SceneObject::InheritActivity(std::vector<Component*>& affected) {
    const bool active = _isActiveSelf && (!_parent || _parent->_isActiveInHierarchy);
    // Below an object whose result stays the same nothing changes, so the walk ends here.
    // Switching on a child under an inactive parent gives true && false, which is still false, and
    // no hook runs.
    if (std::exchange(_isActiveInHierarchy, active) == active) return;
    for (const auto& component : _components) affected.push_back(component.get());
    for (const auto& child : _children) child->InheritActivity(affected);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
    if (parent == _parent) return;
    if (parent && parent->IsWithin(*this)) throw std::logic_error("An object cannot be its own ancestor.");
    // Read before the move, while the old parent still determines it. Scale and rotation are not
    // kept, so they follow the new parent.
    const Vec2 position = Position();
    MoveTo(parent, Scene());
    if (keepWorldPosition) SetPosition(position);
}

void SceneObject::MoveToScene(Mevo::Scene& scene) {
    MoveTo(nullptr, scene);
}

void SceneObject::MoveTo(SceneObject* parent, Mevo::Scene& scene) {
    // Detach looks in the list that _parent and _scene lead to, so it must come before either
    // changes. Siblings below then yields the new list, where the object goes last.
    auto self = Detach();
    SceneObject* oldParent = std::exchange(_parent, parent);
    _scene = &scene;
    Siblings().push_back(std::move(self));
    InvalidateWorld();
    NotifyParentChanged();
    UpdateActivity();
    if (oldParent) oldParent->Notify(Component::ChildrenNotice);
    if (parent) parent->Notify(Component::ChildrenNotice);
}

SceneObject::List& SceneObject::Siblings() const {
    return _parent ? _parent->_children : _scene->_roots;
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
    List& siblings = Siblings();
    const auto place = siblings.begin() + SiblingIndex();
    auto self = std::move(*place);
    siblings.erase(place);
    return self;
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsWithin(ancestor));
}

SceneObject* SceneObject::Find(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->_name == name) return child.get();
        if (SceneObject* found = child->Find(name)) return found;
    }
    return nullptr;
}

int SceneObject::SiblingIndex() const {
    const List& siblings = Siblings();
    int index = int(siblings.size()) - 1;
    while (siblings[index].get() != this) --index;
    return index;
}

void SceneObject::SetSiblingIndex(int index) {
    List& siblings = Siblings();
    index = std::clamp(index, 0, int(siblings.size()) - 1);
    if (siblings[index].get() == this) return;
    // The index counts places after the removal: moving A to 2 in A B C D leaves B C D and then
    // gives B C A D.
    auto self = Detach();
    siblings.insert(siblings.begin() + index, std::move(self));
    if (_parent) _parent->Notify(Component::ChildrenNotice);
}

void SceneObject::SortChildren(const std::function<bool(const SceneObject&, const SceneObject&)>& isBefore) {
    const auto order = [&](const auto& a, const auto& b) { return isBefore(*a, *b); };
    if (std::is_sorted(_children.begin(), _children.end(), order)) return;
    std::stable_sort(_children.begin(), _children.end(), order);
    Notify(Component::ChildrenNotice);
}

// Hooks may add components and children, so these loops go by index.
void SceneObject::SetLayer(int layer) {
    if (std::exchange(_layer, layer) != layer) Notify(Component::LayerNotice);
}

void SceneObject::Notify(Component::Notice notice) {
    for (std::size_t index = 0; index < _components.size(); ++index) {
        // Each of the first RememberedDeafness components has NoticeBits bits in one word, so a
        // deaf one is skipped without being read.
        const std::size_t shift = index * NoticeBits;
        if (index < RememberedDeafness && (_deafComponents >> shift & notice) != 0) continue;
        Component& component = *_components[index];
        if (component._isRetired) continue;
        Log::Guarded([&] { component.Hear(notice); });
        // The hook may have removed or shifted components, so the bit is set only if this one
        // still stands at its index. Otherwise another component would miss its notices.
        if ((component._deafTo & notice) != 0 && index < RememberedDeafness && index < _components.size() &&
            _components[index].get() == &component)
            _deafComponents |= std::uint64_t(notice) << shift;
    }
}

void SceneObject::NotifyParentChanged() {
    Notify(Component::ParentNotice);
    for (std::size_t index = 0; index < _children.size(); ++index) _children[index]->NotifyParentChanged();
}

void SceneObject::SetLocal(const Transform& local) {
    if (local == _local) return;
    _local = local;
    InvalidateWorld();
}

void SceneObject::SetLocalPosition(Vec2 position) {
    SetLocal({Vec3(position, _local.position.z), _local.scale, _local.angles});
}

void SceneObject::SetLocalScale(Vec2 scale) {
    SetLocal({_local.position, Vec3(scale, _local.scale.z), _local.angles});
}

void SceneObject::SetRotation(float degrees) {
    SetLocal({_local.position, _local.scale, Vec3(Vec2(_local.angles), degrees)});
}

void SceneObject::SetPosition(Vec2 position) {
    // Under an unrotated parent at (10, 0) with scale 2, the world position (14, 0) becomes the
    // local position (2, 0).
    SetLocalPosition(_parent ? _parent->WorldToLocal().Apply(position) : position);
}

void SceneObject::SetDepth(float depth) {
    SetLocal({Vec3(LocalPosition(), depth - (_parent ? _parent->Depth() : 0)), _local.scale, _local.angles});
}

void SceneObject::InvalidateWorld() {
    if (std::exchange(_isWorldStale, true)) return; // and so is everything below
    for (const auto& child : _children) child->InvalidateWorld();
    // Sent once until UpdateWorld clears the flag, because a stale object returns above. Children
    // hear it before their parent does.
    Notify(Component::TransformNotice);
}

void SceneObject::UpdateWorld() const {
    Affine local{{_local.scale.x, 0}, {0, _local.scale.y}, LocalPosition()};
    if (_local.angles != Vec3(0)) {
        const Vec3 cosine = glm::cos(glm::radians(_local.angles));
        const float sine = std::sin(glm::radians(_local.angles.z));
        // Turning about y narrows the x axis by its cosine, and turning about x does so to the y
        // axis. Scale (2, 3) with angles (0, 0, 90) gives the axes (0, 2) and (-3, 0). A y angle
        // of 180 mirrors x, its cosine being -1.
        local.x = Vec2(cosine.z, sine) * (_local.scale.x * cosine.y);
        local.y = Vec2(-sine, cosine.z) * (_local.scale.y * cosine.x);
    }
    _world = _parent ? _parent->LocalToWorld() * local : local;
    _isWorldStale = false;
}

void SceneObject::BeginAttaching() {
    Scenes::Current()._attaching = this;
}

SceneObject& SceneObject::TakeAttaching() {
    // Taking clears the slot, so one BeginAttaching serves one constructor, and a component made
    // without it throws.
    SceneObject* object = std::exchange(Scenes::Current()._attaching, nullptr);
    if (!object) throw std::logic_error("Components are made by SceneObject::Add.");
    return *object;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *_components.emplace_back(std::move(component));
    // _isCreated is still false here, so enabling or disabling within OnCreated does not run
    // OnEnabled or OnDisabled. The UpdateLiveness call below settles the result once.
    Log::Guarded([&] { added.OnCreated(); });
    added._isCreated = true;
    added.UpdateLiveness();
}

void SceneObject::Remove(Component& component) {
    component.Retire();
    component.EndLifetime();
    const auto place = std::find_if(_components.begin(), _components.end(),
                                    [&](const auto& each) { return each.get() == &component; });
    const auto removed = std::move(*place);
    // The components after it move up one place, and take what is known of them along.
    if (const auto index = std::size_t(place - _components.begin()); index < RememberedDeafness) {
        const std::size_t shift = index * NoticeBits;
        // Slots below the removed one keep their bits, and those above move down by one. When b is
        // removed from a, b, c, the bits of a stay and those of c land in slot 1. The last slot
        // becomes empty, so a component that moves into it is asked afresh.
        const std::uint64_t before = _deafComponents & ((std::uint64_t(1) << shift) - 1);
        const std::uint64_t after =
            index + 1 < RememberedDeafness ? _deafComponents >> (shift + NoticeBits) << shift : 0;
        _deafComponents = before | after;
    }
    _components.erase(place);
    if (removed.get() == _rectTransformComponent) {
        _rectTransform = nullptr;
        _rectTransformComponent = nullptr;
    }
}

void SceneObject::Retire() {
    _isDoomed = true;
    for (std::size_t index = 0; index < _components.size(); ++index) _components[index]->Retire();
    // A hook may hand a child back to a pool, which shifts the others.
    std::vector<SceneObject*> children;
    children.reserve(_children.size());
    for (const auto& child : _children) children.push_back(child.get());
    // A child that a hook has moved elsewhere is skipped and stays with its new parent.
    for (SceneObject* child : children)
        if (child->_parent == this) child->Retire();
}

void SceneObject::EndLifetimes() {
    for (std::size_t index = 0; index < _components.size(); ++index) {
        _components[index]->Retire(); // one that a destruction hook added or moved here
        _components[index]->EndLifetime();
    }
    EndLifetime();
    for (std::size_t index = 0; index < _children.size(); ++index) _children[index]->EndLifetimes();
}

void SceneObject::DestroyNow() {
    Retire();
    // A second pass, so that handles into the subtree can still be read until Retire is through
    // with its hooks.
    EndLifetimes();
    // Holds the object until the end of the function, so _parent can still be read, and the
    // parent's components find the child gone from the list.
    const auto self = Detach();
    if (_parent) _parent->Notify(Component::ChildrenNotice);
}

} // namespace Mevo
