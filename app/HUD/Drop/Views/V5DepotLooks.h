#pragma once
// What the drop zone and the module header draw with, resolved for QML: the destinations' titles, glyphs and
// accents, the grid's sizes, the notch's inks (whites of fixed opacity: the panel is always dark) and the fonts.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQmlIntegration>

class V5DepotLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor forte READ forte CONSTANT)
    Q_PROPERTY(QColor moyenne READ moyenne CONSTANT)
    Q_PROPERTY(QColor faible READ faible CONSTANT)
    Q_PROPERTY(QColor releveDoux READ releveDoux CONSTANT)
    Q_PROPERTY(QFont titreDeTuile READ titreDeTuile CONSTANT)
    Q_PROPERTY(QFont resteDeTuile READ resteDeTuile CONSTANT)
    Q_PROPERTY(QFont titreDEnTete READ titreDEnTete CONSTANT)
    Q_PROPERTY(QFont contexteDEnTete READ contexteDEnTete CONSTANT)
    Q_PROPERTY(QFont motRetour READ motRetour CONSTANT)
    Q_PROPERTY(QFont chevronRetour READ chevronRetour CONSTANT)
    Q_PROPERTY(QString chevron READ chevron CONSTANT)
    Q_PROPERTY(int glypheDepot READ glypheDepot CONSTANT)
    Q_PROPERTY(int glypheSuite READ glypheSuite CONSTANT)

public:
    using QObject::QObject;
    static QColor forte();
    static QColor moyenne();
    static QColor faible();
    static QColor releveDoux();
    static QFont titreDeTuile();     // 11, semibold
    static QFont resteDeTuile();     // 10, semibold
    static QFont titreDEnTete();     // the body's strong face
    static QFont contexteDEnTete();  // the label's face, its case left as written
    static QFont motRetour();        // 11, semibold
    static QFont chevronRetour();    // the symbol font at 9, bold
    static QString chevron();
    static int glypheDepot();
    static int glypheSuite();

    Q_INVOKABLE static QString titre(int action);
    Q_INVOKABLE static int glyphe(int action);
    Q_INVOKABLE static QColor accent(int action, bool isDark);
    Q_INVOKABLE static double largeurDeTuile(double largeurDeGrille);
    Q_INVOKABLE static double hauteurDeGrille(int rangees);
    // True for a non-empty list of local files only: the tiles take nothing else.
    Q_INVOKABLE static bool queDesFichiers(const QList<QUrl>& urls);
    // The header's one accessible label: the title, then ", " and the context when there is one.
    Q_INVOKABLE static QString etiquetteDEnTete(const QString& titre, const QString& contexte);
};
