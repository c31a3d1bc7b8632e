/*
 * Derives everything the source bar and the result card display, without keeping any state beyond
 * their public fields. The bar depends on the source and the chosen target language, the card on
 * one answer. For the card, corps() decides which kind of body is shown, and texte() and phrase()
 * fill in accordingly. Each enValeurs() then gathers the results in a map whose string keys are
 * the contract with the view: renaming one here breaks its reader without a compile error.
 */
#include "V5ChouetteVue.h"

#include "HUD/Pieces/V5EncreCoquille.h"

#include "AI/AIEngineWords.h"

#include <QFileInfo>

using Cas = V5EtatDeLaChouette::Cas;

// For a document this is QUrl's file name, which is empty when the path ends in a slash.
QString V5BarreDeLaMatiere::nomDeLaSource(const V5MatiereDeLaChouette& matiere)
{
    switch (matiere.cas) {
    case V5MatiereDeLaChouette::Cas::fichier: return matiere.fichierUrl.fileName();
    case V5MatiereDeLaChouette::Cas::texte: return V5AtelierDeTexte::kOrigineTexte;
    case V5MatiereDeLaChouette::Cas::aucune: return {};
    }
    return {};
}

// Short display codes for the menu label and the card's title. They are separate from the raw
// values, which the menu items carry.
QString V5BarreDeLaMatiere::code(V5LangueCible langue)
{
    switch (langue) {
    case V5LangueCible::francais: return QStringLiteral("FR");
    case V5LangueCible::anglais: return QStringLiteral("EN");
    case V5LangueCible::espagnol: return QStringLiteral("ES");
    case V5LangueCible::allemand: return QStringLiteral("DE");
    case V5LangueCible::italien: return QStringLiteral("IT");
    case V5LangueCible::portugais: return QStringLiteral("PT");
    }
    return {};
}

QString V5BarreDeLaMatiere::verbe(V5GesteDeLaChouette geste)
{
    return geste == V5GesteDeLaChouette::resumer ? QStringLiteral("Résumer") : QStringLiteral("Traduire");
}

// While there is no source the help says what to do first. Otherwise it names the action and its
// object, as in "Résumer rapport.pdf, sur cet ordinateur".
QString V5BarreDeLaMatiere::aide(V5GesteDeLaChouette geste) const
{
    if (!actif()) return QStringLiteral("Déposez un document ou collez un texte d’abord");
    return verbe(geste) + QLatin1Char(' ') + nomDeLaSource(matiere) + QStringLiteral(", sur cet ordinateur");
}

QString V5BarreDeLaMatiere::accessibilite(V5GesteDeLaChouette geste) const
{
    if (!actif()) return verbe(geste) + QStringLiteral(" — rien à lire");
    return verbe(geste) + QLatin1Char(' ') + nomDeLaSource(matiere);
}

QColor V5BarreDeLaMatiere::encre() const
{
    // Tests the same condition as fond(), so the ink and the capsule change together. Changing one
    // test alone could put black text on the dim capsule.
    return actif() ? QColor(Qt::black) : V5EncreCoquille::dansLEncoche(V5EncreCoquille::faible);
}

QColor V5BarreDeLaMatiere::fond() const
{
    return V5EncreCoquille::dansLEncoche(actif() ? V5EncreCoquille::forte : V5EncreCoquille::releve);
}

QString V5BarreDeLaMatiere::libelleDuMenu() const
{
    return QStringLiteral("→ ") + (langue ? code(*langue) : QStringLiteral("Auto")) + QLatin1Char(' ');
}

// Spells the language out, where the visible label has just a two-letter code.
QString V5BarreDeLaMatiere::accessibiliteDuMenu() const
{
    return QStringLiteral("Traduire vers : ") +
           (langue ? V5LanguesCibles::nom(*langue) : QStringLiteral("automatique"));
}

std::vector<std::pair<std::optional<V5LangueCible>, QString>> V5BarreDeLaMatiere::elementsDuMenu()
{
    std::vector<std::pair<std::optional<V5LangueCible>, QString>> elements{
        {std::nullopt, QStringLiteral("Automatique")}};
    // Follows `toutes`, so a language added there appears in the menu without a change here.
    for (const V5LangueCible langue : V5LanguesCibles::toutes)
        elements.emplace_back(langue, QStringLiteral("Vers le ") + V5LanguesCibles::nom(langue));
    return elements;
}

QVariantMap V5BarreDeLaMatiere::enValeurs() const
{
    QVariantList elements;
    for (const auto& [langue, titre] : elementsDuMenu()) {
        // `langue` is the loop's own item here and hides the member of the same name, which holds
        // the current choice. The automatic entry has no language and must not be dereferenced.
        elements << QVariantMap{{QStringLiteral("brute"), langue ? V5LanguesCibles::rawValue(*langue) : QString()},
                                {QStringLiteral("titre"), titre}};
    }
    const auto R = V5GesteDeLaChouette::resumer;
    const auto T = V5GesteDeLaChouette::traduire;
    return {{QStringLiteral("actif"), actif()},
            {QStringLiteral("aideResumer"), aide(R)},
            {QStringLiteral("aideTraduire"), aide(T)},
            {QStringLiteral("accesResumer"), accessibilite(R)},
            {QStringLiteral("accesTraduire"), accessibilite(T)},
            {QStringLiteral("encre"), encre()},
            {QStringLiteral("fond"), fond()},
            {QStringLiteral("libelleDuMenu"), libelleDuMenu()},
            {QStringLiteral("aideDuMenu"), aideDuMenu()},
            {QStringLiteral("accesDuMenu"), accessibiliteDuMenu()},
            {QStringLiteral("elements"), elements}};
}

// The target is optional in the answer, so a translation without one gets the bare title. With
// Spanish it reads "Traduction · vers ES".
QString V5CarteDeLaChouette::titre() const
{
    if (reponse.geste == V5GesteDeLaChouette::resumer) return QStringLiteral("Résumé");
    if (!reponse.cible) return QStringLiteral("Traduction");
    return QStringLiteral("Traduction · vers ") + V5BarreDeLaMatiere::code(*reponse.cible);
}

// A finished answer is read out whole after its title and origin. Failures and a model that is not
// ready give just their sentence, without the title.
QString V5CarteDeLaChouette::etiquette() const
{
    switch (reponse.etat.cas) {
    case Cas::reflexion:
    case Cas::lecture: return titre() + QStringLiteral(", en cours");
    case Cas::reponse:
        return titre() + QStringLiteral(" de ") + reponse.origine + QStringLiteral(". ") + reponse.etat.texte;
    case Cas::echec: return reponse.etat.texte;
    case Cas::pasPret: return phrase();
    }
    return {};
}

// Depends on the gesture alone, so it is filled in even when nothing is pending; corps() tells
// whether the waiting body applies.
QString V5CarteDeLaChouette::motDAttente() const
{
    return reponse.geste == V5GesteDeLaChouette::traduire ? QStringLiteral("Traduction…")
                                                          : QStringLiteral("Lecture du document…");
}

bool V5CarteDeLaChouette::enCours() const
{
    return reponse.etat.cas == Cas::lecture || reponse.etat.cas == Cas::reflexion;
}

// Stricter than V5FenetreDeTexte::copier(), which also takes the partial text of an answer still
// streaming.
bool V5CarteDeLaChouette::copiable() const { return reponse.etat.cas == Cas::reponse && !reponse.etat.texte.isEmpty(); }

std::optional<QString> V5CarteDeLaChouette::avertissement() const
{
    // The notice is available from the moment the trimming is known, while the answer is still
    // pending, and stays with the final answer. An input that was not cut yields none through
    // Rognage::phrase().
    if (reponse.etat.cas == Cas::echec || reponse.etat.cas == Cas::pasPret || !reponse.rognage) return std::nullopt;
    return reponse.rognage->phrase();
}

bool V5CarteDeLaChouette::pied() const { return enCours() || reponse.etat.cas == Cas::reponse; }

V5CarteDeLaChouette::Corps V5CarteDeLaChouette::corps() const
{
    switch (reponse.etat.cas) {
    case Cas::lecture: return Corps::attente;
    // Until the first text arrives a streaming answer still looks like waiting, which avoids an
    // empty text body.
    case Cas::reflexion: return reponse.etat.texte.isEmpty() ? Corps::attente : Corps::texte;
    case Cas::reponse: return Corps::texte;
    case Cas::echec:
    case Cas::pasPret: return Corps::phrase;
    }
    return Corps::attente;
}

// Failure sentences share the same `etat.texte` field. Filtering on the body keeps them out of
// here, so texte() and phrase() are never both filled.
QString V5CarteDeLaChouette::texte() const { return corps() == Corps::texte ? reponse.etat.texte : QString(); }

bool V5CarteDeLaChouette::texteFinal() const { return reponse.etat.cas == Cas::reponse; }

QString V5CarteDeLaChouette::phrase() const
{
    // A not-ready state may carry its own reason. Without one, the engine's general wording for a
    // model that is not loaded is used.
    if (reponse.etat.cas == Cas::pasPret)
        return reponse.etat.texte.isEmpty() ? AIEngineWords::whileNotLoaded(std::nullopt).message : reponse.etat.texte;
    if (reponse.etat.cas == Cas::echec) return reponse.etat.texte;
    return {};
}

QString V5CarteDeLaChouette::detail() const { return {}; }

QString V5CarteDeLaChouette::symbole() const
{
    return reponse.geste == V5GesteDeLaChouette::resumer ? QStringLiteral("sparkles")
                                                         : QStringLiteral("character.bubble");
}

QVariantMap V5CarteDeLaChouette::enValeurs() const
{
    QString genre;
    // The body kinds travel as words because the view receives plain values, not this enum. A new
    // kind needs its word here, otherwise `genre` stays empty.
    switch (corps()) {
    case Corps::attente: genre = QStringLiteral("attente"); break;
    case Corps::texte: genre = QStringLiteral("texte"); break;
    case Corps::phrase: genre = QStringLiteral("phrase"); break;
    }
    // The optional notice is flattened to an empty string, so the view tests for emptiness rather
    // than for a missing key.
    return {{QStringLiteral("titre"), titre()},
            {QStringLiteral("origine"), reponse.origine},
            {QStringLiteral("etiquette"), etiquette()},
            {QStringLiteral("motDAttente"), motDAttente()},
            {QStringLiteral("enCours"), enCours()},
            {QStringLiteral("copiable"), copiable()},
            {QStringLiteral("avertissement"), avertissement().value_or(QString())},
            {QStringLiteral("pied"), pied()},
            {QStringLiteral("textePied"), textePied()},
            {QStringLiteral("corps"), genre},
            {QStringLiteral("texte"), texte()},
            {QStringLiteral("texteFinal"), texteFinal()},
            {QStringLiteral("phrase"), phrase()},
            {QStringLiteral("detail"), detail()},
            {QStringLiteral("symbole"), symbole()}};
}
