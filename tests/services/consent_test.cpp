/*
 * Checks how the player's consent is asked for, stored and changed, with the game's own dialog and
 * with a scripted SDK that can fail. Request and Manage start the two flows and step a few frames,
 * since answers may arrive from another thread. The answers collect in one list for the whole
 * test, so each check sees those of the earlier requests too.
 */
#include "popups/popup_manager.h"
#include "services/consent/consent_requesters.h"
#include "services/support/online_test.h"

#include <gmock/gmock.h>

#include <thread>

namespace Mevo {
namespace {

using namespace testing;

/// Answers on another thread, with an error once it has a code.
struct ScriptedSdk final : IConsentSdk {
    Requirement PrivacyOptionsRequirement() override { return requirement; }
    bool CanRequestAds() override { return true; }
    ConsentChoice Choice() override { return ConsentChoice::Unanswered; }
    void Update(bool, Callback updated) override {
        // The temporary thread joins when it is destroyed at the end of this statement. The
        // callback thus runs on another thread, yet has finished before Update returns, so the
        // references it captured still hold.
        std::jthread([&] { updated(code ? std::optional(FormError{code, "no"}) : std::nullopt); });
    }
    void LoadConsentForm(Callback) override { throw std::runtime_error("no form"); }
    void ShowPrivacyOptionsForm(Callback dismissed) override { dismissed(std::nullopt); }
    void LoadAndShowConsentFormIfRequired(Callback dismissed) override { dismissed(std::nullopt); }

    Requirement requirement = Requirement::Unknown;
    int code = 0;
};

class ConsentTest : public OnlineTest<> {
protected:
    ConsentTest() { Connect(); }

    void Request() {
        ConsentManager::ConsentRequester().RequestConsent(false, [this](bool consent) { answers.push_back(consent); });
        Step(5);
    }

    void Manage() {
        ConsentExtensions::ManageConsent(ConsentManager::ConsentRequester(), popups);
        Step(5);
    }

    std::vector<bool> answers;
    PopupManager popups;
    const std::shared_ptr<ScriptedSdk> sdk = std::make_shared<ScriptedSdk>();
};

TEST_F(ConsentTest, IsAskedOnceAndOnlyWhenSomethingHasAnAddress) {
    // Without any address there is nothing to consent to, and the request is answered with true
    // without a dialog. That answer is not stored: once the addresses are back, the player is
    // asked.
    const ServiceSettings online = std::exchange(settings, {});
    Connect();
    Request();
    EXPECT_THAT(answers, ElementsAre(true));

    settings = online;
    Connect();
    Request();
    dialog->Answer(false);
    Step(2);
    // After a new start the stored refusal answers the third request, and no dialog opens.
    Connect();
    Request();
    EXPECT_THAT(answers, ElementsAre(true, false, false));
    EXPECT_FALSE(dialog->IsShowing());
}

TEST_F(ConsentTest, DecliningInTheSettingsIsNoFailure) {
    AnswerConsent(true);
    Manage();
    dialog->Answer(false);
    Step(2);
    EXPECT_FALSE(ConsentManager::ConsentRequester().HasConsent());
    EXPECT_FALSE(popups.IsShowingPopup());
}

TEST_F(ConsentTest, EveryFailureOfTheSdkStillAnswers) {
    Engine::Provide<IConsentSdk>(sdk);
    sdk->code = 4;
    Request();
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre(EndsWith("failed with error code 4: no")));
    // Code 3 is logged as an error where code 4 gave only a warning; the caller hears false in
    // both cases.
    sdk->code = 3;
    Request();
    EXPECT_THAT(answers, ElementsAre(false, false));

    sdk->code = 0;
    // The update works now, but loading the form throws. The player asked for this form, so a
    // popup tells of the failure.
    Manage();
    EXPECT_TRUE(popups.IsShowingPopup());
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("code 3"), HasSubstr("'LoadConsentForm' threw an exception")));
}

TEST_F(ConsentTest, TheMakersDialogServesWhereNoFormIsNeededAndAnswersTheLatestCaller) {
    sdk->requirement = IConsentSdk::Requirement::NotRequired;
    Engine::Provide<IConsentSdk>(sdk);
    Request();
    Request();
    EXPECT_EQ(dialog->open.at(0).accept.value, "Accept");
    dialog->Answer(true);
    // Two requests were made, yet only one answer may arrive, since the later caller took the
    // place of the earlier one.
    dialog->Answer(true);
    EXPECT_THAT(answers, ElementsAre(true));
    EXPECT_TRUE(ConsentManager::ConsentRequester().HasConsent());
    EXPECT_FALSE(ConsentManager::ConsentRequester().AllowManageConsent());
}

} // namespace
} // namespace Mevo
