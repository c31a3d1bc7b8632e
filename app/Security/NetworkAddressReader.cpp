/*
 * Words an endpoint by joining a place and a service name. The place comes from text tests on the
 * address, with no lookup, so whatever isPrivate does not recognise reads as "Internet". The
 * service comes from a shared constant table, with the port number as the fallback.
 */
#include "Security/NetworkAddressReader.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Decimal digits with an optional sign, as a whole; nothing otherwise (or when it does not fit an int).
std::optional<int> readNumber(QStringView text)
{
    qsizetype i = !text.isEmpty() && (text.front() == u'+' || text.front() == u'-') ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    // toInt alone would tolerate surrounding spaces, so every character after the sign must be an
    // ASCII digit.
    for (qsizetype j = i; j < text.size(); ++j)
        if (text[j] < u'0' || text[j] > u'9') return std::nullopt;
    bool ok = false;
    // Fails through ok on overflow: 2147483648 gives nothing.
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

namespace NetworkAddressReader {

const QHash<int, QString>& services()
{
    // A function-local static: built once, by whichever thread asks first, without a race.
    static const QHash<int, QString> table{
        {80, u"web"_s},
        {443, u"web sécurisé"_s},
        {8080, u"web (autre port)"_s},
        {8443, u"web sécurisé (autre port)"_s},
        {53, u"noms de domaine"_s},
        {123, u"horloge"_s},
        {993, u"courrier (IMAP)"_s},
        {587, u"envoi de courrier"_s},
        {465, u"envoi de courrier"_s},
        {22, u"terminal distant (SSH)"_s},
        {5223, u"notifications Apple"_s},
        {3478, u"appels audio/vidéo"_s},
        {5353, u"découverte sur le réseau local"_s},
        {548, u"partage de fichiers Apple"_s},
        {445, u"partage de fichiers Windows"_s},
        {631, u"impression"_s},
        {5900, u"partage d’écran"_s},
        {62078, u"synchronisation iPhone"_s},
    };
    return table;
}

bool isPrivate(QStringView address)
{
    // Prefix tests settle the IPv6 forms and 127.x first; they expect lower-case text without
    // brackets.
    if (address.startsWith(u"fe80:") || address.startsWith(u"fd") || address.startsWith(u"fc") || address == u"::1" ||
        address.startsWith(u"127."))
        return true;

    int numbers[4] = {};
    int count = 0;
    for (const QStringView piece : address.tokenize(u'.', Qt::SkipEmptyParts)) {
        const std::optional<int> number = readNumber(piece);
        if (!number) continue;
        // Checked before the store, so a fifth number never writes past the array.
        if (count == 4) return false;  // a fifth number
        numbers[count++] = *number;
    }
    if (count != 4) return false;
    switch (numbers[0]) {
    case 10: return true;
    case 172: return numbers[1] >= 16 && numbers[1] <= 31;
    case 192: return numbers[1] == 168;
    case 169: return numbers[1] == 254;
    default: return false;
    }
}

QString describe(QStringView ip, int port)
{
    const QString place = isPrivate(ip) ? u"votre réseau"_s : u"Internet"_s;
    if (const auto service = services().constFind(port); service != services().constEnd())
        return place + u" · "_s + *service;
    return place + u" · port "_s + QString::number(port);
}

}  // namespace NetworkAddressReader
