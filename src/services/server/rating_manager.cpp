#include "services/server/rating_manager.h"

#include "core/text/strings.h"

#include <unordered_set>

namespace Mevo {

namespace {

constexpr std::string_view TokensKey = "tokens";
constexpr std::string_view QualifiedKey = "qualified";
constexpr std::string_view LastRatingKey = "lastRating";
constexpr std::string_view HasReviewedKey = "hasReviewed";

} // namespace

RatingManager::RatingManager(StorageDictionary storage)
    : _storage(storage),
      _tokens(storage.GetList<std::string>(TokensKey)),
      _qualifiedForRating(storage.Get<bool>(QualifiedKey)),
      _lastRatingRequest(storage.GetDateTime(LastRatingKey)),
      _hasReviewed(storage.Get<bool>(HasReviewedKey)) {}

StorageDictionary RatingManager::Serialize() {
    _storage.Set(TokensKey, _tokens);
    _storage.Set(QualifiedKey, _qualifiedForRating);
    _storage.Set(LastRatingKey, _lastRatingRequest);
    _storage.Set(HasReviewedKey, _hasReviewed);
    return _storage;
}

void RatingManager::UpdateRatingQualification(const TextMap& reply) {
    const std::string* tokens = reply.Find("adjust_tokens");
    if (!tokens) return;
    std::unordered_set<std::string> known(_tokens.begin(), _tokens.end());
    for (const std::string_view token : Strings::Split(*tokens, ',')) {
        if (!known.emplace(token).second) continue;
        _tokens.emplace_back(token);
        if (!std::exchange(_qualifiedForRating, true)) QualifiedForRatingChangedEvent.Raise();
    }
}

void RatingManager::AskedUserForRating(bool agreedToReview) {
    _qualifiedForRating = false;
    _lastRatingRequest = DateTime::UtcNow();
    _hasReviewed = agreedToReview;
}

} // namespace Mevo
