/*
 * Gives the security page's enums their raw names, French labels and ranks, and its actions and
 * scan their sentences. Raw names are written by the toString() functions alone; the functions
 * that read them back try the listed values and compare, so a name is readable only if its value
 * is in the list. worstStanding() rests on standingRank(), and the presentation's verdicts rest on
 * both. An action is built by a factory that stores its payload, then its texts switch on kind()
 * and read the matching payload. The scan's texts derive from whether it runs, is armed or was
 * interrupted.
 */
#include "Security/Views/V5SecurityRecords.h"

#include "Design/V5/V5Format.h"
#include "Security/Views/V5SecurityPresentation.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The comparison is exact, letter case included, and a text that matches no listed value gives
// nothing. Two values with the same name would both read back as the first listed.
template <class Enum, std::size_t N> std::optional<Enum> fromRaw(QStringView raw, const std::array<Enum, N>& all)
{
    for (const Enum value : all)
        if (toString(value) == raw) return value;
    return std::nullopt;
}

QString number(std::int64_t value) { return QString::number(value); }

}  // namespace

// A strict order, as std::sort needs: equal texts give false both ways. Plain UTF-16 order differs
// from code-point order only where surrogates meet units from E000 up.
bool codePointLess(QStringView a, QStringView b)
{
    // Surrogates (D800...DFFF) move above E000...FFFF, which moves down: units then compare as code points do.
    const auto weight = [](char16_t unit) {
        // U+FF01 must precede U+1F600, whose first unit is D83D. Raw units say the opposite, but
        // the weights are F701 and F83D. The ranges stay apart: E000...FFFF lands on D800...F7FF,
        // surrogates on F800...FFFF.
        if (unit < 0xD800) return unsigned(unit);
        return unit >= 0xE000 ? unsigned(unit) - 0x800 : unsigned(unit) + 0x2000;
    };
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        // Distinct units have distinct weights, so the first difference settles the order.
        if (x != y) return weight(x) < weight(y);
    }
    // One text begins with the other here, or they are equal; the shorter comes first.
    return a.size() < b.size();
}

quint32 allowedServiceBits(const TCCGrant& grant)
{
    // Each service owns the bit at its enum value, so a service numbered 3 sets 8. Values must
    // stay below 32 for the shift to be defined, and servicesOf() must use the same numbering.
    quint32 bits = 0;
    // A limited grant counts as allowed; any other value leaves the bit clear.
    for (const auto& [service, value] : grant.accesses)
        if (value == TCCAuthValue::granted || value == TCCAuthValue::limited) bits |= 1u << unsigned(service);
    return bits;
}

std::vector<TCCService> servicesOf(quint32 bits)
{
    // Sorted once, on the first call, then only read; the language makes this initialization
    // thread-safe. The order is that of the raw identifiers, not of the bits, so the result does
    // not depend on enum numbering.
    static const std::vector<TCCService> byIdentifier = [] {
        std::vector<TCCService> all(std::begin(TCCServices::kAll), std::end(TCCServices::kAll));
        std::sort(all.begin(), all.end(),
                  [](TCCService a, TCCService b) { return TCCServices::rawValue(a) < TCCServices::rawValue(b); });
        return all;
    }();
    std::vector<TCCService> services;
    // Only listed services are tested, so a bit that belongs to none of them is ignored, and zero
    // gives an empty list.
    for (const TCCService service : byIdentifier)
        if (bits & (1u << unsigned(service))) services.push_back(service);
    return services;
}

// These names are also the filter tags of the presentation, so changing one changes what
// Filter::fromTag() accepts. The switch has no default, which lets the compiler warn about a
// family left out.
QString toString(V5SecurityFamily family)
{
    switch (family) {
    case V5SecurityFamily::filesAndApps: return u"filesAndApps"_s;
    case V5SecurityFamily::localThreats: return u"localThreats"_s;
    case V5SecurityFamily::persistence: return u"persistence"_s;
    case V5SecurityFamily::macOSProtections: return u"macOSProtections"_s;
    }
    return {};
}

std::optional<V5SecurityFamily> v5SecurityFamilyFromString(QStringView raw)
{
    return fromRaw(raw, kAllV5SecurityFamilies);
}

// More than display text: the register search looks in these labels, so a new wording changes
// which findings a search brings up.
QString familyLabel(V5SecurityFamily family)
{
    switch (family) {
    case V5SecurityFamily::filesAndApps: return u"Fichiers & apps"_s;
    case V5SecurityFamily::localThreats: return u"Réseau et détournements"_s;
    case V5SecurityFamily::persistence: return u"Ce qui se relance"_s;
    case V5SecurityFamily::macOSProtections: return u"Protections système"_s;
    }
    return {};
}

QString toString(V5SecurityStanding standing)
{
    switch (standing) {
    case V5SecurityStanding::conform: return u"conform"_s;
    case V5SecurityStanding::review: return u"review"_s;
    case V5SecurityStanding::exposed: return u"exposed"_s;
    case V5SecurityStanding::unknown: return u"unknown"_s;
    case V5SecurityStanding::listed: return u"listed"_s;
    }
    return {};
}

std::optional<V5SecurityStanding> v5SecurityStandingFromString(QStringView raw)
{
    return fromRaw(raw, kAllV5SecurityStandings);
}

// Lower is more serious. `unknown` comes before `conform` so that something unread is not hidden
// by what is in order, and `listed` comes last so that it gives way to any judged standing.
int standingRank(V5SecurityStanding standing)
{
    switch (standing) {
    case V5SecurityStanding::exposed: return 0;
    case V5SecurityStanding::review: return 1;
    case V5SecurityStanding::unknown: return 2;
    case V5SecurityStanding::conform: return 3;
    case V5SecurityStanding::listed: return 4;
    }
    // A value outside the enum ranks with `listed` and cannot outweigh a known standing.
    return 4;
}

QString standingLabel(V5SecurityStanding standing)
{
    switch (standing) {
    case V5SecurityStanding::conform: return u"Conforme"_s;
    case V5SecurityStanding::review: return u"À examiner"_s;
    case V5SecurityStanding::exposed: return u"Exposition"_s;
    case V5SecurityStanding::unknown: return u"Non lisible"_s;
    case V5SecurityStanding::listed: return u"Recensé"_s;
    }
    return {};
}

// An empty list gives nothing, and the callers must settle what that means: standing() takes it as
// `conform`, watchStanding() rules it out beforehand.
std::optional<V5SecurityStanding> worstStanding(const std::vector<V5SecurityStanding>& standings)
{
    std::optional<V5SecurityStanding> worst;
    // The strict comparison keeps the first of equals. For `conform`, `review`, `listed` the ranks
    // are 3, 1, 4, so `review` replaces `conform` and `listed` changes nothing.
    for (const V5SecurityStanding standing : standings)
        if (!worst || standingRank(standing) < standingRank(*worst)) worst = standing;
    return worst;
}

QString toString(V5SecurityDomain domain)
{
    switch (domain) {
    case V5SecurityDomain::persistence: return u"persistence"_s;
    case V5SecurityDomain::posture: return u"posture"_s;
    case V5SecurityDomain::privacy: return u"privacy"_s;
    case V5SecurityDomain::integrity: return u"integrity"_s;
    case V5SecurityDomain::network: return u"network"_s;
    case V5SecurityDomain::changes: return u"changes"_s;
    }
    return {};
}

std::optional<V5SecurityDomain> v5SecurityDomainFromString(QStringView raw)
{
    return fromRaw(raw, kAllV5SecurityDomains);
}

// ---- actions -----------------------------------------------------------------------------------------------

V5SecurityAction V5SecurityAction::openSettings(std::optional<QString> url, QString hint)
{
    // The factories take their texts by value and move them into the payload, so a temporary is
    // handed over without a copy.
    return {OpenSettings{std::move(url), std::move(hint)}};
}
V5SecurityAction V5SecurityAction::openExtensions(QString browser, QString id)
{
    return {OpenExtensions{std::move(browser), std::move(id)}};
}
V5SecurityAction V5SecurityAction::reveal(QString path) { return {Reveal{std::move(path)}}; }
V5SecurityAction V5SecurityAction::revealInStartup(QString id, QString name)
{
    return {RevealInStartup{std::move(id), std::move(name)}};
}
// An absent `service` means every access of the client, and both label() and consequence() change
// their wording on it.
V5SecurityAction V5SecurityAction::resetAccess(QString client, std::optional<TCCService> service, QString name)
{
    return {ResetAccess{std::move(client), service, std::move(name)}};
}
// One action can cover several processes that share a name; the texts take their number from
// `pids`.
V5SecurityAction V5SecurityAction::cutProcess(std::vector<std::int32_t> pids, QString name)
{
    return {CutProcess{std::move(pids), std::move(name)}};
}
V5SecurityAction V5SecurityAction::sortInStorage() { return {SortInStorage{}}; }

QString V5SecurityAction::label() const
{
    // Each case reads the payload of its own kind without a test, which is sound only while kind()
    // and the stored payload agree. A new kind needs a case here, in consequence() and in
    // toString().
    switch (kind()) {
    case Kind::openSettings: return u"Ouvrir les Paramètres"_s;
    case Kind::openExtensions: return u"Ouvrir "_s + as<OpenExtensions>()->browser;
    case Kind::reveal: return u"Révéler dans le gestionnaire de fichiers"_s;
    case Kind::revealInStartup: return u"Voir dans Au démarrage"_s;
    case Kind::resetAccess:
        return as<ResetAccess>()->service ? u"Réinitialiser l’accès…"_s : u"Réinitialiser tous les accès…"_s;
    case Kind::cutProcess: {
        const auto count = std::int64_t(as<CutProcess>()->pids.size());
        // The singular covers 0 and 1; from 2 on the number is written out.
        return count < 2 ? u"Fermer ce programme…"_s : u"Fermer ces "_s + number(count) + u" programmes…"_s;
    }
    case Kind::sortInStorage: return u"Faire le tri dans Stockage"_s;
    }
    return {};
}

QString V5SecurityAction::consequence() const
{
    switch (kind()) {
    case Kind::openSettings:
        return u"Orvanel ne modifie aucun réglage du système. Le geste se fait dans "_s + as<OpenSettings>()->hint +
               u"."_s;
    case Kind::openExtensions:
        return as<OpenExtensions>()->browser + u" s’ouvre sur sa page d’extensions. Orvanel "_s +
               u"n’en retire aucune : le retrait appartient au navigateur."_s;
    case Kind::reveal:
        return u"Le gestionnaire de fichiers s’ouvre sur "_s + as<Reveal>()->path + u". Rien n’est déplacé."_s;
    case Kind::revealInStartup:
        return u"« Au démarrage » s’ouvre sur "_s + as<RevealInStartup>()->name +
               u", avec son geste et ses gardes. "_s + u"Rien n’est modifié en chemin."_s;
    case Kind::resetAccess: {
        const ResetAccess& reset = *as<ResetAccess>();
        // Must come before the service is read below: with no service there is nothing to name,
        // and the sentence warns about all accesses at once.
        if (!reset.service)
            return u"TOUS les accès de "_s + reset.name + u" reviennent à « non décidé » — caméra, "_s +
                   u"micro, écran, fichiers, et le reste. Ceux qui se redemandent d’eux-"_s +
                   u"mêmes le feront ; les autres devront être rétablis dans les Paramètres."_s;
        const QString phrase = V5SecurityPresentation::serviceLabel(*reset.service);
        // The wording splits on what happens after the reset: for these three services the user
        // must restore the access by hand, while for the others the sentence announces a new
        // request at the next need.
        switch (*reset.service) {
        case TCCService::fullDisk:
        case TCCService::accessibility:
        case TCCService::inputMonitoring:
            return u"L’accès à "_s + phrase + u" revient à « non décidé ». Le système ne le redemandera "_s +
                   u"PAS tout seul : si "_s + reset.name + u" en a besoin, il faudra le rétablir "_s +
                   u"vous-même dans les Paramètres."_s;
        default:
            return u"L’accès à "_s + phrase + u" revient à « non décidé ». "_s + reset.name + u" ne perd rien : "_s +
                   u"elle redemandera la prochaine fois qu’elle en aura besoin."_s;
        }
    }
    case Kind::cutProcess: {
        const CutProcess& cut = *as<CutProcess>();
        const auto count = std::int64_t(cut.pids.size());
        // The common end of both sentences, kept apart because only the subject and the verb vary.
        // Three pids named "x" give "Les 3 processus nommés x reçoivent", followed by this text.
        const QString rest = u" une demande d’arrêt propre. Rien n’est supprimé sur le "_s +
                             u"disque, et le programme peut être relancé."_s;
        if (count < 2) return cut.name + u" reçoit"_s + rest;
        return u"Les "_s + number(count) + u" processus nommés "_s + cut.name + u" reçoivent"_s + rest;
    }
    case Kind::sortInStorage:
        return u"La page Stockage ouvre le tri, avec la sélection multiple et la suppression différée. Rien n’est "
               u"modifié en chemin."_s;
    }
    return {};
}

QString toString(V5SecurityAction::Kind kind)
{
    using Kind = V5SecurityAction::Kind;
    switch (kind) {
    case Kind::openSettings: return u"openSettings"_s;
    case Kind::openExtensions: return u"openExtensions"_s;
    case Kind::reveal: return u"reveal"_s;
    case Kind::revealInStartup: return u"revealInStartup"_s;
    case Kind::resetAccess: return u"resetAccess"_s;
    case Kind::cutProcess: return u"cutProcess"_s;
    case Kind::sortInStorage: return u"sortInStorage"_s;
    }
    return {};
}

// ---- finding, scan, watch -----------------------------------------------------------------------------------

QString V5SecurityFinding::dismissKey() const { return id + u'#' + (motive.isEmpty() ? toString(standing) : motive); }

V5SecurityScan::StepState V5SecurityScan::state(SecurityScanStep step) const
{
    // A page neither running nor armed shows each step as waiting, even if `done` still holds
    // steps.
    if (!isRunning && !armed) return StepState::waiting;
    // Tested before `current`, so a step present in both reads as finished, not as running.
    if (std::find(done.begin(), done.end(), step) != done.end()) return StepState::finished;
    if (isRunning && current == step) return StepState::running;
    // Also the answer for the steps an interrupted scan did not reach: they do not pass for
    // finished.
    return StepState::waiting;
}

QString V5SecurityScan::progressLabel() const
{
    // French takes the plural from 2 on, so 0 and 1 keep the singular: 3 steps done out of 7 give
    // "3 contrôles sur 7".
    const auto count = std::int64_t(done.size());
    return number(count) + u" contrôle"_s + (count > 1 ? u"s"_s : QString()) + u" sur "_s + number(total);
}

QString V5SecurityScan::stepSentence(SecurityScanStep step)
{
    // The sentences tell what each step reads; detail() shows the one of the current step while
    // the scan runs.
    switch (step) {
    case SecurityScanStep::protections:
        return u"AppArmor ou SELinux, démarrage sécurisé, chiffrement du disque, pare-feu, connexion automatique."_s;
    case SecurityScanStep::privacy:
        return u"Le registre des accès à la caméra, au micro et à l’écran, là où le système en tient un."_s;
    case SecurityScanStep::integrity:
        return u"L’origine des fichiers marqués, et la base de signatures là où le système en tient une."_s;
    case SecurityScanStep::downloads:
        return u"Les fichiers que le système a marqués à leur arrivée sur cet ordinateur."_s;
    case SecurityScanStep::vectors: return u"Serveurs DNS, redirections du fichier hosts, extensions de navigateur."_s;
    case SecurityScanStep::ports: return u"Ce qui écoute le réseau et ce qui sort, sous votre session."_s;
    case SecurityScanStep::comparison: return u"Ce qui a bougé depuis le dernier contrôle."_s;
    }
    return {};
}

QString V5SecurityScan::detail() const
{
    const QString interruptible = u"Vous pouvez interrompre : ce qui a déjà été lu reste."_s;
    // Running is tested first, so a scan started on an armed page describes its progress, not the
    // previous outcome. Between steps, with no current one, only the reminder that it can be
    // interrupted remains.
    if (isRunning) return current ? stepSentence(*current) + u' ' + interruptible : interruptible;
    // Must precede the plain `armed` test, which would otherwise announce that all the readings
    // answered after a scan that was cut short.
    if (armed && interrupted)
        return u"Le contrôle s’est arrêté avant la fin. Ce qui a été lu est affiché ; le reste reste inconnu, et la "
               u"page ne le compte pas comme conforme."_s;
    if (armed)
        return u"Les sept relevés ont répondu. Le rapport en garde le détail, y compris ce que le système a refusé "
               u"de montrer."_s;
    return u"Sept relevés locaux, dans cet ordre. Rien ne quitte cet ordinateur, et rien n’est modifié : un contrôle "
           u"ne fait que lire."_s;
}

std::optional<QString> V5SecurityScan::durationLabel() const
{
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // durations; `*duration <= 0` would let it through.
    if (!duration || !(*duration > 0)) return std::nullopt;
    if (*duration < 60) return V5Format::oneDecimal(*duration) + u" s"_s;
    // Clamped below 2^62 so that the conversion stays defined for any duration.
    const auto whole = static_cast<std::int64_t>(std::trunc(std::min(*duration, 4.6e18)));
    // The fraction is dropped, not rounded: 125.9 s becomes 125, then 2 minutes and 5 seconds. A
    // remainder of zero is left out, so 120.4 s reads "2 min".
    const std::int64_t minutes = whole / 60;
    const std::int64_t seconds = whole % 60;
    if (seconds == 0) return number(minutes) + u" min"_s;
    return number(minutes) + u" min "_s + number(seconds) + u" s"_s;
}

QString toString(V5SecurityScan::StepState state)
{
    // These names describe a step's state, not the scan's: one scan can hold finished, running and
    // waiting steps at the same time.
    switch (state) {
    case V5SecurityScan::StepState::waiting: return u"waiting"_s;
    case V5SecurityScan::StepState::running: return u"running"_s;
    case V5SecurityScan::StepState::finished: return u"finished"_s;
    }
    return {};
}

bool V5SecurityWatch::needsDecision() const
{
    // `unknown` is left out on purpose of the count: an unread domain asks for no decision, and
    // the presentation reports it through hasBlindSpot() or the caption's totals instead.
    return standing == V5SecurityStanding::review || standing == V5SecurityStanding::exposed;
}
