// Percent-encoding of the pieces of a URL.
#pragma once

#include <string>
#include <string_view>

namespace Mevo::Url {

// Escapes every byte but letters, digits and "-._~".
std::string Escape(std::string_view text);

// Reads "+" as a blank and leaves a malformed escape as it stands.
std::string Unescape(std::string_view text);

} // namespace Mevo::Url
