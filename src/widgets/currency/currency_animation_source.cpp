/*
 * Ties a component's place in the scene to the animator. It registers itself when it starts and
 * withdraws when it is destroyed; in between, the animator matches it by kind and earn source and
 * asks for its screen position as the start of a flight.
 */
#include "widgets/currency/currency_animation_source.h"

#include "engine/graphics/scene/camera.h"
#include "engine/ui/canvas.h"
#include "widgets/currency/currency_animator.h"

#include <array>

namespace Mevo {

std::string_view ToString(CurrencyAnimType type) {
    // The names stand in the order of the enum's values; at() throws std::out_of_range for a value
    // past Gems.
    return std::array{"Any", "Coins", "XP", "Gems"}.at(std::size_t(type));
}

CurrencyAnimType ToAnimType(std::string_view currencyName) {
    const auto type = FindCurrencyType(currencyName);
    if (type == CurrencyType::Cash) return CurrencyAnimType::Coins;
    if (type == CurrencyType::Gold) return CurrencyAnimType::Gems;
    return type == CurrencyType::XP ? CurrencyAnimType::XP : CurrencyAnimType::Any;
}

Vec2 CurrencyAnimationSource::Position() const {
    return Object().Position();
}

Vec2 CurrencyAnimationSource::ScreenPosition() const {
    if (_positionType == CurrencyAnimPositionType::ScreenPosition) return Canvas::LocalToScreen(Object()).origin;
    // A world position without a main camera falls back to the unconverted position, as
    // RawPosition does.
    const Camera* camera = _positionType == CurrencyAnimPositionType::WorldPosition ? Camera::Main() : nullptr;
    return camera ? camera->WorldToScreenPoint(Position()) : Position();
}

void CurrencyAnimationSource::OnStart() {
    if (CurrencyAnimator::HasInstance()) CurrencyAnimator::Instance()->RegisterCurrencySource(*this);
}

void CurrencyAnimationSource::OnDestroyed() {
    Deinit();
    if (CurrencyAnimator::HasInstance()) CurrencyAnimator::Instance()->UnregisterCurrencySource(*this);
}

} // namespace Mevo
