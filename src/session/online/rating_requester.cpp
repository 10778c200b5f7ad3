/*
 * Decides when to ask for a rating and leads the player through the popups. TryRequestRating
 * checks its conditions in order; the first that fails arranges another try by event or timer, and
 * that try starts again from the top. Once all hold, RequestRating puts the first question, and
 * the answers end in UserAgreedToRate or UserDeniedToRate. Init has to come first, since the later
 * steps read _sources.
 */
#include "session/online/rating_requester.h"

#include "game/economy/xp_level.h"
#include "game/stats/seconds_played_counter.h"
#include "localization/localization.h"
#include "platform/links.h"
#include "platform/service_settings.h"
#include "popups/generic_popup_request.h"
#include "popups/popup_manager.h"
#include "services/notifications/notification_data.h"
#include "services/server/rating_manager.h"

namespace Mevo {

namespace {

constexpr int MinimumLevel = 7;
constexpr int DaysAfterDeclining = 7;
constexpr int DaysAfterReviewing = 10;
constexpr std::int64_t MinimumSecondsPlayed = 60;
constexpr double SecondsAfterPopup = 5;

/// The address is the players' own way to us, written as they would type it.
ILocalizedString TextWith(const char* key, std::string_view address) {
    return Localization::Format(Localization::Key(key), {Localization::Verbatim(std::string(address))});
}

// Makes every question non-dismissable, so that the player goes on through one of its buttons.
void Ask(PopupManager& popups, GenericPopupContent content) {
    content.Dismissable = false;
    ShowMessage(popups, std::move(content), true);
}

} // namespace

void RatingRequester::Init(Sources sources) {
    _sources.emplace(std::move(sources));
    TryRequestRating();
}

// Waits for one occurrence of the event, then tries again at once or after the given seconds. The
// event is captured by reference and must outlive the subscription.
template <class... Args>
void RatingRequester::RetryOn(Event<Args...>& event, double seconds) {
    event.Subscribe(this, [this, &event, seconds] {
        // Removed before the new try, which may subscribe to the same event again: a rise from
        // level 5 to 6 is still below the minimum. Unsubscribing afterwards would remove that new
        // subscription.
        event.UnsubscribeAll(this);
        if (seconds > 0)
            RetryAfter(seconds);
        else
            TryRequestRating();
    });
}

void RatingRequester::TryRequestRating() {
    // Drops a pending timer, so that a try started by other means does not leave a second one
    // running.
    std::exchange(_retryRoutine, {}).Stop();
    // With neither a store page to rate on nor an address for feedback, no answer could lead anywhere.
    if (const ServiceSettings& settings = ServiceSettings::Current();
        settings.storeUrl.empty() && settings.feedbackAddress.empty())
        return;
    // The names are bound by position and must follow the order of the members of Sources.
    const auto& [rating, hasCompletedAllTutorials, completedAllTutorialsEvent, level, popups, counter] = *_sources;
    if (!rating.QualifiedForRating()) return RetryOn(rating.QualifiedForRatingChangedEvent);
    if (!hasCompletedAllTutorials()) return RetryOn(completedAllTutorialsEvent);
    if (level.Level() < MinimumLevel) return RetryOn(level.LevelChangedEvent);
    // The pause starts when the popup closes. All conditions are then checked again, as another
    // popup may have opened meanwhile.
    if (popups.IsShowingPopup()) return RetryOn(popups.PopupClosedEvent, SecondsAfterPopup);

    // The wait depends on the last answer. Two days after declining, 5 of the 7 days remain, so
    // the next try is 432000 seconds away.
    const TimeSpan gate = TimeSpan::FromDays(rating.HasReviewed() ? DaysAfterReviewing : DaysAfterDeclining);
    const TimeSpan elapsed = DateTime::UtcNow() - rating.LastRatingRequest();
    if (elapsed < gate) return RetryAfter((gate - elapsed).TotalSeconds());
    // After 45 seconds of play the next try comes in 15.
    if (counter.SecondsPlayed() < MinimumSecondsPlayed)
        return RetryAfter(static_cast<double>(MinimumSecondsPlayed - counter.SecondsPlayed()));
    RequestRating();
}

void RatingRequester::RetryAfter(double seconds) {
    _retryRoutine = StartRoutine(RetryRoutine(seconds));
}

Routine RatingRequester::RetryRoutine(double seconds) {
    co_await RealSeconds(seconds);
    // Cleared first, because TryRequestRating stops whatever this handle holds, which would be the
    // routine now running.
    _retryRoutine = {};
    TryRequestRating();
}

// Nothing is recorded at this question; either answer leads to a second step that does so.
void RatingRequester::RequestRating() {
    Ask(_sources->popupManager, {.Title = Localization::Key("rating_appreciate_your_feedback"),
                                 .Bodytext = Localization::Format(Localization::Key("rating_do_like_playing"),
                                                                  {Localization::Key("game_name")}),
                                 .Icon = _gameIcon,
                                 .Greentext = Localization::Key("rating_yes"),
                                 .GreenAction = {this, &RatingRequester::OnLikeGameClicked},
                                 .Redtext = Localization::Key("rating_not_really"),
                                 .RedAction = {this, &RatingRequester::OnDislikeGameClicked}});
}

void RatingRequester::OnLikeGameClicked() {
    if (ServiceSettings::Current().storeUrl.empty()) return UserDeniedToRate(); // there is nowhere to rate
    Ask(_sources->popupManager, {.Title = Localization::Key("thank_you"),
                                 .Bodytext = Localization::Key("rating_rate_game_description"),
                                 .Icon = _fiveStarIcon,
                                 .Greentext = Localization::Key("rating_yeah_sure"),
                                 .GreenAction = {this, &RatingRequester::UserAgreedToRate},
                                 .Redtext = Localization::Key("no_thanks"),
                                 .RedAction = {this, &RatingRequester::UserDeniedToRate}});
}

// Both buttons record a refusal, since neither leads to the store page. Without an address there
// is nothing to show, and the refusal is recorded at once.
void RatingRequester::OnDislikeGameClicked() {
    const std::string& address = ServiceSettings::Current().feedbackAddress;
    if (address.empty()) return UserDeniedToRate();
    Ask(_sources->popupManager, {.Title = Localization::Key("rating_sorry_to_hear"),
                                 .Bodytext = TextWith("rating_feedback_at", address),
                                 .Icon = _gameIcon,
                                 .Greentext = Localization::Key("rating_will_do"),
                                 .GreenAction = {this, &RatingRequester::UserDeniedToRate},
                                 .Redtext = Localization::Key("no_thanks"),
                                 .RedAction = {this, &RatingRequester::UserDeniedToRate}});
}

// The answer is recorded before the page opens, so it does not depend on the player coming back.
void RatingRequester::UserAgreedToRate() {
    _sources->ratingManager.AskedUserForRating(true);
    StorePageOpener::OpenRatingPage();
}

// Also the end of the paths where the store page or the feedback address is not configured.
void RatingRequester::UserDeniedToRate() {
    _sources->ratingManager.AskedUserForRating(false);
}

// The id is appended to the prefix unchanged.
void StorePageOpener::OpenStorePage(const std::string& appID) {
    Links::Open(std::string(Links::StorePagePrefix) + appID);
}

} // namespace Mevo
