#pragma once
// The encryption verdict as the page shows it: per connection from its remote port, per program over all its
// connections (one in clear makes the program in clear; encrypted only when every connection is on a known
// encrypted port), and the badge, port colour and inspector wording of each verdict.

#include "Network/NetworkConnection.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace EncryptionVerdict {

using Encryption = NetworkConnection::Encryption;

// True at the first connection in clear; false for an empty list.
bool hasPlaintext(const QList<NetworkConnection>& connections);
// In clear when any is; encrypted when there is at least one and all are; otherwise not judged.
Encryption groupVerdict(const QList<NetworkConnection>& connections);

struct Badge {
    QString text;         // "✓ Chiffré", "⚠ En clair", "—"
    std::uint32_t color;  // the text's colour; a coloured badge's background is the same at 10 %
    bool bare = false;    // no background nor inset, monospaced: the verdict that judges nothing
    friend bool operator==(const Badge&, const Badge&) = default;
};
Badge badge(Encryption verdict);

std::uint32_t portColor(Encryption verdict);
// The inspector's "Chiffrement" row.
QString inspectorWording(Encryption verdict);

}  // namespace EncryptionVerdict
