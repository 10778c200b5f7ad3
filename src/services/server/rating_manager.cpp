/*
 * Turns a server reply into a flag that the player may be asked for a rating, and stores it with
 * the tokens behind it. One field list drives both restoring and writing, so the two cannot
 * disagree about a key.
 */
#include "services/server/rating_manager.h"

#include "core/text/strings.h"
#include "persistence/storage/stored_field.h"

#include <unordered_set>

namespace Mevo {

namespace {} // namespace

struct RatingManager::Saved {
    static constexpr FieldList Fields{
        Field(&RatingManager::_tokens, "tokens"), Field(&RatingManager::_qualifiedForRating, "qualified"),
        Field(&RatingManager::_lastRatingRequest, "lastRating"), Field(&RatingManager::_hasReviewed, "hasReviewed")};
};

RatingManager::RatingManager(StorageDictionary storage) : _storage(storage) {
    Saved::Fields.Restore(storage, *this);
}

StorageDictionary RatingManager::Serialize() {
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

void RatingManager::UpdateRatingQualification(const TextMap& reply) {
    const std::string* tokens = reply.Find("adjust_tokens");
    if (!tokens) return;
    std::unordered_set<std::string> known(_tokens.begin(), _tokens.end());
    for (const std::string_view token : Strings::Split(*tokens, ',')) {
        // The set starts with the stored tokens and grows here, so a token repeated within one
        // reply is skipped too.
        if (!known.emplace(token).second) continue;
        _tokens.emplace_back(token);
        // The flag is already true when handlers run, and further new tokens raise nothing while
        // it stays true.
        if (!std::exchange(_qualifiedForRating, true)) QualifiedForRatingChangedEvent.Raise();
    }
}

void RatingManager::AskedUserForRating(bool agreedToReview) {
    _qualifiedForRating = false;
    _lastRatingRequest = DateTime::UtcNow();
    _hasReviewed = agreedToReview;
}

} // namespace Mevo
