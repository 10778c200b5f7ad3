/*
 * Follows the expander and keeps one view for each expansion that is still to be bought or
 * unlocked. Init subscribes and then passes the existing expansions through the same handlers'
 * work, so a loaded town and a running one end up alike. Once no further expansion is to be had,
 * the signs of locked blocks come down.
 */
#include "world/expansions/expander_view.h"

#include "game/expansions/expander.h"
#include "localization/localization.h"
#include "popups/generic_popup_request.h"
#include "world/expansions/expansion_view.h"

namespace Mevo {

void ExpanderView::Init(Expander& expander) {
    _expander = &expander;
    expander.ExpansionAddedEvent.Subscribe(this, &ExpanderView::OnExpansionAdded);
    expander.ExpansionUnlockedEvent.Subscribe(this, &ExpanderView::OnExpansionUnlocked);
    for (const auto& expansion : expander.Expansions()) {
        if (expansion->State() == ExpansionState::Unlocked)
            ClearScenery(expansion->Index());
        else
            OnExpansionAdded(*expansion);
    }
    for (const auto& expansion : expander.LockedExpansions()) OnExpansionAdded(*expansion);
}

void ExpanderView::OnExpansionAdded(Expansion& expansion) {
    if (!_expander->HasNextExpansion()) return RemoveLockedSigns();
    ExpansionView& view = ExpansionView::Create(Object());
    view.Init(_gridView, _cameraOperatorView, expansion);
    _expansionViews.push_back(&view);
}

void ExpanderView::OnExpansionUnlocked(Expansion& expansion) {
    // The view destroys itself when its expansion is unlocked, so its plain pointer must leave the
    // list.
    std::erase_if(_expansionViews, [&](const ExpansionView* view) { return &view->Expansion() == &expansion; });
    ClearScenery(expansion.Index());
    if (_expander->HasNextExpansion()) return;

    RemoveLockedSigns();
    ShowMessage(expansion.PopupManager(),
                {.Title = Localization::Key("max_expansions_reached"),
                 .Bodytext = Localization::Key("max_expansions_reached_message"),
                 .Greentext = Localization::Key("ALERT_GENERIC_OK")},
                true);
}

void ExpanderView::ClearScenery(GridIndex block) {
    // Extracting the record makes a second call for the block do nothing. The handle is tested
    // because an object listed under two blocks may have gone with the first.
    const auto record = _expansionScenery.extract(block);
    if (!record) return;
    for (const Handle<SceneObject>& object : record.mapped())
        if (object) object->Destroy();
}

void ExpanderView::RemoveLockedSigns() {
    // Bought blocks keep their views, through which the player can still unlock them.
    const auto isLocked = [](const ExpansionView* view) { return view->Expansion().State() == ExpansionState::Locked; };
    for (const ExpansionView* view : _expansionViews)
        if (isLocked(view)) view->Object().Destroy();
    std::erase_if(_expansionViews, isLocked);
}

} // namespace Mevo
