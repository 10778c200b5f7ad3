// Asks a settled player for a rating, at a quiet moment, when the server has said so.
#pragma once

#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "values/constants.h"

#include <optional>
#include <string>

namespace Mevo {

class ISecondsPlayedCounter;
class PopupManager;
class RatingManager;
class XPLevel;
struct Sprite;

class RatingRequester final : public Component {
public:
    struct Sources {
        RatingManager& ratingManager;
        Delegate<bool()> hasCompletedAllTutorials;
        Event<>& completedAllTutorialsEvent;
        XPLevel& xpLevel;
        PopupManager& popupManager;
        const ISecondsPlayedCounter& secondsPlayedCounter;
    };

    RatingRequester(const Sprite* gameIcon, const Sprite* fiveStarIcon)
        : _gameIcon(gameIcon), _fiveStarIcon(fiveStarIcon) {}

    void Init(Sources sources);

private:
    void TryRequestRating();
    /// Tries again that many seconds after the event is next raised, or at once.
    template <class... Args>
    void RetryOn(Event<Args...>& event, double seconds = 0);
    void RetryAfter(double seconds);
    Routine RetryRoutine(double seconds);

    void RequestRating();
    void OnLikeGameClicked();
    void OnDislikeGameClicked();
    void UserAgreedToRate();
    void UserDeniedToRate();

    const Sprite* _gameIcon;
    const Sprite* _fiveStarIcon;
    std::optional<Sources> _sources;
    Routine _retryRoutine;
};

namespace StorePageOpener {

void OpenStorePage(const std::string& appID = Constants::AppIdentifier);

inline void OpenRatingPage(const std::string& appID = Constants::AppIdentifier) {
    OpenStorePage(appID);
}

} // namespace StorePageOpener
} // namespace Mevo
