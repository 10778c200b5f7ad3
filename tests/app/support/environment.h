// How a long run tells the random tests what to do.
#pragma once

#include <cstdlib>
#include <string>

namespace Mevo {

inline unsigned FromEnvironment(const char* name, unsigned otherwise) {
    const char* value = std::getenv(name);
    return value ? unsigned(std::stoul(value)) : otherwise;
}

} // namespace Mevo
