#include "V5LecteurRTF.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Deeper groups than this only count their braces: they share the deepest kept state, so a file made of millions
// of "{" does not grow a stack of millions of states.
constexpr std::size_t kProfondeurGardee = 4096;

struct EtatDuGroupe {
    bool ignore = false;  // inside a destination whose text is left out
    int uc = 1;           // characters a reader skips after \uN
};

class Convertisseur {
public:
    explicit Convertisseur(int pageDeCode) { ouvrir(pageDeCode); }
    ~Convertisseur() { fermer(); }
    Convertisseur(const Convertisseur&) = delete;
    Convertisseur& operator=(const Convertisseur&) = delete;

    // An unknown code page keeps Windows-1252, the default of the format.
    void ouvrir(int pageDeCode)
    {
        fermer();
        for (const std::string& nom : {"windows-" + std::to_string(pageDeCode), "cp" + std::to_string(pageDeCode),
                                       std::string("windows-1252")}) {
            UErrorCode erreur = U_ZERO_ERROR;
            m_ucnv = ucnv_open(nom.c_str(), &erreur);
            if (U_SUCCESS(erreur) && m_ucnv) return;
            fermer();
        }
    }

    void ajouter(const QByteArray& octets, QString& sortie) const
    {
        if (octets.isEmpty()) return;
        if (!m_ucnv) {
            sortie += QString::fromLatin1(octets);
            return;
        }
        ucnv_reset(m_ucnv);
        std::vector<UChar> unites(static_cast<std::size_t>(octets.size()) * 2 + 2);
        UErrorCode erreur = U_ZERO_ERROR;
        const int32_t n = ucnv_toUChars(m_ucnv, unites.data(), static_cast<int32_t>(unites.size()), octets.constData(),
                                        static_cast<int32_t>(octets.size()), &erreur);
        if (U_FAILURE(erreur)) {
            sortie += QString::fromLatin1(octets);
            return;
        }
        sortie += QStringView(reinterpret_cast<const char16_t*>(unites.data()), n);
    }

private:
    void fermer()
    {
        if (m_ucnv) ucnv_close(m_ucnv);
        m_ucnv = nullptr;
    }
    UConverter* m_ucnv = nullptr;
};

bool estLettre(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool estChiffre(char c) { return c >= '0' && c <= '9'; }

int valeurHexa(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool destinationIgnoree(std::string_view mot)
{
    static constexpr std::array<std::string_view, 6> kIgnorees = {"fonttbl", "colortbl", "stylesheet",
                                                                  "info",    "pict",     "bin"};
    return std::find(kIgnorees.begin(), kIgnorees.end(), mot) != kIgnorees.end();
}

// Symbols the format spells as words.
const char16_t* symbole(std::string_view mot)
{
    if (mot == "par" || mot == "line" || mot == "row" || mot == "page" || mot == "sect") return u"\n";
    if (mot == "tab" || mot == "cell") return u"\t";
    if (mot == "emdash") return u"\u2014";
    if (mot == "endash") return u"\u2013";
    if (mot == "bullet") return u"\u2022";
    if (mot == "lquote") return u"\u2018";
    if (mot == "rquote") return u"\u2019";
    if (mot == "ldblquote") return u"\u201C";
    if (mot == "rdblquote") return u"\u201D";
    return nullptr;
}

class Lecture {
public:
    Lecture(const QByteArray& rtf, qsizetype debut, qsizetype limite)
        : m_rtf(rtf), m_fin(rtf.size()), m_i(debut), m_limite(limite)
    {}

    QString lire()
    {
        // Bytes not yet turned into characters count too: a long run of plain text is stopped as it comes.
        while (m_i < m_fin && m_sortie.size() + m_octets.size() < m_limite) {
            const char c = m_rtf[m_i];
            if (c == '{') {
                ++m_i;
                ouvrirGroupe();
            } else if (c == '}') {
                ++m_i;
                fermerGroupe();
            } else if (c == '\\') {
                ++m_i;
                controle();
            } else if (c == '\r' || c == '\n') {
                ++m_i;  // line ends in the source are not text
            } else {
                ++m_i;
                if (sauterUnCaractere()) continue;
                if (!etat().ignore) m_octets.append(c);
            }
        }
        vider();
        if (m_sortie.size() >= m_limite) {
            m_sortie.truncate(m_limite);
            if (!m_sortie.isEmpty() && m_sortie.back().isHighSurrogate()) m_sortie.chop(1);  // never half a character
        }
        return m_sortie;
    }

private:
    EtatDuGroupe& etat() { return m_pile.back(); }

    void ouvrirGroupe()
    {
        vider();
        m_aSauter = 0;
        if (m_pile.size() < kProfondeurGardee) {
            m_pile.push_back(m_pile.back());
        } else {
            ++m_profondeurEnTrop;
        }
    }

    void fermerGroupe()
    {
        vider();
        m_aSauter = 0;
        if (m_profondeurEnTrop > 0) {
            --m_profondeurEnTrop;
        } else if (m_pile.size() > 1) {
            m_pile.pop_back();
        }  // a brace closing more than was opened is ignored
    }

    // After \uN, the next `uc` characters are the fallback for readers without Unicode: each plain character, \'hh
    // or control word counts as one.
    bool sauterUnCaractere()
    {
        if (m_aSauter <= 0) return false;
        --m_aSauter;
        return true;
    }

    void controle()
    {
        if (m_i >= m_fin) return;
        const char c = m_rtf[m_i];
        if (!estLettre(c)) {
            ++m_i;
            symboleDeControle(c);
            return;
        }
        const qsizetype debut = m_i;
        while (m_i < m_fin && estLettre(m_rtf[m_i]) && m_i - debut < 32) ++m_i;
        const std::string_view mot(m_rtf.constData() + debut, static_cast<std::size_t>(m_i - debut));
        bool negatif = false;
        std::optional<long long> parametre;
        if (m_i < m_fin && m_rtf[m_i] == '-' && m_i + 1 < m_fin && estChiffre(m_rtf[m_i + 1])) {
            negatif = true;
            ++m_i;
        }
        if (m_i < m_fin && estChiffre(m_rtf[m_i])) {
            long long valeur = 0;
            while (m_i < m_fin && estChiffre(m_rtf[m_i])) {
                valeur = std::min<long long>(valeur * 10 + (m_rtf[m_i] - '0'), INT_MAX);
                ++m_i;
            }
            parametre = negatif ? -valeur : valeur;
        }
        if (m_i < m_fin && m_rtf[m_i] == ' ') ++m_i;  // the delimiter belongs to the word
        motDeControle(mot, parametre);
    }

    void symboleDeControle(char c)
    {
        switch (c) {
        case '\'': {
            const int haut = m_i < m_fin ? valeurHexa(m_rtf[m_i]) : -1;
            const int bas = m_i + 1 < m_fin ? valeurHexa(m_rtf[m_i + 1]) : -1;
            if (haut < 0 || bas < 0) return;
            m_i += 2;
            if (sauterUnCaractere()) return;
            if (!etat().ignore) m_octets.append(static_cast<char>(haut * 16 + bas));
            return;
        }
        case '*': etat().ignore = true; return;
        case '\\':
        case '{':
        case '}':
            if (sauterUnCaractere()) return;
            if (!etat().ignore) m_octets.append(c);
            return;
        case '~':
        case '_':
        case '\n':
        case '\r':
            if (sauterUnCaractere()) return;
            ecrire(c == '~' ? u"\u00A0" : c == '_' ? u"\u2011" : u"\n");
            return;
        default: return;  // \- (optional hyphen), \: and unknown symbols carry no text
        }
    }

    void motDeControle(std::string_view mot, std::optional<long long> parametre)
    {
        if (mot == "bin") {
            // Raw bytes follow; a count past the end of the file ends the reading there.
            const long long n = std::max<long long>(parametre.value_or(0), 0);
            m_i = n >= m_fin - m_i ? m_fin : m_i + static_cast<qsizetype>(n);
            return;
        }
        if (mot == "u" && parametre) {
            const long long n = *parametre < 0 ? *parametre + 65536 : *parametre;
            if (!etat().ignore && n >= 0 && n <= 0xFFFF) {
                vider();
                m_sortie += QChar(static_cast<char16_t>(n));
            }
            m_aSauter = etat().uc;
            return;
        }
        if (sauterUnCaractere()) return;
        if (mot == "uc") {
            etat().uc = static_cast<int>(std::clamp<long long>(parametre.value_or(1), 0, 16));
        } else if (mot == "ansicpg") {
            vider();
            m_convertisseur.ouvrir(static_cast<int>(parametre.value_or(1252)));
        } else if (destinationIgnoree(mot)) {
            etat().ignore = true;
        } else if (const char16_t* texte = symbole(mot)) {
            ecrire(texte);
        }
    }

    void ecrire(const char16_t* texte)
    {
        if (etat().ignore) return;
        vider();
        m_sortie += QString::fromUtf16(texte);
    }

    // Bytes gathered from plain text and \'hh become characters together, so a two-byte character of an East Asian
    // code page written as two \'hh stays whole.
    void vider()
    {
        m_convertisseur.ajouter(m_octets, m_sortie);
        m_octets.clear();
    }

    const QByteArray& m_rtf;
    const qsizetype m_fin;
    qsizetype m_i;
    const qsizetype m_limite;
    std::vector<EtatDuGroupe> m_pile{EtatDuGroupe{}};
    std::size_t m_profondeurEnTrop = 0;
    int m_aSauter = 0;
    QByteArray m_octets;
    QString m_sortie;
    Convertisseur m_convertisseur{1252};
};

}  // namespace

namespace V5LecteurRTF {

std::optional<QString> texte(const QByteArray& rtf, qsizetype limite)
{
    const qsizetype debut = rtf.indexOf('{');
    if (debut < 0 || !rtf.left(debut).trimmed().isEmpty() || rtf.mid(debut, 5) != "{\\rtf") return std::nullopt;
    return Lecture(rtf, debut, limite).lire();
}

}  // namespace V5LecteurRTF
