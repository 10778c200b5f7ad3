/*
 * Builds a scrolling row of promoted games and fades it in. Each icon view holds one advert, to
 * which it passes on taps and the question whether it can be seen. The end of the fade opens the
 * gate for those visibility checks, which compare an icon with the viewport of the list.
 */
#include "ui/adverts/app_promo_provider_view.h"

#include "core/tweening/tracks.h"
#include "monetisation/crosspromo/crosspromo_manager.h"
#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

AppIconView::AppIconView(CrossPromoAd::Ptr item) : _item(std::move(item)) {
    // Read once, so the grey tint and the badge stay as they were when the view was built.
    const bool isInstalled = _item->IsInstalled();
    Image& icon = Icon(*this, {.color = isInstalled ? Color{0.5f, 0.5f, 0.5f, 1} : White}, Cover());
    icon.SetSprite(_item->Sprite());
    icon.SetRaycastTarget(true);
    Icon(*this, {.name = "Badge", .sprite = isInstalled ? "icon_check" : "button_plus"},
         {.size = {28, 28}, .anchor = BottomRight});
    Object().Add<Button>().ClickedEvent.Subscribe(this, &AppIconView::OnIconClicked);
}

void AppIconView::CheckFullyVisible(const RectTransform& viewport) {
    if (!std::exchange(_hasBeenVisible, true)) _item->AddViewIfFullyVisible(Frame().WorldRect(), viewport.WorldRect());
}

void AppPromoProviderView::Initialize(const CrosspromoManager& manager) {
    const auto icons = manager.Icons();
    // With nothing to promote the object stays empty: no list, no fade and no subscriptions, so
    // the null _scrollView is never used.
    if (icons.empty()) return;
    _scrollView = &ScrollList(*this, {.scrollbar = icons.size() > 1}, Cover());
    for (const CrossPromoAd::Ptr& icon : icons)
        _appIconViews.push_back(&Box(*_scrollView, "AppIcon", {.size = {80, 80}}).Add<AppIconView>(icon));
    _scrollView->ValueChangedEvent.Subscribe(this, [this](Vec2) { CheckForAppIconVisibleUpdated(); });

    auto& fadeIn = Object().Add<Tweener>();
    fadeIn.AddTrack<CanvasGroupAlphaTweenerTrack>(Object().Add<CanvasGroup>(), {.from = 0, .to = 1, .duration = 0.3f});
    fadeIn.FinishedPlaying.Subscribe(this, [this](Tweener&) {
        _uiFadeInComplete = true;
        CheckForAppIconVisibleUpdated();
    });
    fadeIn.Play();
}

void AppPromoProviderView::CheckForAppIconVisibleUpdated() {
    // An icon spends its single check on the first call, so a scroll event during the fade must
    // not get through to it.
    if (!_uiFadeInComplete) return;
    for (AppIconView* view : _appIconViews) view->CheckFullyVisible(_scrollView->Viewport());
}

} // namespace Mevo
