/*
 * Ties the record to the outcome: the build is written only after the registration returns no
 * failure text, which is otherwise passed on.
 */
#include "System/AgentRegistration.h"

#include "Defaults/Defaults.h"
#include "Desktop/LoginServices.h"

namespace AgentRegistration {

std::optional<QString> registerAndRecord(LoginService& service, Defaults& defaults, const QString& build)
{
    std::optional<QString> failure = service.registerService();
    if (!failure) defaults.setString(kStoredBuildKey, build.toStdString());
    return failure;
}

}  // namespace AgentRegistration
