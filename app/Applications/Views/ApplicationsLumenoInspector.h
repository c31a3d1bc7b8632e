#pragma once
// What the first-generation inspector draws of the selected application, as the page object hands it to QML:
// the header, the knowledge sentence, the banner or the facts, the ask row's hint, the warning, the startup
// services and the uninstall button's state. Inks are ApplicationsLumeno::Ink values.

#include <QList>
#include <QString>
#include <QtQml/qqml.h>
#include <QtQmlIntegration>

// One fact line.
class ApplicationsLumenoFactLook {
    Q_GADGET
    QML_VALUE_TYPE(applicationsLumenoFact)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(bool warn MEMBER warn CONSTANT)
public:
    QString label, value;
    bool warn = false;
    friend bool operator==(const ApplicationsLumenoFactLook&, const ApplicationsLumenoFactLook&) = default;
};

// One startup service. `action`: 0 "Ré-activer au démarrage", 1 "Couper au démarrage", 2 the confirmation row.
class ApplicationsLumenoServiceLook {
    Q_GADGET
    QML_VALUE_TYPE(applicationsLumenoService)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString plistPath MEMBER plistPath CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString secondLine MEMBER secondLine CONSTANT)
    Q_PROPERTY(QString markGlyph MEMBER markGlyph CONSTANT)
    Q_PROPERTY(int markInk MEMBER markInk CONSTANT)
    Q_PROPERTY(int nameInk MEMBER nameInk CONSTANT)
    Q_PROPERTY(bool cutTag MEMBER cutTag CONSTANT)
    Q_PROPERTY(int action MEMBER action CONSTANT)
    Q_PROPERTY(QString confirmText MEMBER confirmText CONSTANT)
public:
    QString label, plistPath, name, secondLine, markGlyph;
    int markInk = 0, nameInk = 0;
    bool cutTag = false;
    int action = 1;
    QString confirmText;
    friend bool operator==(const ApplicationsLumenoServiceLook&, const ApplicationsLumenoServiceLook&) = default;
};

// The whole panel; `shown` false: no application is selected.
class ApplicationsLumenoInspectorLook {
    Q_GADGET
    QML_VALUE_TYPE(applicationsLumenoInspector)
    Q_PROPERTY(bool shown MEMBER shown CONSTANT)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString subline MEMBER subline CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString letter MEMBER letter CONSTANT)
    Q_PROPERTY(QString knowledge MEMBER knowledge CONSTANT)
    Q_PROPERTY(bool banner MEMBER banner CONSTANT)
    Q_PROPERTY(bool facts MEMBER facts CONSTANT)
    Q_PROPERTY(QList<ApplicationsLumenoFactLook> factLines MEMBER factLines CONSTANT)
    Q_PROPERTY(QString askHint MEMBER askHint CONSTANT)
    Q_PROPERTY(bool unsignedWarning MEMBER unsignedWarning CONSTANT)
    Q_PROPERTY(bool startup MEMBER startup CONSTANT)
    Q_PROPERTY(QList<ApplicationsLumenoServiceLook> services MEMBER services CONSTANT)
    Q_PROPERTY(bool totalUninstall MEMBER totalUninstall CONSTANT)
    Q_PROPERTY(bool uninstallEnabled MEMBER uninstallEnabled CONSTANT)
public:
    bool shown = false;
    QString id, name, subline, icon, letter, knowledge;
    bool banner = false, facts = false;
    QList<ApplicationsLumenoFactLook> factLines;
    QString askHint;
    bool unsignedWarning = false, startup = false;
    QList<ApplicationsLumenoServiceLook> services;
    bool totalUninstall = false, uninstallEnabled = false;
    friend bool operator==(const ApplicationsLumenoInspectorLook&, const ApplicationsLumenoInspectorLook&) = default;
};
