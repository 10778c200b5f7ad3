/*
 * Spawns a pling from the template of its type and runs it through once. Scaling in and rising
 * start together; the end of the rise plays the scaling backwards, and the end of that removes the
 * overlay. Each step hangs on the FinishedPlaying event of the tweener before it.
 */
#include "world/overlays/overlay_pling.h"

#include "core/tweening/tweener.h"
#include "localization/components/localized_text.h"
#include "world/overlays/overlay_manager.h"
#include "world/overlays/overlay_templates.h"

#include <array>

namespace Mevo {

namespace {

// Drops the handlers too, because the intro tweener runs twice and an old handler would act at the
// end of the wrong run. So subscribe after this call, not before.
Tweener& Stopped(Tweener& tweener) {
    if (tweener.IsPlaying()) tweener.Stop();
    tweener.FinishedPlaying.Clear();
    return tweener;
}

} // namespace

// The names follow the order of the enumerators: value 2 gives "XpPling". A value past the end
// makes at() throw.
std::string_view ToString(OverlayPlingType type) {
    constexpr std::array Names{"CashPling", "GoldPling", "XpPling", "LowCashPling"};
    return Names.at(static_cast<std::size_t>(type));
}

void OverlayPling::Init(ILocalizedString text) {
    _valueLabel.SetLocalizedString(std::move(text));
    Stopped(_introTweener).Play();
    Stopped(_moveTweener).Play();
    _moveTweener.FinishedPlaying.Subscribe(this, &OverlayPling::OnMoveFinished);
}

void OverlayPling::OnMoveFinished() {
    Stopped(_introTweener).PlayReverse();
    _introTweener.FinishedPlaying.Subscribe(this, &OverlayPling::Remove);
}

OverlayPling* OverlayPlingManager::SpawnPling(OverlayPlingType type) {
    if (const auto plingTemplate = OverlayPlingAssetCollection::Instance()->GetAsset(ToString(type)))
        return &OverlayManager::Instance()->CreateOverlay(Object(), plingTemplate);
    Log::Warning("There is no template for the OverlayPling of the type '{}'", ToString(type));
    return nullptr;
}

void OverlayPlingManager::SpawnPling(OverlayPlingType type, ILocalizedString text) {
    // Without a template the text is dropped and the warning is all that happens.
    if (OverlayPling* const pling = SpawnPling(type)) pling->Init(std::move(text));
}

} // namespace Mevo
