/*
 * Builds the widgets of the social menu and its popups and ties their clicks to the handlers. The
 * constructors keep pointers to just those widgets that the popups change or read later, such as
 * the form's field and submit button. Both forms come from the one FormPopup constructor and
 * differ in the five strings they hand it. AddItem is the exception in timing, as it runs when the
 * list of games is filled and not at construction.
 */
#include "ui/social/social_popups.h"

#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

SocialPopup::SocialPopup() {
    auto& dialog = Dialog(*this, {.title = Localization::Key("social.title")}, {.size = {820, Auto}});
    dialog.CloseButton().ClickedEvent.Subscribe(this, &SocialPopup::OnCloseClicked);
    auto& row = Row(dialog);
    // Makes one card and returns it, so the order of the calls below is the order in the row. The
    // handlers share one signature, which lets a plain member pointer serve for each of them.
    const auto entry = [&](std::string name, std::string_view picture, std::string key,
                           void (SocialPopup::*clicked)()) {
        auto& card = CardButton(row, {.name = std::move(name)}, {.size = {Fill, 232}});
        PictureWell(card, {.sprite = picture}, {.size = {Fill, 156}});
        Label(card, {.text = Localization::Key(std::move(key)), .font = Figure}, {.size = {Fill, Fill}});
        card.ClickedEvent.Subscribe(this, clicked);
        return &card;
    };
    _giftcodeButton = entry("Gifts", "picture_gift", "vosthaus.redeem_giftcode.title", &SocialPopup::OnGiftsClicked);
    _newsletterButton =
        entry("Newsletter", "picture_newsletter", "vosthaus.newsletter", &SocialPopup::OnNewsletterClicked);
    // Its card is not kept, because Open never hides or disables this entry.
    entry("MoreGames", "picture_more_games", "social.more_games", &SocialPopup::OnMoreGamesClicked);
    _faqButton = entry("FAQ", "picture_faq", "social.faq", &SocialPopup::OnFAQClicked);
}

// The texts are read from _form and not from the parameter, which has been moved from by the time
// the body runs. Send is still pure virtual at this point, so the constructor only subscribes and
// leaves the first call to a later submit.
FormPopup::FormPopup(Form form) : _form(std::move(form)) {
    auto& dialog = Dialog(*this, {.title = Localization::Key(_form.title)});
    dialog.CloseButton().ClickedEvent.Subscribe(this, &FormPopup::OnCloseClicked);
    PictureWell(dialog, {.sprite = _form.picture}, {.size = {Fill, 168}});
    Label(dialog, {.text = Localization::Key(_form.body)});
    _field = &TextField(dialog, {.placeholder = Localization::Key(_form.placeholder)});
    // Submitting from the field and clicking the button take the same path, so the locking in
    // OnSubmitClicked covers both.
    _field->SubmittedEvent.Subscribe(this, &FormPopup::OnSubmitClicked);
    _submitButton = &GreenButton(dialog, {.name = "Submit", .label = Localization::Key(_form.submit)});
    _submitButton->ClickedEvent.Subscribe(this, &FormPopup::OnSubmitClicked);
    dialog.SetFooter(_submitButton->Object());
}

// The strings are matched to Form by position: picture, title, body, placeholder, submit. The
// picture and title are those of the menu's entry, so a change to one calls for the same change in
// SocialPopup.
GiftsPopup::GiftsPopup()
    : FormPopup({"picture_gift", "vosthaus.redeem_giftcode.title", "vosthaus.redeem_giftcode.body",
                 "vosthaus.redeem_giftcode.placeholder", "vosthaus.redeem_giftcode.redeem"}) {}

NewsletterPopup::NewsletterPopup()
    : FormPopup({"picture_newsletter", "vosthaus.newsletter", "register_newsletter_body",
                 "register_newsletter_placeholder", "register_newsletter_button"}) {}

// The notice for an empty list is made inside the scroll list and shown from the start;
// TryInitialize hides it once the first item is added.
MoreGamesPopup::MoreGamesPopup() {
    auto& dialog = Dialog(*this, {.title = Localization::Key("social.more_games")}, {.size = {660, Auto}});
    dialog.CloseButton().ClickedEvent.Subscribe(this, &MoreGamesPopup::OnCloseClicked);
    _scrollRect = &ScrollList(dialog, {}, {.size = {Fill, 360}});
    // The list is made 360 high, and 200 is the lower limit given to the dialog.
    dialog.AllowLower(_scrollRect->Object(), 200);
    _emptyNotice = &Column(_scrollRect->Object(), {.name = "Empty"}, Cover(60));
    Icon(*_emptyNotice, {.sprite = "picture_more_games"});
    Label(*_emptyNotice, {.text = Localization::Key("social.no_games")});
}

void MoreGamesPopup::AddItem(const CrossPromoAd::Ptr& game) {
    auto& item = Card(*_scrollRect, {.name = "MoreGamesItem", .direction = Axis::Horizontal, .spacing = 14});
    // The icon is made without a sprite name and given its picture afterwards, since an advert
    // brings a sprite of its own and not a name from the theme.
    Icon(item, {}, {.size = {76, 76}}).SetSprite(game->Sprite());
    Label(item, {.text = Localization::Verbatim(game->DisplayName()), .font = Figure, .align = TextAnchor::MiddleLeft},
          {.size = {Fill, 76}});
    // The pointer is captured by value, so the handler keeps its own copy and does not depend on
    // the reference passed to this method.
    GreenButton(item, {.name = "Download", .label = Localization::Key("social.get_game")}, {.size = {150, Auto}})
        .ClickedEvent.Subscribe(this, [game] { game->Click(); });
}

} // namespace Mevo
