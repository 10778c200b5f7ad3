#include "core/components/object_pool.h"

#include "core/collections/projections.h"
#include "core/collections/queries.h"
#include "engine/log/log.h"

namespace Mevo {

void ObjectPool::OnCreated() {
    for (int i = 0; i < _initialPoolCount; ++i) Store(_template(Object()));
}

SceneObject& ObjectPool::Pop(SceneObject& parent) {
    SceneObject* instance = VostLinq::PopFirst(_availablePool).Get();
    if (!instance) {
        Log::Warning(
            "Failed to pop an instance from the Pool, no more instances available. - Instantiating a new one !");
        instance = &_template(Object());
    }
    _claimedPool.emplace_back(instance);
    instance->SetActive(true);
    instance->SetParent(&parent);
    return *instance;
}

void ObjectPool::Push(SceneObject& instance) {
    if (std::erase(_claimedPool, &instance) > 0) {
        Store(instance);
    } else if (VostLinq::Contains(_availablePool, &instance)) {
        Log::Warning("Failed to push '{}' back to the pool, it was never popped!", instance.Name());
    } else {
        Log::Warning("Failed to push '{}' back to the pool, it doesn't belong to this ObjectPool!", instance.Name());
    }
}

void ObjectPool::Push(std::span<SceneObject* const> instances) {
    for (SceneObject* instance : instances) Push(*instance);
}

void ObjectPool::Store(SceneObject& instance) {
    instance.SetParent(&Object());
    instance.SetActive(false);
    _availablePool.emplace_back(instance);
}

} // namespace Mevo
