// The record of the agent's start at login follows only a registration that succeeded.
#include "System/AgentRegistration.h"

#include "Defaults/Defaults.h"
#include "Desktop/LoginServices.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Answers with whatever `failure` holds at the time of the call: a text refuses the registration,
// nullopt accepts it. Calls are counted in both cases.
class OneAnswerService final : public LoginService {
public:
    std::optional<QString> failure;
    int registrations = 0;
    LoginServiceStatus status() const override { return LoginServiceStatus::notRegistered; }
    std::optional<QString> registerService() override
    {
        ++registrations;
        return failure;
    }
    std::optional<QString> unregisterService() override { return std::nullopt; }
};
}  // namespace

TEST(AgentRegistration, ASuccessRecordsTheBuildAFailureKeepsTheRecordAsItWas)
{
    QTemporaryDir folder;
    // Kept in a temporary folder, so the user's own record is not touched.
    Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
    // With an older build on record, the test can tell a record left alone from one erased or
    // overwritten.
    defaults.setString(AgentRegistration::kStoredBuildKey, "1.0");
    OneAnswerService service;
    service.failure = QStringLiteral("refusé");
    EXPECT_EQ(AgentRegistration::registerAndRecord(service, defaults, QStringLiteral("2.0")), QStringLiteral("refusé"));
    EXPECT_EQ(defaults.stringValue(AgentRegistration::kStoredBuildKey), "1.0");
    service.failure.reset();
    EXPECT_EQ(AgentRegistration::registerAndRecord(service, defaults, QStringLiteral("2.0")), std::nullopt);
    EXPECT_EQ(defaults.stringValue(AgentRegistration::kStoredBuildKey), "2.0");
    // Both attempts reached the service: the first refusal does not block the second.
    EXPECT_EQ(service.registrations, 2);
}
