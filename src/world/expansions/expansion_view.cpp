/*
 * Builds the sign's objects and takes the player from buying a block to unlocking it. Create only
 * assembles the parts; Init must follow before the view is used, since it supplies the expansion
 * that the handlers read. A click opens the popup that suits the expansion's state, and the
 * expansion's events, not the click, change what is shown: first an icon in place of the sign,
 * then nothing at all.
 */
#include "world/expansions/expansion_view.h"

#include "core/tweening/tracks.h"
#include "engine/graphics/pictures/sprite.h"
#include "engine/input/collider_2d.h"
#include "engine/math/random.h"
#include "game/buildings/materials_requests.h"
#include "game/expansions/buy_expansion_popup_request.h"
#include "popups/popup_manager.h"
#include "widgets/currency/currency_animation_source.h"
#include "world/grid/grid_object_view.h"
#include "world/grid/grid_view.h"
#include "world/layers.h"
#include "world/overlays/overlay_icon_manager.h"
#include "world/overlays/overlay_manager.h"

namespace Mevo {

ExpansionView& ExpansionView::Create(SceneObject& parent) {
    const Sprite& sprite = Sprites::Get("for_sale_sign");
    const Vec2 middleOfBlock = GridMatrix().Transform(Mevo::Expansion::Size.Half());

    SceneObject& object = parent.CreateChild("expansion");
    SceneObject& post = object.CreateChild("Post");
    // The root stays at its parent's origin and the post carries the shift to the block's middle.
    // The sign hangs below the post, so that its scaling and hiding leave the post as it is.
    post.SetLocalPosition(middleOfBlock);
    SceneObject& sign = post.CreateChild("ForSaleSign");
    auto& renderer = sign.Add<SpriteRenderer>(&sprite, SortingLayers::GridObjects);

    auto& collider = object.Add<PolygonCollider2D>(sprite.outline);
    // The collider sits on the root, beside the click handler, and so needs the post's shift as
    // its own offset. There it also outlasts the sign, which is hidden once the block is bought.
    collider.SetOffset(middleOfBlock);
    collider.SetRenderer(&renderer);

    auto& breathing = sign.Add<Tweener>(TweenerSettings{.loop = true});
    breathing.AddTrack<TransformScaleYTweenerTrack>(
        sign, {.from = 1, .to = 1.04f, .duration = 2.4f, .curve = Curve::ThereAndBack()});

    return object.Add<ExpansionView>(Parts{
        .gridObjectView = object.Add<GridObjectView>(&renderer),
        .icons = object.Add<OverlayIconManager>(),
        .currencyAnimSource =
            post.Add<CurrencyAnimationSource>(CurrencyAnimType::Any, CurrencyAnimPositionType::WorldPosition),
        .lodView = post.Add<LODSpriteRendererView>(std::vector{&renderer}, LODRange{}),
        .buySign = sign,
        .idleAnimation = breathing,
    });
}

void ExpansionView::Init(GridView& gridView, CameraOperator2DView& cameraOperatorView, Mevo::Expansion& expansion) {
    // Shares ownership, so the expansion lives at least as long as this view; it must already be
    // held by a shared_ptr.
    _expansion = expansion.shared_from_this();
    Object().SetName("expansion" + expansion.Index().ToString());
    _parts.gridObjectView.Init(gridView, expansion);
    _parts.lodView.Init(cameraOperatorView);
    _parts.currencyAnimSource.Init(&expansion);

    gridView.HideBuildingSpritesEvent.Subscribe(
        this, [this](GridView&, bool hidden) { _parts.icons.UpdateBuildingSpritesHidden(hidden); });
    // The event reports only later changes, so the present state is read once here.
    if (gridView.HideBuildingSprites()) _parts.icons.UpdateBuildingSpritesHidden(true);
    // So that neighbouring signs do not move in step.
    _parts.idleAnimation.PlayWithOffset(Random::Range(0.0f, _parts.idleAnimation.AnimationTime()));

    expansion.BoughtEvent.Subscribe(this, &ExpansionView::OnBought);
    expansion.UnlockedEvent.Subscribe(this, &ExpansionView::OnUnlocked);
    // An expansion may arrive already bought, with its event long past, so the handler is called
    // by hand. This comes last because the handlers use the parts set up above.
    if (expansion.State() == ExpansionState::Unlocked) OnUnlocked();
    if (expansion.State() == ExpansionState::Bought) OnBought();
}

void ExpansionView::OnPointerClick(PointerEventData&) {
    if (_expansion->State() == ExpansionState::Locked)
        _expansion->PopupManager().RequestPopup<BuyExpansionPopupRequest>(*_expansion);
    else if (_expansion->State() == ExpansionState::Bought)
        OpenUnlockPopup();
}

void ExpansionView::OnBought() {
    // The icon and a click on the block both lead to the unlock popup.
    _parts.icons.SetIcon(OverlayIconType::Locked, {this, &ExpansionView::OpenUnlockPopup});
    _parts.buySign.SetActive(false);
}

void ExpansionView::OnUnlocked() {
    _parts.icons.RemoveIcon(OverlayIconType::Locked);
    OverlayManager::Instance()->RemoveOverlay(Object());
    Object().Destroy();
}

void ExpansionView::OpenUnlockPopup() {
    _expansion->PopupManager().RequestPopup<UnlockExpansionPopupRequest>(*_expansion,
                                                                         Action{this, &ExpansionView::Unlock});
}

void ExpansionView::Unlock() {
    _expansion->Unlock(false);
    _expansion->PopupManager().CloseCurrentPopup();
}

} // namespace Mevo
