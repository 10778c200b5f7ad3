/*
 * Logs the replacement of an unusable stored value, taking both values as text so that one
 * untemplated function serves every field type.
 */
#include "persistence/storage/stored_field.h"

namespace Mevo::StoredFields {

void WarnReplaced(std::string_view key, const std::string& found, const std::string& used) {
    Log::RepeatedWarning(fmt::format("replaced {}", key), "The stored {} of {} cannot be used; it is read as {}.", key,
                         found, used);
}

} // namespace Mevo::StoredFields
