#pragma once
// The owl's vocabulary and the pure pieces of one summary or translation request: gestures, target languages,
// answer states, the source with its short detail, trimming to a character budget, the target language, the
// instruction with its answer budget, and the receiver that releases the streamed answer at a steady cadence.
// Everything here is plain values and pure functions, callable from any thread; the receiver belongs to one request.
// "Characters" are user-perceived characters (grapheme clusters): an emoji or a letter with its accent counts once.

#include "Date.h"

#include <QString>
#include <QUrl>

#include <array>
#include <optional>

class LanguageIdentification;

enum class V5GesteDeLaChouette { resumer, traduire };

namespace V5GestesDeLaChouette {
inline constexpr std::array<V5GesteDeLaChouette, 2> tous = {V5GesteDeLaChouette::resumer,
                                                            V5GesteDeLaChouette::traduire};
QString rawValue(V5GesteDeLaChouette geste);
std::optional<V5GesteDeLaChouette> fromRawValue(const QString& raw);  // exact, case-sensitive
}  // namespace V5GestesDeLaChouette

enum class V5LangueCible { francais, anglais, espagnol, allemand, italien, portugais };

namespace V5LanguesCibles {
inline constexpr std::array<V5LangueCible, 6> toutes = {V5LangueCible::francais, V5LangueCible::anglais,
                                                        V5LangueCible::espagnol, V5LangueCible::allemand,
                                                        V5LangueCible::italien,  V5LangueCible::portugais};
QString rawValue(V5LangueCible langue);
std::optional<V5LangueCible> fromRawValue(const QString& raw);  // exact, case-sensitive
// The lower-case French name written into the instruction and shown in the language menus ("français").
QString nom(V5LangueCible langue);
}  // namespace V5LanguesCibles

// The state of one answer; two states are equal when they are the same case with the same text.
struct V5EtatDeLaChouette {
    enum class Cas { reflexion, reponse, echec, lecture, pasPret };
    Cas cas = Cas::lecture;
    // The text so far, the final text, the failure's sentence or why no model answers; empty for lecture.
    QString texte;

    static V5EtatDeLaChouette reflexion(QString texte) { return {Cas::reflexion, std::move(texte)}; }
    static V5EtatDeLaChouette reponse(QString texte) { return {Cas::reponse, std::move(texte)}; }
    static V5EtatDeLaChouette echec(QString phrase) { return {Cas::echec, std::move(phrase)}; }
    static V5EtatDeLaChouette lecture() { return {Cas::lecture, {}}; }
    static V5EtatDeLaChouette pasPret(QString raison = {}) { return {Cas::pasPret, std::move(raison)}; }
    friend bool operator==(const V5EtatDeLaChouette&, const V5EtatDeLaChouette&) = default;
};

// What the owl works on: a document, a text, or nothing.
struct V5MatiereDeLaChouette {
    enum class Cas { fichier, texte, aucune };
    Cas cas = Cas::aucune;
    QUrl fichierUrl;  // fichier only
    QString texte;    // texte only

    static V5MatiereDeLaChouette fichier(QUrl url) { return {Cas::fichier, std::move(url), {}}; }
    static V5MatiereDeLaChouette deTexte(QString texte) { return {Cas::texte, {}, std::move(texte)}; }
    static V5MatiereDeLaChouette aucune() { return {}; }

    // The short detail: "PDF · prêt à lire", "prêt à lire" without extension, "12 mots", "1 mot", "" for aucune.
    QString precision() const;
    friend bool operator==(const V5MatiereDeLaChouette&, const V5MatiereDeLaChouette&) = default;
};

namespace V5TexteDeLaChouette {

struct Rognage {
    QString texte;            // the text handed to the model
    bool rogne = false;       // characters were left out
    int caracteresLus = 0;    // characters in texte
    int caracteresTotal = 0;  // characters in the whole input once its ends are trimmed

    // "Début du document seulement — N % lus" when characters were left out of a non-empty input, else none.
    std::optional<QString> phrase() const;
    friend bool operator==(const Rognage&, const Rognage&) = default;
};

// The input without blank ends, cut to at most `budget` characters at the last paragraph break, line break, sentence
// end or space past 60 % of the budget, else at the budget itself.
Rognage rogner(const QString& texte, int budget);

// Trimming budgets of the two gestures, in characters.
inline constexpr int kBudgetResume = 12000;
inline constexpr int kBudgetTraduction = 4000;
int budget(V5GesteDeLaChouette geste);

// User-perceived characters of a text.
int caracteres(const QString& texte);

}  // namespace V5TexteDeLaChouette

namespace V5BasculeDeLangue {

// The language code of the text's dominant language, or none: none under 12 characters once the ends are trimmed
// (the recogniser is then not asked), and none when the best guess holds less than half of the text.
std::optional<QString> detecter(const QString& texte, const LanguageIdentification& identification);
std::optional<QString> detecter(const QString& texte);  // this system's recogniser

// The translation target: the chosen language when there is one, else English for a French text and French for
// anything else, including a text whose language is not known.
V5LangueCible cible(const std::optional<V5LangueCible>& choisie, const QString& texteRogne,
                    const LanguageIdentification& identification);

}  // namespace V5BasculeDeLangue

struct V5DemandeALaChouette {
    V5GesteDeLaChouette geste = V5GesteDeLaChouette::resumer;
    QString origine;  // the document's file name, "Texte collé" or "Presse-papiers"
    QString texte;    // the trimmed text
};

namespace V5ChouettePrompt {

// The one message sent to the model, lines joined by "\n" without a final line feed. A summary ignores `cible`
// (always French); `rogne` adds the rule that only the beginning of the document was given.
QString pour(const V5DemandeALaChouette& demande, V5LangueCible cible, bool rogne);

// The answer budget in tokens: 400 for a summary; for a translation, characters / 3 x 1.25 kept within 256-2000.
int maxJetons(V5GesteDeLaChouette geste, int caracteres);

}  // namespace V5ChouettePrompt

// Gathers the streamed pieces of one answer and releases the whole text so far at most once per `cadence`; the
// first piece is always released. One receiver per request; not shared between threads.
class V5RecepteurDeJetons {
public:
    static constexpr double kCadenceSecondes = 0.08;
    explicit V5RecepteurDeJetons(double cadenceSecondes) : m_cadence(cadenceSecondes) {}

    // Adds `piece`, received at `maintenant`; returns everything received so far when it is time to show it.
    std::optional<QString> ajouter(const QString& piece, Date maintenant);

private:
    QString m_accumule;
    Date m_dernierRendu = kDistantPast;
    double m_cadence;
};
