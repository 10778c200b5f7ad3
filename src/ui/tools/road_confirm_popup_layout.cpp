/*
 * Adds the choices road, path and removal and a closing button to the shared tool bar. Each choice
 * is stored with its type, so that ChangeRoadType can highlight the chosen one.
 */
#include "ui/tools/road_confirm_popup.h"

#include "ui/tools/tool_bar.h"

namespace Mevo {

using namespace Theme;

RoadConfirmPopup::RoadConfirmPopup() {
    SceneObject& tools = ToolBar(*this, "picture_road", Localization::Key("tool.road_hint"));
    const auto addChoice = [&](RoadType type, ButtonSpec spec) {
        auto& button = ChoiceButton(tools, Blue, std::move(spec));
        // The type is captured by value, since the parameter is gone by the time of a click.
        button.ClickedEvent.Subscribe(this, [this, type] { OnButtonClicked(type); });
        _buttons.push_back({type, &button});
    };
    addChoice(RoadType::Road, {"Road", Localization::Key("tool.road"), "icon_road"});
    addChoice(RoadType::Path, {"Path", Localization::Key("tool.path"), "icon_walkway"});
    addChoice(RoadType::None, {"Remove", Localization::Key("tool.remove"), "icon_demolish"});
    Spacer(tools, 4);
    ToolButton(tools, Green, {"Close", Localization::Key("tool.done"), "glyph_check"})
        .ClickedEvent.Subscribe(this, &RoadConfirmPopup::OnCloseClicked);
}

} // namespace Mevo
