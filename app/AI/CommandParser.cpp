/*
 * Folds the typed question, then runs it through a fixed series of keyword tests in parse(), where
 * the first match decides the command. Tests read the folded copy, while target() cuts program and
 * category names out of the typed text. A navigation, close or clean verb that finds no page or no
 * words falls through to the later tests, and a question that matches nothing gives an empty
 * optional.
 */
#include "CommandParser.h"

#include "AITextFolding.h"

#include <QStringList>

#include <initializer_list>

namespace {

using Words = std::initializer_list<const char*>;

bool isOneOf(const QString& word, Words words)
{
    for (const char* w : words)
        if (word == QLatin1String(w)) return true;
    return false;
}

// Matches inside words too, so "statistique" also finds "statistiques".
bool containsAny(const QString& text, Words words)
{
    for (const char* w : words)
        if (text.contains(QLatin1String(w))) return true;
    return false;
}

bool startsWithAny(const QString& text, Words words)
{
    for (const char* w : words)
        if (text.startsWith(QLatin1String(w))) return true;
    return false;
}

// Keywords are written as folding leaves them, in lower case without accents; an accented entry
// would never match. The first word is cut at spaces only, so "montre-moi" stays whole and needs
// its own entry.
constexpr Words kNavigationVerbs{"ouvre",   "ouvre-moi",   "montre", "montre-moi",
                                 "affiche", "affiche-moi", "open",   "show"};
constexpr Words kNavigationOpenings{"va voir", "va sur", "emmene", "emmene-moi"};
constexpr Words kQuestionWords{"qui", "quoi", "quel", "app"};
constexpr Words kConsumptionWords{"consomme", "utilise", "prend", "bouffe", "gourmand", "mange"};
constexpr Words kCloseVerbs{"ferme", "ferme-moi", "fermer", "quitte", "quitte-moi", "quitter",
                            "tue",   "kill",      "quit",   "close",  "arrete",     "arrete-moi"};
constexpr Words kCleanVerbs{"nettoie", "nettoie-moi", "nettoyer", "vide",  "vide-moi", "vider",
                            "libere",  "libere-moi",  "supprime", "purge", "clean"};
// Each ends with a space except the elided "de l'", which runs straight into its noun.
constexpr Words kLeadingWords{"l'application ", "l'app ", "application ", "app ", "le ",    "la ",  "les ",
                              "mon ",           "ma ",    "the ",         "du ",  "de la ", "de l'"};

struct PageWords {
    Words words;
    const char* key;
};

// Order matters, since moduleKey() takes the first row with a match: "ouvre le stockage des
// applications" holds words of two rows and gives "storage".
constexpr PageWords kPages[]{
    {{"apercu", "overview", "accueil", "tableau de bord", "dashboard"}, "overview"},
    {{"processus", "process", "tache", "activite"}, "processes"},
    {{"stockage", "storage", "disque", "espace"}, "storage"},
    {{"reseau", "network", "connexion", "wifi", "wi-fi"}, "network"},
    {{"securite", "security"}, "security"},
    {{"statistique", "stats", "historique"}, "statistics"},
    {{"application", "apps"}, "applications"},
};

bool isTargetEdge(QChar c)
{
    static const QString edges = QStringLiteral(" \t.?!,;:\u00AB\u00BB\"'\u2019");
    return edges.contains(c);
}

// A text made up of edge characters only comes back empty, which parse() takes as no target.
QString trimmedOf(const QString& text, bool (*edge)(QChar))
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && edge(text[from])) ++from;
    while (to > from && edge(text[to - 1])) --to;
    return text.mid(from, to - from);
}

bool isSpaceOrTab(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

LocalCommand command(LocalCommand::Kind kind, QString text = {})
{
    LocalCommand c;
    c.kind = kind;
    c.text = std::move(text);
    return c;
}

LocalCommand diagnostic(LocalCommand::Concern concern)
{
    LocalCommand c = command(LocalCommand::Kind::diagnostic);
    c.concern = concern;
    return c;
}

LocalCommand topConsumer(LocalCommand::Resource resource)
{
    LocalCommand c = command(LocalCommand::Kind::topConsumer);
    c.resource = resource;
    return c;
}

}  // namespace

std::optional<QString> FrenchCommandParser::moduleKey(const QString& foldedText)
{
    for (const PageWords& page : kPages)
        if (containsAny(foldedText, page.words)) return QString::fromLatin1(page.key);
    return std::nullopt;
}

QString FrenchCommandParser::target(const QString& typed)
{
    const qsizetype space = typed.indexOf(QLatin1Char(' '));
    if (space < 0) return {};
    QString rest = trimmedOf(typed.mid(space + 1), isTargetEdge);
    // The article is looked for in the folded copy but cut from the typed one, so both must keep
    // the same character positions. "Ferme l'app Firefox !" leaves "l'app Firefox" after trimming;
    // the six characters of "l'app " match and "Firefox" remains.
    const QString n = AITextFolding::folded(rest);
    for (const char* leading : kLeadingWords) {
        const QLatin1String word(leading);
        if (!n.startsWith(word)) continue;
        rest = trimmedOf(rest.mid(word.size()), isSpaceOrTab);
        // One leading word at most is dropped: "the app Foo" becomes "app Foo".
        break;
    }
    return rest;
}

std::optional<LocalCommand> FrenchCommandParser::parse(const QString& question) const
{
    // Trimming also serves target(), which starts at the first space: with a leading space, the
    // verb itself would end up in the target.
    const QString typed = question.trimmed();
    if (typed.isEmpty()) return std::nullopt;
    const QString n = AITextFolding::folded(typed);
    const QString first = n.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);

    if (isOneOf(first, kNavigationVerbs) || startsWithAny(n, kNavigationOpenings)) {
        // A navigation verb alone is not enough: "ouvre Firefox" names no page, so the tests below
        // still get their turn.
        if (std::optional<QString> key = moduleKey(n)) return command(LocalCommand::Kind::navigation, *key);
    }

    const bool asks = containsAny(n, kQuestionWords);
    // "ecoute" counts only beside a question word, as in "qui m'écoute ?", while "micro" is enough
    // alone.
    if (n.contains(QLatin1String("micro")) || (asks && n.contains(QLatin1String("ecoute"))))
        return diagnostic(LocalCommand::Concern::microphone);
    if (containsAny(n, {"camera", "webcam"})) return diagnostic(LocalCommand::Concern::camera);
    // A sleep word needs a question or a blocking verb with it: "qui empêche la veille ?" matches,
    // "mets en veille" does not.
    if (containsAny(n, {"dormir", "veille", "sommeil"}) && (asks || containsAny(n, {"empeche", "bloque"})))
        return diagnostic(LocalCommand::Concern::sleep);

    if (containsAny(n, kConsumptionWords) && n.contains(QLatin1String("plus"))) {
        // Disk words come first and open the storage page, as in "qui prend le plus de place ?".
        // Memory is the fallback, so "qui consomme le plus ?" asks about memory without naming it.
        if (containsAny(n, {"place", "espace", "disque", "stockage"}))
            return command(LocalCommand::Kind::navigation, QStringLiteral("storage"));
        if (containsAny(n, {"cpu", "processeur", "proc"})) return topConsumer(LocalCommand::Resource::processor);
        return topConsumer(LocalCommand::Resource::memory);
    }

    if (isOneOf(first, kCloseVerbs)) {
        const QString words = target(typed);
        // A verb without a target, such as "ferme" alone, gives no command here, so a close
        // command from this parser always carries some words.
        if (!words.isEmpty()) return command(LocalCommand::Kind::close, words);
    }
    if (isOneOf(first, kCleanVerbs)) {
        const QString words = target(typed);
        if (!words.isEmpty()) return command(LocalCommand::Kind::clean, words);
    }
    return std::nullopt;
}
