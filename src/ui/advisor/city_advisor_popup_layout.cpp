/*
 * Builds the two forms of the advisor popup, which share the picture, text and button laid out by
 * LayOutAdvice. The plain form puts them straight into the dialog's content; the big one puts them
 * in a column beside the advisor.
 */
#include "ui/advisor/city_advisor_popup.h"

#include "engine/graphics/pictures/sprite.h"
#include "ui/shop/building_picture.h"
#include "widgets/animation/doodle_man_view.h"
#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

CityAdvisorPopup::CityAdvisorPopup() {
    auto& dialog = Dialog(*this, {.title = Localization::Key("city_advisor_title")});
    LayOutAdvice(dialog, dialog.Content());
}

// The tag picks the base constructor that builds nothing, or there would be two dialogs.
BigCityAdvisorPopup::BigCityAdvisorPopup() : CityAdvisorPopup(WithoutLayout{}) {
    auto& dialog = Dialog(*this, {.title = Localization::Key("city_advisor_title")}, {.size = {900, Auto}});
    auto& body = Row(dialog, {.spacing = 0});
    // Keeps the column clear of the advisor, who is anchored to the dialog's corner and takes no
    // space in the row.
    Spacer(body, 330);
    LayOutAdvice(dialog, Column(body, {.spacing = 14}));
    Image& advisor = Icon(dialog, {.name = "Advisor", .sprite = "advisor"},
                          {.size = {350, 410}, .anchor = BottomLeft, .offset = {14, 21}});
    advisor.Object().Add<DoodleManView>(advisor, advisor.Sprite(), &Sprites::Get("advisor_blink"));
}

void CityAdvisorPopup::LayOutAdvice(DialogFrame& dialog, SceneObject& column) {
    dialog.CloseButton().ClickedEvent.Subscribe(this, &Popup::OnCloseClicked);
    _adviseImage = &PictureWell(column, {}, {.size = {Fill, 220}});
    // A sibling of the image rather than its child, so that hiding the one leaves the other
    // visible.
    _buildingPicture = &BuildingPicture::Create(*_adviseImage->Object().Parent(), {.size = {380, 196}});
    _adviseText = &Label(column, {.name = "Advice", .font = Body.Sized(24)}, {.size = {Fill, 104}});
    auto& ok = GreenButton(column, {.name = "Ok"}, {.size = {280, 68}});
    // Only the plain form uses the content itself as its column. In the big one the button stays
    // in the column, beside the advisor.
    if (&column == &dialog.Content()) dialog.SetFooter(ok.Object());
    ok.ClickedEvent.Subscribe(this, &CityAdvisorPopup::OnOkClicked);
    _okButtonText = &ok.Label();
    _okButton = &ok;
}

} // namespace Mevo
