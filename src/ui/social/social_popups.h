// The social menu and the three popups that it leads to.
#pragma once

#include "game/social/social_manager.h"
#include "localization/localized_string.h"
#include "monetisation/crosspromo/cross_promo_ad.h"
#include "ui/popups/popup.h"

namespace Mevo {

class Button;
class InputField;
class ScrollRect;

template <PopupType Type>
struct EnqueuedPopupRequest final : PopupRequest {
    EnqueuedPopupRequest() : PopupRequest(Type, {.enqueue = true}) {}
};
using SocialPopupRequest = EnqueuedPopupRequest<PopupType::SocialPopup>;
using GiftsPopupRequest = EnqueuedPopupRequest<PopupType::GiftsPopup>;
using NewsletterPopupRequest = EnqueuedPopupRequest<PopupType::NewsletterPopup>;
using MoreGamesPopupRequest = EnqueuedPopupRequest<PopupType::MoreGamesPopup>;

class SocialPopup final : public Popup {
public:
    SocialPopup();

    void Open(const PopupRequestPtr& request) override;
    void OnFAQClicked();

private:
    template <class Request>
    void LeadTo();
    void OnGiftsClicked();
    void OnNewsletterClicked();
    void OnMoreGamesClicked();

    Button* _giftcodeButton = nullptr;
    Button* _newsletterButton = nullptr;
    Button* _faqButton = nullptr;
};

/// Sends one line of text, and is locked until the answer or its next opening.
class FormPopup : public Popup {
public:
    void Open(const PopupRequestPtr& request) override;

protected:
    /// A sprite's name and four keys of texts.
    struct Form {
        std::string picture, title, body, placeholder, submit;
    };

    explicit FormPopup(Form form);

    /// Whether it was sent.
    virtual bool Send(const std::string& text) = 0;
    void CloseOnAnswer();
    void Tell(ILocalizedString body, bool enqueue);

private:
    void OnSubmitClicked();
    void SetInteractable(bool interactable);

    Form _form;
    InputField* _field = nullptr;
    Button* _submitButton = nullptr;
};

class GiftsPopup final : public FormPopup {
public:
    GiftsPopup();

    void Init(Game& game) override;

private:
    bool Send(const std::string& code) override;
    void OnRedeemGiftResult(const std::string& code, RedeemGiftResult result, const Currencies& gift);
};

class NewsletterPopup final : public FormPopup {
public:
    NewsletterPopup();

    void Init(Game& game) override;

private:
    bool Send(const std::string& email) override;
    void OnRegistrationResult(const std::string& email, bool success);
};

/// Its list is built by the first opening that finds adverts, and then kept.
class MoreGamesPopup final : public Popup {
public:
    MoreGamesPopup();

    void Open(const PopupRequestPtr& request) override;

private:
    void TryInitialize();
    void AddItem(const CrossPromoAd::Ptr& game);

    ScrollRect* _scrollRect = nullptr;
    SceneObject* _emptyNotice = nullptr;
    std::vector<CrossPromoAd::Ptr> _games;
};

} // namespace Mevo
