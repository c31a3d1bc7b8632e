#pragma once
// What the menu-bar popover's QML binds to: its fonts and inks, the header's texts named for this system, the
// unfold rule and curve, and what screen readers read of a row. The popover is always dark.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QtQmlIntegration>

class V5PopoverLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double largeur READ largeur CONSTANT)
    Q_PROPERTY(QString sante READ sante CONSTANT)
    Q_PROPERTY(QString calcule READ calcule CONSTANT)
    Q_PROPERTY(QString quitter READ quitter CONSTANT)
    Q_PROPERTY(QString sansNote READ sansNote CONSTANT)
    Q_PROPERTY(QString chevron READ chevron CONSTANT)
    Q_PROPERTY(int dureeDuDepli READ dureeDuDepli CONSTANT)
    Q_PROPERTY(QVariantList courbe READ courbe CONSTANT)
    Q_PROPERTY(QColor forte READ forte CONSTANT)
    Q_PROPERTY(QColor moyenne READ moyenne CONSTANT)
    Q_PROPERTY(QColor faible READ faible CONSTANT)
    Q_PROPERTY(QColor releve READ releve CONSTANT)
    Q_PROPERTY(QColor releveDoux READ releveDoux CONSTANT)
    Q_PROPERTY(QFont verdict READ verdict CONSTANT)
    Q_PROPERTY(QFont sousTitre READ sousTitre CONSTANT)
    Q_PROPERTY(QFont note READ note CONSTANT)
    Q_PROPERTY(QFont titreDeRangee READ titreDeRangee CONSTANT)
    Q_PROPERTY(QFont valeurDeRangee READ valeurDeRangee CONSTANT)
    Q_PROPERTY(QFont icone READ icone CONSTANT)
    Q_PROPERTY(QFont petitGlyphe READ petitGlyphe CONSTANT)
    Q_PROPERTY(QFont ligne READ ligne CONSTANT)
    Q_PROPERTY(QFont bouton READ bouton CONSTANT)
public:
    using QObject::QObject;

    double largeur() const;
    QString sante() const;     // "Santé de l’ordinateur"
    QString calcule() const;   // "Calculé sur cet ordinateur"
    QString quitter() const;   // "Quitter Orvanel"
    QString sansNote() const;  // "—"
    QString chevron() const;
    int dureeDuDepli() const;
    QVariantList courbe() const;  // the bezier spline's control points and end
    QColor forte() const;
    QColor moyenne() const;
    QColor faible() const;
    QColor releve() const;
    QColor releveDoux() const;
    QFont verdict() const;         // 15, semibold
    QFont sousTitre() const;       // 11, medium
    QFont note() const;            // 20, semibold
    QFont titreDeRangee() const;   // 13, medium
    QFont valeurDeRangee() const;  // 15, semibold
    QFont icone() const;           // the symbols at 15, medium
    QFont petitGlyphe() const;     // the symbols at 10, semibold
    QFont ligne() const;           // 12, medium
    QFont bouton() const;          // 12, semibold

    // The row unfolded after pressing `id`, or at first appearance: a text, or undefined for none.
    Q_INVOKABLE QVariant apresPression(const QVariant& ouvert, const QString& id) const;
    Q_INVOKABLE QVariant aLApparition(const QVariant& ouvert, const QVariant& initial) const;
    Q_INVOKABLE QString valeurAccessible(bool deplie) const;
};
