// A building on the island: its look and icons follow the model, and taps on it become popup requests.
#pragma once

#include "engine/input/pointer_events.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

#include <memory>

namespace Mevo {

class Building;
class CameraOperator2DView;
class ConstructionSite;
class ConstructionSiteView;
class CurrencyAnimationSource;
class GridObjectView;
class GridView;
class OverlayIconManager;
class OverlayPlingManager;
class PolygonCollider2D;
class PopupRequest;
class SpriteRenderer;
class UpspeedableProcess;
struct Sprite;

// The view is useful only after Init: _gridView, _cameraOperator and _building are empty until
// then, while everything in Parts is there from construction. Building progress, demolition and
// upgrades each have a pair or more of private On... handlers, and the Show... methods put up the
// matching balloon or timer.
class BuildingView final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IBeginDragHandler,
                           public IPointerClickHandler {
public:
    static constexpr float LongPressDelay = 0.35f;
    // In bytes this is 255, 238, 223: a white that leans slightly towards orange, at full opacity.
    static constexpr Color GreyScaleTintColor{1, 0.9333333f, 0.8745098f, 1};
    static constexpr Color DemolishTintColor{1, 0, 0, 1};

    /// All on the view's own object.
    struct Parts {
        // These are references, so each part has to exist before the view is constructed and must
        // outlive it. For the same reason a Parts can be copied but not assigned to.
        SpriteRenderer& sprite;
        PolygonCollider2D& collider;
        GridObjectView& gridAreaView;
        OverlayIconManager& icons;
        OverlayPlingManager& plings;
        CurrencyAnimationSource& currencyAnimSource;
    };

    // The sprite is kept as a reference, not copied, so a temporary must not be passed here.
    BuildingView(Parts parts, const Mevo::Sprite& constructionSiteSprite)
        : _parts(parts), _constructionSiteSprite(constructionSiteSprite) {}

    void Init(GridView& gridView, CameraOperator2DView& camera2d, Mevo::Building& building);

    // Dereferences without a check, as CameraOperator does, so both may be called only after Init.
    // The method hides the class name inside this class, which is why the type is written
    // Mevo::Building here; Sprite is in the same position.
    Mevo::Building& Building() const { return *_building; }
    CameraOperator2DView& CameraOperator() const { return *_cameraOperator; }
    SpriteRenderer& Sprite() const { return _parts.sprite; }
    PolygonCollider2D& Collider() const { return _parts.collider; }
    OverlayIconManager& IconManager() const { return _parts.icons; }
    OverlayPlingManager& PlingManager() const { return _parts.plings; }

    void MarkForDemolishing(bool mark);
    void UpdateBuildingStateLook();

    void OpenSpeedupPopup();
    void OpenCompleteBuildingPopup();
    void OpenBuildingPopup();

    void OnPointerDown(PointerEventData& pointer) override;
    // A release and the start of a drag both call off the pending long press, so only a press that
    // is held in place can become one.
    void OnPointerUp(PointerEventData&) override { CancelLongPress(); }
    void OnBeginDrag(PointerEventData&) override { CancelLongPress(); }
    void OnPointerClick(PointerEventData& pointer) override;

private:
    ConstructionSite& Construction() const;
    void InitBuildingBehaviour();

    void ShowTimer(float seconds, const std::shared_ptr<UpspeedableProcess>& process, int iconLayer);
    void ShowConstructingSpeedupBalloon();
    void ShowRequireBuildingMaterialsBalloon(bool playSound);
    void ShowDemolishingSpeedupBalloon();
    void ShowUpgradingSpeedupBalloon();

    void OnConstructionFinished();
    void OnConstructionCompleted();
    void OnDemolishStarted();
    void OnDemolishCompleted();
    void OnUpgradeStarted();
    void OnUpgradeCompleted();
    void OnBuildingUnlocked();
    void OnBuildingHasRoad();
    void OnShowUpgradeLevelBalloon();
    void OnHideBuildingSprite();

    void OnCompleteConstructionClicked();
    void CompleteConstruction(bool purchaseMissingCurrencies);
    void OnLongPress();
    void CancelLongPress();

    Parts _parts;
    const Mevo::Sprite& _constructionSiteSprite;
    GridView* _gridView = nullptr;
    CameraOperator2DView* _cameraOperator = nullptr;
    // Shared ownership keeps the building, and so the parts of it that other views point to, alive
    // for as long as this view holds it.
    std::shared_ptr<Mevo::Building> _building;
    Handle<ConstructionSiteView> _constructionSiteObject;
    // Weak, so the view does not keep the request alive; once its owners let go of it, lock()
    // gives null.
    std::weak_ptr<PopupRequest> _completeBuildingRequest;
};

} // namespace Mevo
