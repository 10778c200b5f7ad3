/*
 * Runs the social menu and the popups behind it. The menu sets its entries anew at each opening,
 * and an entry closes the menu before it asks for the next popup. The two forms share one course
 * in FormPopup: submitting locks the form and hands the trimmed text to the subclass's Send, and
 * the answer comes back later, or at once, through an event of the social manager that the
 * subclass subscribed to in Init. The list of other games is filled on opening and then kept.
 */
#include "ui/social/social_popups.h"

#include "core/text/strings.h"
#include "engine/graphics/pictures/sprite.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "game/economy/receive_currencies_popup_request.h"
#include "localization/localization.h"
#include "monetisation/crosspromo/crosspromo_manager.h"
#include "platform/links.h"
#include "platform/service_settings.h"
#include "popups/generic_popup_request.h"
#include "properties/properties.h"
#include "session/game.h"

namespace Mevo {
namespace {

// Gives the ending of a text key: GiftcodeExpired leads to
// "vosthaus.redeem_giftcode.social_code_expired". Success would fall to the default too, but
// OnRedeemGiftResult handles it before asking for a reason.
std::string_view ReasonOf(RedeemGiftResult result) {
    switch (result) {
    case RedeemGiftResult::FriendcodeUsed: return "already_used_friendcode";
    case RedeemGiftResult::GiftcodeUsed: return "already_used_giftcode";
    case RedeemGiftResult::FriendcodeLimit: return "maximum_reached";
    case RedeemGiftResult::GiftcodeExpired: return "expired";
    case RedeemGiftResult::UnknownCode: return "unknown";
    default: return "error";
    }
}

} // namespace

// Two separate conditions apply to gift codes and the newsletter: without a server their entries
// are hidden, and with one a feature flag can still leave them visible but disabled.
void SocialPopup::Open(const PopupRequestPtr& request) {
    Popup::Open(request);
    const auto& flags = _game->Props().FeatureFlagsProperties();
    const ServiceSettings& services = ServiceSettings::Current();
    // Codes and addresses go to the game server: without one they could only fail.
    const bool hasServer = !services.gameServicesUrl.empty();
    _giftcodeButton->Object().SetActive(hasServer);
    _newsletterButton->Object().SetActive(hasServer);
    _giftcodeButton->SetInteractable(flags.SocialGiftcodesButtonEnabled());
    _newsletterButton->SetInteractable(flags.SocialNewsletterButtonEnabled());
    // OnFAQClicked puts its path after this address, so with an empty one there would be no page
    // to open.
    _faqButton->Object().SetActive(!services.helpUrl.empty());
}

// The menu closes first, and the next popup is then requested by type alone, so Request needs a
// default constructor. The template is defined here and not in the header, which is why its uses
// stay in this source, behind plain methods that the buttons can subscribe to.
template <class Request>
void SocialPopup::LeadTo() {
    OnCloseClicked();
    _game->PopupManager().RequestPopup<Request>();
}

void SocialPopup::OnGiftsClicked() {
    LeadTo<GiftsPopupRequest>();
}

void SocialPopup::OnNewsletterClicked() {
    LeadTo<NewsletterPopupRequest>();
}

void SocialPopup::OnMoreGamesClicked() {
    LeadTo<MoreGamesPopupRequest>();
}

void SocialPopup::OnFAQClicked() {
    OnCloseClicked();
    Links::Open(ServiceSettings::Current().helpUrl + "/gamefaq");
}

// Closing the form before its answer leaves it locked, so each opening unlocks it. The text in the
// field is not touched here.
void FormPopup::Open(const PopupRequestPtr& request) {
    Popup::Open(request);
    SetInteractable(true);
}

// Reached from both the button and the field. If Send returns false nothing is on its way, so the
// form unlocks for another try; if true, it stays locked until CloseOnAnswer or the next opening.
// Locking after Send would undo the unlocking done by an answer that came during the call.
void FormPopup::OnSubmitClicked() {
    // Locked first, since the answer may come at once.
    SetInteractable(false);
    // Only the ends are trimmed, so " AB12 " is sent as "AB12". Empty text is passed on as well,
    // and Send decides about it.
    if (!Send(std::string(Strings::Trim(_field->GetText())))) SetInteractable(true);
}

void FormPopup::SetInteractable(bool interactable) {
    _field->SetInteractable(interactable);
    _submitButton->SetInteractable(interactable);
}

void FormPopup::CloseOnAnswer() {
    SetInteractable(true);
    OnCloseClicked();
}

// The message borrows the form's own title and picture. The callers pass false for enqueue while
// the form stays open, and true after CloseOnAnswer.
void FormPopup::Tell(ILocalizedString body, bool enqueue) {
    ShowMessage(_game->PopupManager(),
                {.Title = Localization::Key(_form.title),
                 .Bodytext = std::move(body),
                 .Icon = Sprites::Find(_form.picture),
                 .Greentext = Localization::Key("ok")},
                enqueue);
}

// Subscribing here and not in Open keeps a reopened popup from gaining a second handler.
void GiftsPopup::Init(Game& game) {
    Popup::Init(game);
    game.SocialManager().RedeemGiftResultEvent.Subscribe(this, &GiftsPopup::OnRedeemGiftResult);
}

bool GiftsPopup::Send(const std::string& code) {
    return _game->SocialManager().RedeemGiftCode(code);
}

// The form closes whatever the result, so after a refused code the player opens it again to retry.
// The gift is read only on success.
void GiftsPopup::OnRedeemGiftResult(const std::string&, RedeemGiftResult result, const Currencies& gift) {
    CloseOnAnswer();
    if (result == RedeemGiftResult::Success)
        _game->PopupManager().RequestPopup<ReceiveCurrenciesPopupRequest>(gift, Action()); // already credited
    else
        Tell(Localization::Key(fmt::format("vosthaus.redeem_giftcode.social_code_{}", ReasonOf(result))), true);
}

void NewsletterPopup::Init(Game& game) {
    Popup::Init(game);
    game.SocialManager().NewsletterRegistrationResultEvent.Subscribe(this, &NewsletterPopup::OnRegistrationResult);
}

// A refused address gets its message at once and keeps the form open, since no result event is
// awaited for it.
bool NewsletterPopup::Send(const std::string& email) {
    if (_game->SocialManager().RegisterNewsletter(email)) return true;
    Tell(Localization::Key("register_newsletter_emailaddress_invalid"), false);
    return false;
}

void NewsletterPopup::OnRegistrationResult(const std::string& email, bool success) {
    CloseOnAnswer();
    // The address goes in as verbatim text because it is what the player typed, not a key to look
    // up.
    Tell(success
             ? Localization::Format(Localization::Key("register_success_confirmation"), {Localization::Verbatim(email)})
             : Localization::Key("register_error"),
         true);
}

void MoreGamesPopup::Open(const PopupRequestPtr& request) {
    Popup::Open(request);
    TryInitialize();
    _scrollRect->SetVerticalNormalizedPosition(1);
}

// A filled _games marks the list as built. While there are no banners it stays empty, so the next
// opening tries again.
void MoreGamesPopup::TryInitialize() {
    if (!_games.empty()) return;
    _games = _game->CrossPromo().Banners();
    for (const CrossPromoAd::Ptr& game : _games) {
        // Adverts passed over here stay in _games but get no item and no counted view. AddItem
        // relies on the sprite being there.
        if (!game->Sprite() || game->IsInstalled()) continue;
        game->AddView();
        AddItem(game);
        _emptyNotice->SetActive(false);
    }
}

} // namespace Mevo
