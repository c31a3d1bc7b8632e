/*
 * Compares two snapshots and words each difference in French. diff() takes protections, accesses,
 * startup items, profiles and hosts entries in turn and collects what it finds as Pending values;
 * only the final sort decides the order, so the blocks can be moved without changing the result.
 * Labels come from constant tables, and no state is kept between calls.
 */
#include "Security/SecurityForensics.h"

#include <QStringList>

#include <algorithm>
#include <string_view>
#include <utility>

using namespace Qt::StringLiterals;

QString SecurityChange::rawValue(Kind kind)
{
    switch (kind) {
    case Kind::gainedAccess: return u"gainedAccess"_s;
    case Kind::lostAccess: return u"lostAccess"_s;
    case Kind::postureWorse: return u"postureWorse"_s;
    case Kind::postureBetter: return u"postureBetter"_s;
    case Kind::startup: return u"startup"_s;
    case Kind::profile: return u"profile"_s;
    case Kind::hosts: return u"hosts"_s;
    }
    return {};
}

std::optional<SecurityChange::Kind> SecurityChange::kindFromRaw(const QString& raw)
{
    // Inverts rawValue() by trying each kind, so the names are spelled once. A kind added to the
    // enumeration must be added to this list too, or its text reads as nothing.
    for (const Kind kind : {Kind::gainedAccess, Kind::lostAccess, Kind::postureWorse, Kind::postureBetter,
                            Kind::startup, Kind::profile, Kind::hosts})
        if (rawValue(kind) == raw) return kind;
    return std::nullopt;
}

namespace SecurityForensics {

namespace {

QString checkLabel(const std::string& identifier)
{
    static const std::pair<std::string_view, const char16_t*> kLabels[] = {
        {"fileVault", u"Chiffrement du disque"}, {"sip", u"Démarrage sécurisé"},
        {"gatekeeper", u"AppArmor ou SELinux"},  {"firewall", u"Pare-feu"},
        {"firewallStealth", u"Mode furtif"},     {"automaticLogin", u"Connexion automatique"},
    };
    for (const auto& [id, label] : kLabels)
        if (id == identifier) return QString::fromUtf16(label);
    // A check without a label is shown by its identifier, so its sentence still names something.
    return QString::fromStdString(identifier);
}

const char16_t* serviceLabel(std::string_view identifier)
{
    static const std::pair<std::string_view, const char16_t*> kLabels[] = {
        {"kTCCServiceCamera", u"la caméra"},
        {"kTCCServiceMicrophone", u"le micro"},
        {"kTCCServiceScreenCapture", u"l’écran"},
        {"kTCCServiceSystemPolicyAllFiles", u"tous les fichiers"},
        {"kTCCServiceAccessibility", u"le contrôle de l’ordinateur"},
        {"kTCCServiceListenEvent", u"les frappes clavier"},
        {"kTCCServiceAddressBook", u"les contacts"},
        {"kTCCServicePhotos", u"les photos"},
        {"kTCCServiceCalendar", u"les calendriers"},
        {"kTCCServiceLocation", u"la localisation"},
    };
    for (const auto& [id, label] : kLabels)
        if (id == identifier) return label;
    return nullptr;
}

// A change with its identifier in UTF-8, the form the final order compares.
struct Pending {
    std::string id;
    SecurityChange change;
};

void add(std::vector<Pending>& out, SecurityChange::Kind kind, std::string id, QString text, int severity)
{
    // The identifier is copied into the change first and moved only on the next line; the other
    // way round, the change would be built from a moved-from string.
    SecurityChange change{QString::fromStdString(id), kind, std::move(text), severity};
    out.push_back({std::move(id), std::move(change)});
}

// The services of `from` that `other` does not hold, in `from`'s order.
std::vector<std::string> missingFrom(const std::vector<std::string>& from, const std::vector<std::string>* other)
{
    std::vector<std::string> missing;
    // A null `other` stands for a client absent from that snapshot: everything it holds here is
    // then missing there.
    for (const std::string& service : from)
        if (!other || std::find(other->begin(), other->end(), service) == other->end()) missing.push_back(service);
    return missing;
}

// The pointer refers into `snapshot` and holds only while that snapshot lives and its map is left
// alone; null means the client is not in it.
const std::vector<std::string>* servicesOf(const SecuritySnapshot& snapshot, const std::string& client)
{
    const auto it = snapshot.privacyCore.find(client);
    return it == snapshot.privacyCore.end() ? nullptr : &it->second;
}

QString clientName(const std::string& client, const QHash<QString, QString>& names)
{
    const QString text = QString::fromStdString(client);
    const auto it = names.constFind(text);
    return it != names.constEnd() ? *it : shortClient(text);
}

QString number(std::int64_t value) { return QString::number(value); }  // plain digits, no grouping

}  // namespace

std::vector<SecurityChange> diff(const SecuritySnapshot& old, const SecuritySnapshot& fresh,
                                 const QHash<QString, QString>& names)
{
    std::vector<Pending> changes;

    // std::map<std::string, ...> walks its keys in byte order, which is code-point order for UTF-8.
    for (const auto& [identifier, state] : fresh.hygiene) {
        const auto before = old.hygiene.find(identifier);
        if (before == old.hygiene.end() || before->second == state) continue;
        // Only a passage through "ok" is reported. Leaving it is worse, reaching it is better, and
        // a move between two other states adds nothing, so a check gives at most one change and
        // its "hyg-" identifier stays unique.
        if (before->second == "ok")
            add(changes, SecurityChange::Kind::postureWorse, "hyg-" + identifier,
                u"« "_s + checkLabel(identifier) + u" » a été désactivé depuis votre dernier contrôle."_s, 1);
        else if (state == "ok")
            add(changes, SecurityChange::Kind::postureBetter, "hyg-" + identifier,
                u"« "_s + checkLabel(identifier) + u" » est de nouveau actif."_s, 0);
    }

    // Gains are found by walking the new clients and losses by walking the old ones, since a
    // client that has vanished is only in the old map. One that traded the camera for the
    // microphone appears in both loops, and the "tcc+" and "tcc-" prefixes keep its two
    // identifiers apart.
    for (const auto& [client, services] : fresh.privacyCore) {
        const std::vector<std::string> gained = missingFrom(services, servicesOf(old, client));
        if (gained.empty()) continue;
        add(changes, SecurityChange::Kind::gainedAccess, "tcc+" + client,
            u"« "_s + clientName(client, names) + u" » a obtenu un accès : "_s + serviceList(gained) + u"."_s, 1);
    }
    for (const auto& [client, services] : old.privacyCore) {
        const std::vector<std::string> lost = missingFrom(services, servicesOf(fresh, client));
        if (lost.empty()) continue;
        add(changes, SecurityChange::Kind::lostAccess, "tcc-" + client,
            u"« "_s + clientName(client, names) + u" » a perdu un accès : "_s + serviceList(lost) + u"."_s, 0);
    }

    // Both counts must have been measured. From 12 to 14 the text is "2 éléments se sont ajoutés
    // au démarrage."; a drop or an equal count says nothing.
    if (old.startupCount && fresh.startupCount) {
        const std::int64_t added = *fresh.startupCount - *old.startupCount;
        if (added > 0)
            add(changes, SecurityChange::Kind::startup, "startup",
                number(added) + (added == 1 ? u" élément s'est ajouté"_s : u" éléments se sont ajoutés"_s) +
                    u" au démarrage."_s,
                1);
    }

    // Testing the old side is enough: a new count of -1 makes the difference negative, and the
    // test on `added` drops it.
    if (old.configProfiles >= 0) {
        const std::int64_t added = fresh.configProfiles - old.configProfiles;
        if (added > 0)
            add(changes, SecurityChange::Kind::profile, "profile",
                number(added) + (added >= 2 ? u" profils de configuration ont été installés."_s
                                            : u" profil de configuration a été installé."_s),
                1);
    }

    // The comparison is on the number of entries, and the sentence gives the new number. From 2 to
    // 3 it ends with "(3 entrées)." at severity 1, from 3 to 1 with "(1 entrée)." at severity 0.
    if (old.hostsOverrides != fresh.hostsOverrides)
        add(changes, SecurityChange::Kind::hosts, "hosts",
            u"Le fichier de redirections réseau (hosts) a changé ("_s + number(fresh.hostsOverrides) +
                (fresh.hostsOverrides > 1 ? u" entrées)."_s : u" entrée)."_s),
            fresh.hostsOverrides > old.hostsOverrides ? 1 : 0);

    // Identifiers are unique within the list, so no two elements compare equal and the result is
    // the same on every run although std::sort is not stable.
    std::sort(changes.begin(), changes.end(), [](const Pending& a, const Pending& b) {
        if (a.change.severity != b.change.severity) return a.change.severity > b.change.severity;
        return a.id < b.id;
    });
    std::vector<SecurityChange> result;
    result.reserve(changes.size());
    for (Pending& pending : changes) result.push_back(std::move(pending.change));
    return result;
}

QString serviceList(const std::vector<std::string>& serviceIdentifiers)
{
    // Sorted as UTF-8 bytes: "l’écran" (U+2019 after the l) comes after every "la ..." and "le ...".
    std::vector<std::string> labels;
    for (const std::string& identifier : serviceIdentifiers)
        if (const char16_t* label = serviceLabel(identifier)) labels.push_back(QString::fromUtf16(label).toStdString());
    std::sort(labels.begin(), labels.end());

    if (labels.empty()) return u"un service"_s;
    QString text = QString::fromStdString(labels.front());
    // The last label is joined with " et ", those before it with a comma: two labels give "a et
    // b", three give "a, b et c".
    for (std::size_t i = 1; i < labels.size(); ++i)
        text += (i + 1 == labels.size() ? u" et "_s : u", "_s) + QString::fromStdString(labels[i]);
    return text;
}

QString shortClient(const QString& client)
{
    const qsizetype dot = client.lastIndexOf(u'.');
    return dot < 0 ? client : client.mid(dot + 1);
}

}  // namespace SecurityForensics
