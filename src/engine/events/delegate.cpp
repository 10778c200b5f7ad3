#include "engine/events/delegate.h"

#include "engine/debug/stack_trace.h"

namespace Mevo::Detail {

bool DelegateTarget::Matches(const DelegateTarget& other) const {
    // Lifetimes are compared as well as addresses: a new object may sit where a dead one did.
    return !isClosure && !other.isClosure && receiver == other.receiver && !lifetime.owner_before(other.lifetime) &&
           !other.lifetime.owner_before(lifetime) && std::memcmp(method, other.method, sizeof method) == 0;
}

std::size_t DelegateTarget::Hash() const {
    if (isClosure) return std::hash<const void*>()(this);
    std::size_t code = 0;
    std::memcpy(&code, method, sizeof code);
    return code ^ std::hash<const void*>()(receiver);
}

std::string DelegateTarget::Name() const {
    return Demangle(type->name());
}

} // namespace Mevo::Detail
