// The way to the phone's own classes and the maker's plug-ins.
//
// Each is a narrow interface in a file of its own in this folder, with a static CreateDesktop() that makes its desktop
// implementation. A port or a test puts another in its place with Engine::Provide.
#pragma once

#include "engine/engine.h"

namespace Mevo::DeviceBridge {

/// The implementation that was provided, or else the desktop's, made on first use.
template <class Interface>
Interface& Plugin() {
    if (!Engine::FindService<Interface>()) Engine::Provide<Interface>(Interface::CreateDesktop());
    return Engine::Service<Interface>();
}

} // namespace Mevo::DeviceBridge
