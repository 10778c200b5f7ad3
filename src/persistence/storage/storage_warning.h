// Why a save failed, where the player can do something about it.
#pragma once

namespace Mevo {
inline namespace KORVA {

enum class StorageWarning { None = 0, DiskFull = 1, CreateDirectoryUnauthorizedException = 2 };

} // namespace KORVA
} // namespace Mevo
