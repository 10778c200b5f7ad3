// The base of a manager component of which the loaded scenes hold exactly one.
#pragma once

#include "engine/engine.h"
#include "engine/scene/scenes.h"

#include <typeinfo>

namespace Mevo {
namespace Detail {

void ReportMissingSingleton(const std::type_info& type, bool existsUnregistered);

} // namespace Detail

// A subclass that overrides OnCreated or OnDestroyed calls these too. The last one created is the instance, and
// destroying any of them leaves none.
template <class T>
class SingletonComponent : public Component {
public:
    // Null, with a hint in the log, when there is none. Code that may outlive it asks HasInstance first.
    static T* Instance() {
        if (!HasInstance()) Detail::ReportMissingSingleton(typeid(T), Scenes::FindComponent<T>() != nullptr);
        return Registered().Get();
    }

    static bool HasInstance() { return static_cast<bool>(Registered()); }

protected:
    void OnCreated() override { Registered() = static_cast<T*>(this); }
    void OnDestroyed() override { Registered() = nullptr; }

private:
    struct Slot {
        Handle<T> instance;
    };

    static Handle<T>& Registered() { return Engine::State<Slot>().instance; }
};

} // namespace Mevo
