#pragma once
// The onboarding's vocabulary: where the user is (the six steps) and how far the set-up has come (the agent's
// registration, the disk access answer and the local model). Plain values, any thread.

#include <QMetaType>
#include <QString>

#include <array>
#include <optional>

enum class V5OnboardingStep { welcome, privacy, background, permission, engine, ready };

namespace V5OnboardingSteps {

inline constexpr std::array<V5OnboardingStep, 6> kAllCases = {
    V5OnboardingStep::welcome,    V5OnboardingStep::privacy, V5OnboardingStep::background,
    V5OnboardingStep::permission, V5OnboardingStep::engine,  V5OnboardingStep::ready};

// The case name: "welcome" ... "ready". Also the step's identity.
QString rawValue(V5OnboardingStep step);
// Nothing for any text other than the six raw values.
std::optional<V5OnboardingStep> fromRawValue(const QString& raw);
// The milestone's name: "Bienvenue" ... "Prêt".
QString shortName(V5OnboardingStep step);
// "Étape 3 sur 6".
QString counter(V5OnboardingStep step);
// Its place in the list of all cases, from 0.
int position(V5OnboardingStep step);
std::optional<V5OnboardingStep> previous(V5OnboardingStep step);
std::optional<V5OnboardingStep> next(V5OnboardingStep step);

}  // namespace V5OnboardingSteps

// The background agent's registration at login. Two failures are equal when their reasons are.
struct V5OnboardingAgent {
    Q_GADGET
    Q_PROPERTY(QString kindName READ kindName CONSTANT)
    Q_PROPERTY(QString reason MEMBER reason CONSTANT)
public:
    enum class Kind { failed, unknown, enabled, requiresApproval };
    Kind kind = Kind::unknown;
    QString reason;  // failed only

    static V5OnboardingAgent failed(QString why) { return {Kind::failed, std::move(why)}; }
    static V5OnboardingAgent unknown() { return {Kind::unknown, {}}; }
    static V5OnboardingAgent enabled() { return {Kind::enabled, {}}; }
    static V5OnboardingAgent requiresApproval() { return {Kind::requiresApproval, {}}; }

    // "failed", "unknown", "enabled", "requiresApproval".
    QString kindName() const;
    friend bool operator==(const V5OnboardingAgent&, const V5OnboardingAgent&) = default;
};

enum class V5OnboardingAccess { granted, denied, declined };

namespace V5OnboardingAccesses {
// "granted", "denied", "declined".
QString rawValue(V5OnboardingAccess access);
}  // namespace V5OnboardingAccesses

// The local language model. Two installations are equal when their fractions are.
struct V5OnboardingEngineState {
    Q_GADGET
    Q_PROPERTY(QString kindName READ kindName CONSTANT)
    Q_PROPERTY(double fraction MEMBER fraction CONSTANT)
    Q_PROPERTY(QString reason MEMBER reason CONSTANT)
public:
    enum class Kind { installing, failed, unknown, absent, ready };
    Kind kind = Kind::absent;
    double fraction = 0;  // installing only, 0...1
    QString reason;       // failed only

    // A fraction outside 0...1 is brought to the nearer end, one that is not a number to 0.
    static V5OnboardingEngineState installing(double fraction);
    static V5OnboardingEngineState failed(QString why) { return {Kind::failed, 0, std::move(why)}; }
    static V5OnboardingEngineState unknown() { return {Kind::unknown, 0, {}}; }
    static V5OnboardingEngineState absent() { return {Kind::absent, 0, {}}; }
    static V5OnboardingEngineState ready() { return {Kind::ready, 0, {}}; }

    // "installing", "failed", "unknown", "absent", "ready".
    QString kindName() const;
    friend bool operator==(const V5OnboardingEngineState&, const V5OnboardingEngineState&) = default;
};

Q_DECLARE_METATYPE(V5OnboardingAgent)
Q_DECLARE_METATYPE(V5OnboardingEngineState)
