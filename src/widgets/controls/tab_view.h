// A strip of tabs, of which one is active.
#pragma once

#include "engine/events/event.h"
#include "engine/scene/component.h"

#include <vector>

namespace Mevo {

class Image;
struct Sprite;

class TabButtonView final : public Component {
public:
    TabButtonView(Image& background, const Sprite* activeSprite, const Sprite* inactiveSprite)
        : _buttonBackground(background), _activeTabSprite(activeSprite), _inactiveTabSprite(inactiveSprite) {}

    bool IsActive() const { return _isActive; }
    void SetIsActive(bool isActive);

private:
    Image& _buttonBackground;
    const Sprite* _activeTabSprite;
    const Sprite* _inactiveTabSprite;
    bool _isActive = false;
};

class TabView final : public Component {
public:
    /// Listens to the Button on each tab's object. The first tab is active.
    explicit TabView(std::vector<TabButtonView*> orderedTabButtonViews);

    int ActiveTabIndex() const { return _activeTabIndex; }
    /// Raises the event also for the tab that is already active.
    void SetActiveTabIndex(int index);

    void OnTabButtonClicked(TabButtonView& tabButtonView);

    /// The old index and the new one.
    Event<int, int> TabIndexChangedEvent;

private:
    std::vector<TabButtonView*> _orderedTabButtonViews;
    int _activeTabIndex = 0;
};

} // namespace Mevo
