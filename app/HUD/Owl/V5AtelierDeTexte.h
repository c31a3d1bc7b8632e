#pragma once
// The owl's one text workshop: the draft typed or dictated in the text window, what the owl works on (the draft or
// a document, with the beginning of the document's text read off the main thread), the chosen translation target (kept
// in the user defaults), the dictation with its spoken language, and the answer of the last request, which the notch's
// request writes. One shared instance serves the program; tests make their own. Main thread only.

#include "V5Chouette.h"
#include "Dictation/V5DicteeLocale.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class Defaults;

class V5AtelierDeTexte : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString brouillon READ brouillon WRITE setBrouillon NOTIFY brouillonChanged)
    // The raw value of the chosen target, empty for automatic.
    Q_PROPERTY(QString langueChoisieBrute READ langueChoisieBrute NOTIFY langueChoisieChanged)
    Q_PROPERTY(QString langueParleeBrute READ langueParleeBrute NOTIFY langueParleeChanged)
    // What the source bar and the result card show (V5ChouetteVue); the card's values are empty without an answer.
    Q_PROPERTY(QVariantMap valeursDeLaBarre READ valeursDeLaBarre NOTIFY barreChanged)
    Q_PROPERTY(QVariantMap valeursDeLaCarte READ valeursDeLaCarte NOTIFY reponseChanged)
    // What the text window's content and the owl module show besides (V5FenetreDeTexte, V5ModuleChouette).
    Q_PROPERTY(QVariantMap valeursDeLaVue READ valeursDeLaVue NOTIFY vueChanged)
    Q_PROPERTY(QVariantMap valeursDuModule READ valeursDuModule NOTIFY matiereChanged)
    Q_PROPERTY(bool aUneReponse READ aUneReponse NOTIFY reponseChanged)

public:
    static constexpr const char* kCleLangue = "orvanel.hud.texte.langue";
    inline static const QString kOrigineTexte = QStringLiteral("Texte collé");
    // The characters of a chosen document the text window shows.
    static constexpr qsizetype kApercu = 2000;

    struct Reponse {
        V5GesteDeLaChouette geste = V5GesteDeLaChouette::resumer;
        QString origine;
        std::optional<V5LangueCible> cible;
        std::optional<V5TexteDeLaChouette::Rognage> rognage;
        V5EtatDeLaChouette etat;
        friend bool operator==(const Reponse&, const Reponse&) = default;
    };

    // The dictation starts in "fr-FR" over `services`; `defaults` holds the chosen target. Both outlive the object.
    V5AtelierDeTexte(Defaults& defaults, V5DicteeLocale::Services services, QObject* parent = nullptr);
    ~V5AtelierDeTexte() override;

    // The program's workshop, made on first use over the standard defaults and this system's dictation.
    static V5AtelierDeTexte& partage();

    std::optional<V5LangueCible> langueChoisie() const { return m_langueChoisie; }
    // Written under kCleLangue on every change; automatic removes the key.
    void setLangueChoisie(std::optional<V5LangueCible> langue);
    QString langueChoisieBrute() const;

    V5DicteeLocale& dictee() { return *m_dictee; }
    V5LangueCible langueParlee() const { return m_langueParlee; }
    QString langueParleeBrute() const { return V5LanguesCibles::rawValue(m_langueParlee); }
    // Also moves the dictation to that language (a running one stops).
    void choisirLaLangueParlee(V5LangueCible langue);
    // "fr-FR", "en-US", "es-ES", "de-DE", "it-IT", "pt-PT".
    static QString localeDe(V5LangueCible langue);

    QString brouillon() const { return m_brouillon; }
    // Every change derives the material again: a text when the draft is not blank, else nothing.
    void setBrouillon(const QString& brouillon);
    const V5MatiereDeLaChouette& matiere() const { return m_matiere; }
    // A document given by the owl module or the notch; the next change of the draft replaces it. A document
    // empties the draft, so that the window shows what the owl acts on, and has its beginning read.
    void setMatiere(const V5MatiereDeLaChouette& matiere);
    // The beginning of the current document's text, or why it cannot be read; empty while it is read and without
    // a document.
    QString apercu() const { return m_apercu; }
    // At most kApercu characters of the document's text, cut at a word with "…" after, or the sentence of its
    // reading's failure. Any thread.
    static QString apercuDe(const QUrl& fichier);

    QVariantMap valeursDeLaBarre() const;
    QVariantMap valeursDeLaCarte() const;
    QVariantMap valeursDeLaVue();
    QVariantMap valeursDuModule() const;
    bool aUneReponse() const { return m_reponse.has_value(); }
    Q_INVOKABLE void choisirLaLangueParleeBrute(const QString& brute);
    // From the bar's menu: a raw value, "" for automatic (anything else reads as automatic too).
    Q_INVOKABLE void choisirLaLangueBrute(const QString& brute);

    // Starts the dictation when none runs (after the draft and one space), stops it otherwise.
    Q_INVOKABLE void basculerLaDictee();

    // With a document, `fichier` gets the gesture and its address; with a text, `texte` gets the gesture, the
    // text as typed and "Texte collé"; with nothing, nothing happens.
    void lancer(V5GesteDeLaChouette geste, const std::function<void(V5GesteDeLaChouette, const QUrl&)>& fichier,
                const std::function<void(V5GesteDeLaChouette, const QString&, const QString&)>& texte) const;

    // The answer of the last request. The writers below, used by the notch's request, change nothing while there
    // is no answer (after a clear, a request still running writes nothing).
    const std::optional<Reponse>& reponse() const { return m_reponse; }
    void commencer(V5GesteDeLaChouette geste, const QString& origine);  // a new answer, `lecture`
    void ecrireEtat(const V5EtatDeLaChouette& etat);
    void ecrireCible(std::optional<V5LangueCible> cible);
    void ecrireRognage(std::optional<V5TexteDeLaChouette::Rognage> rognage);
    Q_INVOKABLE void effacer();  // the result card's clear: no answer
    // What a stop leaves as the answer's state (the notch's stop rule); cancelling the request is the caller's part.
    void arreter();

signals:
    void brouillonChanged();
    void matiereChanged();
    void langueChoisieChanged();
    void langueParleeChanged();
    void reponseChanged();
    void barreChanged();
    void vueChanged();

private:
    void accorderLaMatiere();
    void lireLApercu();
    // The draft before the dictation and the words heard; blank words give back the draft as it was.
    void ecrireLaTranscription(const QString& transcription);
    void ecrireLaReponse(const std::function<void(Reponse&)>& changement);

    Defaults& m_defaults;
    std::optional<V5LangueCible> m_langueChoisie;
    std::unique_ptr<V5DicteeLocale> m_dictee;
    V5LangueCible m_langueParlee = V5LangueCible::francais;
    QString m_avantLaDictee;           // the draft and its separating space
    QString m_brouillonAvantLaDictee;  // the draft exactly as it stood
    QString m_brouillon;
    V5MatiereDeLaChouette m_matiere;
    QString m_apercu;
    std::uint64_t m_lecture = 0;  // the latest reading; an earlier one that ends later is dropped
    std::optional<Reponse> m_reponse;
};

namespace V5PressePapiers {
// The clipboard's plain text (not the X11 selection), unchanged, when it is not blank; else none. Needs a
// QGuiApplication.
std::optional<QString> texte();
// The rule alone: the text unchanged when something other than white space and line breaks is left at its ends.
std::optional<QString> texteUtile(const QString& texte);
}  // namespace V5PressePapiers
