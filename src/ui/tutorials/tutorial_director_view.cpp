/*
 * Puts a tutorial's guidance on the screen and keeps it in step with the game. Targets become
 * functions that look up an object when asked, and these go to the mask and the pointer; the
 * advisor asks back through AreasInSight for what to leave uncovered. Init hands over the
 * director, the grid and the popups, so it has to run before guidance is shown or hidden. The
 * director's events make and drop the running tutorial's view, while OnLateFrame places the quit
 * button and finishes shutting the ways out of a popup.
 */
#include "ui/tutorials/tutorial_director_view.h"

#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/render_queue.h"
#include "engine/graphics/scene/renderer.h"
#include "engine/graphics/scene/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/audio/audio_player.h"
#include "game/buildings/building.h"
#include "game/island/island.h"
#include "popups/generic_popup_request.h"
#include "popups/popup_manager.h"
#include "tutorials/tutorial_director.h"
#include "ui/buildings/building_info_popup.h"
#include "ui/buildings/speedup_popup.h"
#include "ui/popups/popup_manager_view.h"
#include "ui/shop/building_picture.h"
#include "ui/shop/buildings_shop_popup.h"
#include "ui/shop/shop_popup.h"
#include "ui/tools/build_confirm_popup.h"
#include "ui/tutorials/tutorial_views.h"
#include "widgets/assets/sprite_collections.h"
#include "widgets/theme/dialog_frame.h"
#include "widgets/theme/theme.h"
#include "world/camera/camera_operator_2d_view.h"
#include "world/grid/grid_view.h"

#include <algorithm>
#include <tuple>

namespace Mevo {

using namespace Theme;

namespace {

/// How far the quit button stands above the bottom of the window where nothing is in its way.
constexpr float QuitButtonRise = 14;
/// Between the quit button and the buttons below it, where it stands above them.
constexpr float QuitButtonGap = 10;

// Sorts the corners, since a mirrored or turned object can give a rectangle whose min lies beyond
// its max: x from 300 to 100 becomes 100 to 300. Overlaps and intersections count on that order.
Rect Upright(const Rect& area) {
    return {glm::min(area.min, area.max), glm::max(area.min, area.max)};
}

/// Each renderer that draws at or beneath `object`, depth first.
void CollectDrawn(const SceneObject& object, std::vector<const Renderer*>& into) {
    for (const auto& component : object.Components())
        if (const auto* const renderer = dynamic_cast<const Renderer*>(component.get());
            renderer && renderer->IsActiveAndEnabled())
            into.push_back(renderer);
    // An inactive child is left out with everything beneath it. Whether the first object itself is
    // active is for the caller to check.
    for (const auto& child : object.Children())
        if (child->IsActiveSelf()) CollectDrawn(*child, into);
}

// The object must have a RectTransform, which is used without a check.
Rect OnScreen(const SceneObject& object) {
    return Upright(object.Get<RectTransform>()->WorldRect());
}

GuidancePlace PlaceOf(TutorialDirectorView::TextPositionType position) {
    using enum TutorialDirectorView::TextPositionType;
    if (position == CenterScreen) return {Centre};
    // Offsets count upwards, so negative ones hang below the top edge. Every position but the two
    // named here, AdvisorDefault among them, ends up 175 below it.
    return {Top, {0, position == TopCenterScreen ? -80 : -175}};
}

/// The hand reaches from above for what lies along the bottom of the screen.
float HandRotation(TutorialDirectorView::Target target) {
    using enum TutorialDirectorView::Target;
    if (target == ShopMenu || target == RoadMenu) return 200;
    // From the side, its neighbours' buttons would lie under the hand, and from straight above the rewards that
    // stand over it in a low window; it leans between them.
    if (target == CityAdvisorButton) return 120;
    // Anticlockwise from pointing up, 90 would point left with the hand on the right; 100 tips it
    // a little further, so that it comes from the right and slightly above.
    return target == BuildConfirmPopupOKButton ? 100 : 0;
}

// Holds the object by a handle, so once the object is gone the target is null instead of a
// dangling pointer.
GuidanceTarget Following(SceneObject& target) {
    return [followed = Handle<SceneObject>(target)] { return followed.Get(); };
}

template <class View>
View& PopupOf(PopupManagerView& popups, PopupType type) {
    // The popup must exist and be of the type asked for: a cast to a reference throws
    // std::bad_cast on a mismatch rather than giving null.
    return dynamic_cast<View&>(*popups.GetPopup(type));
}

template <class View>
View& Layer(SceneObject& overlay, std::string name) {
    return Box(overlay, std::move(name), {.size = {1, 1}}).Add<View>();
}

} // namespace

// Each initialiser makes a child of this object, so the order in which the members are declared is
// the order of the children. The click handler covers the whole screen, and what has to stay above
// it, such as the quit button, has to be made after it. Reordering the members in the class
// changes this without a change here.
TutorialDirectorView::TutorialDirectorView(SceneObject& hud)
    : _hud(hud),
      _mask(Layer<TutorialMaskView>(Object(), "TutorialMask")),
      _clickHandler(Panel(Object(), {.name = "ClickHandler", .color = {0, 0, 0, 0}}, Cover()).Object()),
      _textBalloon(Layer<TutorialTextBalloonView>(Object(), "TutorialBalloon")),
      _cityAdvisor(Layer<TutorialCityAdvisorView>(Object(), "TutorialAdvisor")),
      _swipingPointer(Layer<TutorialSwipingPointerView>(Object(), "TutorialSwipe")),
      _pointer(Layer<TutorialPointerView>(Object(), "TutorialPointer")),
      _quitButton(TextButton(Object(), Grey, {.name = "QuitTutorial", .label = Localization::Key("tutorial.skip")},
                             {.size = {180, 54}, .anchor = Bottom, .offset = {0, QuitButtonRise}})
                      .Object()) {
    // She asks for the areas instead of being given them, because targets, dialogs and the camera
    // move while she stands there.
    _cityAdvisor.KeepClearOf([this](std::vector<TutorialCityAdvisorView::Sight>& sights) { AreasInSight(sights); });
    _clickHandler.Add<Button>().ClickedEvent.Subscribe(this, &TutorialDirectorView::OnScreenClicked);
    _quitButton.Get<Button>()->ClickedEvent.Subscribe(this, &TutorialDirectorView::OnQuitTutorialClicked);
    // Off until a balloon or the advisor wants taps, as its panel is unseen but spans the screen.
    ToggleClickHandle(false);
}

void TutorialDirectorView::Init(TutorialDirector& director, Mevo::GridView& gridView,
                                PopupManagerView& popupManagerView) {
    _director = &director;
    _gridView = &gridView;
    _popupManagerView = &popupManagerView;
    director.TutorialStartedEvent.Subscribe(this, &TutorialDirectorView::OnTutorialStarted);
    // However a tutorial ends, the same handler takes its view down.
    for (auto* over : {&director.TutorialFinishedEvent, &director.TutorialEndedEvent, &director.TutorialResetEvent})
        over->Subscribe(this, &TutorialDirectorView::OnTutorialOver);
    director.CompletedAllTutorialsEvent.Subscribe(this, &TutorialDirectorView::UpdateQuitButton);
    popupManagerView.PopupShownEvent.Subscribe(this, &TutorialDirectorView::OnPopupShown);
    popupManagerView.PopupHiddenEvent.Subscribe(this, &TutorialDirectorView::OnPopupHidden);
    // A tutorial may have started before the subscription above, and its event will not come
    // again, so it is taken up here.
    if (const auto current = director.CurrentTutorial()) OnTutorialStarted(current);
    UpdateQuitButton();
}

Button& TutorialDirectorView::DemolishButton() const {
    return *_hud.Find("DemolishButton")->Get<Button>();
}

// Turns a target into a function that gives its object. The pieces of the display are found by
// name and used unchecked, so renaming one there means renaming it here.
GuidanceTarget TutorialDirectorView::Locate(Target target) const {
    // For objects that outlast the guidance: the function keeps a plain reference and gives the
    // same object each time.
    const auto fixed = [](const SceneObject& object) -> GuidanceTarget { return [&object] { return &object; }; };
    PopupManagerView& popups = *_popupManagerView;
    const auto category = [&](ShopCategory which) {
        return fixed(PopupOf<ShopPopup>(popups, PopupType::ShopPopup).CategoryButton(which));
    };
    switch (target) {
    case Target::ShopMenu: return fixed(*_hud.Find("ShopButton"));
    case Target::RoadMenu: return fixed(*_hud.Find("RoadButton"));
    case Target::CityAdvisorButton: return fixed(*_hud.Find("AdvisorButton"));
    case Target::ShopMenuResidentialCategory: return category(ShopCategory::Residential);
    case Target::ShopMenuCommercialCategory: return category(ShopCategory::Commercial);
    case Target::ShopMenuDecorationCategory: return category(ShopCategory::Decoration);
    case Target::BuildingShopPopupFirstShopItem:
        // The focused card can change while the shop is open, so the shop is asked again at every
        // call instead of once here.
        return
            [&shop = PopupOf<BuildingsShopPopup>(popups, PopupType::BuildingsShopPopup)] { return shop.FocusedCard(); };
    case Target::BuildConfirmPopupOKButton:
        return fixed(PopupOf<BuildConfirmPopup>(popups, PopupType::BuildConfirmPopup).ConfirmButton());
    case Target::SpeedupPopupButton:
        return fixed(PopupOf<SpeedupPopup>(popups, PopupType::SpeedupPopup).SpeedupButton());
    case Target::UpgradePopupButton: break;
    }
    return fixed(PopupOf<BuildingInfoPopup>(popups, PopupType::BuildingInfoPopup).UpgradeButton());
}

// Gathers the areas of the buttons, texts, named pieces and dialog below a root into `kept`, and
// returns that same object. It is asked for in every frame, so the walk over the tree is repeated
// only when the root is another one, its placement version has moved on, or something collected
// has ended. Each root needs a `Collected` of its own: sharing one between two would make them
// push each other out.
const TutorialDirectorView::Collected&
TutorialDirectorView::Collect(const SceneObject& root, std::initializer_list<const char*> names, Collected& kept) {
    const RectTransform* const frame = root.Get<RectTransform>();
    const auto gone = [](const auto& handles) {
        return std::ranges::any_of(handles, [](const auto& handle) { return !handle; });
    };
    // Each handle is asked only once some component somewhere has ended since they were last asked: each lies apart,
    // so asking is dear.
    const auto stayed = [&] {
        if (kept.endings == Component::Endings()) return true;
        // `hasDialog` tells a dialog that has ended from one that was never there; both leave the
        // handle null, but only the first makes the collection stale.
        if (gone(kept.buttons) || gone(kept.texts) || (kept.hasDialog && !kept.dialog)) return false;
        // Something ended, but nothing of what is kept here. Noting the new count spares asking
        // every handle again until the next ending.
        kept.endings = Component::Endings();
        return true;
    };
    if (frame && kept.root.Get() == &root && kept.version == frame->PlacementVersion() && stayed()) return kept;
    kept.root = &root;
    // Read before anything is measured, so a change that comes in during the measuring leads to
    // another collection instead of being missed.
    kept.version = frame ? frame->PlacementVersion() : 0;
    kept.endings = Component::Endings();
    const std::vector<Button*> buttons = root.GetAllInChildren<Button>();
    kept.buttons.assign(buttons.begin(), buttons.end());
    kept.buttonAreas.clear();
    for (const Button* button : buttons) kept.buttonAreas.push_back(OnScreen(button->Object()));
    const std::vector<Text*> texts = root.GetAllInChildren<Text>();
    kept.texts.assign(texts.begin(), texts.end());
    kept.textAreas.clear();
    // Each is measured, empty or not, so that a later move of any of them reaches the version.
    for (const Text* text : texts)
        if (const Rect area = OnScreen(text->Object()); !text->GetText().empty()) kept.textAreas.push_back(area);
    kept.namedAreas.clear();
    for (const char* name : names)
        if (const SceneObject* const piece = root.Find(name)) {
            // The area is taken before the check for activity, so a hidden piece is measured too.
            // As hidden or absent ones are left out, the areas do not line up with `names` by
            // index.
            if (const Rect area = OnScreen(*piece); piece->IsActiveInHierarchy()) kept.namedAreas.push_back(area);
        }
    const DialogFrame* const dialog = root.GetInChildren<DialogFrame>();
    kept.dialog = dialog;
    kept.hasDialog = dialog != nullptr;
    kept.dialogArea.reset();
    if (dialog) kept.dialogArea = dialog->Frame().WorldRect();
    return kept;
}

// Lists what the advisor should not cover, with weights that rank it: 100 for what the tutorial
// shows and for a dialog's buttons, 10 for the display and for texts, 2 for buildings and 1 for
// the dialog as a whole. One object can go in more than once, as a button does that is pointed at
// and also belongs to the open dialog.
void TutorialDirectorView::AreasInSight(std::vector<TutorialCityAdvisorView::Sight>& sights) const {
    // Covering a button or what the tutorial shows matters far more than covering the rest of a dialog.
    constexpr float Vital = 100;
    // Over the bare town, what the heads-up display shows and takes taps on: the level, the gauges, the counters.
    constexpr float Shown = 10;
    for (const std::optional<Rect>& area : {_mask.Hole(), _pointer.Target(), WorldObjectOnScreen()})
        if (area) sights.push_back({*area, Vital});
    if (_quitButton.IsActiveInHierarchy()) sights.push_back({OnScreen(_quitButton), Vital});
    const Popup* popup = nullptr;
    if (_director && _popupManagerView)
        if (const PopupRequestPtr request = _director->PopupManager().CurrentRequest())
            popup = _popupManagerView->GetPopup(*request);
    // Only the weight of buttons differs between the two uses: 10 on the display, 100 in a dialog.
    // Texts weigh 10 in both.
    const auto controls = [&](const Collected& collected, float buttonWeight) {
        for (const Rect& area : collected.buttonAreas) sights.push_back({area, buttonWeight});
        for (const Rect& area : collected.textAreas) sights.push_back({area, Shown});
    };
    // Either the town with its display counts or the popup does, never both.
    if (!popup) {
        const Collected& hud = Collect(_hud, {"XPLevel"}, _hudInSight);
        for (const Rect& level : hud.namedAreas) sights.push_back({level, Shown});
        controls(hud, Shown);
        // The town that she speaks of, rather than the display, where she must stand over one of them.
        constexpr float Town = 2;
        if (const Camera* const camera = Camera::Main(); camera && _gridView && _director)
            for (const Rect& area : _buildingsOnScreen.Areas(_director->Island().Buildings(), *_gridView, *camera))
                sights.push_back({area, Town});
        return;
    }
    // While the current popup is not active, it adds nothing, and the display is not put in its
    // place.
    if (!popup->IsActiveAndEnabled()) return;
    // The level that a level-up shows is what it is about, and so are the buildings that it brings.
    const Collected& shown = Collect(popup->Object(), {"Medal", "Buildings"}, _popupInSight);
    // Goes in with the default weight of 1, so the free parts of a dialog are the first to be
    // given up.
    if (shown.dialogArea) sights.push_back({*shown.dialogArea});
    controls(shown, Vital);
    for (const Rect& piece : shown.namedAreas) sights.push_back({piece, Vital});
}

std::optional<Rect> TutorialDirectorView::WorldObjectOnScreen() const {
    const SceneObject* const shown = _inSight.Get();
    if (!shown || !shown->IsActiveInHierarchy()) return std::nullopt;
    return DrawnOnScreen(*shown);
}

// Judged where the camera comes to rest, so that she does not hop about while it scrolls.
std::optional<Rect> TutorialDirectorView::DrawnOnScreen(const SceneObject& shown) const {
    const Camera* const camera = Camera::Main();
    if (!camera || !_gridView) return std::nullopt;
    // Asked in every frame, while what draws it seldom changes.
    if (const std::uint64_t changes = RenderQueue::RendererChanges(); changes != _drawnByChanges) {
        // The keys are bare addresses and the lists hold bare pointers, so both are good only
        // while the count of renderer changes stands still. Everything is dropped at once, not
        // just the object asked about.
        _drawnBy.clear();
        _drawnByChanges = changes;
    }
    // An object that nothing draws keeps its empty list, and so is not walked again either.
    const auto [kept, isNew] = _drawnBy.try_emplace(&shown);
    if (isNew) CollectDrawn(shown, kept->second);
    std::optional<Rect> world;
    // Only the list of renderers is kept; their bounds are read anew, so an object that moves is
    // followed.
    for (const Renderer* renderer : kept->second) world = world ? world->Union(renderer->Bounds()) : renderer->Bounds();
    if (!world) return std::nullopt;
    const CameraOperator2DView& view = _gridView->CameraView();
    // What the camera still has to travel is taken off the object's position. With the camera at x
    // 10 on its way to 14, an object at 20 is projected as if at 16: 6 from the camera, just as it
    // will be on arrival.
    const Vec2 ahead = view.Destination() - view.CameraWorldPosition();
    const Vec2 one = camera->WorldToScreenPoint(world->min - ahead),
               other = camera->WorldToScreenPoint(world->max - ahead);
    // The projection may turn an axis over, so the corners are sorted again on the screen.
    return Rect{glm::min(one, other), glm::max(one, other)};
}

// Takes down whatever is up, without asking what that is. It also gives back the buttons shut
// beside the mask and turns the click handler off, through the methods that it calls.
void TutorialDirectorView::Clear() {
    _inSight = nullptr;
    HideMask();
    HidePointer();
    HideTextBalloon();
    HideCityAdvisor();
    HideSwipingPointer();
}

void TutorialDirectorView::ShowPointer(Target target) {
    GuidanceTarget picture;
    if (target == Target::ShopMenuResidentialCategory || target == Target::ShopMenuCommercialCategory ||
        target == Target::ShopMenuDecorationCategory || target == Target::BuildingShopPopupFirstShopItem) {
        // Looks up the card at each call, as the target itself does, and then the picture in it:
        // the well if there is one, else the building's picture. Null means that the card has
        // neither or is not there yet.
        picture = [card = Locate(target)]() -> const SceneObject* {
            const SceneObject* const shown = card();
            if (!shown) return nullptr;
            if (const SceneObject* well = shown->Find("PictureWell")) return well;
            const auto* const building = shown->GetInChildren<BuildingPicture>();
            return building ? &building->Object() : nullptr;
        };
    }
    _pointer.Show(Locate(target), HandRotation(target), std::move(picture));
}

void TutorialDirectorView::PointInPopup(PopupType type, std::string_view button, float rotation) {
    const Popup* const popup = _popupManagerView->GetPopup(type);
    // Without the popup or the button nothing happens, and the pointer stays as it was.
    if (SceneObject* const target = popup ? popup->Object().Find(button) : nullptr) UIPointerTo(*target, rotation);
}

void TutorialDirectorView::BringIntoView(PopupType type, std::initializer_list<std::string_view> pieces) {
    const Popup* const popup = _popupManagerView->GetPopup(type);
    // The pieces are scrolled to one after another, so where a list cannot show them all, the last
    // one named has the final say. Hidden pieces and those outside a list are passed over.
    for (const std::string_view name : pieces)
        if (const SceneObject* const piece = popup ? popup->Object().Find(name) : nullptr;
            piece && piece->IsActiveInHierarchy())
            if (ScrollRect* const list = piece->GetInParents<ScrollRect>()) list->BringIntoView(*piece);
}

void TutorialDirectorView::UIPointerTo(SceneObject& target, float rotation) {
    _pointer.Show(Following(target), rotation);
}

void TutorialDirectorView::WorldPointerTo(GridPoint gridPoint, float rotation) {
    WorldPointerTo(_gridView->GridPointToWorldVector(gridPoint), rotation);
}

void TutorialDirectorView::ShowMask(Target target, bool clickable) {
    const GuidanceTarget located = Locate(target);
    _mask.Show(located, clickable);
    // A target still awaited from an earlier mask must not shut anything beside this one.
    _toShutBeside = nullptr;
    if (!clickable) {
        if (const SceneObject* shown = located())
            ShutWaysOut(*shown);
        else
            _toShutBeside = located;
    }
    UpdateQuitButton();
}

void TutorialDirectorView::ShowMask(SceneObject& target, bool clickable) {
    _mask.Show(Following(target), clickable);
    _toShutBeside = nullptr;
    if (!clickable) ShutWaysOut(target);
    UpdateQuitButton();
}

// They are under the darkness, but would still look as if a tap could reach them.
void TutorialDirectorView::ShutWaysOut(const SceneObject& target) {
    const Popup* const popup = target.GetInParents<Popup>();
    if (!popup) return;
    for (const char* way : {"Close", "Back"})
        if (SceneObject* const found = popup->Object().Find(way))
            if (Button* const button = found->Get<Button>(); button && button->Interactable()) {
                button->SetInteractable(false);
                _shutButtons.emplace_back(button);
            }
}

// A bare place belongs to no popup, so there are no ways out to shut, whether it is clickable or
// not.
void TutorialDirectorView::ShowMask(GuidancePlace place, Vec2 size, bool clickable) {
    _mask.Show(place, size, clickable);
    _toShutBeside = nullptr;
    UpdateQuitButton();
}

void TutorialDirectorView::HideMask() {
    _mask.Hide();
    _toShutBeside = nullptr;
    // The list is swapped for an empty one before the walk, so each button is given back once. A
    // popup may have ended in the meantime; its handles are then null and are skipped.
    for (const Handle<Button>& shut : std::exchange(_shutButtons, {}))
        if (Button* const button = shut.Get()) button->SetInteractable(true);
    UpdateQuitButton();
}

void TutorialDirectorView::ShowTextBalloon(TextPositionType position, ILocalizedString text) {
    ShowTextBalloon(PlaceOf(position), std::move(text));
}

void TutorialDirectorView::ShowTextBalloon(GuidancePlace place, ILocalizedString text) {
    // A balloon always takes taps, while the advisor does so only where her caller asks for it.
    ToggleClickHandle(true);
    _textBalloon.Show(place, std::move(text));
}

void TutorialDirectorView::HideTextBalloon() {
    // The balloon and the advisor share one click handler, so hiding either turns it off for both.
    // When one follows the other, hide the old one before showing the new.
    ToggleClickHandle(false);
    _textBalloon.Hide();
}

void TutorialDirectorView::ShowCityAdvisor(TextPositionType position, ILocalizedString text, bool flip,
                                           bool handleClicks) {
    // A dialog has what she speaks of at its top.
    const PopupRequestPtr popup = _director->PopupManager().CurrentRequest();
    // Only the default position gives way to a dialog; a position that was asked for by name holds
    // even over one.
    const bool overADialog = position == TextPositionType::AdvisorDefault && popup && popup->UseModalBackground();
    ShowCityAdvisor(overADialog ? GuidancePlace{Bottom, {0, 104}} : PlaceOf(position), std::move(text), flip,
                    handleClicks);
}

void TutorialDirectorView::ShowCityAdvisor(GuidancePlace place, ILocalizedString text, bool flip, bool handleClicks) {
    ToggleClickHandle(handleClicks);
    _cityAdvisor.SetFlipped(flip);
    _cityAdvisor.Show(place, std::move(text));
}

void TutorialDirectorView::RewordCityAdvisor(ILocalizedString text) {
    _cityAdvisor.Reword(std::move(text));
}

// Moves the camera so that an area of the grid lies in the part of the screen left free by the
// advisor, the balloon and the popup's bar. The covers are measured at this moment, so whatever is
// to stand beside the area should be shown first.
void TutorialDirectorView::FrameInSight(GridArea area) {
    std::vector<Rect> covers = PlacementCovers();
    if (const SceneObject* balloon = _textBalloon.Object().Find("Balloon"); balloon && balloon->IsActiveInHierarchy())
        covers.push_back(OnScreen(*balloon));
    if (const PopupRequestPtr request = _director->PopupManager().CurrentRequest())
        if (const Popup* popup = _popupManagerView->GetPopup(*request))
            if (const SceneObject* bar = popup->Object().Find("Bar")) covers.push_back(OnScreen(*bar));
    Rect world{_gridView->GridPointToWorldVector(GridPoint(area.Index)), {}};
    // Starts as a single point, so that the union holds the corners of the area and nothing else.
    world.max = world.min;
    // All the corners are joined, because on the screen the outermost points of the area need not
    // be its first and its last.
    for (const GridPoint corner :
         {GridPoint(area.Size.U, 0), GridPoint(0, area.Size.V), GridPoint(area.Size.U, area.Size.V)}) {
        const Vec2 point = _gridView->GridPointToWorldVector(GridPoint(area.Index) + corner);
        world = world.Union({point, point});
    }
    const Camera* const camera = Camera::Main();
    // The height of the area in pixels at the present zoom, or 0 without a camera; its sign is
    // dropped because only the extent counts.
    const float needed =
        camera ? std::abs(camera->WorldToScreenPoint(world.max).y - camera->WorldToScreenPoint(world.min).y) : 0;
    CameraOperator2DView& view = _gridView->CameraView();
    view.Frame(world, CameraOperator2DView::RoomBetween({{0, 0}, Vec2(Screen::Size())}, covers, needed), true);
}

std::vector<Rect> TutorialDirectorView::PlacementCovers() const {
    // Where she was asked to stand, not where she has moved to: she steps aside for what is shown,
    // and the camera must not in turn follow her.
    if (const std::optional<Rect> advisor = _cityAdvisor.AskedArea()) return {*advisor};
    return {};
}

void TutorialDirectorView::HideCityAdvisor() {
    ToggleClickHandle(false);
    _cityAdvisor.Hide();
}

// Above the town only: a popup is left by its own buttons, or in a tutorial's step by the one it points at.
void TutorialDirectorView::UpdateQuitButton() {
    ToggleQuitButton(_director->CanQuitTutorial() && !_director->PopupManager().IsShowingPopup());
}

void TutorialDirectorView::ToggleQuitButton(bool enabled) {
    // Kept as a wish, because the button is placed again in every frame and hidden or shown by it
    // there.
    _quitWanted = enabled;
    PlaceQuitButton();
}

// Measures the display once and returns a function that prices any centre for the button, in
// pixels covered. The areas are copied into it, so it tells about this moment only and should not
// be kept across frames.
std::function<float(Vec2)> TutorialDirectorView::QuitButtonCost() const {
    const Canvas* const canvas = QuitButtonCanvas();
    const float unit = canvas ? canvas->ScaleFactor() : 1;
    const Vec2 size = _quitButton.Get<RectTransform>()->Size() * unit;
    const Vec2 screen(Screen::Size());
    // The middle half of the screen each way is kept free as well: on 1280 by 720 that is x from
    // 320 to 960 and y from 180 to 540.
    std::vector<Rect> clearOf{Rect::FromCentre(screen / 2.0f, screen / 2.0f)};
    for (const Button* button : _hud.GetAllInChildren<Button>()) clearOf.push_back(OnScreen(button->Object()));
    // A label lies on its button, so covering it counts for both and costs more than covering bare
    // button.
    for (const Text* text : _hud.GetAllInChildren<Text>()) clearOf.push_back(OnScreen(text->Object()));
    if (const SceneObject* level = _hud.Find("XPLevel")) clearOf.push_back(OnScreen(*level));
    return [size, screen, clearOf = std::move(clearOf)](Vec2 centre) {
        const Rect own = Rect::FromCentre(centre, size);
        // Rectangles that lie apart can intersect to a negative size, which is cut to 0 here.
        const Vec2 inside = glm::max(Vec2(0), own.Intersection({{0, 0}, screen}).Size());
        // Each pixel beyond the screen costs as much as 1000 covered ones. A button of 180 by 54
        // that sticks out by 10 at the side costs 540000, far more than its own 9720 pixels can
        // cover of any one area.
        float total = (size.x * size.y - inside.x * inside.y) * 1000;
        for (const Rect& area : clearOf)
            if (const Rect both = own.Intersection(area); !both.IsEmpty()) total += both.Size().x * both.Size().y;
        return total;
    };
}

// Below the middle of the window where nothing is in its way, else above the buttons there, else along an edge or in
// a corner.
std::pair<Vec2, float> TutorialDirectorView::QuitButtonPlace() const {
    const Canvas* const canvas = QuitButtonCanvas();
    const float unit = canvas ? canvas->ScaleFactor() : 1;
    const Vec2 size = _quitButton.Get<RectTransform>()->Size() * unit;
    const Vec2 screen(Screen::Size());
    const auto cost = QuitButtonCost();
    const float rise = QuitButtonRise * unit, gap = QuitButtonGap * unit;
    const Vec2 half = size / 2.0f;
    const Vec2 low{screen.x / 2, rise + half.y};
    float lift = 0;
    for (const Button* button : _hud.GetAllInChildren<Button>())
        if (const Rect area = OnScreen(button->Object()); area.Overlaps(Rect::FromCentre(low, size)))
            lift = std::max(lift, area.max.y + gap - (low.y - half.y));
    const float left = rise + half.x, right = screen.x - rise - half.x, top = screen.y - rise - half.y;
    std::vector<Vec2> places{low, low + Vec2(0, lift)};
    // The order is the order of preference: middle heights before outer ones, and right before
    // left.
    for (const float height : {0.5f, 0.375f, 0.625f, 0.25f, 0.75f})
        for (const float x : {right, left}) places.emplace_back(x, screen.y * height);
    for (const Vec2 corner : {Vec2(left, rise + half.y), Vec2(right, rise + half.y), Vec2(left, top), Vec2(right, top),
                              Vec2(screen.x / 2, top)})
        places.push_back(corner);
    Vec2 best = places.front();
    float least = cost(best);
    for (const Vec2 place : places)
        if (least > 0)
            if (const float each = cost(place); each < least) least = each, best = place;
    return {best, least};
}

const Canvas* TutorialDirectorView::QuitButtonCanvas() const {
    // Made on this object, the button hears nothing of its own: its ancestors are this object's while it stays here.
    if (_quitButton.Parent() != &Object()) _quitCanvas.Forget();
    return _quitCanvas.Of(_quitButton);
}

void TutorialDirectorView::PlaceQuitButton() {
    // Before Init there is nobody to ask, so the button stays hidden.
    if (!_quitWanted || !_director || !_popupManagerView) return _quitButton.SetActive(false);
    // The display lays itself out for a new window in the frames after it, and its buttons come and go: where it
    // changed while all of it shows, the button stays unless it now covers more of it than before. Its layout's
    // version goes up again only once it was measured, as choosing does.
    const bool hudShown =
        std::ranges::all_of(_hud.Children(), [](const auto& region) { return region->IsActiveSelf(); });
    const std::uint64_t version = RectTransform::Of(_hud).PlacementVersion();
    // A new window size makes the old place meaningless, so a place is chosen at once, even while
    // part of the display is hidden.
    if (const Vec2 screen(Screen::Size()); screen != _quitPlacedFor) {
        _quitPlacedFor = screen;
        std::tie(_quitPlace, _quitCovers) = QuitButtonPlace();
        _quitMeasuredBeside = RectTransform::Of(_hud).PlacementVersion();
    } else if (hudShown && version != _quitMeasuredBeside) {
        // If the place covered 500 and now covers 300, the button stays and 300 becomes the new
        // measure; a later rise to 400 then makes it choose again.
        if (const float covers = QuitButtonCost()(_quitPlace); covers > _quitCovers)
            std::tie(_quitPlace, _quitCovers) = QuitButtonPlace();
        else
            _quitCovers = covers;
        _quitMeasuredBeside = RectTransform::Of(_hud).PlacementVersion();
    }
    RectTransform& frame = *_quitButton.Get<RectTransform>();
    const Canvas* const canvas = QuitButtonCanvas();
    const float unit = canvas ? canvas->ScaleFactor() : 1;
    const Vec2 size = frame.Size() * unit;
    _quitButton.SetActive(true);
    // The chosen place is a centre in pixels, but a frame is placed by its pivot. With a pivot at
    // the bottom middle, a height of 54 and a centre at 41, that is 41 - 27 = 14.
    const Vec2 pivot = _quitPlace + (frame.Pivot() - 0.5f) * size;
    // The distance from the anchor is divided by the canvas scale, as anchored positions are in
    // canvas units. This takes the parent to span the whole screen.
    const Vec2 at = (pivot - frame.AnchorMin() * Vec2(Screen::Size())) / unit;
    // Differences of up to half a unit are let be, so rounding does not move the frame again in
    // every frame.
    if (glm::distance(at, frame.AnchoredPosition()) > 0.5f) frame.SetAnchoredPosition(at);
}

void TutorialDirectorView::OnLateFrame() {
    if (_toShutBeside)
        if (const SceneObject* const shown = _toShutBeside()) {
            // Shutting is done once, in the first frame in which the target has an object.
            _toShutBeside = nullptr;
            ShutWaysOut(*shown);
        }
    PlaceQuitButton();
}

void TutorialDirectorView::OnScreenClicked() {
    // A tap during an animation only completes it. The tutorial hears of the next one, so a hasty
    // tap does not skip a text that was not yet fully shown.
    if (_cityAdvisor.IsAnimatingAdvisor() || _cityAdvisor.IsAnimatingBalloon()) return _cityAdvisor.FinishAnimations();
    ScreenClickedEvent.Raise();
}

void TutorialDirectorView::OnQuitTutorialClicked() {
    // Nothing ends until the green button is pressed; the red one has a label but no action.
    ShowMessage(_director->PopupManager(),
                {.Title = Localization::Key("quit_tutorial"),
                 .Bodytext = Localization::Key("tutorial_quit_confirm"),
                 .Icon = UISpriteAssetCollection::Instance()->GetAsset(UISpriteType::QuitTutorial),
                 .Greentext = Localization::Key("timewarp_confirm"),
                 .GreenAction = {this, [this] { _director->QuitTutorial(); }},
                 .Redtext = Localization::Key("timewarp_cancel")});
}

void TutorialDirectorView::OnTutorialStarted(const std::shared_ptr<Tutorial>& tutorial) {
    PlaySound(Clip::Tutorial);
    // Stored before Init, so that a popup which Init brings up already reaches the view through
    // OnPopupShown.
    _tutorialView = AddTutorialView(*this, tutorial);
    _tutorialView->Init();
}

void TutorialDirectorView::OnTutorialOver(TutorialType type) {
    // The end of another tutorial than the one on view leaves the guidance alone.
    if (_tutorialView && _tutorialView->Type() != type) return;
    // The member is emptied before Deinit, so events raised during it no longer reach the view.
    // Clear comes last and removes whatever guidance the view left up.
    if (const auto view = std::exchange(_tutorialView, {})) view->Deinit();
    Clear();
}

void TutorialDirectorView::OnPopupShown(Popup& popup) {
    UpdateQuitButton();
    if (_tutorialView) _tutorialView->OnPopupShown(popup);
}

void TutorialDirectorView::OnPopupHidden(Popup& popup) {
    UpdateQuitButton();
    if (_tutorialView)
        _tutorialView->OnPopupHidden(popup);
    else if (!_director->PopupManager().IsShowingPopup())
        _director->TryStartingATutorial();
}

} // namespace Mevo
