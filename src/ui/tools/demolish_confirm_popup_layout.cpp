/*
 * Fills the shared tool bar with a cancel and a confirm button, and keeps the confirm button
 * because OnLateFrame decides from the marked objects whether it can be pressed.
 */
#include "ui/tools/demolish_confirm_popup.h"

#include "ui/tools/tool_bar.h"

namespace Mevo {

using namespace Theme;

DemolishConfirmPopup::DemolishConfirmPopup(Mevo::DemolisherView& demolisher) : _demolisher(demolisher) {
    SceneObject& tools = ToolBar(*this, "icon_demolish", Localization::Key("tool.demolish_hint"));
    ToolButton(tools, Red, {"Close", Localization::Key("tool.cancel"), "glyph_cross"})
        .ClickedEvent.Subscribe(this, &DemolishConfirmPopup::OnCloseClicked);
    _confirm = &ToolButton(tools, Green, {"Confirm", Localization::Key("tool.demolish"), "glyph_check"});
    _confirm->ClickedEvent.Subscribe(this, &DemolishConfirmPopup::OnConfirmClicked);
}

} // namespace Mevo
