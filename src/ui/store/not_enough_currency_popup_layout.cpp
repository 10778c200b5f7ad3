/*
 * Builds the dialog with an empty row for the offers and fits the card size to the room. The cards
 * themselves are made by UpdateIAPItems, which reads the size kept here.
 */
#include "ui/store/not_enough_currency_popup.h"

#include "ui/shop/shop_room.h"
#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

namespace {

constexpr float UsualWidth = 770, Spacing = 16, Above = 14;
/// What a low dialog needs beside its cards: its frame and the air above them.
constexpr float BesideCards = ShopRoom::DialogFrameHeight + Above;

} // namespace

NotEnoughCurrencyPopup::NotEnoughCurrencyPopup(Dravona& dravona) : _dravona(dravona) {
    auto& dialog = Dialog(*this, {.hue = Purple}, {.size = {UsualWidth, Auto}});
    dialog.RoomChangedEvent.Subscribe(this, &NotEnoughCurrencyPopup::FitTo);
    dialog.CloseButton().ClickedEvent.Subscribe(this, &NotEnoughCurrencyPopup::OnCloseClicked);
    _titleLabel = &dialog.Title();
    _layout = &Row(dialog, {.name = "Offers", .spacing = Spacing, .padding = {0, Above, 0, 0}});
}

void NotEnoughCurrencyPopup::FitTo(Vec2 room) {
    const float content = DialogFrame::ContentWidth(UsualWidth, room);
    // Three cards of 220 with two gaps of 16 need 692. A content width of 600 leaves (600 - 32) /
    // 3, about 189 for a card.
    const float width = std::min(CardWidth, (content - (ProductCount - 1) * Spacing) / ProductCount);
    const float height = ShopRoom::IsLow(room)
                             ? std::clamp(room.y - BesideCards, IAPItemView::LowestHeight, IAPItemView::UsualHeight)
                             : IAPItemView::UsualHeight;
    // Cards get their size when created, so a new size means building them again. While the popup
    // is closed, the size is just kept for the next opening.
    if (std::exchange(_cardSize, Vec2(width, height)) != Vec2(width, height)) UpdateIAPItems();
}

} // namespace Mevo
