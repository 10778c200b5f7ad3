/*
 * Creates the widgets of a message once and then fits them to any content, hiding the parts for
 * which there is none. Show sets both the visible and the hidden state of each optional part, so
 * the same box can be shown again with other content.
 */
#include "ui/popups/message_box.h"

#include "engine/graphics/pictures/sprite.h"
#include "localization/components/display_text.h"
#include "popups/generic_popup_request.h"
#include "widgets/theme/theme.h"

namespace Mevo {

namespace {

void ShowButton(ThemedButton& button, const ILocalizedString& label) {
    button.Object().SetActive(bool(label));
    button.Label().SetLocalizedString(label);
}

} // namespace

MessageBox MessageBox::Create(SceneObject& parent) {
    using namespace Theme;
    auto& dialog = Dialog(parent, {.spacing = 20}, {.size = {620, Auto}});
    auto& content = Row(dialog, {.spacing = 20, .padding = {4, 10}});
    auto& buttons = Row(dialog, {.spacing = 20});
    dialog.SetFooter(buttons);
    // Braced initialisers are evaluated in order, so the icon enters its row before the body, and
    // the red button before the green one.
    return {.dialog = dialog,
            .icon = Icon(content, {}),
            .body = Label(content, {.name = "Body", .font = Figure}, {.size = {Fill, Auto}}),
            .redButton = RedButton(buttons, {.name = "Red"}),
            .greenButton = GreenButton(buttons, {.name = "Green"})};
}

void MessageBox::Show(const GenericPopupContent& content) const {
    // The title's parent is switched off, not just the text, so that no empty title bar remains.
    dialog.Title().Object().Parent()->SetActive(bool(content.Title));
    dialog.Title().SetLocalizedString(content.Title);
    body.SetLocalizedString(content.Bodytext);
    body.TextField().SetAlignment(content.Icon ? ToDisplayAnchor(TextAnchor::MiddleLeft) : TextAnchor::MiddleCenter);

    icon.Object().SetActive(content.Icon != nullptr);
    icon.SetSprite(content.Icon);
    if (content.Icon) {
        // Width and height are capped separately: a picture of 300 by 100 gets a slot of 150 by
        // 100, and one of 64 by 64 keeps its size.
        const Vec2 size = glm::min(IconDesignSize, content.Icon->size);
        auto& slot = *icon.Object().Get<LayoutElement>();
        slot.SetPreferredWidth(size.x);
        slot.SetPreferredHeight(size.y);
    }

    ShowButton(greenButton, content.Greentext);
    ShowButton(redButton, content.Redtext);
    dialog.CloseButton().Object().SetActive(content.Dismissable);
}

} // namespace Mevo
