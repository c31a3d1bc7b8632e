#pragma once
// What the account page's QML binds to: its page state as a QML type and the object that makes one per showing,
// the header, fonts, colours, widths and fixed texts resolved for QML, and the painted portrait (a picture cropped
// to cover a circle). Every decision is made by V5CompteRules and V5CompteState; QML only places the values.

#include "Account/Views/V5CompteState.h"
#include "Design/V5/Components/V5PageValues.h"
#include "Design/V5/V5QmlValues.h"
#include "PaintedImageItem.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqml.h>
#include <QtQmlIntegration>

#include <functional>

class V5CompteFit {
    Q_GADGET
    QML_VALUE_TYPE(v5CompteFit)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QFont font MEMBER font CONSTANT)
public:
    QString text;
    QFont font;
    friend bool operator==(const V5CompteFit&, const V5CompteFit&) = default;
};

// At most `lines` lines of `text` in `font` at `width`; the whole text, else its middle cut out, else nothing.
int v5CompteLineCount(const QString& text, const QFont& font, double width);

struct V5CompteStateForeign {
    Q_GADGET
    QML_FOREIGN(V5CompteState)
    QML_NAMED_ELEMENT(V5CompteState)
    QML_UNCREATABLE("made by V5CompteModels for each showing of the page")
};

// What every showing of the account page reads, handed through the window's dashboard.
class V5CompteModels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application entry")
public:
    // Sources of one showing; called once per showing.
    explicit V5CompteModels(std::function<V5CompteState::Sources()> sources, QObject* parent = nullptr);

    // A page state at its initial values, deleted with `owner` (the view that shows it).
    Q_INVOKABLE V5CompteState* makePage(QObject* owner) const;

private:
    std::function<V5CompteState::Sources()> m_sources;
};

class V5CompteLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(V5PageHeaderContent header READ header CONSTANT)
    Q_PROPERTY(QFont labelFont READ labelFont CONSTANT)
    Q_PROPERTY(QFont factLabelFont READ factLabelFont CONSTANT)
    Q_PROPERTY(QFont nameFont READ nameFont CONSTANT)
    Q_PROPERTY(QFont bodyStrongFont READ bodyStrongFont CONSTANT)
    Q_PROPERTY(QFont calloutFont READ calloutFont CONSTANT)
    Q_PROPERTY(QFont headlineFont READ headlineFont CONSTANT)
    Q_PROPERTY(V5ToneValue amber READ amber CONSTANT)
    Q_PROPERTY(int petrolFold READ petrolFold CONSTANT)
    Q_PROPERTY(double hairline READ hairline CONSTANT)
    Q_PROPERTY(QString eyebrowVous READ eyebrowVous CONSTANT)
    Q_PROPERTY(QString editProfile READ editProfile CONSTANT)
    Q_PROPERTY(QString memberSinceLabel READ memberSinceLabel CONSTANT)
    Q_PROPERTY(QString usageDaysLabel READ usageDaysLabel CONSTANT)
    Q_PROPERTY(QString regionLabel READ regionLabel CONSTANT)
    Q_PROPERTY(QString sheetPromise READ sheetPromise CONSTANT)
    Q_PROPERTY(QString choosePhoto READ choosePhoto CONSTANT)
    Q_PROPERTY(QString removePhoto READ removePhoto CONSTANT)
    Q_PROPERTY(QString photoNote READ photoNote CONSTANT)
    Q_PROPERTY(QString emailInvite READ emailInvite CONSTANT)
    Q_PROPERTY(QFont figureFont READ figureFont CONSTANT)
    Q_PROPERTY(int macIcon READ macIcon CONSTANT)
    Q_PROPERTY(int dataIcon READ dataIcon CONSTANT)
    Q_PROPERTY(int flowsIcon READ flowsIcon CONSTANT)
    Q_PROPERTY(int applicationIcon READ applicationIcon CONSTANT)
    Q_PROPERTY(QString nothingMeasured READ nothingMeasured CONSTANT)
    Q_PROPERTY(QString eraseTitle READ eraseTitle CONSTANT)
    Q_PROPERTY(QString eraseConsequence READ eraseConsequence CONSTANT)
    Q_PROPERTY(QStringList proofs READ proofs CONSTANT)
    Q_PROPERTY(QString settingsLine READ settingsLine CONSTANT)
    Q_PROPERTY(QString updatesLine READ updatesLine CONSTANT)
public:
    using QObject::QObject;

    static V5PageHeaderContent header();
    static QFont labelFont();      // upper case, tracked
    static QFont factLabelFont();  // the label size in its own case
    static QFont nameFont();       // 21, bold, tracking -0.74
    static QFont bodyStrongFont();
    static QFont calloutFont();
    static QFont headlineFont();
    static V5ToneValue amber() { return {V5CompteRules::kAmberTone}; }
    static int petrolFold();
    static double hairline();
    static QString eyebrowVous();
    static QString editProfile();
    static QString memberSinceLabel();
    static QString usageDaysLabel();
    static QString regionLabel();
    static QString sheetPromise() { return V5CompteRules::sheetPromise(); }
    static QString choosePhoto();
    static QString removePhoto();
    static QString photoNote();
    static QString emailInvite();

    static QFont figureFont();  // 34, bold, tracking -1.6
    static int macIcon();
    static int dataIcon();
    static int flowsIcon();
    static int applicationIcon();
    static QString nothingMeasured();
    static QString eraseTitle();
    static QString eraseConsequence();
    static QStringList proofs();  // the two fixed proof lines
    static QString settingsLine();
    static QString updatesLine();
    // The amber of the erase failure, made readable on the card surface of the appearance.
    Q_INVOKABLE static QColor failureColor(bool isDark);

    Q_INVOKABLE static double contentWidth(double pageWidth) { return V5CompteRules::contentWidth(pageWidth); }
    Q_INVOKABLE static double cardWidth(double contentWidth, int span, int cardsInRow)
    {
        return V5CompteRules::cardWidth(contentWidth, span, cardsInRow);
    }
    Q_INVOKABLE static V5ToneValue accent(bool hasTone, const V5ToneValue& tone);
    Q_INVOKABLE static QColor eyebrowColor(bool isDark);   // label style on the card surface
    Q_INVOKABLE static QColor onMatterColor(bool isDark);  // ink at 72 %, on a chromatic surface
    Q_INVOKABLE static QFont initialFont(double side);     // side x 0.38, bold
    // A fact's value as it fits `width` on at most two lines: at its size, else shrunk down to 75 %, else at 75 %
    // with its middle cut out.
    Q_INVOKABLE static V5CompteFit fitFact(const QString& text, double width);
};

// A picture scaled to cover its square and cut to the inscribed circle.
class V5CompteAvatarImage : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
public:
    explicit V5CompteAvatarImage(QQuickItem* parent = nullptr);
    const QImage& image() const { return m_image; }
    void setImage(const QImage& image);
    void paint(QPainter* painter) override;

signals:
    void imageChanged();

private:
    QImage m_image;
};
