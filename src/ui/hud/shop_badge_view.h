// The shop button's count of buildings that the player has not looked at yet. Its object is the badge.
#pragma once

#include "engine/scene/component.h"

namespace Mevo {

class Game;
class LocalizedText;

class ShopBadgeView final : public Component {
public:
    explicit ShopBadgeView(LocalizedText& label) : _label(label) {}

    void Init(Game& game);

private:
    void UpdateBadge();

    LocalizedText& _label;
    Game* _game = nullptr;
};

} // namespace Mevo
