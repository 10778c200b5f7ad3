#include "core/components/singleton_component.h"

#include "engine/debug/stack_trace.h"
#include "engine/log/log.h"

namespace Mevo::Detail {

void ReportMissingSingleton(const std::type_info& type, bool existsUnregistered) {
    std::string name = Demangle(type.name());
    name.erase(0, name.rfind(':') + 1);
    if (existsUnregistered) {
        Log::Error("Please do not call {} in OnCreated()", name);
    } else {
        Log::Warning("Make sure there is one instance of {} in the current scene.", name);
    }
}

} // namespace Mevo::Detail
