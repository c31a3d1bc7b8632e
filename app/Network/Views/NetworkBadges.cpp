/*
 * Turns an encryption verdict into the text, colours and font of a badge; a number from QML and a
 * program's list of connections are both reduced to one verdict first, then drawn by the same
 * overload.
 */
#include "NetworkBadges.h"

#include "Design/OrvanelControls.h"

NetworkBadgeLook NetworkBadges::encryptionBadge(NetworkConnection::Encryption verdict)
{
    const EncryptionVerdict::Badge badge = EncryptionVerdict::badge(verdict);
    NetworkBadgeLook look{
        .text = badge.text,
        .color = QColor::fromRgb(badge.color),
        .background = Qt::transparent,
        .bare = badge.bare,
        .font = OrvanelControlLooks::face(9, badge.bare ? QFont::Normal : QFont::DemiBold, badge.bare),
    };
    if (!badge.bare) {
        look.background = look.color;
        look.background.setAlphaF(0.1f);
    }
    return look;
}

NetworkBadgeLook NetworkBadges::encryptionBadge(int verdict)
{
    using E = NetworkConnection::Encryption;
    // The number is compared, not cast, so a value that matches neither encrypted nor plaintext
    // gets the unknown badge.
    if (verdict == static_cast<int>(E::encrypted)) return encryptionBadge(E::encrypted);
    if (verdict == static_cast<int>(E::plaintext)) return encryptionBadge(E::plaintext);
    return encryptionBadge(E::unknown);
}

NetworkBadgeLook NetworkBadges::aggregatedSecurityBadge(const QList<NetworkConnection>& connections)
{
    return encryptionBadge(EncryptionVerdict::groupVerdict(connections));
}

#include "moc_NetworkBadges.cpp"
