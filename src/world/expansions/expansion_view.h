// The for-sale sign on a block of land. It takes itself down when the block is unlocked.
#pragma once

#include "engine/input/pointer_events.h"
#include "world/camera/lod_views.h"

#include <memory>

namespace Mevo {

class CurrencyAnimationSource;
class Expansion;
class GridObjectView;
class GridView;
class OverlayIconManager;
// Tweener lives in this inline namespace; declared directly in Mevo, it would be a second,
// different class.
inline namespace Tweening {
class Tweener;
}

class ExpansionView final : public Component, public IPointerClickHandler {
public:
    // The components and the sign that Create makes, all within one object's tree. As references
    // they must be bound at construction.
    struct Parts {
        GridObjectView& gridObjectView;
        OverlayIconManager& icons;
        CurrencyAnimationSource& currencyAnimSource;
        LODSpriteRendererView& lodView;
        SceneObject& buySign;
        Tweener& idleAnimation;
    };

    static ExpansionView& Create(SceneObject& parent);
    explicit ExpansionView(const Parts& parts) : _parts(parts) {}

    void Init(GridView& gridView, CameraOperator2DView& cameraOperatorView, Mevo::Expansion& expansion);
    // Valid only after Init. The method hides the class of the same name, hence the qualified
    // Mevo::Expansion in this class.
    Mevo::Expansion& Expansion() const { return *_expansion; }
    void OnPointerClick(PointerEventData&) override;

private:
    void OnBought();
    void OnUnlocked();
    void OpenUnlockPopup();
    void Unlock();

    Parts _parts;
    std::shared_ptr<Mevo::Expansion> _expansion;
};

} // namespace Mevo
