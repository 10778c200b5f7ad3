// The one list of the game scene's popups.
#pragma once

#include "ui/popups/popup_manager_view.h"

namespace Mevo {

class Dravona;
struct World;

/// What a popup may be given when it is built, beside the game that its Init gets.
struct PopupContext {
    Dravona& dravona;
    const World& world;
};

std::vector<PopupTemplate> AllPopups(const PopupContext& context);

} // namespace Mevo
