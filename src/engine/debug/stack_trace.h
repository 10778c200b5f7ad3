// Readable names of types and of the calls in progress, for the log.
#pragma once

#include <string>

namespace Mevo {

std::string Demangle(const char* symbol);

/// One line for each caller, innermost first.
std::string CaptureStackTrace();

} // namespace Mevo
