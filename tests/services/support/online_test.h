// An engine whose services all lead to a loopback server, with a system dialog that the test answers.
#pragma once

#include "engine/routines/routine_runner.h"
#include "engine/support/engine_test.h"
#include "platform/service_settings.h"
#include "platform/support/recorded_platform.h"
#include "services/consent/consent_manager.h"
#include "services/support/loopback_server.h"

namespace Mevo {

/// `Base` is EngineTest or a fixture derived from it.
template <class Base = EngineTest>
class OnlineTest : public Base {
protected:
    OnlineTest() {
        this->setup.http = server.Transport();
        settings.gameServicesUrl = settings.analyticsUrl = settings.remoteConfigUrl = server.Url();
    }

    /// Starts a new engine with `settings`.
    void Connect() {
        this->Relaunch();
        Engine::Provide<ServiceSettings>(std::make_shared<ServiceSettings>(settings));
        Engine::Provide<ISystemDialog>(dialog);
    }

    /// Returns the seconds that it took.
    double Run(const Routine& routine) {
        const double start = this->clock->MonotonicSeconds();
        RoutineRunner::Instance().StartRoutine(routine);
        while (!routine.IsDone() && this->clock->MonotonicSeconds() < start + 60) this->Step();
        EXPECT_TRUE(routine.HasReturned());
        return this->clock->MonotonicSeconds() - start;
    }

    void AnswerConsent(bool accepts) {
        ConsentManager::ConsentRequester().RequestConsent(true, {});
        this->Step(5);
        dialog->Answer(accepts);
        this->Step(2);
    }

    LoopbackServer server;
    ServiceSettings settings;
    const std::shared_ptr<RecordedDialogs> dialog = std::make_shared<RecordedDialogs>();
};

} // namespace Mevo
