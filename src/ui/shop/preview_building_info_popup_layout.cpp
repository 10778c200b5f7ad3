#include "ui/shop/preview_building_info_popup.h"

#include "ui/shop/building_picture.h"
#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

PreviewBuildingInfoPopup::PreviewBuildingInfoPopup() {
    auto& dialog = Dialog(*this, {}, {.size = {840, Auto}});
    _buildingNameText = &dialog.Title();
    dialog.CloseButton().ClickedEvent.Subscribe(this, &PreviewBuildingInfoPopup::OnCloseClicked);

    auto& body = Row(dialog, {.spacing = 16});
    auto& well = Panel(body, {.sprite = "picture_well"}, {.size = {370, 344}});
    _picture = &BuildingPicture::Create(well, {.size = {340, 314}});
    auto& facts = Column(body, {.name = "Facts", .spacing = 6}, {.size = {Fill, 344}});
    for (FactRow& row : _rows) {
        const auto parts = StatRow(facts, {.name = "Fact"}, {.size = {Fill, Fill}});
        parts.value.Object().SetActive(false);
        row = {&parts.icon, parts.label};
    }

    GreenButton(dialog, {.name = "Build", .label = Localization::Key("shop_build"), .icon = "icon_build"},
                {.size = {280, 70}})
        .ClickedEvent.Subscribe(this, &PreviewBuildingInfoPopup::OnBuildClicked);
}

} // namespace Mevo
