#include "ui/store/not_enough_currency_popup.h"

#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

NotEnoughCurrencyPopup::NotEnoughCurrencyPopup(Dravona& dravona) : _dravona(dravona) {
    auto& dialog = Dialog(*this, {.hue = Purple}, {.size = {770, Auto}});
    dialog.CloseButton().ClickedEvent.Subscribe(this, &NotEnoughCurrencyPopup::OnCloseClicked);
    _titleLabel = &dialog.Title();
    _layout = &Row(dialog, {.name = "Offers", .spacing = 16, .padding = {0, 14, 0, 0}});
}

} // namespace Mevo
