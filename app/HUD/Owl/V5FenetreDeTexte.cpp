/*
 * Runs the text window: it hosts a QML page in a floating panel and links it to the atelier, which
 * holds the source and the answer. User actions go from the page to the bridge, then to the
 * window, which acts itself or passes the request to its owner through the `sur…` handlers. Those
 * handlers may be unset and are tested before each call. The panel may be absent too, so the code
 * using it returns early. V5VueDeTexte computes the page's texts and colours from the atelier.
 */
#include "V5FenetreDeTexte.h"

#include "V5ChouetteVue.h"
#include "HUD/Pieces/V5EncreCoquille.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>

namespace {
// Not owned: setPartagee() only stores the pointer and deletes nothing, and partagee() returns
// null until it has been called.
V5FenetreDeTexte* g_partagee = nullptr;
}

V5PontDeLaFenetreDeTexte::V5PontDeLaFenetreDeTexte(V5FenetreDeTexte* fenetre, QObject* parent)
    : QObject(parent), m_fenetre(fenetre)
{}

void V5PontDeLaFenetreDeTexte::geste(const QString& brut)
{
    // The page sends the gesture as its raw string. A spelling that fromRawValue() does not know
    // is dropped silently.
    const std::optional<V5GesteDeLaChouette> g = V5GestesDeLaChouette::fromRawValue(brut);
    if (m_fenetre && g) m_fenetre->geste(*g);
}

void V5PontDeLaFenetreDeTexte::copier()
{
    if (m_fenetre) m_fenetre->copier();
}

void V5PontDeLaFenetreDeTexte::arreter()
{
    if (m_fenetre) m_fenetre->arreter();
}

void V5PontDeLaFenetreDeTexte::fermer()
{
    if (m_fenetre) m_fenetre->fermer();
}

void V5PontDeLaFenetreDeTexte::deplacer()
{
    if (m_fenetre) m_fenetre->deplacer();
}

void V5PontDeLaFenetreDeTexte::lacher()
{
    if (m_fenetre) m_fenetre->lacher();
}

// The atelier is a QObject and cannot be copied, so the window works on the caller's own object,
// which must outlive it.
V5FenetreDeTexte::V5FenetreDeTexte(Defaults& defaults, DesktopScreens& ecrans, FloatingPanels& panneaux,
                                   V5AtelierDeTexte& atelier, QObject* parent)
    : V5FenetreVolante(kCleCadre, kCleCoin, defaults, ecrans, panneaux, parent), m_atelier(atelier)
{}

V5FenetreDeTexte* V5FenetreDeTexte::partagee() { return g_partagee; }
void V5FenetreDeTexte::setPartagee(V5FenetreDeTexte* fenetre) { g_partagee = fenetre; }

QUrl V5FenetreDeTexte::contenu() const { return QUrl(QStringLiteral("qrc:/Orvanel/HUD/Owl/Views/V5VueDeTexte.qml")); }

QPointF V5FenetreDeTexte::origineParDefaut(const QRectF& dans, const QSizeF& taille) const
{
    // Centred horizontally. Here y grows upward and the origin is the window's lower edge, which
    // sits kAuDessus above the middle of the area.
    QPointF origine(dans.x() + dans.width() / 2 - taille.width() / 2, dans.y() + dans.height() / 2 + kAuDessus);
    // The band lies inside the visible area on this desktop: the window opens below it, not under it.
    const std::optional<QRectF> b = bande ? bande() : std::nullopt;
    using namespace V5PlacementWidget;
    // Only horizontal overlap is tested, and edges that merely touch do not count. The minimum can
    // lower the window but never raise it: with a band whose lower edge is at 800, a height of 300
    // and a gap of 10, y is at most 490.
    if (b && minX(*b) < maxX(dans) && maxX(*b) > minX(dans))
        origine.setY(std::min(origine.y(), minY(*b) - kSousLaBande - taille.height()));
    return origine;
}

void V5FenetreDeTexte::afficher()
{
    // The base class must show the window first; if there is still no panel afterwards, nothing is
    // announced or activated.
    V5FenetreVolante::afficher();
    FloatingPanel* panneau = this->panneau();
    if (!panneau) return;
    if (surOuverture) surOuverture(true);
    panneau->activate();
    // After the content's layout: the editor takes the focus.
    const QPointer<V5FenetreVolante> moi(this);
    // A zero timer runs once control is back in the event loop. The window may have closed by
    // then, hence the fresh tests on the window, its panel and its root. The page's root must
    // offer a method named "focaliser", since the call is resolved by name at run time.
    QTimer::singleShot(0, this, [moi] {
        if (!moi || !moi->panneau()) return;
        if (QObject* racine = moi->panneau()->hostedRoot()) QMetaObject::invokeMethod(racine, "focaliser");
    });
}

void V5FenetreDeTexte::rafraichir()
{
    FloatingPanel* panneau = this->panneau();
    if (!panneau) return;
    QObject* racine = panneau->hostedRoot();
    // The "pont" property marks a page that is already wired, so repeated calls leave it and its
    // contents alone. A missing or unwired root gets the page hosted and connected anew.
    if (!racine || !racine->property("pont").value<QObject*>()) {
        panneau->host(contenu());
        racine = panneau->hostedRoot();
        if (!racine) return;
        // The root is the bridge's parent, so the bridge is deleted along with the page it serves.
        racine->setProperty("pont", QVariant::fromValue<QObject*>(new V5PontDeLaFenetreDeTexte(this, racine)));
        racine->setProperty("atelier", QVariant::fromValue<QObject*>(&m_atelier));
    }
}

V5EtatDeLaChouette V5FenetreDeTexte::etat() const
{
    // Before any answer exists the state reads as lecture, the same as an answer that has just
    // begun.
    return m_atelier.reponse() ? m_atelier.reponse()->etat : V5EtatDeLaChouette::lecture();
}

// Records the target and the trimming in the atelier once they are known; it starts nothing.
void V5FenetreDeTexte::preciser(std::optional<V5LangueCible> cible, std::optional<V5TexteDeLaChouette::Rognage> rognage)
{
    m_atelier.ecrireCible(cible);
    m_atelier.ecrireRognage(std::move(rognage));
}

void V5FenetreDeTexte::geste(V5GesteDeLaChouette geste)
{
    // The atelier decides whether the request concerns a file or a text and calls the matching
    // function. Both capture `this` and look at the handler when they run, so a request without a
    // handler is dropped.
    m_atelier.lancer(
        geste,
        [this](V5GesteDeLaChouette g, const QUrl& url) {
            if (surFichier) surFichier(g, url);
        },
        [this](V5GesteDeLaChouette g, const QString& texte, const QString& origine) {
            if (surTexte) surTexte(g, texte, origine);
        });
}

void V5FenetreDeTexte::copier()
{
    const V5EtatDeLaChouette e = etat();
    // Failure and not-ready states also hold text, but it is a message rather than an answer, so
    // it never reaches the clipboard. Partial text of a streaming answer may be copied.
    const bool porte = e.cas == V5EtatDeLaChouette::Cas::reflexion || e.cas == V5EtatDeLaChouette::Cas::reponse;
    if (!porte || e.texte.isEmpty()) return;
    if (QClipboard* pressePapiers = QGuiApplication::clipboard())
        pressePapiers->setText(e.texte, QClipboard::Clipboard);
}

void V5FenetreDeTexte::arreter()
{
    // Passes the wish to stop to the owner; the answer's state is not changed here.
    if (surArreter) surArreter();
}

void V5FenetreDeTexte::fermer()
{
    // Dictation and the running request are both ended before the window disappears. cacher() adds
    // no such stops of its own, so closing must go through here.
    m_atelier.dictee().stop();
    arreter();
    cacher();
}

void V5FenetreDeTexte::cacher()
{
    V5FenetreVolante::cacher();
    // Announced on every call, even if the window was already hidden, so the handler must accept a
    // repeated `false`.
    if (surOuverture) surOuverture(false);
}

namespace V5VueDeTexte {

// A document is named so the user knows that typing replaces it. A text source and no source share
// the general invitation.
QString placeholder(const V5MatiereDeLaChouette& matiere)
{
    if (matiere.cas == V5MatiereDeLaChouette::Cas::fichier) {
        return QStringLiteral("Le document « ") + matiere.fichierUrl.fileName() +
               QStringLiteral(" » sera lu. Écrivez ici pour le remplacer par un texte.");
    }
    return QStringLiteral("Collez, écrivez ou dictez votre texte ici.");
}

QString compte(const V5MatiereDeLaChouette& matiere)
{
    // precision() also describes documents, but this place is for the word count, so other sources
    // give nothing.
    return matiere.cas == V5MatiereDeLaChouette::Cas::texte ? matiere.precision() : QString();
}

Micro micro(bool enregistre)
{
    if (enregistre) {
        QColor rouge = V5Color::dyn(0xB22622, 0xFF6C61, 1.0).resolved(true);
        // Replaces whatever opacity the resolved colour had.
        rouge.setAlphaF(0.85f);
        return {QStringLiteral("stop.fill"), QStringLiteral("Arrêter la dictée"), QStringLiteral("Arrêter la dictée"),
                rouge};
    }
    return {QStringLiteral("mic.fill"), QStringLiteral("Dicter le texte au micro"), QStringLiteral("Dicter le texte"),
            V5EncreCoquille::dansLEncoche(V5EncreCoquille::releve)};
}

QString nomCapitalise(V5LangueCible langue)
{
    QString nom = V5LanguesCibles::nom(langue);
    // Indexing the first character needs a non-empty name. "français" becomes "Français".
    if (!nom.isEmpty()) nom[0] = nom[0].toUpper();
    return nom;
}

QString accesDeLaLangueParlee(V5LangueCible langue)
{
    return QStringLiteral("Langue parlée : ") + V5LanguesCibles::nom(langue);
}

// A snapshot of the atelier at the time of the call, so it has to be computed again after a
// change. It reads the dictation, the source and the spoken language together.
QVariantMap enValeurs(V5AtelierDeTexte& atelier)
{
    const Micro m = micro(atelier.dictee().isRecording());
    QVariantList langues;
    // Unlike the target menu, this list has no automatic entry: each item is a definite spoken
    // language.
    for (const V5LangueCible langue : V5LanguesCibles::toutes) {
        langues << QVariantMap{{QStringLiteral("brute"), V5LanguesCibles::rawValue(langue)},
                               {QStringLiteral("titre"), nomCapitalise(langue)}};
    }
    return {{QStringLiteral("placeholder"), placeholder(atelier.matiere())},
            {QStringLiteral("apercu"), atelier.apercu()},
            {QStringLiteral("compte"), compte(atelier.matiere())},
            {QStringLiteral("symboleMicro"), m.symbole},
            {QStringLiteral("aideMicro"), m.aide},
            {QStringLiteral("accesMicro"), m.acces},
            {QStringLiteral("fondMicro"), m.fond},
            {QStringLiteral("codeParle"), V5BarreDeLaMatiere::code(atelier.langueParlee())},
            {QStringLiteral("accesParle"), accesDeLaLangueParlee(atelier.langueParlee())},
            {QStringLiteral("aideParle"), kAideDeLaLangueParlee},
            {QStringLiteral("langues"), langues},
            {QStringLiteral("empechement"), atelier.dictee().empechementPhrase()}};
}

}  // namespace V5VueDeTexte
