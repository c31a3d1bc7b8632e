#pragma once
// The background agent's start at login and its record: the build whose registration last succeeded, kept in the
// settings under "orvanel.agent.buildEnregistre". Each launch compares the record with its own build and
// unregisters a registration the record does not vouch for before registering again, so every place that
// registers the agent writes the record when the registration succeeds; a failed registration leaves it as it was.

#include <QString>

#include <optional>

class Defaults;
class LoginService;

namespace AgentRegistration {
inline constexpr char kStoredBuildKey[] = "orvanel.agent.buildEnregistre";

// Registers `service`; on success records `build`. Nothing on success, else the system's description of the failure.
std::optional<QString> registerAndRecord(LoginService& service, Defaults& defaults, const QString& build);
}  // namespace AgentRegistration
