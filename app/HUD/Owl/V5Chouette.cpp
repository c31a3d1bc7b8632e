/*
 * Prepares one summary or translation request as plain values and paces the answer that streams
 * back. rogner() cuts a source text to the gesture's budget, cible() settles the target language,
 * and pour() writes both into the single message for the model. maxJetons() bounds the answer's
 * length. Lengths are counted in grapheme clusters throughout, while cuts are made at string
 * offsets. V5RecepteurDeJetons is the one piece here that keeps state between calls.
 */
#include "V5Chouette.h"

#include "Language/LanguageIdentification.h"

#include <QStringList>
#include <QStringView>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace V5GestesDeLaChouette {

QString rawValue(V5GesteDeLaChouette geste)
{
    return geste == V5GesteDeLaChouette::resumer ? u"resumer"_s : u"traduire"_s;
}

std::optional<V5GesteDeLaChouette> fromRawValue(const QString& raw)
{
    // Parsing compares against rawValue(), so the spellings live in one place. A new gesture must
    // also be added to `tous`, or its raw value is never recognised.
    for (const V5GesteDeLaChouette geste : tous) {
        if (rawValue(geste) == raw) return geste;
    }
    return std::nullopt;
}

}  // namespace V5GestesDeLaChouette

namespace V5LanguesCibles {

QString rawValue(V5LangueCible langue)
{
    // Without a default branch, compilers that check switches can warn when a language is added
    // but not named here.
    switch (langue) {
    case V5LangueCible::francais: return u"francais"_s;
    case V5LangueCible::anglais: return u"anglais"_s;
    case V5LangueCible::espagnol: return u"espagnol"_s;
    case V5LangueCible::allemand: return u"allemand"_s;
    case V5LangueCible::italien: return u"italien"_s;
    case V5LangueCible::portugais: return u"portugais"_s;
    }
    return {};
}

std::optional<V5LangueCible> fromRawValue(const QString& raw)
{
    for (const V5LangueCible langue : toutes) {
        if (rawValue(langue) == raw) return langue;
    }
    return std::nullopt;
}

// Raw values are unaccented identifiers. French is the one language here whose displayed name
// differs from them, by its cedilla.
QString nom(V5LangueCible langue) { return langue == V5LangueCible::francais ? u"français"_s : rawValue(langue); }

}  // namespace V5LanguesCibles

namespace {

// The path's extension as a file name has it: after the last dot of the last component, none for a leading dot
// (".bashrc") or a trailing one.
QString extensionDe(const QUrl& url)
{
    const QString chemin = url.isLocalFile() ? url.toLocalFile() : url.path();
    // Skipping empty sections lets a path ending in a slash still yield its last named component.
    const QString nom = chemin.section(u'/', -1, -1, QString::SectionSkipEmpty);
    const qsizetype point = nom.lastIndexOf(u'.');
    // lastIndexOf gives -1 without a dot and 0 for a leading one, so `<= 0` covers both.
    // "archive.tar.gz" gives "gz".
    if (point <= 0 || point == nom.size() - 1) return {};
    return nom.mid(point + 1);
}

// Counts each passage from blank to non-blank, so runs of spaces or line breaks add nothing.
// Punctuation standing alone counts as a word: "Oui !" gives 2.
int nombreDeMots(const QString& texte)
{
    int mots = 0;
    bool dansUnMot = false;
    for (const QChar c : texte) {
        const bool blanc = c.isSpace();
        if (!blanc && !dansUnMot) ++mots;
        dansUnMot = !blanc;
    }
    return mots;
}

}  // namespace

QString V5MatiereDeLaChouette::precision() const
{
    switch (cas) {
    case Cas::fichier: {
        const QString extension = extensionDe(fichierUrl).toUpper();
        return extension.isEmpty() ? u"prêt à lire"_s : extension + u" · prêt à lire"_s;
    }
    case Cas::texte: {
        const int n = nombreDeMots(texte);
        // French keeps the singular for zero, hence "0 mot".
        return QString::number(n) + (n > 1 ? u" mots"_s : u" mot"_s);
    }
    case Cas::aucune: return {};
    }
    return {};
}

namespace V5TexteDeLaChouette {

int caracteres(const QString& texte)
{
    if (texte.isEmpty()) return 0;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, texte);
    int n = 0;
    while (graphemes.toNextBoundary() >= 0) ++n;
    return n;
}

int budget(V5GesteDeLaChouette geste)
{
    return geste == V5GesteDeLaChouette::resumer ? kBudgetResume : kBudgetTraduction;
}

// The total is tested first because it is the divisor. 12000 characters read out of 48000 give 25
// %.
std::optional<QString> Rognage::phrase() const
{
    if (!rogne || caracteresTotal < 1) return std::nullopt;
    long long pourcent = std::llround(static_cast<double>(caracteresLus) / caracteresTotal * 100.0);
    // A very long input can round to zero, as 12000 out of 3000000 does (0.4 %). Since something
    // was read, 1 is shown instead.
    if (pourcent == 0) pourcent = 1;
    return u"Début du document seulement — "_s + QString::number(pourcent) + u" % lus"_s;
}

Rognage rogner(const QString& texte, int budget)
{
    const QString entier = texte.trimmed();
    // With no room at all nothing is kept, and the text counts as trimmed only if it held
    // something besides blanks.
    if (budget < 1) return {QString(), !entier.isEmpty(), 0, caracteres(entier)};

    // One walk over the text (the boundary finder analyses the whole string when made, so it is made once) counts
    // its characters and notes where the head and the floor end, as offsets in the text.
    const int plancher = static_cast<int>(budget * 0.6);
    int total = 0;
    qsizetype finDeTete = 0;
    qsizetype finDuPlancher = 0;
    if (!entier.isEmpty()) {
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, entier);
        for (qsizetype position = graphemes.toNextBoundary(); position >= 0; position = graphemes.toNextBoundary()) {
            ++total;
            // With a budget of 1 the floor is 0, which `total` never equals here, so finDuPlancher
            // rightly stays at the start of the text.
            if (total == plancher) finDuPlancher = position;
            if (total == budget) finDeTete = position;
        }
    }
    // This return must come before the head is taken: when the text is shorter than the budget,
    // finDeTete was never set and is still 0.
    if (budget >= total) return {entier, false, total, total};
    const QStringView tete = QStringView(entier).first(finDeTete);

    // A separator starts strictly after the floor when more than `plancher` characters come before it.
    qsizetype coupe = finDeTete;
    // The order is a preference, not a position: a paragraph break past the floor wins over a
    // later space. With a budget of 10 the floor is 6, so "abcdefg hijk" is cut at the space at
    // offset 7 and gives "abcdefg", 7 characters of 12. In "abcdef ghijk" the space at offset 6 is
    // not past the floor, so the full ten characters stay.
    for (const QStringView separateur : {u"\n\n", u"\n", u". ", u" "}) {
        const qsizetype position = tete.lastIndexOf(separateur);
        if (position >= 0 && position > finDuPlancher) {
            coupe = position;
            break;
        }
    }
    const QString garde = tete.first(coupe).trimmed().toString();
    // The kept text is counted again because the cut and the trimming can leave it shorter than
    // the budget.
    return {garde, true, caracteres(garde), total};
}

}  // namespace V5TexteDeLaChouette

namespace V5BasculeDeLangue {

std::optional<QString> detecter(const QString& texte, const LanguageIdentification& identification)
{
    const QString entier = texte.trimmed();
    if (V5TexteDeLaChouette::caracteres(entier) < 12) return std::nullopt;
    const std::optional<LanguageGuess> guess = identification.dominantLanguage(entier);
    // A share of exactly one half is accepted.
    if (!guess || guess->share < 0.5) return std::nullopt;
    return guess->code;
}

std::optional<QString> detecter(const QString& texte) { return detecter(texte, systemLanguageIdentification()); }

V5LangueCible cible(const std::optional<V5LangueCible>& choisie, const QString& texteRogne,
                    const LanguageIdentification& identification)
{
    if (choisie) return *choisie;
    const std::optional<QString> code = detecter(texteRogne, identification);
    // The prefix test also accepts regional codes such as "fr-CA". A missing code falls to the
    // French side.
    return code && code->startsWith(u"fr"_s) ? V5LangueCible::anglais : V5LangueCible::francais;
}

}  // namespace V5BasculeDeLangue

namespace V5ChouettePrompt {

// Each empty QString in the list becomes a blank line once joined. A translation uses neither
// `origine` nor `rogne`; a summary uses both.
QString pour(const V5DemandeALaChouette& demande, V5LangueCible cible, bool rogne)
{
    const QString guillemets = u"\"\"\""_s;
    QStringList lignes;
    if (demande.geste == V5GesteDeLaChouette::traduire) {
        lignes << u"Traduis le texte ci-dessous en "_s + V5LanguesCibles::nom(cible) + u"."_s << QString()
               << u"Règles :"_s << u"- rends uniquement la traduction, sans commentaire et sans guillemets autour ;"_s
               << u"- garde les paragraphes, les listes et la ponctuation ;"_s
               << u"- ne résume pas, ne complète pas, n’explique pas."_s << QString() << u"Texte :"_s << guillemets
               << demande.texte << guillemets;
        return lignes.join(u'\n');
    }
    lignes << u"Résume le document ci-dessous en français."_s << QString() << u"Règles :"_s
           << u"- cinq points au maximum, un par ligne, chacun commençant par « — » ;"_s
           << u"- pas d’introduction, pas de conclusion, pas de titre ;"_s
           << u"- n’invente rien : ce que le document ne dit pas, tu ne le dis pas."_s;
    if (rogne) lignes << u"- tu ne reçois que le DÉBUT du document : ne conclus pas sur l’ensemble."_s;
    lignes << QString() << u"Document « "_s + demande.origine + u" » :"_s << guillemets << demande.texte << guillemets;
    return lignes.join(u'\n');
}

int maxJetons(V5GesteDeLaChouette geste, int caracteres)
{
    if (geste == V5GesteDeLaChouette::resumer) return 400;
    // 3000 characters give 1250 tokens, 4000 give 1666, and an empty text gets the floor of 256.
    // Clamping happens on the double, so the conversion to int cannot overflow.
    const double jetons = std::trunc(std::max(caracteres, 0) / 3.0 * 1.25);
    return static_cast<int>(std::clamp(jetons, 256.0, 2000.0));
}

}  // namespace V5ChouettePrompt

std::optional<QString> V5RecepteurDeJetons::ajouter(const QString& piece, Date maintenant)
{
    // The piece is stored before the cadence test, so held-back text leaves with the next release.
    // No timer flushes it: pieces held at the end of a stream stay here until another call.
    m_accumule += piece;
    // Dates are seconds since 2001 in a double, good to about a ten-millionth of a second today: a piece exactly
    // one cadence after the last release must not be held back by the rounding of the subtraction.
    constexpr double kArrondi = 1e-6;
    const double ecart = maintenant.secondsSinceReference() - m_dernierRendu.secondsSinceReference();
    if (ecart + kArrondi < m_cadence) return std::nullopt;
    // The clock moves on a release only. With a cadence of 0.08 and a release at 0, a piece at
    // 0.05 is held and one at 0.08 releases both.
    m_dernierRendu = maintenant;
    return m_accumule;
}
