#include "ui/shop/preview_building_info_popup.h"

#include "game/buildings/shop_requests.h"
#include "ui/shop/building_picture.h"
#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

namespace {

constexpr float UsualWidth = 840, Spacing = 16;
constexpr Vec2 WellSize{370, 344}, ButtonSize{280, 70};
/// What a low dialog needs beside the picture and the facts: the window's margin, the title, the button, the air
/// between them and below.
constexpr float BesideBody = 60 + 58 + 14 + 64 + 26;

} // namespace

PreviewBuildingInfoPopup::PreviewBuildingInfoPopup() {
    auto& dialog = Dialog(*this, {}, {.size = {UsualWidth, Auto}});
    _dialog = &dialog;
    _buildingNameText = &dialog.Title();
    dialog.CloseButton().ClickedEvent.Subscribe(this, &PreviewBuildingInfoPopup::OnCloseClicked);

    auto& body = Row(dialog, {.spacing = Spacing});
    _body = &body;
    auto& well = Panel(body, {.sprite = "picture_well"}, {.size = WellSize});
    _well = &well.Object();
    _picture = &BuildingPicture::Create(well, {.size = WellSize - 30.0f});
    auto& facts = Column(body, {.name = "Facts", .spacing = 6}, {.size = {Fill, WellSize.y}});
    _facts = &facts;
    for (FactRow& row : _rows) {
        const auto parts = StatRow(facts, {.name = "Fact"}, {.size = {Fill, Fill}});
        parts.value.Object().SetActive(false);
        row = {&parts.icon, parts.label};
    }

    auto& build = GreenButton(dialog, {.name = "Build", .label = Localization::Key("shop_build"), .icon = "icon_build"},
                              {.size = ButtonSize});
    build.ClickedEvent.Subscribe(this, &PreviewBuildingInfoPopup::OnBuildClicked);
    _build = &build.Object();
}

void PreviewBuildingInfoPopup::FitToRoom() {
    const Vec2 room = ShopRoom::Of(*this);
    if (!_room.Changed(room)) return;
    const float content = ShopRoom::Fit(*_dialog, UsualWidth, room);
    // The facts need most of a narrow room's width, and a tall one has room for the picture above them.
    const bool above = ShopRoom::IsNarrow(room) && !ShopRoom::IsLow(room);
    const bool low = ShopRoom::IsLow(room);
    const float height = low ? std::min(WellSize.y, room.y - BesideBody) : WellSize.y;
    const Vec2 well = low ? Vec2(std::min(WellSize.x, content * 0.33f), height) : WellSize;
    if (above && _well->Parent() == _body) {
        _well->SetParent(&_dialog->Object());
        _well->SetSiblingIndex(_body->SiblingIndex());
    } else if (!above && _well->Parent() != _body) {
        _well->SetParent(_body);
        _well->SetAsFirstSibling();
    }
    ShopRoom::Resize(*_well, well);
    ShopRoom::Resize(*_facts, {Auto, height});
    _facts->Get<LinearLayoutGroup>()->SetSpacing(low ? 3 : 6);
    ShopRoom::Resize(*_build, {ButtonSize.x, low ? 64 : ButtonSize.y});
    _picture->SetRoom(well - 30.0f);
    if (IsOpen()) _picture->Show(GetRequest<PreviewBuildingInfoPopupRequest>()->BuildingProps());
}

} // namespace Mevo
