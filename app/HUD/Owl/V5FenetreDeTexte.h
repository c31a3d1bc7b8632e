#pragma once
// The owl's text window: a resizable floating window, never pinned, over the shared text workshop. Its content
// (V5VueDeTexte) calls the window through a bridge that holds it by a guarded pointer; the notch's request sets the
// three actions and writes the answer through `preciser`. Showing it takes the keyboard and focuses the editor once
// laid out. Main thread only.

#include "V5AtelierDeTexte.h"
#include "V5Chouette.h"
#include "V5FenetreVolante.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class V5FenetreDeTexte;

// What the content calls; every call does nothing once the window is gone.
class V5PontDeLaFenetreDeTexte : public QObject {
    Q_OBJECT
public:
    explicit V5PontDeLaFenetreDeTexte(V5FenetreDeTexte* fenetre, QObject* parent = nullptr);

    Q_INVOKABLE void geste(const QString& brut);  // "resumer" or "traduire"
    Q_INVOKABLE void copier();
    Q_INVOKABLE void arreter();
    Q_INVOKABLE void fermer();
    Q_INVOKABLE void deplacer();
    Q_INVOKABLE void lacher();

private:
    QPointer<V5FenetreDeTexte> m_fenetre;
};

class V5FenetreDeTexte : public V5FenetreVolante {
public:
    static constexpr const char* kCleCadre = "orvanel.hud.texte.widget.cadre";
    static constexpr const char* kCleCoin = "orvanel.hud.texte.widget.coin";
    static constexpr double kAuDessus = 100;    // the first frame's bottom edge above the middle
    static constexpr double kSousLaBande = 12;  // between the notch's band and the first frame's top edge

    V5FenetreDeTexte(Defaults& defaults, DesktopScreens& ecrans, FloatingPanels& panneaux, V5AtelierDeTexte& atelier,
                     QObject* parent = nullptr);

    // The program's window, made by its start-up over this system's screens and panels; none before.
    static V5FenetreDeTexte* partagee();
    static void setPartagee(V5FenetreDeTexte* fenetre);

    // Set by the notch's request; nothing until then.
    std::function<void(V5GesteDeLaChouette, const QUrl&)> surFichier;
    std::function<void(V5GesteDeLaChouette, const QString&, const QString&)> surTexte;
    std::function<void()> surArreter;
    // The notch's band at rest (placement space), which the first frame keeps clear of; none when unknown.
    std::function<std::optional<QRectF>()> bande;
    // Told when the window shows (true) and when it goes (false).
    std::function<void(bool ouverte)> surOuverture;

    QUrl contenu() const override;
    QSizeF tailleLibre() const override { return {560, 560}; }
    bool sEpingleAuxCoins() const override { return false; }
    std::optional<QSizeF> tailleMinimale() const override { return QSizeF(380, 320); }
    QPointF origineParDefaut(const QRectF& dans, const QSizeF& taille) const override;
    // Shows (again), takes the keyboard, and focuses the editor once the content is laid out.
    void afficher() override;
    void cacher() override;
    void rafraichir() override;

    // The answer's state, `lecture` without an answer.
    V5EtatDeLaChouette etat() const;
    // With an answer: its target, then its trimming (two changes); without one, nothing.
    void preciser(std::optional<V5LangueCible> cible, std::optional<V5TexteDeLaChouette::Rognage> rognage);

    V5AtelierDeTexte& atelier() { return m_atelier; }

    // The content's gestures.
    void geste(V5GesteDeLaChouette geste);
    // The answer's text on the clipboard as plain text, only while thinking or answered with text.
    void copier();
    void arreter();
    // Stops the dictation, asks the request to stop, and orders the panel out; the draft and answer stay.
    void fermer();

private:
    V5AtelierDeTexte& m_atelier;
};

// The texts and states of the window's content, from the workshop and its dictation.
namespace V5VueDeTexte {
QString placeholder(const V5MatiereDeLaChouette& matiere);
// The word count at the editor's corner, only for a text.
QString compte(const V5MatiereDeLaChouette& matiere);
struct Micro {
    QString symbole, aide, acces;
    QColor fond;
};
Micro micro(bool enregistre);
// "Français", … in case order.
QString nomCapitalise(V5LangueCible langue);
QString accesDeLaLangueParlee(V5LangueCible langue);  // "Langue parlée : français"
inline const QString kAideDeLaLangueParlee = QStringLiteral("La langue que vous parlez");
QVariantMap enValeurs(V5AtelierDeTexte& atelier);
}  // namespace V5VueDeTexte
