/*
 * Turns lists of connections into finished values for QML to draw: grouped by program, as a short
 * narrative, and as the flat expert table. Grouping, wording and the choice of body come from
 * ConnectionGroups and ExpertConnectionTable; the functions here translate those answers into body
 * names, glyphs, colours and badges. They build a look from their arguments alone and keep no
 * state, so the caller holds the set of open programs and the filter text and asks again after a
 * change. The faces at the end are fixed fonts, independent of the looks.
 */
#include "NetworkConnectionCards.h"

#include "Design/Lumeno.h"
#include "Design/OrvanelControls.h"
#include "Design/V5/V5Icon.h"
#include "Network/ConnectionGroups.h"
#include "Network/EncryptionVerdict.h"
#include "Network/ExpertConnectionTable.h"

using namespace Qt::StringLiterals;
namespace G = ConnectionGroups;

namespace {
// QColor::fromRgb ignores the top byte of rgb and gives an opaque colour, so the opacity has to be
// set afterwards: token(0x336699, 0.1) is that blue at 10 %, and without a second argument it
// stays opaque.
QColor token(std::uint32_t rgb, double alpha = 1)
{
    QColor color = QColor::fromRgb(rgb);
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}
}  // namespace

namespace NetworkConnectionCards {

NetworkConnectionsLook connectionsLook(const QList<NetworkConnection>& connections, bool isLoading,
                                       const QSet<QString>& expandedApps)
{
    const QList<G::AppGroup> groups = G::appGroups(connections);
    NetworkConnectionsLook look{.title = G::kConnectionsTitle,
                                .count = G::headerCountText(groups.size(), connections.size()),
                                .body = {},
                                .message = {},
                                .groups = {}};
    // The title and the count are already set here, so they show with all three bodies. Capturing
    // and empty return at once, which leaves groups empty; only rows goes on to the loop.
    switch (G::body(isLoading, groups.size())) {
    case G::Body::capturing:
        look.body = u"capturing"_s;
        look.message = G::kCapturing;
        return look;
    case G::Body::empty:
        look.body = u"empty"_s;
        look.message = G::kNoConnection;
        return look;
    case G::Body::rows: look.body = u"rows"_s; break;
    }
    for (const G::AppGroup& group : groups) {
        // Openness is matched by group id, so an id in expandedApps whose program has no
        // connection at the moment is simply not used, and its group shows open again if it comes
        // back under the same id.
        const bool open = expandedApps.contains(group.id);
        NetworkAppGroupLook row{.id = group.id,
                                .name = group.name,
                                .summary = {},
                                .count = G::rowCountText(group.connections.size()),
                                .chevron = V5Symbols::text(open ? u"chevron.down" : u"chevron.right"),
                                .open = open,
                                .badge = NetworkBadges::aggregatedSecurityBadge(group.connections),
                                .rows = {}};
        if (const auto descriptor = G::description(group)) row.summary = descriptor->summary;
        if (open) {
            for (const NetworkConnection& connection : group.connections) {
                // The verdict is taken once per connection and feeds both the port's colour and
                // the badge, so the two cannot disagree within a row.
                const auto encryption = connection.encryption();
                row.rows.append({.address = connection.remoteIP,
                                 .port = G::portText(connection.remotePort),
                                 .portColor = token(EncryptionVerdict::portColor(encryption)),
                                 .badge = NetworkBadges::encryptionBadge(encryption)});
            }
        }
        look.groups.append(row);
    }
    return look;
}

NetworkNarrativeLook narrativeLook(const QList<NetworkConnection>& connections)
{
    // The symbol, tone and sentence come from one verdict over the whole list, while the body text
    // is worked out separately from the same list, with its plaintext programs and at most three
    // top programs as requested here.
    const G::Verdict verdict = G::verdict(connections);
    return {.symbol = verdict.symbol,
            .glyph = V5Symbols::text(verdict.symbol),
            .tone = token(verdict.tone),
            .toneBackground = token(verdict.tone, 0.1),
            .sentence = verdict.sentence,
            .body = G::narrativeBody(connections, G::plaintextApps(connections),
                                     G::topAppsByConnectionCount(connections, 3))};
}

NetworkTableLook tableLook(const QList<NetworkConnection>& shown, bool isLoading, const QString& filterText)
{
    namespace T = ExpertConnectionTable;
    // The body is chosen from the size of the already filtered list together with the filter text,
    // and the same body then picks the message. The count is that of the filtered list too: with
    // 40 connections of which the filter keeps 3, it reads "3".
    const T::Body body = T::body(isLoading, shown.size(), filterText);
    NetworkTableLook look{.title = T::kTitle,
                          .placeholder = T::kPlaceholder,
                          .filterGlyph = V5Symbols::text(u"magnifyingglass"),
                          .count = QString::number(shown.size()),
                          .body = {},
                          .loadingCaption = T::kLoadingCaption,
                          .message = T::message(body, filterText),
                          .rows = {}};
    switch (body) {
    case T::Body::loading: look.body = u"loading"_s; return look;
    case T::Body::noResult: look.body = u"noResult"_s; return look;
    case T::Body::empty: look.body = u"empty"_s; return look;
    case T::Body::rows: look.body = u"rows"_s; break;
    }
    for (const NetworkConnection& connection : shown) {
        const auto encryption = connection.encryption();
        look.rows.append({.id = connection.id,
                          .name = connection.processName,
                          .address = connection.remoteIP,
                          .port = G::portText(connection.remotePort),
                          .portColor = token(EncryptionVerdict::portColor(encryption)),
                          .badge = NetworkBadges::encryptionBadge(encryption)});
    }
    return look;
}

}  // namespace NetworkConnectionCards

QFont NetworkConnectionFaces::count() { return OrvanelControlLooks::face(10, QFont::Normal, true); }
QFont NetworkConnectionFaces::capturing() { return OrvanelControlLooks::face(11, QFont::Normal); }
QFont NetworkConnectionFaces::empty() { return OrvanelControlLooks::face(12, QFont::Normal); }
// The symbol face is asked for by size alone, so the weight is set on the local copy before it is
// returned.
QFont NetworkConnectionFaces::chevron()
{
    QFont font = OrvanelControlLooks::symbol(9);
    font.setWeight(QFont::DemiBold);
    return font;
}
QFont NetworkConnectionFaces::groupName() { return OrvanelControlLooks::face(12, QFont::Medium); }
// After size and weight, the arguments are monospaced, tracking, capitals and italic: here only
// the last is on, while columnHeader stops at capitals with a tracking of 0.8.
QFont NetworkConnectionFaces::summary() { return OrvanelControlLooks::face(10, QFont::Normal, false, 0, false, true); }
QFont NetworkConnectionFaces::address() { return OrvanelControlLooks::face(10, QFont::Normal, true); }
QFont NetworkConnectionFaces::narrativeSymbol()
{
    QFont font = OrvanelControlLooks::symbol(14);
    font.setWeight(QFont::DemiBold);
    return font;
}
QFont NetworkConnectionFaces::sentence() { return OrvanelControlLooks::face(14, QFont::DemiBold); }
QFont NetworkConnectionFaces::narrativeBody() { return OrvanelControlLooks::face(12, QFont::Normal); }
QFont NetworkConnectionFaces::columnHeader() { return OrvanelControlLooks::face(8, QFont::Bold, false, 0.8, true); }
QFont NetworkConnectionFaces::tableName() { return OrvanelControlLooks::face(11, QFont::Normal); }
QFont NetworkConnectionFaces::filterSymbol() { return OrvanelControlLooks::symbol(9); }
