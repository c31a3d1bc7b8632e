/*
 * Each fake records what the onboarding model asks of it and answers from plain fields that a test
 * sets beforehand or changes midway. OnboardingWorld holds them together, and setup() wires them
 * into the model's Setup through a raw agent pointer and closures that capture the world. The
 * world therefore has to outlive a model built from that setup and must not move meanwhile.
 */
#pragma once
// Stand-ins for what the onboarding model reaches: the agent's login service, the installer of the local model,
// the access answer and the settings opener.

#include "Desktop/LoginServices.h"
#include "Onboarding/V5OnboardingModel.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class FakeAgentService final : public LoginService {
public:
    LoginServiceStatus status() const override { return current; }
    std::optional<QString> registerService() override
    {
        // Counted before the outcome is chosen, so a failed attempt counts too.
        ++registrations;
        // A failure stays set: later attempts fail as well until the test clears it.
        if (failure) {
            current = statusAfterFailure;
            return failure;
        }
        current = statusAfterSuccess;
        return std::nullopt;
    }
    std::optional<QString> unregisterService() override { return std::nullopt; }

    LoginServiceStatus current = LoginServiceStatus::notRegistered;
    LoginServiceStatus statusAfterSuccess = LoginServiceStatus::enabled;
    std::optional<QString> failure;
    LoginServiceStatus statusAfterFailure = LoginServiceStatus::notRegistered;
    int registrations = 0;
};

// Keeps every load it is asked for; the test reports progress and ends them.
class FakeInstaller final : public V5ModelInstaller {
public:
    struct Load {
        std::function<void(double)> progress;
        Done done;
    };
    void load(std::function<void(double)> onProgress, Done done) override
    {
        loads.push_back({std::move(onProgress), std::move(done)});
    }
    std::vector<Load> loads;
};

struct OnboardingWorld {
    FakeAgentService agent;
    std::shared_ptr<FakeInstaller> installer = std::make_shared<FakeInstaller>();
    bool readable = false;
    std::vector<QString> opened;
    std::optional<std::int64_t> modelBytes;

    V5OnboardingModel::Setup setup()
    {
        // The closures read the fields when called, so a test can change readable or modelBytes
        // after the model exists.
        return {.agentService = &agent,
                .accessReadable = [this] { return readable; },
                .openSettings =
                    [this](const QString& address) {
                        opened.push_back(address);
                        return false;
                    },
                .installer = installer,
                .modelBytes = [this] { return modelBytes; }};
    }
};
