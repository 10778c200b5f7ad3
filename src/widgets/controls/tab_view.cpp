/*
 * Moves the active look along an ordered row of tabs. Clicks and outside callers both go through
 * SetActiveTabIndex, which tells listeners the old and the new index.
 */
#include "widgets/controls/tab_view.h"

#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

#include <algorithm>

namespace Mevo {

void TabButtonView::SetIsActive(bool isActive) {
    _isActive = isActive;
    _buttonBackground.SetSprite(isActive ? _activeTabSprite : _inactiveTabSprite);
}

TabView::TabView(std::vector<TabButtonView*> orderedTabButtonViews)
    : _orderedTabButtonViews(std::move(orderedTabButtonViews)) {
    for (TabButtonView* tab : _orderedTabButtonViews)
        if (auto* button = tab->Object().Get<Button>())
            button->ClickedEvent.Subscribe(this, [this, tab] { OnTabButtonClicked(*tab); });
    // Throws on an empty list, so a view needs at least one tab.
    _orderedTabButtonViews.at(0)->SetIsActive(true);
}

void TabView::SetActiveTabIndex(int index) {
    const int last = int(_orderedTabButtonViews.size()) - 1;
    if (index < 0 || index > last)
        return Log::Warning("Cannot change ActiveTabIndex to {} because it it our of bounds[0~{}]", index, last);
    const int oldIndex = std::exchange(_activeTabIndex, index);
    // Off before on: choosing the active tab again would otherwise leave it dark. The event is
    // raised then too, with equal indices.
    _orderedTabButtonViews[oldIndex]->SetIsActive(false);
    _orderedTabButtonViews[index]->SetIsActive(true);
    TabIndexChangedEvent.Raise(oldIndex, index);
}

void TabView::OnTabButtonClicked(TabButtonView& tabButtonView) {
    // A tab not in the list gives an index one past the end, which is refused with a warning.
    SetActiveTabIndex(int(std::ranges::find(_orderedTabButtonViews, &tabButtonView) - _orderedTabButtonViews.begin()));
}

} // namespace Mevo
