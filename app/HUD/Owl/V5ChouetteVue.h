#pragma once
// What the owl's text window shows around a request: the source bar (the two gestures and the target menu) and
// the result card (title, commands, notice, body and footer), every text, state and ink computed from the source,
// the target and the answer. The views only lay these out. Pure values.

#include "V5AtelierDeTexte.h"
#include "V5Chouette.h"

#include <QColor>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <utility>
#include <vector>

struct V5BarreDeLaMatiere {
    V5MatiereDeLaChouette matiere;
    std::optional<V5LangueCible> langue;

    // The file's last path component, "Texte collé", or nothing.
    static QString nomDeLaSource(const V5MatiereDeLaChouette& matiere);
    // "FR", "EN", "ES", "DE", "IT", "PT".
    static QString code(V5LangueCible langue);

    bool actif() const { return matiere.cas != V5MatiereDeLaChouette::Cas::aucune; }
    static QString verbe(V5GesteDeLaChouette geste);  // "Résumer", "Traduire"
    QString aide(V5GesteDeLaChouette geste) const;
    QString accessibilite(V5GesteDeLaChouette geste) const;
    QColor encre() const;  // the verb: black on a lit capsule, faint when disabled
    QColor fond() const;   // the capsule

    // "→ Auto " or "→ ES ", followed in the view by the chevron symbol.
    QString libelleDuMenu() const;
    static QString aideDuMenu() { return QStringLiteral("Langue de la traduction"); }
    QString accessibiliteDuMenu() const;
    // "Automatique" (none), then "Vers le français" … in case order; the article is never elided.
    static std::vector<std::pair<std::optional<V5LangueCible>, QString>> elementsDuMenu();

    // The values the bar's view lays out; the menu's items carry the target's raw value ("" for automatic).
    QVariantMap enValeurs() const;
};

struct V5CarteDeLaChouette {
    V5AtelierDeTexte::Reponse reponse;

    enum class Corps { attente, texte, phrase };

    QString titre() const;
    QString etiquette() const;                     // what screen readers say of the whole card
    QString motDAttente() const;                   // "Traduction…" or "Lecture du document…"
    bool enCours() const;                          // lecture or reflexion: the stop pill shows
    bool copiable() const;                         // a final answer with text
    std::optional<QString> avertissement() const;  // the trimmed-input notice
    bool pied() const;                             // the footer shows
    static QString textePied() { return QStringLiteral("Calculé sur cet ordinateur, rien n’est envoyé."); }
    Corps corps() const;
    QString texte() const;    // the answer text of the `texte` body
    bool texteFinal() const;  // drawn forte once final, moyenne while streaming
    QString phrase() const;   // the sentence of the `phrase` body
    QString detail() const;   // its detail, empty for none
    QString symbole() const;  // the header icon's symbol name

    // The values the card's view lays out.
    QVariantMap enValeurs() const;
};
