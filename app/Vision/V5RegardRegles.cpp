/*
 * Holds the rules for choosing which images to read and which words to keep from them. autorise
 * filters by path, and echantillon reduces a list of candidates to a mix of the largest, the
 * newest and evenly spaced ones. motsUtiles cuts lines into tokens, drops those isUseful refuses,
 * counts the rest in lower case and ranks them with vientAvant. Text is handled by code point or
 * grapheme rather than by UTF-16 unit, so characters outside the basic plane and combining accents
 * are counted properly.
 */
#include "V5RegardRegles.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// fromUtf16 is given no length, so each word must end with a zero, as string literals do.
QSet<QString> setOf(std::initializer_list<const char16_t*> words)
{
    QSet<QString> set;
    for (const char16_t* word : words) set.insert(QString::fromUtf16(word));
    return set;
}

// Code points of a text; a lone surrogate stays one unit, as it cannot be paired.
std::vector<char32_t> codePoints(const QString& text)
{
    std::vector<char32_t> points;
    points.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            points.push_back(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else {
            points.push_back(c.unicode());
        }
    }
    return points;
}

// Counts characters as a reader sees them: an "e" followed by a combining acute accent is one,
// though it takes two code points.
qsizetype graphemeCount(const QString& token)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, token);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1) ++count;
    return count;
}

// Tokens are runs of letters and numbers; a combining mark stays with the letter it follows.
QStringList tokens(const QString& line)
{
    QStringList found;
    QString current;
    for (const char32_t point : codePoints(line)) {
        const bool isLetterOrNumber = QChar::isLetterOrNumber(point);
        const QChar::Category category = QChar::category(point);
        const bool isMark = category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
                            category == QChar::Mark_Enclosing;
        // A mark with no letter before it is dropped, as it neither starts a token nor ends one.
        if (isLetterOrNumber || (isMark && !current.isEmpty())) {
            current += QString::fromUcs4(&point, 1);
        } else if (!current.isEmpty()) {
            found.push_back(current);
            current.clear();
        }
    }
    if (!current.isEmpty()) found.push_back(current);
    return found;
}

// Refuses tokens that are too short or long, mostly numeric, or listed as empty words. "abc12"
// passes with 2 digits out of 5, "ab12" fails because half of it is digits.
bool isUseful(const QString& token)
{
    const qsizetype length = graphemeCount(token);
    if (length < 4 || length > 24) return false;
    int numbers = 0;
    int run = 0;
    for (const char32_t point : codePoints(token)) {
        if (QChar::isNumber(point)) {
            ++numbers;
            // Four digits in a row are enough to refuse a token, so "facture2024" is dropped
            // although letters dominate.
            if (++run >= 4) return false;
        } else {
            run = 0;
        }
    }
    if (2 * numbers >= length) return false;
    // The listed words are in lower case and the lookup respects case, hence toLower.
    return !V5RegardRegles::motsVides().contains(token.toLower());
}

}  // namespace

namespace V5RegardRegles {

// Built on the first call and kept for the program's life, so the reference stays valid. Entries
// are in lower case without a dot, and lookups must use the same form.
const QSet<QString>& extensionsImage()
{
    static const QSet<QString> set =
        setOf({u"jpg", u"jpeg", u"png", u"heic", u"heif", u"gif", u"tiff", u"tif", u"bmp", u"webp"});
    return set;
}

const QSet<QString>& classesTextuelles()
{
    static const QSet<QString> set = setOf({u"document", u"screenshot", u"text", u"paper", u"book", u"poster", u"sign",
                                            u"receipt", u"form", u"chart", u"diagram", u"menu"});
    return set;
}

const QSet<QString>& motsVides()
{
    static const QSet<QString> set =
        setOf({u"avec", u"dans", u"pour", u"vous",  u"nous", u"cette", u"votre", u"notre", u"elle", u"leur",
               u"plus", u"tout", u"tous", u"toute", u"sans", u"sont",  u"être",  u"avoir", u"http", u"https",
               u"www",  u"com",  u"the",  u"and",   u"for",  u"with",  u"this",  u"that",  u"from", u"your",
               u"have", u"will", u"sur",  u"les",   u"des",  u"une",   u"est"});
    return set;
}

bool autorise(const QString& path)
{
    // What programs and the system own rather than the user: the XDG data, cache and configuration folders and the
    // Flatpaks' homes, the system's and installed programs' trees, the temporary and runtime folders, a volume's
    // Trash and file-system snapshots.
    static constexpr const char16_t* kExcluded[] = {u"/.local/share/", u"/.cache/", u"/.config/", u"/.var/app/",
                                                    u"/usr/",          u"/opt/",    u"/snap/",    u"/var/",
                                                    u"/tmp/",          u"/run/",    u"/.Trash-",  u"/.snapshots/"};
    // A fragment may match anywhere in the path, with case respected. "/.Trash-" has no closing
    // slash because a suffix follows it: "/media/disk/.Trash-1000/a.png" is refused.
    return std::none_of(std::begin(kExcluded), std::end(kExcluded), [&](const char16_t* fragment) {
        return path.contains(QString::fromUtf16(fragment), Qt::CaseSensitive);
    });
}

// With 100 candidates and a maximum of 30, takes the 10 largest, then the 10 newest; if these do
// not overlap, 10 places remain and every 10th candidate from the first is offered. Picks are
// remembered by path, so an image both large and recent uses one place and leaves more for the
// spaced ones.
std::vector<V5ImageCandidate> echantillon(const std::vector<V5ImageCandidate>& candidates, int maximum)
{
    const int n = static_cast<int>(candidates.size());
    if (maximum >= n) return candidates;

    QSet<QString> chosen;
    const int third = maximum < 3 ? 1 : maximum / 3;

    std::vector<int> order(candidates.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<int> bySize = order;
    std::stable_sort(bySize.begin(), bySize.end(),
                     [&](int a, int b) { return candidates[a].bytes > candidates[b].bytes; });
    for (int i = 0; i < third && i < n; ++i) chosen.insert(candidates[bySize[i]].path);

    // A missing date is the most distant past.
    std::vector<int> byDate = order;
    // Dated images come before undated ones, and two undated ones are equal, which keeps the
    // strict ordering the sort requires; being stable, it leaves equals in their original order.
    std::stable_sort(byDate.begin(), byDate.end(), [&](int a, int b) {
        const auto& da = candidates[a].modified;
        const auto& db = candidates[b].modified;
        if (!db) return da.has_value();
        return da && *da > *db;
    });
    for (int i = 0; i < third && i < n; ++i) chosen.insert(candidates[byDate[i]].path);

    const int remaining = maximum - static_cast<int>(chosen.size());
    if (remaining > 0) {
        const int step = std::max(1, n / remaining);
        for (int position = 0; position < n; position += step) {
            // Rounding the step down can offer more positions than places: 11 candidates with 2
            // places give a step of 5 and positions 0, 5 and 10.
            if (chosen.size() >= maximum) break;
            chosen.insert(candidates[position].path);
        }
    }

    // Goes through the candidates again so that the sample keeps their order, which the set does
    // not hold.
    std::vector<V5ImageCandidate> sample;
    for (const V5ImageCandidate& candidate : candidates) {
        if (chosen.contains(candidate.path)) sample.push_back(candidate);
    }
    return sample;
}

// Higher counts first, then the text by code point. Normalising makes composed and decomposed
// accents compare alike, and code points avoid the UTF-16 order, which puts surrogate pairs before
// some characters of the basic plane.
bool vientAvant(const QPair<QString, int>& a, const QPair<QString, int>& b)
{
    if (a.second != b.second) return a.second > b.second;
    return codePoints(a.first.normalized(QString::NormalizationForm_C)) <
           codePoints(b.first.normalized(QString::NormalizationForm_C));
}

// The lines "Facture mairie" and "FACTURE" tally facture 2 and mairie 1, so a maximum of 1 returns
// facture alone; a maximum of zero or less returns an empty list.
QStringList motsUtiles(const QStringList& lines, int maximum)
{
    QHash<QString, int> tally;
    for (const QString& line : lines) {
        for (const QString& token : tokens(line)) {
            if (isUseful(token)) ++tally[token.toLower()];
        }
    }
    QList<QPair<QString, int>> ordered;
    ordered.reserve(tally.size());
    for (auto it = tally.cbegin(); it != tally.cend(); ++it) ordered.push_back({it.key(), it.value()});
    // The hash has no fixed iteration order, so ties in the count must be settled by the text, or
    // the words kept at the cut could change between runs.
    std::sort(ordered.begin(), ordered.end(), vientAvant);

    QStringList words;
    for (qsizetype i = 0; i < ordered.size() && i < maximum; ++i) words.push_back(ordered[i].first);
    return words;
}

}  // namespace V5RegardRegles
