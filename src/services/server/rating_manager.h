// Remembers whether the server wants the player asked for a rating, and how the last asking went.
#pragma once

#include "engine/events/event.h"
#include "persistence/storage/storage_dictionary.h"
#include "services/web/web_client.h"

namespace Mevo {

class RatingManager final : public ICanSerialize {
public:
    explicit RatingManager(StorageDictionary storage = {});
    StorageDictionary Serialize() override;

    bool QualifiedForRating() const { return _qualifiedForRating; }
    DateTime LastRatingRequest() const { return _lastRatingRequest; }
    bool HasReviewed() const { return _hasReviewed; }

    /// A token that was not seen before qualifies the player.
    void UpdateRatingQualification(const TextMap& reply);
    void AskedUserForRating(bool agreedToReview);

    Event<> QualifiedForRatingChangedEvent;

private:
    struct Saved;

    StorageDictionary _storage;
    std::vector<std::string> _tokens;
    bool _qualifiedForRating = false;
    DateTime _lastRatingRequest;
    bool _hasReviewed = false;
};

} // namespace Mevo
