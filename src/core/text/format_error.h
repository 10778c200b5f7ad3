// Thrown for text that does not follow the grammar it is read with.
#pragma once

#include <stdexcept>

namespace Mevo {

class FormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

} // namespace Mevo
