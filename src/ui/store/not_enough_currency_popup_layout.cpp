#include "ui/store/not_enough_currency_popup.h"

#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

namespace {

constexpr float UsualWidth = 770, Spacing = 16, Above = 14;
/// What a low dialog needs beside its cards: the window's margin, the title, the air above and below.
constexpr float BesideCards = 60 + 58 + Above + 26;

} // namespace

NotEnoughCurrencyPopup::NotEnoughCurrencyPopup(Dravona& dravona) : _dravona(dravona) {
    auto& dialog = Dialog(*this, {.hue = Purple}, {.size = {UsualWidth, Auto}});
    _dialog = &dialog;
    dialog.CloseButton().ClickedEvent.Subscribe(this, &NotEnoughCurrencyPopup::OnCloseClicked);
    _titleLabel = &dialog.Title();
    _layout = &Row(dialog, {.name = "Offers", .spacing = Spacing, .padding = {0, Above, 0, 0}});
}

void NotEnoughCurrencyPopup::FitToRoom() {
    const Vec2 room = ShopRoom::Of(*this);
    if (!_room.Changed(room)) return;
    const float content = ShopRoom::Fit(*_dialog, UsualWidth, room);
    const float width = std::min(CardWidth, (content - (ProductCount - 1) * Spacing) / ProductCount);
    const float height = ShopRoom::IsLow(room)
                             ? std::clamp(room.y - BesideCards, IAPItemView::LowestHeight, IAPItemView::UsualHeight)
                             : IAPItemView::UsualHeight;
    if (std::exchange(_cardSize, Vec2(width, height)) != Vec2(width, height)) UpdateIAPItems();
}

} // namespace Mevo
