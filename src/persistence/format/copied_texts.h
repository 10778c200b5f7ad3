// What a load may spend on copies of the texts that a file shares.
#pragma once

#include "engine/scoped_value.h"
#include "persistence/format/stored_value.h"

#include <cstddef>

namespace Mevo {

/// While one lives, the texts that the views copy out of a text that the file names many times count against its
/// bytes, and one past them throws FormatError: a file can name one long text a million times in a few bytes each, and
/// a model that copies each would need more memory than there is. One made while another lives gets no more than
/// that one has left.
class CopiedTextBudget {
public:
    explicit CopiedTextBudget(std::size_t bytes);

private:
    ScopedValue<std::size_t> _left;
};

namespace CopiedTexts {

/// One copy of the text that the value holds, when it is a shared one.
void Charge(const StoredValue& value);
/// What a model will copy of the file in other ways.
void ChargeBytes(std::size_t bytes);
/// Every shared text of the tree, as often as the tree names it: for a model that keeps the tree as it was read and
/// copies the texts out later.
void ChargeAll(const StoredValue& value);

} // namespace CopiedTexts
} // namespace Mevo
