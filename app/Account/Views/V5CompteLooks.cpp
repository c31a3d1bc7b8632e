/*
 * Supplies the account page's QML with finished values: enumerators become ints, light and dark
 * colour pairs become one colour for the appearance asked, and texts come back ready to show. The
 * getters keep no state and draw on the shared design styles or on V5CompteRules. The portrait
 * item holds its picture and asks for a repaint only when that picture changes. Text fitting lays
 * the same text out repeatedly through v5CompteLineCount until a size or a cut fits.
 */
#include "Account/Views/V5CompteLooks.h"

#include "Account/Views/V5CompteCartes.h"
#include "Design/V5/Components/V5ChromaticSurface.h"
#include "Design/V5/V5Icon.h"
#include "SystemWords.h"
#include "Design/V5/V5Type.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

using namespace Qt::StringLiterals;

V5CompteModels::V5CompteModels(std::function<V5CompteState::Sources()> sources, QObject* parent)
    : QObject(parent), m_sources(std::move(sources))
{}

// The sources are asked for at each call, not at construction, so every page gets what the
// function returns at that moment. An empty function would throw std::bad_function_call here.
V5CompteState* V5CompteModels::makePage(QObject* owner) const { return new V5CompteState(m_sources(), owner); }

V5PageHeaderContent V5CompteLooks::header()
{
    return {.title = u"Compte"_s, .subtitle = V5CompteRules::subtitle(), .status = {}, .statusText = {}};
}

QFont V5CompteLooks::labelFont() { return v5Label().font; }

QFont V5CompteLooks::factLabelFont() { return V5Type::label(); }

QFont V5CompteLooks::nameFont()
{
    // Works on a copy of the shared headline style: family and other traits follow that style,
    // while size, weight and tracking are fixed here.
    QFont font = V5Type::headline();
    font.setPixelSize(21);
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.74);
    return font;
}

QFont V5CompteLooks::bodyStrongFont() { return V5Type::bodyStrong(); }
QFont V5CompteLooks::calloutFont() { return V5Type::callout(); }
QFont V5CompteLooks::headlineFont() { return V5Type::headline(); }
int V5CompteLooks::petrolFold() { return static_cast<int>(V5Surface::petrolFold); }

double V5CompteLooks::hairline() { return V5Looks().hairline(); }

QString V5CompteLooks::eyebrowVous() { return u"VOUS"_s; }
QString V5CompteLooks::editProfile() { return u"Modifier le profil"_s; }
QString V5CompteLooks::memberSinceLabel() { return u"Membre depuis"_s; }
QString V5CompteLooks::usageDaysLabel() { return u"Jours d’utilisation"_s; }
QString V5CompteLooks::regionLabel() { return u"Pays"_s; }
QString V5CompteLooks::choosePhoto() { return u"Choisir une photo…"_s; }
QString V5CompteLooks::removePhoto() { return u"Retirer"_s; }
QString V5CompteLooks::photoNote() { return u"Recadrée au centre, réduite à 256 px, rangée à côté de vos mesures."_s; }
// A reserved domain: no real mailbox answers there.
QString V5CompteLooks::emailInvite() { return u"prenom.nom@exemple.example"_s; }

QFont V5CompteLooks::figureFont()
{
    QFont font = v5FontAtPixels(QString::fromLatin1(V5Type::kTextFamily), 34, QFont::Bold);
    // Absolute spacing is in pixels, so each character sits 1.6 px closer to the next.
    font.setLetterSpacing(QFont::AbsoluteSpacing, -1.6);
    return font;
}

int V5CompteLooks::macIcon() { return static_cast<int>(V5Icon::statusLocal); }
int V5CompteLooks::dataIcon() { return static_cast<int>(V5Icon::contentHistory); }
int V5CompteLooks::flowsIcon() { return static_cast<int>(V5Icon::contentProtection); }
int V5CompteLooks::applicationIcon() { return static_cast<int>(V5Icon::contentLocalEngine); }
QString V5CompteLooks::nothingMeasured() { return u"Rien de mesuré pour l’instant."_s; }
QString V5CompteLooks::eraseTitle() { return u"Effacer l’historique"_s; }
QString V5CompteLooks::eraseConsequence() { return V5CompteCartes::consequenceEffacement(); }

QStringList V5CompteLooks::proofs()
{
    return {u"L’IA ne sort jamais de "_s + SystemWords::thisComputer() + u" : le modèle tourne en local"_s,
            u"Mesures, historique et analyses restent ici"_s};
}

QString V5CompteLooks::settingsLine() { return u"Le détail des autorisations vit dans Réglages."_s; }

QString V5CompteLooks::updatesLine()
{
    return u"Les mises à jour ne sont pas encore automatiques : cette version s’installe à la main."_s;
}

QColor V5CompteLooks::failureColor(bool isDark)
{
    // Each half of the amber is adjusted against the background of its own appearance before one
    // is picked, so the two backgrounds must not be swapped.
    const V5Tone amber = V5CompteRules::kAmberTone;
    return V5Color::dyn(V5Color::readableAsText(amber.light, 0xF8F6F3, 4.5),
                        V5Color::readableAsText(amber.dark, 0x15181F, 4.5))
        .resolved(isDark);
}

V5ToneValue V5CompteLooks::accent(bool hasTone, const V5ToneValue& tone)
{
    // The flag stands in for an optional: when it is false, the tone passed is ignored and the
    // rules' fallback applies.
    return {V5CompteRules::accent(hasTone ? std::optional<V5Tone>(tone.tone) : std::nullopt)};
}

QColor V5CompteLooks::eyebrowColor(bool isDark) { return v5Label().colour.resolved(isDark); }
QColor V5CompteLooks::onMatterColor(bool isDark) { return v5LabelOnMatter().colour.resolved(isDark); }

QFont V5CompteLooks::initialFont(double side)
{
    // The letter scales with the portrait: a side of 100 gives 38 px.
    return v5FontAtPixels(QString::fromLatin1(V5Type::kTextFamily), side * 0.38, QFont::Bold);
}

V5CompteAvatarImage::V5CompteAvatarImage(QQuickItem* parent) : PaintedImageItem(parent) { setAntialiasing(true); }

void V5CompteAvatarImage::setImage(const QImage& image)
{
    // QImage compares contents, so setting another copy of the same picture neither signals nor
    // repaints.
    if (image == m_image) return;
    m_image = image;
    emit imageChanged();
    update();
}

void V5CompteAvatarImage::paint(QPainter* painter)
{
    // A null picture has zero width and height, which the scale below would divide by.
    if (m_image.isNull() || width() <= 0 || height() <= 0) return;
    const QRectF box(0, 0, width(), height());
    // Cover: the shorter side fills the box, the longer one is cut evenly on both sides.
    const double scale = std::max(box.width() / m_image.width(), box.height() / m_image.height());
    const QSizeF drawn(m_image.width() * scale, m_image.height() * scale);
    // A 200 x 100 picture in a 50 x 50 box has a scale of 0.5 and is drawn 100 x 50 from x = -25,
    // so 25 px overflow on each side.
    const QRectF target((box.width() - drawn.width()) / 2, (box.height() - drawn.height()) / 2, drawn.width(),
                        drawn.height());
    QPainterPath circle;
    circle.addEllipse(box);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The clip must be set before drawing, since it is what hides the overflow. In a box that is
    // not square it is an ellipse.
    painter->setClipPath(circle);
    painter->drawImage(target, m_image);
}

int v5CompteLineCount(const QString& text, const QFont& font, double width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    // Breaking inside a word is allowed when no word boundary fits, so a long serial number
    // without spaces still wraps instead of overflowing one line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Each line needs its width before the next is created, because the width decides how much
        // text it takes. The loop ends when no text is left.
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

V5CompteFit V5CompteLooks::fitFact(const QString& text, double width)
{
    constexpr int kLines = 2;
    const QFont full = V5Type::bodyStrong();
    // Without a positive width there is nothing to fit against, so the text is returned whole at
    // full size.
    if (width <= 0 || v5CompteLineCount(text, full, width) <= kLines) return {text, full};
    // A font set in points reports a pixel size of -1, hence the second branch.
    const double size = full.pixelSize() > 0 ? full.pixelSize() : full.pointSizeF();
    QFont font = full;
    // Tries 0.95, 0.90, 0.85, 0.80 and 0.75. The bound sits at 0.74 because repeated subtraction
    // may land just under 0.75, and std::max then brings that last step back. When all five fail,
    // the font keeps the smallest size for the cut below.
    for (double scale = 0.95; scale > 0.74; scale -= 0.05) {
        font = v5FontAtPixels(full.family(), size * std::max(scale, 0.75), full.weight());
        if (v5CompteLineCount(text, font, width) <= kLines) return {text, font};
    }
    // The longest middle cut that fits: as many characters kept as the lines hold.
    const QString ellipsis = u"…"_s;
    qsizetype low = 0, high = text.size();
    // Binary search on the number of characters kept: low is the largest count known to fit, or 0,
    // and counts above high are ruled out. It relies on a longer cut never taking fewer lines.
    while (low < high) {
        // Rounding up keeps the count above low; rounding down would loop forever once high is low
        // + 1.
        const qsizetype kept = (low + high + 1) / 2;
        // An odd count gives its extra character to the start: 5 kept means the first 3 and the
        // last 2.
        const QString cut = text.first((kept + 1) / 2) + ellipsis + text.last(kept / 2);
        if (v5CompteLineCount(cut, font, width) <= kLines)
            low = kept;
        else
            high = kept - 1;
    }
    // The same split as in the search, so the text returned is the one measured. If no count
    // fitted, low is 0 and only the ellipsis remains.
    return {text.first((low + 1) / 2) + ellipsis + text.last(low / 2), font};
}
#include "moc_V5CompteLooks.cpp"
