/*
 * Drives the install screen: it starts the install attempt on request and turns the outcome into
 * the state that QML draws. A request marks the state as running, hands a job to the background
 * runner and returns at once. The outcome comes back through the application's event queue to
 * finished(), which either quits or puts the failure on screen. Once the model is built, its state
 * changes through apply() on the main thread, so the job works on its own copies. Fonts, colours
 * and lengths come from a separate stateless object, which resolves them for one appearance per
 * call.
 */
#include "V5EmplacementGardeModel.h"

#include "Design/V5/V5Tokens.h"
#include "Design/V5/V5Type.h"
#include "Desktop/FileReveal.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>
#include <QUrl>

using namespace Qt::StringLiterals;
namespace Mesures = V5EmplacementGardeMesures;

V5EmplacementGardeLook V5EmplacementGardeLooks::look(const V5ToneValue& tone, bool isDark) const
{
    QFont title = V5Type::body();
    // setPixelSize takes an int, so a fractional size loses its fraction here: 22.6 would give 22.
    title.setPixelSize(static_cast<int>(Mesures::kTitleSize));
    title.setWeight(QFont::DemiBold);
    const V5LabelStyle label = v5Label(tone.tone);
    // Designated initialisers have to follow the order in which V5EmplacementGardeLook declares
    // its members, so a member moved there must move here too. A length left out would silently
    // stay 0. The disc and label take the tone passed in, while the button accent stays on the
    // overview tone.
    return V5EmplacementGardeLook{
        .brandFont = V5Type::bodyStrong(),
        .labelFont = label.font,
        .titleFont = title,
        .bodyFont = V5Type::body(),
        .calloutFont = V5Type::callout(),
        .stepNumberFont = V5Type::label(),
        .labelColor = label.colour.resolved(isDark),
        .canvas = V5Tokens::canvas.resolved(isDark),
        .ink = V5Tokens::ink.resolved(isDark),
        .ink2 = V5Tokens::ink2.resolved(isDark),
        .echecColor = V5Color::dyn(Mesures::kEchecTone.light, Mesures::kEchecTone.dark, 1).resolved(isDark),
        .stepDisc = V5Color::dyn(tone.tone.light, tone.tone.dark, 1).resolved(isDark),
        .buttonAccent = V5ToneValue{Mesures::kOverviewTone},
        .columnSpacing = Mesures::kColumnSpacing,
        .columnMaxWidth = Mesures::kColumnMaxWidth,
        .margin = Mesures::kMargin,
        .brandSpacing = Mesures::kBrandSpacing,
        .brandSide = Mesures::kBrandSide,
        .explanationSpacing = Mesures::kExplanationSpacing,
        .stepsSpacing = Mesures::kStepsSpacing,
        .rowSpacing = Mesures::kRowSpacing,
        .quietMinimumGap = Mesures::kQuietMinimumGap,
        .stepDiscSide = Mesures::kStepDisc,
    };
}

// The closures keep `runner` and `reveal` by reference, so both must outlive the model and also an
// attempt still running on the pool.
V5EmplacementGardeModel::Setup V5EmplacementGardeModel::Setup::forApplication(V5Emplacement emplacement,
                                                                              std::function<void()> onRevoir,
                                                                              CommandRunner& runner, FileReveal& reveal)
{
    // Read once and copied into the closures, so the install source and the folder revealed are
    // the same path. The application object must exist by then, as applicationDirPath() depends on
    // it.
    const QString bundle = mainBundlePath();
    return Setup{
        .emplacement = std::move(emplacement),
        .tone = Mesures::kOverviewTone,
        .onRevoir = std::move(onRevoir),
        .installer =
            [bundle, &runner](const V5Emplacement& where) {
                // Runs on the pool thread, and the environment is built anew for each attempt.
                return V5Installation::installerEtRelancer(where, bundle,
                                                           V5Installation::Environnement::ofThisProcess(runner));
            },
        .enArrierePlan = [](std::function<void()> job) { QThreadPool::globalInstance()->start(std::move(job)); },
        .quitter = [] { QCoreApplication::quit(); },
        .ouvrirApplications =
            [&runner] {
                // Where the install goes: the machine's folder when the user may write there, else the home's.
                const QString folder =
                    V5Installation::dossierChoisi(V5Installation::Environnement::ofThisProcess(runner));
                // The home's folder may not exist yet: the file manager would open on nothing.
                QDir().mkpath(folder);
                QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
            },
        .montrerOuJeSuis = [bundle, &reveal] { reveal.reveal(bundle); },
    };
}

QString V5EmplacementGardeModel::mainBundlePath() { return QCoreApplication::applicationDirPath(); }

V5EmplacementGardeModel::V5EmplacementGardeModel(Setup setup, QObject* parent)
    : QObject(parent), m_setup(std::move(setup))
{
    // Set directly rather than through apply(): nothing can be connected yet, so there is no
    // change to signal.
    m_presentation.garde = V5EmplacementGarde{
        .emplacement = m_setup.emplacement, .echec = std::nullopt, .enCours = false, .tone = m_setup.tone};
}

void V5EmplacementGardeModel::apply(V5EmplacementGarde garde)
{
    // An equal state emits nothing, so repeating the same classification does not make QML read
    // the presentation again.
    if (garde == m_presentation.garde) return;
    m_presentation.garde = std::move(garde);
    emit presentationChanged();
}

void V5EmplacementGardeModel::setEmplacement(const V5Emplacement& emplacement)
{
    // Starts from the current state, so a running attempt keeps `enCours`. That attempt goes on
    // with the location it was started with.
    V5EmplacementGarde garde = m_presentation.garde;
    garde.emplacement = emplacement;
    apply(std::move(garde));
}

void V5EmplacementGardeModel::installer()
{
    if (!m_presentation.garde.peutInstaller()) return;  // one attempt at a time; none after a failure
    V5EmplacementGarde garde = m_presentation.garde;
    garde.enCours = true;
    // Applied before the job is queued, so the running state is already in place whatever the
    // speed of the attempt, and a second press meets the check above.
    apply(garde);
    QPointer<V5EmplacementGardeModel> self(this);
    // The installer and the location are copied into the job, which therefore needs nothing from
    // the model while it runs. `self` is only carried along here and is tested back on the main
    // thread.
    m_setup.enArrierePlan([self, install = m_setup.installer, emplacement = garde.emplacement] {
        const V5Installation::Aboutissement aboutissement = install(emplacement);
        // The application object is the context because the model may be gone by now. Being
        // queued, the result arrives on a later turn of the main loop even if the runner ran the
        // job in place.
        QMetaObject::invokeMethod(
            qApp,
            [self, aboutissement] {
                if (self) self->finished(aboutissement);
            },
            Qt::QueuedConnection);
    });
}

void V5EmplacementGardeModel::finished(const V5Installation::Aboutissement& aboutissement)
{
    // Copied when the attempt ends, not when it began, so a classification received in between is
    // kept.
    V5EmplacementGarde garde = m_presentation.garde;
    if (aboutissement.etat == V5Installation::Aboutissement::Etat::relancee) {
        // The installed copy waits for this process to end: the screen changes nothing more.
        if (m_setup.quitter) m_setup.quitter();
        return;
    }
    garde.enCours = false;
    // `rienAFaire` sets no message: the screen leaves the running state and looks as it did before
    // the press.
    if (aboutissement.etat == V5Installation::Aboutissement::Etat::echouee && aboutissement.probleme)
        garde.echec = V5EmplacementGarde::messageEchec(aboutissement.probleme->description);
    apply(std::move(garde));
}

void V5EmplacementGardeModel::ouvrirDossierApplications()
{
    if (m_setup.ouvrirApplications) m_setup.ouvrirApplications();
}

void V5EmplacementGardeModel::montrerOuJeSuis()
{
    if (m_setup.montrerOuJeSuis) m_setup.montrerOuJeSuis();
}

void V5EmplacementGardeModel::revoir()
{
    if (m_setup.onRevoir) m_setup.onRevoir();
}

#include "moc_V5EmplacementGardeModel.cpp"
