/*
 * Turns return addresses into lines of a demangled name and an offset, using the dynamic linker's
 * symbol tables.
 */
#include "engine/debug/stack_trace.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fmt/format.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace Mevo {

std::string Demangle(const char* symbol) {
    // The demangler allocates its result with malloc, hence `free`. It gives null for names that
    // are not mangled, such as `main`, which are returned unchanged.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : symbol;
}

std::string CaptureStackTrace() {
    std::array<void*, 32> frames{};
    const int count = backtrace(frames.data(), int(frames.size()));
    std::string trace;
    // Frame 0 is this function itself, so at most 31 callers are listed.
    for (int index = 1; index < count; ++index) {
        Dl_info info{};
        dladdr(frames[index], &info);
        // Counted from where the module was loaded, not from the function, so it stays the same
        // when the module is loaded elsewhere.
        const auto offset = static_cast<char*>(frames[index]) - static_cast<char*>(info.dli_fbase);
        trace += fmt::format("{} +{:#x}\n", info.dli_sname ? Demangle(info.dli_sname) : "?", offset);
    }
    return trace;
}

} // namespace Mevo
