/*
 * Converts between file URLs, byte paths and Qt text without letting a name change on the way.
 * ofUrl() and urlOf() work on percent-encoded bytes; text() is the round-trip test that
 * textOfUrl() and carriedExactly() rest on.
 */
#include "ExactLocalPaths.h"

#include <QFile>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ExactLocalPaths {

std::optional<std::filesystem::path> ofUrl(const QUrl& url)
{
    if (!url.isValid() || !url.isLocalFile()) return std::nullopt;
    // A file URL on another host is no local file, whatever toLocalFile() makes of it.
    if (!url.host().isEmpty() && url.host() != u"localhost"_s) return std::nullopt;
    // The path is taken fully encoded so that a byte such as %FF comes through unchanged, without
    // first being decoded as text.
    const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (bytes.isEmpty() || bytes.contains('\0')) return std::nullopt;
    return std::filesystem::path(bytes.toStdString());
}

QUrl urlOf(const std::filesystem::path& path)
{
    // Only the slash stays bare besides the unreserved characters: a "?" or "#" in a name would
    // otherwise start a query or a fragment.
    return QUrl::fromEncoded("file://" + QByteArray::fromStdString(path.native()).toPercentEncoding("/"));
}

std::optional<QString> textOfUrl(const QUrl& url)
{
    const std::optional<std::filesystem::path> bytes = ofUrl(url);
    return bytes ? text(*bytes) : std::nullopt;
}

std::optional<QString> text(const std::filesystem::path& path)
{
    const QString decoded = QFile::decodeName(QByteArray::fromStdString(path.native()));
    if (QFile::encodeName(decoded).toStdString() != path.native()) return std::nullopt;
    return decoded;
}

bool carriedExactly(const std::filesystem::path& path)
{
    const std::string& bytes = path.native();
    // Without the cast, a signed char holding 0xC3 would be negative and pass for ASCII.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (unsigned char)c < 0x80; });
    return ascii || text(path).has_value();
}

std::filesystem::path bytesOf(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString refusal(const QString& shownName)
{
    return u"Le nom de « "_s + shownName +
           u" » n’est pas de l’UTF-8 valide : rien n’a été fait, pour ne pas toucher un autre fichier."_s;
}

}  // namespace ExactLocalPaths
