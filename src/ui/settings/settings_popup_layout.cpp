/*
 * Builds the widgets of the settings and language popups in their constructors and connects their
 * clicks to the handlers. Widgets whose content or visibility is decided later are kept in
 * members, for the popup's `Init`, `Open` and `Redraw` to fill. The language popup makes a card
 * for each available culture, and a click on it starts the confirmation.
 */
#include "ui/settings/settings_popup.h"

#include "localization/arabic/arabic_shaper.h"
#include "localization/components/display_text.h"
#include "platform/service_settings.h"
#include "widgets/assets/sprite_collections.h"
#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

namespace {

/// Labels shape Arabic only while it is the game's language, but its name must be readable in any.
ILocalizedString OwnName(const Culture& culture) {
    // In an English game an Arabic name is shaped here. In an Arabic game the label does it, and
    // shaping here as well would do it twice. Names written from left to right pass unchanged.
    const bool needsShaping = culture.Info().IsRightToLeft() && !Localization::IsCurrentCultureArabic();
    return Localization::Literal(needsShaping ? ArabicShaper::Fix(culture.Identifier()) : culture.Identifier());
}

/// The code is the server's key, up to 40 characters, so it takes a line of its own under what it is.
LocalizedText& FriendCodeRow(Parent parent) {
    SceneObject& root = Box(parent, "FriendCode", {.size = {Fill, Auto}});
    // The background takes no touches, as it is only decoration.
    Panel(root, {.sprite = "row"}, Cover()).SetRaycastTarget(false);
    Arrange(root, Axis::Vertical, {.spacing = 0, .padding = {10, 2, 10, 6}});
    auto& heading = Row(root, {.spacing = 10});
    Icon(heading, {.sprite = "icon_friend_code"}, {.size = {36, 36}});
    Label(heading, {.text = Localization::Key("settings.friend_code"), .align = TextAnchor::MiddleLeft},
          {.size = {Fill, 40}});
    // Turns icon, label into label, icon by moving the last child to the front, so that the icon
    // stands on the right, where reading starts.
    if (RunsRightToLeft()) heading.Children().back()->SetSiblingIndex(0);
    // The returned label must stay a direct child of the row, because the popup hides the row
    // through the label's parent.
    return Label(root, {.name = "Value", .align = TextAnchor::MiddleLeft}, {.size = {Fill, 34}});
}

} // namespace

SettingsPopup::SettingsPopup() {
    auto& dialog = Dialog(*this, {.title = Localization::Key("settings.title"), .spacing = 10}, {.size = {660, Auto}});
    dialog.CloseButton().ClickedEvent.Subscribe(this, &Popup::OnCloseClicked);

    _musicCheckbox = &Toggle(dialog, {"Music", "icon_music", Localization::Key("settings.music")});
    _sfxCheckbox = &Toggle(dialog, {"Sounds", "icon_sound", Localization::Key("settings.sounds")});
    _notificationsCheckbox =
        &Toggle(dialog, {"Notifications", "icon_notifications", Localization::Key("settings.notifications")});
    _musicCheckbox->CheckboxEvent.Subscribe(this, &SettingsPopup::OnMusicToggleClicked);
    _sfxCheckbox->CheckboxEvent.Subscribe(this, &SettingsPopup::OnSoundFxToggleClicked);
    _notificationsCheckbox->CheckboxEvent.Subscribe(this, &SettingsPopup::OnNotificationsToggleClicked);
    _friendCodeLabel = &FriendCodeRow(dialog);

    Spacer(dialog, 2);
    auto& actions = Row(dialog);
    // The flag given here is only a start; `Redraw` replaces it with that of the chosen language.
    auto& language =
        BlueButton(actions, {"Language", Localization::Key("settings.language"), "flag_en"}, {.size = {Fill, 66}});
    auto& newGame = RedButton(actions, {"NewGame", Localization::Key("option_start_new_game"), "icon_new_game"},
                              {.size = {Fill, 66}});
    _selectedLanguageImage = &language.Icon();
    language.ClickedEvent.Subscribe(this, &SettingsPopup::OnFlagClicked);
    newGame.ClickedEvent.Subscribe(this, &SettingsPopup::OnNewGameClicked);

    auto& legal = Row(dialog);
    // Makes one text button in the legal row and returns its object, so that the caller can hide
    // it or keep it.
    const auto link = [&](ButtonSpec spec, void (SettingsPopup::*handler)()) -> SceneObject& {
        auto& button = TextButton(legal, Grey, std::move(spec), {.size = {Fill, 54}});
        button.ClickedEvent.Subscribe(this, handler);
        return button.Object();
    };
    // The addresses are checked once, at construction: a page without one gets a hidden button.
    // The click handlers read the settings again when they open a page.
    const auto& addresses = ServiceSettings::Current();
    link({"Terms", Localization::Key("settings.terms")}, &SettingsPopup::OnTermsOfServiceClicked)
        .SetActive(!addresses.termsUrl.empty());
    link({"Privacy", Localization::Key("settings.privacy")}, &SettingsPopup::OnPrivacyPolicyClicked)
        .SetActive(!addresses.privacyUrl.empty());
    // Kept in a member because `Init` decides whether it shows.
    _manageConsentButton =
        &link({"Consent", Localization::Key("settings.consent")}, &SettingsPopup::OnManageConsentClicked);
    // Stays without text until `Open` sets the version.
    _versionLabel = &Label(dialog, {.name = "Version", .font = Caption});
}

LanguagePopup::LanguagePopup() {
    const auto& cultures = Localization::AvailableCultures();
    // Wide enough for "Português (Brasil)" at a legible size.
    auto& dialog = Dialog(*this, {.title = Localization::Key("settings.language")}, {.size = {616, Auto}});
    dialog.CloseButton().ClickedEvent.Subscribe(this, &Popup::OnCloseClicked);
    // Two cultures give two columns; seven give three columns and so three rows. Three cells take
    // 528 of the dialog's 616 points, which leaves room for gaps and edges.
    auto& grid = Grid(dialog, {.cell = {176, 140}, .columns = std::min(3, int(cultures.size()))});
    for (const auto& culture : cultures) {
        const std::string& identifier = culture.Identifier();
        // Compares addresses, not identifiers, so the current culture must be an element of this
        // same list to be marked.
        const bool isCurrent = &culture == Localization::CurrentCulture();
        auto& card = CardButton(grid, {.name = identifier, .sprite = isCurrent ? "card_selected" : "card"});
        Icon(card, {.name = "Flag"}, {.size = {102, 68}})
            .SetSprite(FlagsAssetCollection::Instance()->GetAsset(identifier));
        Label(card, {.text = OwnName(culture)}, {.size = {Fill, 30}});
        // The capture copies the string, although `identifier` is a reference, so the handler does
        // not depend on the loop or the culture list.
        card.ClickedEvent.Subscribe(this, [this, identifier] { SelectLanguage(identifier); });
    }
}

} // namespace Mevo
