/*
 * Judges a list of connections as a whole and gives each verdict its text and colours. The
 * judgement itself comes from each connection's own encryption(); groupVerdict only combines the
 * results, and badge, portColor and inspectorWording translate one verdict each without looking at
 * any connection.
 */
#include "Network/EncryptionVerdict.h"

#include "Design/Lumeno.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace EncryptionVerdict {

bool hasPlaintext(const QList<NetworkConnection>& connections)
{
    return std::any_of(connections.cbegin(), connections.cend(),
                       [](const NetworkConnection& c) { return c.encryption() == Encryption::plaintext; });
}

Encryption groupVerdict(const QList<NetworkConnection>& connections)
{
    // Clear text is looked for first because it outweighs everything else: ports 443 and 80
    // together give plaintext, while 443 and 8080 give unknown, as 8080 is in neither port list.
    if (hasPlaintext(connections)) return Encryption::plaintext;
    const bool allEncrypted = std::all_of(connections.cbegin(), connections.cend(), [](const NetworkConnection& c) {
        return c.encryption() == Encryption::encrypted;
    });
    // all_of is true for an empty list, so without the isEmpty test a program with no connection
    // would be shown as encrypted.
    return !connections.isEmpty() && allEncrypted ? Encryption::encrypted : Encryption::unknown;
}

Badge badge(Encryption verdict)
{
    switch (verdict) {
    case Encryption::encrypted: return {u"✓ Chiffré"_s, OrvanelColors::vCOk, false};
    case Encryption::plaintext: return {u"⚠ En clair"_s, OrvanelColors::vCCrit, false};
    case Encryption::unknown: break;
    }
    return {u"—"_s, OrvanelColors::vCMuted, true};
}

std::uint32_t portColor(Encryption verdict)
{
    switch (verdict) {
    case Encryption::encrypted: return OrvanelColors::vCAccent;
    case Encryption::plaintext: return OrvanelColors::vCCrit;
    case Encryption::unknown: break;
    }
    return OrvanelColors::vCText2;
}

QString inspectorWording(Encryption verdict)
{
    switch (verdict) {
    case Encryption::encrypted: return u"Chiffré (port connu : TLS/SSH)"_s;
    case Encryption::plaintext: return u"En clair — protocole non chiffré"_s;
    case Encryption::unknown: break;
    }
    return u"Inconnu (port non standard)"_s;
}

}  // namespace EncryptionVerdict
