// One card of the shop: a building with its price and what it brings, or the level at which it unlocks.
#pragma once

#include "engine/math/geometry.h"
#include "engine/scene/component.h"
#include "values/earn_source.h"

namespace Mevo {

class BuildingPicture;
class BuildingProperties;
class Button;
class Currencies;
class Currency;
class Game;
class Image;
class LocalizedText;

enum class BadgeType { None = 0, BadgeNew = 1, BadgeNumber = 2 };

class BuildingsShopItemView final : public Component {
public:
    static constexpr Vec2 Size{224, 372};
    /// The least height at which a card still shows everything, with a smaller picture.
    static constexpr float LowestHeight = 230;

    static SceneObject& Create(SceneObject& parent);
    BuildingsShopItemView();

    /// Names the card's object after the building, which counts as seen from now on if it is unlocked.
    void Init(const BuildingProperties& props, BadgeType badge, int buildingCount, Game& game);
    void Deinit();
    /// Makes the card as high as given, at most `Size.y`, by giving its picture less room.
    void FitHeight(float height);
    void OnButtonClicked();

    /// Null between `Deinit` and `Init`.
    const BuildingProperties* Props() const { return _props; }
    bool IsUnlocked() const;

private:
    /// A picture and a number that show only for a gain.
    struct Benefit {
        SceneObject* group = nullptr;
        LocalizedText* label = nullptr;

        void Show(std::int64_t gain) const;
    };

    const Currency& Cost() const;
    void ShowPrice();
    void ApplyLook(bool unlocked);
    void ShowBenefitsAndMarkSeen();
    void UpdatePriceColor();
    void OnBalanceChanged(const Currencies& oldBalance, const Currencies& newBalance, const EarnSource&);

    Button* _shopItemButton = nullptr;
    LocalizedText* _buildingLabel = nullptr;
    BuildingPicture* _picture = nullptr;
    Image* _badgeImage = nullptr;
    SceneObject* _well = nullptr;
    SceneObject* _benefits = nullptr;
    float _height = Size.y;
    Benefit _xp, _population, _happiness;
    Image* _priceGroup = nullptr;
    Image* _priceIcon = nullptr;
    LocalizedText* _priceLabel = nullptr;
    SceneObject* _lockedGroup = nullptr;
    LocalizedText* _unlockLevelLabel = nullptr;

    const BuildingProperties* _props = nullptr;
    Game* _game = nullptr;
    bool _buyWithGold = false;
};

} // namespace Mevo
