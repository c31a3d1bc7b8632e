#pragma once
// What the second-generation settings page's QML binds to: the object that makes one page state per showing, and
// the fonts, fixed texts and fixed colours resolved for QML. Every decision is made by V5SettingsContent;
// QML only places the values.

#include "Design/V5/Components/V5PageValues.h"
#include "Design/V5/V5QmlValues.h"
#include "Settings/Views/V5SettingsContent.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqml.h>
#include <QtQmlIntegration>

#include <functional>
#include <optional>

struct V5SettingsContentForeign {
    Q_GADGET
    QML_FOREIGN(V5SettingsContent)
    QML_NAMED_ELEMENT(V5SettingsContent)
    QML_UNCREATABLE("made by V5SettingsModels for each showing of the page")
};

struct V5SettingsNotchGroupForeign {
    Q_GADGET
    QML_FOREIGN(V5SettingsNotchGroup)
    QML_NAMED_ELEMENT(V5SettingsNotchGroup)
    QML_UNCREATABLE("made by each page state")
};

// What every showing of the settings page reads, handed through the window's dashboard.
class V5SettingsModels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application entry")
public:
    explicit V5SettingsModels(std::function<V5SettingsContent::Setup()> setup, QObject* parent = nullptr);
    // A page state at its initial values, deleted with `owner` (the view that shows it).
    Q_INVOKABLE V5SettingsContent* makePage(QObject* owner) const;

private:
    std::function<V5SettingsContent::Setup()> m_setup;
};

class V5SettingsLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QFont labelFont READ labelFont CONSTANT)
    Q_PROPERTY(QFont plainLabelFont READ plainLabelFont CONSTANT)
    Q_PROPERTY(QFont bodyStrongFont READ bodyStrongFont CONSTANT)
    Q_PROPERTY(QFont titleFont READ titleFont CONSTANT)
    Q_PROPERTY(QFont largeTitleFont READ largeTitleFont CONSTANT)
    Q_PROPERTY(V5ToneValue teal READ teal CONSTANT)
    Q_PROPERTY(V5ToneValue resetAccent READ resetAccent CONSTANT)
    Q_PROPERTY(int petrolFold READ petrolFold CONSTANT)
    Q_PROPERTY(int themeIcon READ themeIcon CONSTANT)
    Q_PROPERTY(double unselectedOutline READ unselectedOutline CONSTANT)
    Q_PROPERTY(QString resetTitle READ resetTitle CONSTANT)
    Q_PROPERTY(QString resetSubject READ resetSubject CONSTANT)
    Q_PROPERTY(QString resetConsequence READ resetConsequence CONSTANT)
    Q_PROPERTY(int alertsIcon READ alertsIcon CONSTANT)
    Q_PROPERTY(int signalFold READ signalFold CONSTANT)
    Q_PROPERTY(int localIcon READ localIcon CONSTANT)
    Q_PROPERTY(QFont figureFont READ figureFont CONSTANT)
    Q_PROPERTY(QFont calloutFont READ calloutFont CONSTANT)
    Q_PROPERTY(V5ToneValue proofTone READ proofTone CONSTANT)
    Q_PROPERTY(QString floorNote READ floorNote CONSTANT)
    Q_PROPERTY(QString permissionsHeading READ permissionsHeading CONSTANT)
    Q_PROPERTY(QString permissionsReminder READ permissionsReminder CONSTANT)
public:
    using QObject::QObject;
    static QFont labelFont();       // upper case, tracked
    static QFont plainLabelFont();  // the label size in its own case
    static QFont bodyStrongFont();
    static QFont titleFont();       // 21, bold, tracking -0.74
    static QFont largeTitleFont();  // 24, bold, tracking -0.84
    static V5ToneValue teal();
    static V5ToneValue resetAccent();
    static int petrolFold();
    static int themeIcon();
    // One device pixel of the primary screen; 0.5 without a screen.
    static double unselectedOutline();
    static double unselectedOutline(std::optional<double> primaryScreenRatio);
    static QString resetTitle();
    static QString resetSubject();
    static QString resetConsequence();

    // The alerts card: its header's icon, a channel's icon by id (statusInfo for an unknown one), the floor's note.
    static int alertsIcon();
    // The local data card: its header's icon, the large figure's font (34, bold, tracking -1.6), its green.
    static int localIcon();
    static QFont figureFont();
    static QFont calloutFont();
    static V5ToneValue proofTone();
    static int signalFold();
    Q_INVOKABLE static QColor labelOnMatter(bool isDark);
    Q_INVOKABLE static int channelIcon(const QString& id);
    // An icon by its name, for the rows of the notch and presence groups.
    Q_INVOKABLE static int icon(const QString& name);
    static QString floorNote();
    // The permissions: a row's status (ok when granted, else locked), the sheet's heading and reminder.
    Q_INVOKABLE static int permissionStatus(bool granted);
    static QString permissionsHeading();
    static QString permissionsReminder();

    // The miniature window's fixed colours, whatever the page's appearance: the content area, the sidebar, its
    // bars, the accent bar, a mini card's fill and border.
    Q_INVOKABLE static QColor miniWindow(const QString& element, bool isDark);

    // The width of the widest word of `text` in `font`: a settings row whose text block is narrower lays its text
    // under the icon and the control, where a word is never cut in two. Words part at spaces and line breaks only
    // (a no-break space holds its neighbours together).
    Q_INVOKABLE static double widestWord(const QString& text, const QFont& font);
};
