/*
 * Turns scan results into plain display values: symbol names, colour names and French texts, with
 * no state kept between calls. Checks go through checkLook, which settles the tile by state and
 * then the button; network measures go through vectorRows. For privacy grants, listedGrants picks
 * the rows and grantLook builds each one from clientName, shownServices and badge. The same
 * expertMode should go to listedGrants and grantLook, since one filters the rows and the other the
 * badges inside them.
 */
#include "Security/Views/SecurityLumenoCards.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace SecurityLumenoCards {

QString checkSymbol(HygieneCheck::ID id)
{
    // automaticLogin leaves the switch and takes the return below it, which also gives a value
    // outside the enumeration a symbol.
    switch (id) {
    case HygieneCheck::ID::fileVault: return u"lock.fill"_s;
    case HygieneCheck::ID::sip: return u"shield.lefthalf.filled"_s;
    case HygieneCheck::ID::gatekeeper: return u"checkmark.shield"_s;
    case HygieneCheck::ID::firewall: return u"lock.shield"_s;
    case HygieneCheck::ID::firewallStealth: return u"eye.slash"_s;
    case HygieneCheck::ID::automaticLogin: break;
    }
    return u"key.fill"_s;
}

// The dash is a constant, so two checks with the same settingsHint get the same expert line.
QString expertDetail(const HygieneCheck& check) { return check.settingsHint + u"  ·  —"_s; }

// Works in three steps: the fields common to every state, the colours and glyph of the state, then
// the button for the states that call for one.
SecurityLumenoCheckLook checkLook(const HygieneCheck& check, const std::function<bool(const QString& address)>& canOpen)
{
    SecurityLumenoCheckLook look;
    look.id = HygieneCheck::rawValue(check.id);
    look.title = check.title;
    look.detail = check.detailFamiliar;
    look.symbol = checkSymbol(check.id);
    look.expertLine = expertDetail(check);
    // Set by attention and critical alone; it decides whether the button part below is reached.
    bool acts = false;
    switch (check.state) {
    case HygieneCheck::State::ok:
        look.tileFill = u"good"_s;
        // Tile and glyph share the colour "good" in this state, so the tile is thinned for the
        // glyph to stand out. The other states use a separate tile colour and keep the default
        // opacity of 1.
        look.tileFillOpacity = 0.14;
        look.tileInk = look.stateColor = u"good"_s;
        look.stateSymbol = u"checkmark.circle.fill"_s;
        look.help = u"Conforme"_s;
        break;
    case HygieneCheck::State::attention:
        look.tileFill = u"amberWash"_s;
        look.tileInk = look.stateColor = u"amberDeep"_s;
        look.stateSymbol = u"exclamationmark.circle.fill"_s;
        look.help = u"À regarder"_s;
        acts = true;
        break;
    case HygieneCheck::State::critical:
        look.tileFill = u"alertWash"_s;
        look.tileInk = look.stateColor = u"alert"_s;
        look.stateSymbol = u"exclamationmark.triangle.fill"_s;
        look.help = u"Protection désactivée"_s;
        acts = true;
        break;
    case HygieneCheck::State::unknown:
        look.tileFill = u"sunken"_s;
        look.tileInk = look.stateColor = u"inkFaint"_s;
        look.stateSymbol = u"minus.circle"_s;
        look.help = u"Non vérifiable"_s;
        break;
    }
    // For ok and unknown, action stays none, and the button's title, link, question and tooltip
    // stay empty.
    if (!acts) return look;
    // Set before the choice because both kinds of button carry this tooltip. In the test that
    // follows, canOpen is checked before it is called, since calling an empty std::function
    // throws.
    look.actionHelp = check.settingsHint;
    // A pane this desktop does not open would leave the button with nothing but its tooltip.
    if (check.settingsURL && canOpen && canOpen(*check.settingsURL)) {
        look.action = SecurityLumenoCheckLook::settings;
        look.actionTitle = u"Régler"_s;
        look.actionLink = *check.settingsURL;
    } else {
        look.action = SecurityLumenoCheckLook::ask;
        look.actionTitle = u"Comment ?"_s;
        // The check's title is inserted as it stands: a title "Pare-feu" gives "Comment réactiver
        // « Pare-feu » sur mon ordinateur ?".
        look.question = u"Comment réactiver « "_s + check.title + u" » sur mon ordinateur ?"_s;
    }
    return look;
}

std::vector<SecurityLumenoVectorLook> vectorRows(const VectorsReport& vectors)
{
    const int profiles = vectors.configProfiles;
    QStringList dns;
    // Takes the first two servers in report order and copes with fewer: three servers show the
    // first two joined by a comma, and an empty list shows the dash below.
    for (qsizetype i = 0; i < vectors.dnsServers.size() && i < 2; ++i) dns << vectors.dnsServers[i];
    const int hosts = vectors.hostsOverrides;
    std::vector<SecurityLumenoVectorLook> rows;
    // Profiles that impose settings are counted only where the system keeps them; this one has none to read, so
    // the row is left out rather than shown unread.
    if (profiles >= 0)
        rows.push_back(
            {.symbol = u"doc.badge.gearshape"_s,
             .title = u"Profils imposés"_s,
             .value = profiles == 0 ? u"aucun"_s : QString::number(profiles),
             .warn = profiles > 0,
             .hint = profiles > 0 ? u"Un profil peut imposer des réglages — vérifie son origine."_s : QString()});
    // This row sets neither warn nor hint, so it stays neutral whatever the servers are.
    rows.push_back(
        {.symbol = u"network"_s, .title = u"Serveurs DNS"_s, .value = dns.isEmpty() ? u"—"_s : dns.join(u", "_s)});
    // Reads the count, not the hostsTargets list, so a report filled by hand must keep the two in
    // step. A count of 3 shows "3" with the warning and its hint; 0 shows "aucune" with neither.
    rows.push_back(
        {.symbol = u"arrow.triangle.branch"_s,
         .title = u"Redirections réseau (hosts)"_s,
         .value = hosts == 0 ? u"aucune"_s : QString::number(hosts),
         .warn = hosts > 0,
         .hint = hosts > 0 ? u"Des domaines sont redirigés localement — adware ou blocage volontaire."_s : QString()});
    return rows;
}

std::vector<TCCGrant> listedGrants(const PrivacyTCCLedger::Ledger& ledger, bool expertMode)
{
    return expertMode ? ledger.grants : SecurityLumenoRules::coreGrants(ledger);
}

std::vector<TCCService> shownServices(const TCCGrant& grant, bool expertMode)
{
    // A local vector, so the filtering below leaves the grant untouched; std::erase_if keeps the
    // remaining services in their order. A grant whose allowed services are all outside the core
    // ends up with an empty list here in normal mode.
    std::vector<TCCService> shown = grant.allowedServices();
    if (!expertMode) std::erase_if(shown, [](TCCService service) { return !TCCServices::isCore(service); });
    return shown;
}

QString clientName(const TCCGrant& grant, const QHash<QString, QString>& names)
{
    // A name found in the map wins even when it is empty. Without one, a path-based client such as
    // "/usr/local/bin/tool" shows "tool".
    if (const auto found = names.constFind(grant.client); found != names.constEnd()) return *found;
    if (grant.isPathBased) return QFileInfo(grant.client).fileName();
    return grant.client;
}

QString shortWord(TCCService service)
{
    // As in checkSymbol, the last service leaves the switch for the final return, so every path
    // yields a word.
    switch (service) {
    case TCCService::camera: return u"Caméra"_s;
    case TCCService::microphone: return u"Micro"_s;
    case TCCService::screenCapture: return u"Écran"_s;
    case TCCService::fullDisk: return u"Fichiers"_s;
    case TCCService::accessibility: return u"Contrôle"_s;
    case TCCService::inputMonitoring: return u"Clavier"_s;
    case TCCService::contacts: return u"Contacts"_s;
    case TCCService::photos: return u"Photos"_s;
    case TCCService::calendars: return u"Agenda"_s;
    case TCCService::location: break;
    }
    return u"Position"_s;
}

QString accessIcon(TCCService service)
{
    switch (service) {
    case TCCService::camera: return u"camera.fill"_s;
    case TCCService::microphone: return u"mic.fill"_s;
    case TCCService::screenCapture: return u"rectangle.inset.filled"_s;
    case TCCService::fullDisk: return u"externaldrive.fill"_s;
    case TCCService::accessibility: return u"hand.point.up.left.fill"_s;
    case TCCService::inputMonitoring: return u"keyboard"_s;
    case TCCService::contacts: return u"person.crop.circle"_s;
    case TCCService::photos: return u"photo"_s;
    case TCCService::calendars: return u"calendar"_s;
    case TCCService::location: break;
    }
    return u"location.fill"_s;
}

SecurityLumenoBadgeLook badge(TCCService service)
{
    // One test drives both ink and fill, so a badge never mixes the core colours with the muted
    // ones.
    const bool core = TCCServices::isCore(service);
    return {.word = shortWord(service),
            .symbol = accessIcon(service),
            .label = TCCServices::label(service),
            .ink = core ? u"amberDeep"_s : u"inkSoft"_s,
            .fill = core ? u"amberWash"_s : u"sunken"_s};
}

SecurityLumenoGrantLook grantLook(const TCCGrant& grant, const QHash<QString, QString>& names,
                                  const QHash<QString, QString>& icons, bool expertMode)
{
    SecurityLumenoGrantLook look;
    look.client = grant.client;
    look.name = clientName(grant, names);
    // The map value is joined straight to "picture", so it must bring its own separator. An absent
    // or empty entry leaves the picture empty, which makes the row fall back to the symbol.
    if (const auto found = icons.constFind(grant.client); found != icons.constEnd() && !found->isEmpty())
        look.picture = u"image://platformicon/picture"_s + *found;
    // Filled in even when a picture was found.
    look.fallbackSymbol = grant.isPathBased ? u"terminal"_s : u"app.dashed"_s;
    for (const TCCService service : shownServices(grant, expertMode)) look.badges << badge(service);
    return look;
}

SecurityLumenoResetTarget resetTarget(const TCCGrant& grant, const QHash<QString, QString>& names)
{
    // Uses clientName as grantLook does, so given the same names map the confirmation shows the
    // name seen on the row.
    return {.id = grant.client, .client = grant.client, .service = std::nullopt, .name = clientName(grant, names)};
}

std::vector<SecurityLumenoBadgeLook> gateTiles()
{
    std::vector<SecurityLumenoBadgeLook> tiles;
    // The list is written out and its order is the order of the tiles. It does not consult
    // TCCServices::isCore, so a change to the core set has to be repeated here.
    for (const TCCService service :
         {TCCService::camera, TCCService::microphone, TCCService::screenCapture, TCCService::fullDisk})
        tiles.push_back(badge(service));
    return tiles;
}

}  // namespace SecurityLumenoCards
