// The desktop's clipboard. Without a window it is a string of the engine's own.
#pragma once

#include <string>

namespace Mevo::Clipboard {

std::string Text();
void SetText(const std::string& text);

} // namespace Mevo::Clipboard
