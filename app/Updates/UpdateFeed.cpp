/*
 * Parses an RSS document into release items and ranks them by version. parse first measures the
 * nesting with one reader, then reads the items with a second one; readItem gathers each item's
 * fields and passes its description through plainText. Defects found among the items are only
 * reported once the whole document has been read, so malformed XML takes precedence over them.
 * newest relies on compareVersions, which splits both versions into runs of digits and runs of
 * letters before comparing them in step.
 */
#include "UpdateFeed.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <optional>

namespace {

struct VersionPart {
    QString text;
    bool isNumber = false;
};

// Splits at separators and wherever digits meet letters: "1.0b2" gives 1, 0, b, 2. Separators
// themselves are not kept, so "1-0" and "1.0" give the same parts.
std::vector<VersionPart> versionParts(const QString& version)
{
    std::vector<VersionPart> parts;
    for (const QChar c : version) {
        const bool digit = c.isDigit();
        if (!digit && !c.isLetter()) {
            parts.push_back({});  // a separator ends the current part
            continue;
        }
        // A part just opened by a separator is still empty and is filled as it is, whatever its
        // kind; only a non-empty part of the other kind forces a new one.
        if (parts.empty() || (!parts.back().text.isEmpty() && parts.back().isNumber != digit)) parts.push_back({});
        parts.back().text += c;
        parts.back().isNumber = digit;
    }
    // Leading, trailing and doubled separators leave empty parts, which would otherwise count as
    // letters: "1..2" must give 1 and 2.
    std::erase_if(parts, [](const VersionPart& part) { return part.text.isEmpty(); });
    return parts;
}

// Works on text so that no length can overflow an integer. "010" against "9" becomes "10" against
// "9", and the longer wins; "0" and "000" both become empty and are equal.
int compareNumbers(QString a, QString b)
{
    // Digit runs of any length: without leading zeros, the longer is larger, then text order decides.
    a.remove(QRegularExpression(QStringLiteral("^0+")));
    b.remove(QRegularExpression(QStringLiteral("^0+")));
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

int sign(int value) { return (value > 0) - (value < 0); }

bool isWebAddress(const QUrl& url)
{
    return url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http") && !url.host().isEmpty();
}

// Reads one <item>; the reader stands on its start element and ends on its end element.
UpdateFeedItem readItem(QXmlStreamReader& xml)
{
    UpdateFeedItem item;
    QUrl enclosure;
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (name == u"enclosure") {
            const QXmlStreamAttributes attributes = xml.attributes();
            for (const QXmlStreamAttribute& attribute : attributes) {
                // An attribute only fills a gap, while the elements below assign outright, so a
                // non-empty version element wins whether it stands before or after the enclosure.
                if (attribute.name() == u"version" && item.version.isEmpty())
                    item.version = attribute.value().trimmed().toString();
                else if (attribute.name() == u"shortVersionString" && item.displayVersion.isEmpty())
                    item.displayVersion = attribute.value().trimmed().toString();
                else if (attribute.name() == u"url")
                    enclosure = QUrl(attribute.value().trimmed().toString());
            }
            // Moves to the enclosure's end element. Without it the next readNextStartElement would
            // meet that end, return false and stop the item's loop early.
            xml.skipCurrentElement();
        } else if (name == u"version") {
            item.version = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (name == u"shortVersionString") {
            item.displayVersion = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (name == u"title") {
            item.title = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (name == u"description") {
            item.notes = UpdateFeed::plainText(xml.readElementText(QXmlStreamReader::IncludeChildElements));
        } else if (name == u"link" && xml.namespaceUri().isEmpty()) {
            // Only a link without a namespace is the page; one from another vocabulary, such as
            // Atom, falls to the last branch and is skipped.
            item.page = QUrl(xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed());
        } else {
            xml.skipCurrentElement();
        }
    }
    // Decided after the loop because link and enclosure may come in either order. A link that is
    // not a web address gives way to the enclosure just as a missing one does.
    if (!isWebAddress(item.page)) item.page = isWebAddress(enclosure) ? enclosure : QUrl();
    if (item.displayVersion.isEmpty()) item.displayVersion = item.version;
    return item;
}

// Whether no element of the document lies deeper than `limit` levels. The reading below takes an element's text with
// its children's, one call per level: walked down a hostile stack of elements, it would overflow the stack.
bool nestsWithin(const QByteArray& document, int limit)
{
    QXmlStreamReader xml(document);
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // The root is level 1, so with a limit of 64 the 65th element open at once refuses the
        // document.
        if (token == QXmlStreamReader::StartElement && ++depth > limit) return false;
        if (token == QXmlStreamReader::EndElement) --depth;
    }
    return true;  // a document broken before is refused by the reading itself
}

}  // namespace

std::variant<UpdateFeed, UpdateFeedDefect> UpdateFeed::parse(const QByteArray& document)
{
    // Must come before any readItem call, since this check is what bounds the recursion of the
    // text reading there.
    if (!nestsWithin(document, kMaxDepth)) return UpdateFeedDefect::notAFeed;
    QXmlStreamReader xml(document);
    if (!xml.readNextStartElement() || xml.name() != u"rss") return UpdateFeedDefect::notAFeed;
    UpdateFeed feed;
    bool itemWithoutVersion = false;
    while (xml.readNextStartElement()) {
        if (xml.name() != u"channel") {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            if (xml.name() != u"item") {
                xml.skipCurrentElement();
                continue;
            }
            UpdateFeedItem item = readItem(xml);
            // A single item without a version refuses the feed in the end, even when the others
            // have one; reading goes on so that broken XML can still be detected.
            if (item.version.isEmpty())
                itemWithoutVersion = true;
            else
                feed.items.push_back(std::move(item));
        }
    }
    // Reads to the end so that a document broken after its items is refused too.
    while (!xml.atEnd()) xml.readNext();
    // This order sets which defect is reported: a feed whose only item lacks a version gives
    // itemWithoutVersion, not noItem.
    if (xml.hasError()) return UpdateFeedDefect::notAFeed;
    if (itemWithoutVersion) return UpdateFeedDefect::itemWithoutVersion;
    if (feed.items.empty()) return UpdateFeedDefect::noItem;
    return feed;
}

const UpdateFeedItem& UpdateFeed::newest() const
{
    // front() needs a non-empty list, which parse ensures by returning noItem otherwise; a feed
    // built by hand must respect this too.
    const UpdateFeedItem* best = &items.front();
    for (const UpdateFeedItem& item : items)
        if (compareVersions(item.version, best->version) > 0) best = &item;
    return *best;
}

int UpdateFeed::compareVersions(const QString& a, const QString& b)
{
    const std::vector<VersionPart> left = versionParts(a);
    const std::vector<VersionPart> right = versionParts(b);
    // Runs to the longer length so that extra parts count: "1.0" against "1.0b2" agrees on 1 and
    // 0, then meets b with nothing opposite and returns 1.
    for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        const VersionPart* l = i < left.size() ? &left[i] : nullptr;
        const VersionPart* r = i < right.size() ? &right[i] : nullptr;
        // A missing part is a 0 against a number, and a release against letters (a pre-release tag).
        if (!l) {
            if (!r->isNumber) return 1;
            if (const int c = compareNumbers(QStringLiteral("0"), r->text)) return c;
            continue;
        }
        if (!r) {
            if (!l->isNumber) return -1;
            if (const int c = compareNumbers(l->text, QStringLiteral("0"))) return c;
            continue;
        }
        // At the same position a number is newer than letters: "1.0.1" is above "1.0b", as 1 faces
        // b.
        if (l->isNumber != r->isNumber) return l->isNumber ? 1 : -1;
        const int c = l->isNumber ? compareNumbers(l->text, r->text) : sign(l->text.compare(r->text));
        if (c != 0) return sign(c);
    }
    return 0;
}

QString UpdateFeed::plainText(const QString& html)
{
    QString text = html;
    text.replace(QRegularExpression(QStringLiteral("<\\s*br\\s*/?\\s*>"), QRegularExpression::CaseInsensitiveOption),
                 QStringLiteral("\n"));
    text.replace(QRegularExpression(QStringLiteral("</\\s*(p|li|h[1-6]|div|ul|ol)\\s*>"),
                                    QRegularExpression::CaseInsensitiveOption),
                 QStringLiteral("\n"));
    text.replace(QRegularExpression(QStringLiteral("<\\s*li[^>]*>"), QRegularExpression::CaseInsensitiveOption),
                 QStringLiteral("• "));
    // Tags go before the entities are decoded; otherwise "&lt;b&gt;", meant to be read as "<b>",
    // would be decoded and then removed as a tag.
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral("\u00A0"));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));  // last, so "&amp;lt;" stays "&lt;"
    QStringList lines;
    // Trimming each line first empties those holding only spaces, so the folding below sees them
    // as plain runs of new lines.
    for (const QString& line : text.split(QLatin1Char('\n'))) lines << line.trimmed();
    text = lines.join(QLatin1Char('\n'));
    text.replace(QRegularExpression(QStringLiteral("\n{3,}")), QStringLiteral("\n\n"));
    return text.trimmed();
}
