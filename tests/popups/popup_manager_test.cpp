/*
 * Checks in which order PopupManager opens, covers and closes popups. Each event appends a sign
 * and the request's letter to one string, which Taken returns and empties, so a test compares
 * whole sequences.
 */
#include "engine/support/engine_test.h"
#include "popups/popup_manager.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

struct NamedRequest : PopupRequest {
    NamedRequest(char letter, bool enqueue) : PopupRequest(PopupType::ShopPopup, {.enqueue = enqueue}), name(letter) {}
    bool IsValid() const override { return valid; }
    char name;
    bool valid = true;
};

class PopupManagerTest : public EngineTest {
protected:
    PopupManagerTest() {
        Record(popups.PopupRequestedEvent, '?');
        Record(popups.PopupOpenedEvent, '+');
        Record(popups.CurrentPopupChangedEvent, '^');
        Record(popups.PopupClosedEvent, '-');
    }

    void Record(Event<const PopupRequestPtr&>& event, char sign) {
        // The cast is unchecked, so every request that goes through this manager must be a
        // NamedRequest.
        event.Subscribe([this, sign](const PopupRequestPtr& request) {
            events += {sign, static_cast<NamedRequest&>(*request).name, ' '};
        });
    }
    auto Open(char name) { return popups.RequestPopup<NamedRequest>(name, false); }
    auto Enqueue(char name) { return popups.RequestPopup<NamedRequest>(name, true); }
    std::string Taken() { return std::exchange(events, {}); }

    PopupManager popups;
    std::string events;
};

// An enqueued request opens at once when nothing is open, as 'a' does, and otherwise waits. A
// request that is not enqueued covers the current one. Closing all open popups spares the waiting
// 'x' and 'y'.
TEST_F(PopupManagerTest, CoveredRequestsReturnAndWaitingOnesOpenInTurn) {
    Enqueue('a');
    Enqueue('x');
    Enqueue('y');
    Open('b');
    EXPECT_EQ(Taken(), "?a +a ^a ?x ?y ?b +b ^b ");

    popups.CloseAllOpenPopups();
    EXPECT_EQ(Taken(), "-a ^b -b +x ^x ");
    popups.CloseCurrentPopup();
    EXPECT_EQ(Taken(), "-x +y ^y ");
}

// 'x' turns invalid while it waits and is passed over without an event.
TEST_F(PopupManagerTest, AfterAnInvalidRequestTheNextWaitingOneOpens) {
    Open('a');
    Enqueue('x')->valid = false;
    Enqueue('y');
    Taken();
    popups.CloseCurrentPopup();
    EXPECT_EQ(Taken(), "-a +y ^y ");
}

TEST_F(PopupManagerTest, ClosingFromARequestUpSparesWhatIsEnqueuedMeanwhile) {
    Open('a');
    const auto middle = Open('b');
    Open('c');
    // This runs after the recorder from the constructor, hence "-c" before "?x". Both new requests
    // keep waiting because 'a' is still open.
    popups.PopupClosedEvent.Subscribe([this] { Enqueue('x'); });
    Taken();
    popups.CloseAllPopupsOnTopOf(middle);
    EXPECT_EQ(Taken(), "-c ?x ^b -b ?x ^a ");
}

TEST_F(PopupManagerTest, ClosingWhatIsNotOpenIsAnError) {
    const auto closed = Open('a');
    popups.ClosePopup(closed);
    popups.ClosePopup(closed);
    Open('b');
    popups.ClosePopup(closed);
    popups.CloseAllPopupsOnTopOf(closed);
    // 'x' only waits behind 'b', so closing it fails differently from closing something already
    // closed.
    popups.ClosePopup(Enqueue('x'));

    EXPECT_THAT(TakeProblems(),
                ElementsAre("Cannot close popup 'ShopPopup' as all popups have already been closed!",
                            "Cannot close popup as it hasn't been opened: ShopPopup",
                            "Cannot close popup on top of ShopPopup as it hasn't been queued.",
                            StartsWith("Wanting to close popup ShopPopup (request: RequestType=NamedRequest,")));
    EXPECT_TRUE(popups.IsCurrentPopup(PopupType::ShopPopup));
}

} // namespace
} // namespace Mevo
