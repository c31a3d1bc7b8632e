/*
 * Turns typed text into a countdown launch. Edits pass through filtrer() into the stored text,
 * which minutes() reads for the button, its label and the launch. Launching and cancelling share
 * quitterLaSaisie(), which resets the field before telling the owner.
 */
#include "V5ChampDeDuree.h"

#include <QTextBoundaryFinder>

#include <unicode/uchar.h>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

V5ChampDeDuree::V5ChampDeDuree(std::function<void(double)> surLancer, std::function<void(bool)> surSaisie)
    : m_surLancer(std::move(surLancer)), m_surSaisie(std::move(surSaisie))
{}

QString V5ChampDeDuree::filtrer(const QString& texte)
{
    QString garde;
    int gardes = 0;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, texte);
    qsizetype debut = 0;
    // Walks whole graphemes so that a combining mark stays with its digit. "1a2b34" gives "123";
    // empty text ends at the first boundary request.
    while (gardes < kChiffresAuPlus) {
        const qsizetype fin = graphemes.toNextBoundary();
        if (fin < 0 || fin <= debut) break;
        const QStringView caractere = QStringView(texte).mid(debut, fin - debut);
        // Decoding to UCS-4 joins surrogate pairs, so digits outside the basic plane are
        // recognised too.
        const char32_t premier = caractere.toUcs4().value(0);
        if (u_getIntPropertyValue(static_cast<UChar32>(premier), UCHAR_NUMERIC_TYPE) != U_NT_NONE) {
            garde += caractere;
            ++gardes;
        }
        debut = fin;
    }
    return garde;
}

// Stricter than filtrer(): "½" survives the filter but is refused here, so no launch is offered.
// "007" reads as 7, "000" as nothing.
std::optional<int> V5ChampDeDuree::minutes(const QString& texte)
{
    if (texte.isEmpty()) return std::nullopt;
    // Past this many minutes the seconds are capped anyway; stopping keeps a long text from overflowing.
    constexpr int kPlafond = 1'000'000;
    int valeur = 0;
    for (const QChar c : texte) {
        if (c < u'0' || c > u'9') return std::nullopt;
        valeur = std::min(kPlafond, valeur * 10 + (c.unicode() - u'0'));
    }
    if (valeur < 1) return std::nullopt;
    return valeur;
}

// Converting before multiplying avoids integer overflow. 720 minutes reach the cap exactly; 999
// also give 43200.
double V5ChampDeDuree::secondes(int minutes) { return std::min(static_cast<double>(minutes) * 60.0, kSecondesAuPlus); }

void V5ChampDeDuree::changerLeTexte(const QString& texte) { m_saisieDuree = filtrer(texte); }

void V5ChampDeDuree::changerLeFocus(bool actif)
{
    if (actif == m_saisieActive) return;
    m_saisieActive = actif;
    if (m_surSaisie) m_surSaisie(actif);
}

void V5ChampDeDuree::quitterLaSaisie()
{
    m_saisieDuree.clear();
    m_saisieActive = false;
    // Told even when the focus had already gone: the panel may still hold the keyboard.
    if (m_surSaisie) m_surSaisie(false);
}

void V5ChampDeDuree::lancerLaSaisie()
{
    const std::optional<int> lues = minutes(m_saisieDuree);
    // Unreadable text leaves the field and its focus untouched.
    if (!lues) return;
    // Read before quitterLaSaisie() clears the text. The owner then hears that typing ended before
    // it receives the duration.
    const double duree = secondes(*lues);
    quitterLaSaisie();
    if (m_surLancer) m_surLancer(duree);
}

void V5ChampDeDuree::annuler() { quitterLaSaisie(); }

QString V5ChampDeDuree::libelleDuBouton() const
{
    const std::optional<int> lues = minutes(m_saisieDuree);
    if (!lues) return {};
    return u"Lancer "_s + QString::number(*lues) + u" minutes"_s;
}
