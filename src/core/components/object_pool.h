// Keeps inactive instances of one template, so that scrolling lists reuse their rows.
#pragma once

#include "engine/scene/scene_object.h"

#include <deque>
#include <functional>
#include <span>
#include <vector>

namespace Mevo {

class ObjectPool final : public Component {
public:
    // Builds one instance as a child of `parent`.
    using Template = std::function<SceneObject&(SceneObject& parent)>;

    ObjectPool(Template build, int initialPoolCount)
        : _template(std::move(build)), _initialPoolCount(initialPoolCount) {}

    // Hands out the instance that was returned longest ago. An empty pool warns and grows.
    SceneObject& Pop(SceneObject& parent);

    template <class T>
    T* Pop(SceneObject& parent) {
        return Pop(parent).Get<T>();
    }

    // Warns about an object that is not out on loan, and leaves it alone.
    void Push(SceneObject& instance);
    void Push(std::span<SceneObject* const> instances);

    int AvailableInstances() const { return static_cast<int>(_availablePool.size()); }
    int ClaimedInstances() const { return static_cast<int>(_claimedPool.size()); }
    int TotalInstances() const { return AvailableInstances() + ClaimedInstances(); }

private:
    void OnCreated() override;
    void Store(SceneObject& instance);

    Template _template;
    int _initialPoolCount;
    std::deque<Handle<SceneObject>> _availablePool;
    std::vector<Handle<SceneObject>> _claimedPool;
};

} // namespace Mevo
