#pragma once
// What the first-generation Applications page's bulk bar and bulk screens draw.

#include <QList>
#include <QString>
#include <QtQml/qqml.h>

// The bar under the list while applications are ticked.
class ApplicationsLumenoBulkBarLook {
    Q_GADGET
    QML_VALUE_TYPE(applicationsLumenoBulkBar)
    Q_PROPERTY(QString count MEMBER count CONSTANT)
    Q_PROPERTY(QString separator MEMBER separator CONSTANT)
    Q_PROPERTY(QString total MEMBER total CONSTANT)
    Q_PROPERTY(QString uncheckAll MEMBER uncheckAll CONSTANT)
    Q_PROPERTY(QString uninstall MEMBER uninstall CONSTANT)
public:
    QString count, separator, total, uncheckAll, uninstall;
    friend bool operator==(const ApplicationsLumenoBulkBarLook&, const ApplicationsLumenoBulkBarLook&) = default;
};

// One application of the confirmation's list.
class ApplicationsLumenoBulkRowLook {
    Q_GADGET
    QML_VALUE_TYPE(applicationsLumenoBulkRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString size MEMBER size CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString letter MEMBER letter CONSTANT)
public:
    QString id, name, size;
    QString icon;    // the icon's picture file; empty: the letter square
    QString letter;  // the fallback's character
    friend bool operator==(const ApplicationsLumenoBulkRowLook&, const ApplicationsLumenoBulkRowLook&) = default;
};

// The open batch's screens: the phase (-1: none), the page motion of the last change (0: none) and every text.
class ApplicationsLumenoBulkLook {
    Q_GADGET
    QML_VALUE_TYPE(applicationsLumenoBulk)
    Q_PROPERTY(int phase MEMBER phase CONSTANT)
    Q_PROPERTY(int motion MEMBER motion CONSTANT)
    Q_PROPERTY(QString badge MEMBER badge CONSTANT)
    Q_PROPERTY(QString confirmTitle MEMBER confirmTitle CONSTANT)
    Q_PROPERTY(QString intro MEMBER intro CONSTANT)
    Q_PROPERTY(QString rowTag MEMBER rowTag CONSTANT)
    Q_PROPERTY(QString total MEMBER total CONSTANT)
    Q_PROPERTY(QString cancel MEMBER cancel CONSTANT)
    Q_PROPERTY(QString confirmButton MEMBER confirmButton CONSTANT)
    Q_PROPERTY(QString runningTitle MEMBER runningTitle CONSTANT)
    Q_PROPERTY(QString runningCount MEMBER runningCount CONSTANT)
    Q_PROPERTY(QString runningHint MEMBER runningHint CONSTANT)
    Q_PROPERTY(double progressWidth MEMBER progressWidth CONSTANT)
    Q_PROPERTY(bool complete MEMBER complete CONSTANT)
    Q_PROPERTY(QString doneTitle MEMBER doneTitle CONSTANT)
    Q_PROPERTY(QString refusal MEMBER refusal CONSTANT)
    Q_PROPERTY(QString close MEMBER close CONSTANT)
    Q_PROPERTY(QList<ApplicationsLumenoBulkRowLook> rows MEMBER rows CONSTANT)
public:
    int phase = -1;
    int motion = 0;  // milliseconds
    QString badge, confirmTitle;
    QString intro;  // markup of fixed words: the bold run
    QString rowTag, total, cancel, confirmButton, runningTitle, runningCount, runningHint;
    double progressWidth = 0;
    bool complete = false;
    QString doneTitle, refusal, close;
    QList<ApplicationsLumenoBulkRowLook> rows;
    friend bool operator==(const ApplicationsLumenoBulkLook&, const ApplicationsLumenoBulkLook&) = default;
};
