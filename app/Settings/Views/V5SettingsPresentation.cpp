/*
 * Builds the settings page's value from stored settings and measured inputs, and derives a few
 * answers from it. build() reads the defaults through the SettingsKeys helpers, converts raw
 * numbers and enums with the small functions above it, and fills the permission and switch lists
 * in display order. The member functions compute from those fields on each call and keep nothing,
 * so they follow whatever build() stored. The ids written here are the ones the permission and
 * presence rules compare against.
 */
#include "Settings/Views/V5SettingsPresentation.h"

#include "Defaults/Defaults.h"
#include "Settings/SettingsKeys.h"
#include "Design/V5/State/V5FeatureFlag.h"
#include "SystemWords.h"

#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;

// Being muted alone is not enough: with every channel off there is nothing to wait for, so the
// answer is false.
bool V5SettingsPresentation::alertsWaitOnPermission() const
{
    return alertsAreMuted && std::any_of(alertChannels.begin(), alertChannels.end(),
                                         [](const V5SettingToggle& row) { return row.isOn && row.availability.live; });
}

int V5SettingsPresentation::grantedPermissionCount() const
{
    return static_cast<int>(std::count_if(permissions.begin(), permissions.end(), [](const V5SettingsPermission& p) {
        return p.standing == V5SettingsPermission::Standing::granted;
    }));
}

V5PrivacyProof V5SettingsPresentation::privacyProof() const
{
    // No measure and a measure of zero are different answers: the first shows a dash, the second a
    // real 0.
    if (!outboundConnections) return {u"—"_s, u"mesure indisponible"_s};
    const int count = *outboundConnections;
    if (count == 0) return {u"0"_s, u"donnée personnelle envoyée"_s};
    if (count == 1) return {u"1"_s, u"connexion sortante ouverte"_s};
    return {QString::number(count), u"connexions sortantes ouvertes"_s};
}

QVariant V5SettingsPresentation::outboundConnectionsValue() const
{
    // An invalid QVariant stands for "not measured", so the page can tell it from 0.
    return outboundConnections ? QVariant(*outboundConnections) : QVariant();
}

QVariant V5SettingsPresentation::engineSizeBytesValue() const
{
    // The cast names one QVariant constructor; where std::int64_t is a long, passing it directly
    // would be ambiguous.
    return engineSizeBytes ? QVariant(static_cast<qlonglong>(*engineSizeBytes)) : QVariant();
}

QString V5SettingsPresentation::engineKind() const
{
    using Kind = V5SettingsEngineStanding::Kind;
    switch (engineStanding.kind) {
    case Kind::downloading: return u"downloading"_s;
    case Kind::missing: return u"missing"_s;
    case Kind::checking: return u"checking"_s;
    case Kind::ready: return u"ready"_s;
    case Kind::paused: return u"paused"_s;
    }
    // Reached only by a value outside the listed kinds, which then reads as still checking.
    return u"checking"_s;
}

namespace V5SettingsPresentationBuilder {

namespace {

// The braces fill V5SettingToggle by position, so their order must follow the struct's fields. The
// default availability is live, which makes every row built here live; suspendu is the only way
// this helper rests one.
V5SettingToggle toggle(QString id, QString title, QString detail, bool isOn, bool suspendu = false)
{
    return {std::move(id), std::move(title), std::move(detail), isOn, V5SettingAvailability{}, suspendu};
}

V5SettingsPermission::Standing notificationStanding(AlertNotifier::V5NotificationAuthorization authorization)
{
    using Authorization = AlertNotifier::V5NotificationAuthorization;
    switch (authorization) {
    case Authorization::authorized: return V5SettingsPermission::Standing::granted;
    case Authorization::denied: return V5SettingsPermission::Standing::denied;
    case Authorization::notDetermined: break;
    }
    // Undetermined is kept apart from denied, because only a denied row says where it reopens.
    return V5SettingsPermission::Standing::notRequested;
}

}  // namespace

QString themeChoice(std::int64_t themeRaw)
{
    // 1 is light and 2 is dark; 0, a negative or a larger number follows the system.
    if (themeRaw == 1) return u"light"_s;
    if (themeRaw == 2) return u"dark"_s;
    return u"system"_s;
}

int retentionDays(std::int64_t historyIndex)
{
    static constexpr std::array<int, 3> kDays{7, 30, 90};
    // Clamping happens on the signed value, before the cast: -1 becomes index 0 and gives 7 days,
    // 5 becomes index 2 and gives 90. Cast first, -1 would turn into a huge index.
    return kDays[static_cast<std::size_t>(std::clamp<std::int64_t>(historyIndex, 0, 2))];
}

V5SettingsEngineStanding standing(const AIEngineState& state) { return V5SettingsEngineStanding::of(state); }

V5SettingsPresentation build(const Inputs& inputs)
{
    namespace K = SettingsKeys;
    // The pointer starts as null in Inputs and is followed unchecked, so the caller must set it.
    const Defaults& d = *inputs.defaults;
    V5SettingsPresentation p;
    p.themeChoice = themeChoice(K::wholeValue(d, K::kTheme));
    p.outboundConnections = inputs.outboundConnections;
    p.retentionDays = retentionDays(K::wholeValue(d, K::kHistoryRange));
    // This system puts no gate in front of the user's folders, and lets a program notify exactly when the
    // desktop's notification service answers: each row says which holds, and asks for nothing.
    const V5SettingsPermission::Standing notifications = notificationStanding(inputs.authorization);
    // The order here is the order of the sheet and of the missing titles in the summary. The id
    // "notifications" is compared literally by the permission rules, so renaming it changes that
    // row's action and pane.
    p.permissions = {
        {u"disk"_s, u"Lecture des dossiers"_s,
         u"Aucune autorisation sur ce système : Orvanel nomme les dossiers qu’il n’a pas pu lire"_s,
         inputs.fullDiskAccess ? V5SettingsPermission::Standing::granted
                               : V5SettingsPermission::Standing::notRequested},
        {u"notifications"_s, u"Notifications"_s,
         notifications == V5SettingsPermission::Standing::granted
             ? u"Recevoir les alertes et le briefing choisis"_s
             : u"Le service de notifications de ce bureau ne répond pas"_s,
         notifications},
    };
    p.alertChannels = {
        toggle(u"critical"_s, u"Alertes critiques"_s, u"Surchauffe, disque saturé, processeur ou mémoire à bout"_s,
               K::boolValue(d, K::kCriticalAlerts)),
        toggle(u"briefing"_s, u"Résumé du matin"_s, u"Ce qui s’est passé la veille, chaque jour à 9 h"_s,
               K::boolValue(d, K::kDailySummary)),
        toggle(u"advice"_s, u"Conseils"_s, u"Quand un geste utile est possible, sans urgence"_s,
               K::boolValue(d, K::kAiSuggestions)),
    };
    p.temperatureThresholdC = K::numberValue(d, K::kTemperatureC);
    p.diskFreeThresholdPercent = K::numberValue(d, K::kDiskFreePercent);
    // Anything short of authorized mutes, undetermined included, which agrees with the row above
    // being granted or not.
    p.alertsAreMuted = inputs.authorization != AlertNotifier::V5NotificationAuthorization::authorized;
    p.engineStanding = standing(inputs.engine);
    p.engineSizeBytes = inputs.modelBytes;

    const bool floating = K::boolValue(d, K::kFloatingWidget);
    const bool menuBar = K::boolValue(d, K::kMenuBarIcon);
    // The first row is either the notch or the widget, never both, and either one shows the same
    // stored switch; the presence rules map both ids back to that key.
    p.surfaces = {
        V5FeatureFlag::hudIsEnabled(d)
            ? toggle(u"notch"_s, u"Près de l’encoche"_s, u"Le panneau qui prolonge l’encoche"_s, floating)
            : toggle(u"widget"_s, u"Widget flottant"_s, u"Une petite fenêtre posée sur le bureau"_s, floating),
        toggle(u"menubar"_s, u"Zone de notification"_s, u"État essentiel en un regard"_s, menuBar),
        // This desktop's notification area has no arrow to tidy icons behind: the switch rests, off, and says why.
        toggle(u"rangement"_s, u"Ranger les icônes"_s,
               menuBar ? u"Derrière une flèche, pour dégager l’encoche · sans effet sur ce bureau"_s
                       : u"Suit la zone de notification, coupée"_s,
               false, true),
    };
    // Built once, on the first call. These ids must match those residentKey() accepts: a checkbox
    // with an id missing there would show its stored value but have no key to write.
    static const std::array<std::pair<const char*, QString>, 4> kResidents{{
        {"processeur", u"Processeur"_s},
        {"memoire", u"Mémoire"_s},
        {"temperature", u"Température"_s},
        {"reseau", u"Réseau"_s},
    }};
    for (const auto& [id, title] : kResidents)
        p.residents.push_back(
            toggle(QString::fromLatin1(id), title, {}, K::boolValue(d, std::string(K::kResidentPrefix) + id)));
    p.behaviour = {
        toggle(u"login"_s, u"Ouvrir avec la session"_s, u"Orvanel démarre discrètement"_s, inputs.launchAtLogin)};
    // An empty keycap means no key was reported as held, so the usual one is shown instead.
    p.globalShortcut = inputs.commandBarKeycap.isEmpty() ? SystemWords::commandBarHotKey() : inputs.commandBarKeycap;
    p.version = inputs.build.isEmpty() ? u"—"_s : inputs.build;
    p.updateCheck = V5SettingAvailability::dormant(u"La mise à jour automatique n’est pas encore en place"_s);
    return p;
}

}  // namespace V5SettingsPresentationBuilder
