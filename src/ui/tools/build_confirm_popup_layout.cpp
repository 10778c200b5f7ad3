/*
 * Fills the shared tool bar with cancel, flip and confirm buttons. The confirm button is kept
 * twice, as a button to be greyed and as a scene object for guidance.
 */
#include "ui/tools/build_confirm_popup.h"

#include "ui/tools/tool_bar.h"

namespace Mevo {

using namespace Theme;

BuildConfirmPopup::BuildConfirmPopup(Mevo::BuilderView& builder) : _builder(builder) {
    SceneObject& tools = ToolBar(*this, "icon_move", Localization::Key("tool.build_hint"));
    // ToolBar returns the box around the buttons; its parent is the whole bar with icon and hint.
    _bar = tools.Parent();
    ToolButton(tools, Red, {"Close", Localization::Key("tool.cancel"), "glyph_cross"})
        .ClickedEvent.Subscribe(this, &BuildConfirmPopup::OnCloseClicked);
    ToolButton(tools, Blue, {"Flip", Localization::Key("tool.flip"), "icon_flip"})
        .ClickedEvent.Subscribe(this, &BuildConfirmPopup::OnFlipClicked);
    auto& confirm = ToolButton(tools, Green, {"Confirm", Localization::Key("tool.place"), "glyph_check"});
    confirm.ClickedEvent.Subscribe(this, &BuildConfirmPopup::OnConfirmClicked);
    _confirmButton = &confirm.Object();
    _confirm = &confirm;
}

} // namespace Mevo
