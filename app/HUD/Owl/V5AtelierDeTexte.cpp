/*
 * Keeps the draft, the material the owl works on, the dictation and the last answer in step. Typed
 * and dictated text both go through setBrouillon, which derives the material; a document comes in
 * through setMatiere, which empties the draft and starts a background reading of its beginning. An
 * answer opens with commencer, and later writes reach it only while it exists. The derived maps
 * are computed on each read, and signals relayed in the constructor tell their readers when to
 * read again.
 */
#include "V5AtelierDeTexte.h"

#include "Defaults/Defaults.h"
#include "V5ArretDeLaChouette.h"
#include "V5ChouetteVue.h"
#include "V5FenetreDeTexte.h"
#include "V5LectureDeDocument.h"
#include "V5ModuleChouette.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

V5AtelierDeTexte::V5AtelierDeTexte(Defaults& defaults, V5DicteeLocale::Services services, QObject* parent)
    : QObject(parent), m_defaults(defaults),
      m_dictee(std::make_unique<V5DicteeLocale>(QStringLiteral("fr-FR"), services))
{
    // Set directly rather than through the setter, so loading neither writes the defaults again
    // nor emits a signal.
    if (const std::optional<std::string> brute = m_defaults.stringValue(kCleLangue))
        m_langueChoisie = V5LanguesCibles::fromRawValue(QString::fromStdString(*brute));
    // Each partial transcript while recording: the draft before the dictation, then the words heard so far.
    connect(this, &V5AtelierDeTexte::matiereChanged, this, &V5AtelierDeTexte::barreChanged);
    // A property has a single notify signal, so each source of a derived map is relayed to that
    // map's own signal. A new input to the bar or the view needs its connection here.
    connect(this, &V5AtelierDeTexte::langueChoisieChanged, this, &V5AtelierDeTexte::barreChanged);
    connect(this, &V5AtelierDeTexte::matiereChanged, this, &V5AtelierDeTexte::vueChanged);
    connect(this, &V5AtelierDeTexte::langueParleeChanged, this, &V5AtelierDeTexte::vueChanged);
    connect(m_dictee.get(), &V5DicteeLocale::isRecordingChanged, this, &V5AtelierDeTexte::vueChanged);
    connect(m_dictee.get(), &V5DicteeLocale::empechementChanged, this, &V5AtelierDeTexte::vueChanged);
    // A blank transcript leaves the draft as it stood.
    connect(m_dictee.get(), &V5DicteeLocale::partialTranscriptChanged, this, [this] {
        // A transcript that changes outside a recording is ignored, so it cannot overwrite what
        // has been typed since.
        if (m_dictee->isRecording()) ecrireLaTranscription(m_dictee->partialTranscript());
    });
}

V5AtelierDeTexte::~V5AtelierDeTexte() = default;

V5AtelierDeTexte& V5AtelierDeTexte::partage()
{
    // Both objects are made once and never deleted, so the defaults stay valid for the workshop,
    // and neither is destroyed during the program's exit.
    static Defaults* defaults = new Defaults();
    static V5AtelierDeTexte* atelier = new V5AtelierDeTexte(*defaults, V5DicteeLocale::systemServices());
    return *atelier;
}

void V5AtelierDeTexte::setLangueChoisie(std::optional<V5LangueCible> langue)
{
    if (langue == m_langueChoisie) return;
    m_langueChoisie = langue;
    if (langue) {
        m_defaults.setString(kCleLangue, V5LanguesCibles::rawValue(*langue).toStdString());
    } else {
        m_defaults.remove(kCleLangue);
    }
    emit langueChoisieChanged();
}

QString V5AtelierDeTexte::langueChoisieBrute() const
{
    return m_langueChoisie ? V5LanguesCibles::rawValue(*m_langueChoisie) : QString();
}

QString V5AtelierDeTexte::localeDe(V5LangueCible langue)
{
    switch (langue) {
    case V5LangueCible::francais: return QStringLiteral("fr-FR");
    case V5LangueCible::anglais: return QStringLiteral("en-US");
    case V5LangueCible::espagnol: return QStringLiteral("es-ES");
    case V5LangueCible::allemand: return QStringLiteral("de-DE");
    case V5LangueCible::italien: return QStringLiteral("it-IT");
    case V5LangueCible::portugais: return QStringLiteral("pt-PT");
    }
    return QStringLiteral("fr-FR");
}

void V5AtelierDeTexte::choisirLaLangueParlee(V5LangueCible langue)
{
    if (langue != m_langueParlee) {
        m_langueParlee = langue;
        emit langueParleeChanged();
    }
    // Done even when the language is unchanged, so the dictation is set to it in every case.
    m_dictee->changerDeLangue(localeDe(langue));
}

void V5AtelierDeTexte::setBrouillon(const QString& brouillon)
{
    if (brouillon != m_brouillon) {
        m_brouillon = brouillon;
        emit brouillonChanged();
    }
    // Runs even for an unchanged draft; setMatiere ends the call early when the derived material
    // is the same.
    accorderLaMatiere();
}

void V5AtelierDeTexte::setMatiere(const V5MatiereDeLaChouette& matiere)
{
    if (matiere == m_matiere) return;
    m_matiere = matiere;
    // Counted for texts and for nothing as well as for documents: a reading still running for the
    // former document then finds another number and is dropped.
    ++m_lecture;
    m_apercu.clear();
    if (m_matiere.cas == V5MatiereDeLaChouette::Cas::fichier) {
        // The text typed or pasted before would stand for the document: it goes, and the document stays.
        if (!m_brouillon.isEmpty()) {
            // Cleared directly, since setBrouillon would derive an empty material from the blank
            // draft and replace the document just stored.
            m_brouillon.clear();
            emit brouillonChanged();
        }
        lireLApercu();
    }
    emit matiereChanged();
}

void V5AtelierDeTexte::lireLApercu()
{
    const QPointer<V5AtelierDeTexte> moi(this);
    // The task takes copies of the number and the address, so it never reads the workshop's
    // members from the pool's thread.
    QThreadPool::globalInstance()->start([moi, numero = m_lecture, fichier = m_matiere.fichierUrl] {
        QString apercu = apercuDe(fichier);
        // The workshop is the main thread's; it is looked at there only.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [moi, numero, apercu = std::move(apercu)] {
                // If document A is replaced by B during its reading, A carries 1 while m_lecture
                // is 2, so A's text is discarded.
                if (!moi || moi->m_lecture != numero) return;
                moi->m_apercu = apercu;
                emit moi->vueChanged();
            },
            Qt::QueuedConnection);
    });
}

QString V5AtelierDeTexte::apercuDe(const QUrl& fichier)
{
    // Failures become sentences here, because an exception leaving the pool's task would end the
    // program.
    try {
        const QString texte = V5LectureDeDocument::texte(fichier);
        if (texte.size() <= kApercu) return texte;
        QString debut = texte.left(kApercu);
        const qsizetype blanc = debut.lastIndexOf(QRegularExpression(QStringLiteral("\\s")));
        // The cut moves back to a white space only in the second half. With the last one at 1990
        // the text keeps 1990 characters; with the last one at 300 it keeps the full 2000 rather
        // than lose most of them.
        if (blanc > kApercu / 2) debut.truncate(blanc);
        // Characters are counted in UTF-16 units, so the cut can fall inside a surrogate pair; the
        // lone first half is removed.
        if (debut.back().isHighSurrogate()) debut.chop(1);
        return debut.trimmed() + QStringLiteral("…");
    } catch (const V5EchecDeLecture& e) {
        return e.phrase();
    } catch (const std::exception&) {
        return V5EchecDeLecture(V5EchecDeLecture::Cas::illisible, fichier.fileName()).phrase();
    }
}

void V5AtelierDeTexte::accorderLaMatiere()
{
    setMatiere(m_brouillon.trimmed().isEmpty() ? V5MatiereDeLaChouette::aucune()
                                               : V5MatiereDeLaChouette::deTexte(m_brouillon));
}

void V5AtelierDeTexte::ecrireLaTranscription(const QString& transcription)
{
    setBrouillon(transcription.trimmed().isEmpty() ? m_brouillonAvantLaDictee : m_avantLaDictee + transcription);
}

void V5AtelierDeTexte::basculerLaDictee()
{
    if (!m_dictee->isRecording()) {
        // Two copies are kept: this one restores the draft exactly after a blank transcript, the
        // other is the prefix for the words heard. "Bonjour" gives the prefix "Bonjour ", and a
        // blank draft gives none.
        m_brouillonAvantLaDictee = m_brouillon;
        if (m_brouillon.trimmed().isEmpty()) {
            m_avantLaDictee.clear();
        } else {
            m_avantLaDictee = m_brouillon.endsWith(QLatin1Char(' ')) ? m_brouillon : m_brouillon + QLatin1Char(' ');
        }
        m_dictee->changerDeLangue(localeDe(m_langueParlee));
    }
    const QPointer<V5AtelierDeTexte> moi(this);
    // Runs on the next turn of the event loop, where the recording state is read again, since it
    // may have changed meanwhile.
    QTimer::singleShot(0, this, [moi] {
        if (!moi) return;
        V5DicteeLocale& dictee = *moi->m_dictee;
        if (dictee.isRecording()) {
            // Copied before the stop, so the text written afterwards does not depend on what
            // stopping does to the partial transcript.
            const QString transcription = dictee.partialTranscript();
            dictee.stop();
            moi->ecrireLaTranscription(transcription);
            return;
        }
        // The final transcript may come after the workshop is gone, hence the guarded pointer. It
        // replaces the partial words, as each writing starts again from the saved prefix.
        dictee.basculer([moi](const QString& final) {
            if (moi) moi->ecrireLaTranscription(final);
        });
    });
}

void V5AtelierDeTexte::lancer(
    V5GesteDeLaChouette geste, const std::function<void(V5GesteDeLaChouette, const QUrl&)>& fichier,
    const std::function<void(V5GesteDeLaChouette, const QString&, const QString&)>& texte) const
{
    switch (m_matiere.cas) {
    case V5MatiereDeLaChouette::Cas::fichier:
        if (fichier) fichier(geste, m_matiere.fichierUrl);
        return;
    case V5MatiereDeLaChouette::Cas::texte:
        if (texte) texte(geste, m_matiere.texte, kOrigineTexte);
        return;
    case V5MatiereDeLaChouette::Cas::aucune: return;
    }
}

void V5AtelierDeTexte::commencer(V5GesteDeLaChouette geste, const QString& origine)
{
    // Replaces any former answer whole, so its target and trimming do not carry over to the new
    // request.
    m_reponse = Reponse{geste, origine, std::nullopt, std::nullopt, V5EtatDeLaChouette::lecture()};
    emit reponseChanged();
}

void V5AtelierDeTexte::ecrireLaReponse(const std::function<void(Reponse&)>& changement)
{
    if (!m_reponse) return;
    // The change is made on a copy and compared, so writing the same value again emits nothing.
    Reponse nouvelle = *m_reponse;
    changement(nouvelle);
    if (nouvelle == *m_reponse) return;
    m_reponse = std::move(nouvelle);
    emit reponseChanged();
}

void V5AtelierDeTexte::ecrireEtat(const V5EtatDeLaChouette& etat)
{
    ecrireLaReponse([&etat](Reponse& r) { r.etat = etat; });
}

void V5AtelierDeTexte::ecrireCible(std::optional<V5LangueCible> cible)
{
    ecrireLaReponse([cible](Reponse& r) { r.cible = cible; });
}

void V5AtelierDeTexte::ecrireRognage(std::optional<V5TexteDeLaChouette::Rognage> rognage)
{
    ecrireLaReponse([&rognage](Reponse& r) { r.rognage = rognage; });
}

void V5AtelierDeTexte::effacer()
{
    if (!m_reponse) return;
    m_reponse.reset();
    emit reponseChanged();
}

QVariantMap V5AtelierDeTexte::valeursDeLaBarre() const
{
    return V5BarreDeLaMatiere{m_matiere, m_langueChoisie}.enValeurs();
}

QVariantMap V5AtelierDeTexte::valeursDeLaCarte() const
{
    return m_reponse ? V5CarteDeLaChouette{*m_reponse}.enValeurs() : QVariantMap{};
}

QVariantMap V5AtelierDeTexte::valeursDeLaVue() { return V5VueDeTexte::enValeurs(*this); }

QVariantMap V5AtelierDeTexte::valeursDuModule() const { return V5ModuleChouetteTextes::enValeurs(m_matiere); }

void V5AtelierDeTexte::choisirLaLangueParleeBrute(const QString& brute)
{
    // An unknown value is ignored: unlike the translation target, the spoken language has no
    // automatic setting to fall back on.
    if (const std::optional<V5LangueCible> langue = V5LanguesCibles::fromRawValue(brute))
        choisirLaLangueParlee(*langue);
}

void V5AtelierDeTexte::choisirLaLangueBrute(const QString& brute)
{
    setLangueChoisie(V5LanguesCibles::fromRawValue(brute));
}

void V5AtelierDeTexte::arreter()
{
    // The test is needed before reading the state, as ecrireEtat's own check would come too late.
    if (m_reponse) ecrireEtat(V5ArretDeLaChouette::apresArret(m_reponse->etat));
}

namespace V5PressePapiers {

std::optional<QString> texteUtile(const QString& texte)
{
    // Trimming serves the test alone: "  a " is returned with its spaces, and "  " gives nothing.
    if (texte.trimmed().isEmpty()) return std::nullopt;
    return texte;
}

std::optional<QString> texte()
{
    const QClipboard* pressePapiers = QGuiApplication::clipboard();
    if (!pressePapiers) return std::nullopt;
    const QMimeData* donnees = pressePapiers->mimeData(QClipboard::Clipboard);
    if (!donnees || !donnees->hasText()) return std::nullopt;
    return texteUtile(donnees->text());
}

}  // namespace V5PressePapiers
