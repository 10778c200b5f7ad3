#include "ui/shop/preview_building_info_popup.h"

#include "game/buildings/shop_requests.h"
#include "ui/shop/building_picture.h"
#include "ui/shop/shop_room.h"
#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

namespace {

constexpr float UsualWidth = 840, Spacing = 14, LowSpacing = 10, ButtonHeight = 70, LowButtonHeight = 64;
constexpr Vec2 WellSize{370, 344};
constexpr float LeastPictureHeight = 120, LowFactSize = 19;
/// Below this width of content the picture stands above the facts, where the room is tall enough.
constexpr float SideBySideWidth = 700;
/// What a low dialog needs beside the picture and the facts: its frame, the button and the air between them.
constexpr float BesideBody = ShopRoom::DialogFrameHeight + LowSpacing + LowButtonHeight;

} // namespace

PreviewBuildingInfoPopup::PreviewBuildingInfoPopup() {
    auto& dialog = Dialog(*this, {.spacing = Spacing}, {.size = {UsualWidth, Auto}});
    _dialog = &dialog;
    dialog.RoomChangedEvent.Subscribe(this, &PreviewBuildingInfoPopup::FitTo);
    _buildingNameText = &dialog.Title();
    dialog.CloseButton().ClickedEvent.Subscribe(this, &PreviewBuildingInfoPopup::OnCloseClicked);

    auto& body = Row(dialog, {.spacing = 16});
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
                              {.size = {280, ButtonHeight}});
    build.ClickedEvent.Subscribe(this, &PreviewBuildingInfoPopup::OnBuildClicked);
    _build = &build.Object();
    dialog.SetFooter(build.Object());
}

void PreviewBuildingInfoPopup::FitTo(Vec2 room) {
    const float content = DialogFrame::ContentWidth(UsualWidth, room);
    // The facts need most of a narrow room's width; a tall one has room for the picture above them.
    const bool low = ShopRoom::IsLow(room), above = content < SideBySideWidth && !low;
    const float height = low ? std::min(WellSize.y, room.y - BesideBody) : WellSize.y;
    const Vec2 well = low ? Vec2(std::min(WellSize.x, content * 0.33f), height) : WellSize;
    _body->Get<LinearLayoutGroup>()->SetDirection(above ? Axis::Vertical : Axis::Horizontal);
    _dialog->Content().Get<LinearLayoutGroup>()->SetSpacing(low ? LowSpacing : Spacing);
    // Low, the facts are as high as their lines, which may wrap, and the picture as high as they are.
    Resize(*_well, {well.x, low ? LeastPictureHeight : well.y});
    _well->Get<LayoutElement>()->SetFlexible(Axis::Vertical, low ? 1 : 0);
    auto& facts = *_facts->Get<LayoutElement>();
    facts.SetMin(Axis::Vertical, low ? std::nullopt : std::optional(height));
    facts.SetPreferred(Axis::Vertical, low ? std::nullopt : std::optional(height));
    _facts->Get<LinearLayoutGroup>()->SetSpacing(low ? 3 : 6);
    // A row is as high as its icon needs, and all of them share the height of the picture.
    for (const FactRow& row : _rows) {
        Resize(row.icon->Object(), Vec2(low ? 28 : 36));
        // Low, a line wraps rather than shrinks; starting smaller, fewer of them need to.
        TextFormat format = row.label->TextField().Format();
        format.size = low ? LowFactSize : Body.size;
        row.label->TextField().SetFormat(format);
    }
    Resize(*_build, {Auto, low ? LowButtonHeight : ButtonHeight});
    _picture->SetRoom(well - 30.0f);
    if (IsOpen()) _picture->Show(GetRequest<PreviewBuildingInfoPopupRequest>()->BuildingProps());
}

} // namespace Mevo
