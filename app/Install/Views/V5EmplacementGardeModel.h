/*
 * Gives QML what the install screen shows and the actions it can ask for. The model holds one
 * presentation value, a thin reading layer over the guard state, and replaces that state as a
 * whole when something changes. QML then reads the value again on presentationChanged. What
 * touches the outside world comes in as functions in Setup, so the model itself knows nothing of
 * threads pools, file managers or quitting. Appearance is kept apart: QML asks a singleton for it,
 * passing the tone and the dark flag.
 */
#pragma once
// The install-location guard screen's model: its presentation for QML, the install attempt run off the main
// thread (its "Installation…" state stays drawn meanwhile), and the gestures of the failure state. Main thread.

#include "Install/V5EmplacementGarde.h"
#include "Install/V5Installation.h"
#include "Design/V5/V5QmlValues.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include <functional>

class CommandRunner;
class FileReveal;

// A value copied to QML, not a live object. Its properties are CONSTANT because one copy never
// changes: a new state reaches QML as a new value through the model's `presentation` property.
// Texts that depend on the state are read from `garde`; the others come from static functions and
// are the same in every state.
class V5EmplacementGardePresentation {
    Q_GADGET
    QML_VALUE_TYPE(v5EmplacementGardePresentation)
    Q_PROPERTY(QString marque READ marque CONSTANT)
    Q_PROPERTY(QString surtitre READ surtitre CONSTANT)
    Q_PROPERTY(QString titre READ titre CONSTANT)
    Q_PROPERTY(QString explication READ explication CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString boutonInstaller READ boutonInstaller CONSTANT)
    Q_PROPERTY(bool montreInstaller READ montreInstaller CONSTANT)
    Q_PROPERTY(bool peutInstaller READ peutInstaller CONSTANT)
    Q_PROPERTY(bool montreEchec READ montreEchec CONSTANT)
    Q_PROPERTY(QString messageEchec READ messageEchec CONSTANT)
    Q_PROPERTY(QString etape1 READ etape1 CONSTANT)
    Q_PROPERTY(QString etape2 READ etape2 CONSTANT)
    Q_PROPERTY(QString etiquetteEtape1 READ etiquetteEtape1 CONSTANT)
    Q_PROPERTY(QString etiquetteEtape2 READ etiquetteEtape2 CONSTANT)
    Q_PROPERTY(QString ouvrirApplications READ ouvrirApplications CONSTANT)
    Q_PROPERTY(QString montrerOuJeSuis READ montrerOuJeSuis CONSTANT)
    Q_PROPERTY(QString jAiDeplace READ jAiDeplace CONSTANT)
    Q_PROPERTY(V5ToneValue tone READ tone CONSTANT)
public:
    // The whole state behind the getters. It is public so that the model can replace it, but it is
    // not a property, so QML sees it only through the getters.
    V5EmplacementGarde garde;

    QString marque() const { return QStringLiteral("Orvanel"); }
    QString surtitre() const { return V5EmplacementGarde::surtitre(); }
    QString titre() const { return V5EmplacementGarde::titre(); }
    QString explication() const { return garde.explication(); }
    QString description() const { return garde.description(); }
    QString boutonInstaller() const { return garde.boutonInstaller(); }
    bool montreInstaller() const { return garde.montreInstaller(); }
    bool peutInstaller() const { return garde.peutInstaller(); }
    bool montreEchec() const { return garde.echec.has_value(); }
    // Empty when there is no failure, so QML has to use `montreEchec` to decide whether to draw
    // the message.
    QString messageEchec() const { return garde.echec.value_or(QString()); }
    // Steps are numbered from 1, for the text and for its label alike.
    QString etape1() const { return V5EmplacementGarde::etape(1); }
    QString etape2() const { return V5EmplacementGarde::etape(2); }
    QString etiquetteEtape1() const { return V5EmplacementGarde::etiquetteEtape(1); }
    QString etiquetteEtape2() const { return V5EmplacementGarde::etiquetteEtape(2); }
    QString ouvrirApplications() const { return V5EmplacementGarde::ouvrirApplications(); }
    QString montrerOuJeSuis() const { return V5EmplacementGarde::montrerOuJeSuis(); }
    QString jAiDeplace() const { return V5EmplacementGarde::jAiDeplace(); }
    // Wraps the plain tone in the type QML can hold and hand back to
    // V5EmplacementGardeLooks::look().
    V5ToneValue tone() const { return V5ToneValue{garde.tone}; }
    friend bool operator==(const V5EmplacementGardePresentation&, const V5EmplacementGardePresentation&) = default;
};

// Fonts, colours and lengths of the screen in one appearance.
class V5EmplacementGardeLook {
    // The values are already resolved for light or dark, so a look does not follow a change of
    // appearance: a new one has to be asked for.
    Q_GADGET
    QML_VALUE_TYPE(v5EmplacementGardeLook)
    Q_PROPERTY(QFont brandFont MEMBER brandFont CONSTANT)
    Q_PROPERTY(QFont labelFont MEMBER labelFont CONSTANT)
    Q_PROPERTY(QColor labelColor MEMBER labelColor CONSTANT)
    Q_PROPERTY(QFont titleFont MEMBER titleFont CONSTANT)
    Q_PROPERTY(QFont bodyFont MEMBER bodyFont CONSTANT)
    Q_PROPERTY(QFont calloutFont MEMBER calloutFont CONSTANT)
    Q_PROPERTY(QFont stepNumberFont MEMBER stepNumberFont CONSTANT)
    Q_PROPERTY(QColor canvas MEMBER canvas CONSTANT)
    Q_PROPERTY(QColor ink MEMBER ink CONSTANT)
    Q_PROPERTY(QColor ink2 MEMBER ink2 CONSTANT)
    Q_PROPERTY(QColor echecColor MEMBER echecColor CONSTANT)
    Q_PROPERTY(QColor stepDisc MEMBER stepDisc CONSTANT)
    Q_PROPERTY(V5ToneValue buttonAccent MEMBER buttonAccent CONSTANT)
    Q_PROPERTY(double columnSpacing MEMBER columnSpacing CONSTANT)
    Q_PROPERTY(double columnMaxWidth MEMBER columnMaxWidth CONSTANT)
    Q_PROPERTY(double margin MEMBER margin CONSTANT)
    Q_PROPERTY(double brandSpacing MEMBER brandSpacing CONSTANT)
    Q_PROPERTY(double brandSide MEMBER brandSide CONSTANT)
    Q_PROPERTY(double explanationSpacing MEMBER explanationSpacing CONSTANT)
    Q_PROPERTY(double stepsSpacing MEMBER stepsSpacing CONSTANT)
    Q_PROPERTY(double rowSpacing MEMBER rowSpacing CONSTANT)
    Q_PROPERTY(double quietMinimumGap MEMBER quietMinimumGap CONSTANT)
    Q_PROPERTY(double stepDiscSide MEMBER stepDiscSide CONSTANT)
public:
    // These members must stay public and the class without constructors of its own, since look()
    // fills it as an aggregate with named members.
    QFont brandFont, labelFont, titleFont, bodyFont, calloutFont, stepNumberFont;
    QColor labelColor, canvas, ink, ink2, echecColor, stepDisc;
    V5ToneValue buttonAccent;
    // The zeros are only what a default-made value holds before look() supplies the lengths.
    double columnSpacing = 0, columnMaxWidth = 0, margin = 0, brandSpacing = 0, brandSide = 0, explanationSpacing = 0,
           stepsSpacing = 0, rowSpacing = 0, quietMinimumGap = 0, stepDiscSide = 0;
};

// Keeps no state: the result depends on the arguments and the design constants. Because the dark
// flag is an argument, a QML binding that passes it is evaluated again when it changes.
class V5EmplacementGardeLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // `tone` colours the label and the step disc; the button accent does not depend on it.
    Q_INVOKABLE V5EmplacementGardeLook look(const V5ToneValue& tone, bool isDark) const;
};

// Created in C++ and only used from QML. Its life may end while an attempt runs: the result is
// then dropped, though the attempt itself is not cancelled.
class V5EmplacementGardeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the window's owner while the product is not installed")
    Q_PROPERTY(V5EmplacementGardePresentation presentation READ presentation NOTIFY presentationChanged)
public:
    // `installer` and `enArrierePlan` are called without a check, so both must be set before an
    // install is requested. The other functions may be left empty, and the matching action then
    // does nothing.
    struct Setup {
        V5Emplacement emplacement;
        V5Tone tone{0xDD8A13, 0xF3A627};
        std::function<void()> onRevoir;  // the owner classifies again and calls setEmplacement
        // The install attempt; called off the main thread.
        std::function<V5Installation::Aboutissement(const V5Emplacement&)> installer;
        // Runs a job off the main thread.
        std::function<void(std::function<void()>)> enArrierePlan;
        // Called on the main thread from finished(). The relaunched program waits for this process
        // to end, so it has to lead to a real exit.
        std::function<void()> quitter;  // after a relaunch was started
        std::function<void()> ouvrirApplications;
        std::function<void()> montrerOuJeSuis;

        // The running program: its install folder, the thread pool, the quarantine tool through `runner`, the
        // Applications folder opened by the desktop and the folder revealed through `reveal`.
        static Setup forApplication(V5Emplacement emplacement, std::function<void()> onRevoir, CommandRunner& runner,
                                    FileReveal& reveal);
    };

    // Takes over `setup` whole; the first presentation has no failure and no attempt running.
    explicit V5EmplacementGardeModel(Setup setup, QObject* parent = nullptr);

    // The reference stays valid as long as the model, but its content changes with the next
    // apply(). Copy it to keep one state.
    const V5EmplacementGardePresentation& presentation() const { return m_presentation; }
    // The owner's newer classification; the failure state, if any, stays.
    void setEmplacement(const V5Emplacement& emplacement);

    // The install folder of the running program.
    static QString mainBundlePath();

    // Returns at once. Ignored unless the guard state allows an install, so QML need not protect
    // against a double press.
    Q_INVOKABLE void installer();
    Q_INVOKABLE void ouvrirDossierApplications();
    Q_INVOKABLE void montrerOuJeSuis();
    // Changes nothing by itself: the screen moves only if the owner answers with setEmplacement().
    Q_INVOKABLE void revoir();

signals:
    // Emitted after the new state is stored, so a slot that reads `presentation` gets the new one.
    void presentationChanged();

private:
    // Takes the complete next state. Callers copy the current one, change a field and pass it
    // back, which keeps the fields they do not mean to touch.
    void apply(V5EmplacementGarde garde);
    // Main thread only, through the queued call that installer() prepares.
    void finished(const V5Installation::Aboutissement& aboutissement);

    Setup m_setup;
    V5EmplacementGardePresentation m_presentation;
};
