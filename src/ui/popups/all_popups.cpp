#include "ui/popups/all_popups.h"

#include "ui/popups/generic_popup.h"

namespace Mevo {

namespace {

/// The constructor's arguments must outlive the scene.
template <class View, class... Args>
PopupTemplate Template(PopupType type, Args&... args) {
    return {type, [&args...](SceneObject& root) -> Popup& { return root.Add<View>(args...); }};
}

} // namespace

std::vector<PopupTemplate> AllPopups([[maybe_unused]] const PopupContext& context) {
    return {
        Template<GenericPopup>(PopupType::GenericPopup),
    };
}

} // namespace Mevo
