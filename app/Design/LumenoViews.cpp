/*
 * Supplies the QML side with resolved palettes, fonts, the scan loader's look, the drawn owl and
 * its blink timer. Palettes and fonts are built anew on each call, the fonts by way of a
 * PostScript name and LumenoFonts. The owl's outline and eyes share one coordinate grid scaled by
 * the item's width, and its setters lead to a repaint through changed(). The timer is a chain of
 * one-shot calls on a replaceable clock, where a generation number tells live calls from outdated
 * ones.
 */
#include "LumenoViews.h"

#include "Lumeno.h"
#include "LumenoFonts.h"
#include "Design/V5/V5Icon.h"

#include "Clock.h"

#include <QPainter>

#include <numbers>

// Takes a snapshot for one appearance: the colours are plain values and do not follow a later
// switch, so the caller has to ask again. A field added to the palette needs its own line here, or
// it keeps its default.
LumenoPalette LumenoPalette::of(bool isDark)
{
    const auto r = [isDark](const V5DynColor& colour) { return colour.resolved(isDark); };
    LumenoPalette p;
    p.card = r(Lumeno::card);
    p.sunken = r(Lumeno::sunken);
    p.hairline = r(Lumeno::hairline);
    p.ink = r(Lumeno::ink);
    p.inkSoft = r(Lumeno::inkSoft);
    p.inkFaint = r(Lumeno::inkFaint);
    p.amber = r(Lumeno::amber);
    p.amberDeep = r(Lumeno::amberDeep);
    p.amberWash = r(Lumeno::amberWash);
    p.good = r(Lumeno::good);
    p.alert = r(Lumeno::alert);
    p.sand = r(Lumeno::sand);
    p.sandWash = r(Lumeno::sandWash);
    p.onInk = r(Lumeno::onInk);
    p.onAmber = r(Lumeno::onAmber);
    p.goodWash = r(Lumeno::goodWash);
    p.alertWash = r(Lumeno::alertWash);
    const auto shadow = [](const Lumeno::CardShadow& s) {
        return LumenoShadow{.color = s.color, .blur = s.blur, .y = s.y};
    };
    // The order matters in both pairs: index 0 is the contact shadow and index 1 the ambient one.
    const auto rest = Lumeno::shadowRest(isDark);
    const auto hover = Lumeno::shadowHover(isDark);
    p.restContact = shadow(rest[0]);
    p.restAmbient = shadow(rest[1]);
    p.hoverContact = shadow(hover[0]);
    p.hoverAmbient = shadow(hover[1]);
    p.paperDeep = r(Workbench::paperDeep());
    p.paper = r(Workbench::paper());
    p.paperWarm = r(Workbench::paperWarm());
    p.benchHairline = r(Workbench::hairline());
    p.benchInkFaint = r(Workbench::inkFaint());
    p.paperCool = r(Workbench::paperCool());
    p.reliefTop = r(Workbench::reliefTop());
    p.reliefBottom = r(Workbench::reliefBottom());
    p.benchInk = r(Workbench::ink());
    p.benchInkSoft = r(Workbench::inkSoft());
    p.benchHairlineSoft = r(Workbench::hairlineSoft());
    p.ochre = r(Workbench::ochre());
    p.ochreDeep = r(Workbench::ochreDeep());
    p.ochreWash = r(Workbench::ochreWash());
    p.onOchre = r(Workbench::onOchre());
    p.dataBlue = r(Workbench::dataBlue());
    p.dataBlueWash = r(Workbench::dataBlueWash());
    p.signalGood = r(Workbench::signalGood());
    p.signalGoodWash = r(Workbench::signalGoodWash());
    p.signalGoodInk = r(Workbench::signalGoodInk());
    p.signalHot = r(Workbench::signalHot());
    p.scoreCalm = r(Workbench::scoreCalm());
    p.scoreWarm = r(Workbench::scoreWarm());
    p.scoreHot = r(Workbench::scoreHot());
    // This colour goes through another lookup than the rest, and QColor::fromRgb makes it opaque
    // whatever alpha the number carries.
    p.vCBg = QColor::fromRgb(OrvanelColors::inAppearance(OrvanelColors::vCBg, isDark));
    return p;
}

QFont LumenoValues::bricolage(int weight, double pixels, double letterSpacing)
{
    QFont font = LumenoFonts::font(Lumeno::bricolagePostScript(static_cast<QFont::Weight>(weight)), pixels);
    // With 0 the font is left untouched and keeps its default spacing mode.
    if (letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

QFont LumenoValues::spline(int weight, double pixels)
{
    return LumenoFonts::font(Workbench::splineLumenoPostScript(static_cast<QFont::Weight>(weight)), pixels);
}

QFont LumenoValues::archivo(int weight, double pixels)
{
    return LumenoFonts::font(Workbench::archivoPostScript(static_cast<QFont::Weight>(weight)), pixels);
}

QFont LumenoValues::archivoSpaced(int weight, double pixels, double letterSpacing)
{
    QFont font = archivo(weight, pixels);
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

QFont LumenoValues::glyph(double pixels)
{
    QFont font = LumenoFonts::font(Workbench::archivoPostScript(QFont::Normal), pixels);
    // Qt tries the families in order, so letters come from the text face and the emoji face serves
    // what that one lacks. If the emoji font was not registered, the font keeps its single family.
    if (const QString emoji = LumenoFonts::familyOf(QStringLiteral("NotoColorEmoji-Regular")); !emoji.isEmpty())
        font.setFamilies({font.family(), emoji});
    return font;
}

QFont LumenoValues::fraunces(int weight, double pixels)
{
    return LumenoFonts::font(Lumeno::frauncesPostScript(static_cast<QFont::Weight>(weight)), pixels);
}

QFont LumenoValues::engraved()
{
    QFont font = archivo(QFont::Bold, 9.5);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    // Capitals are applied when the text is drawn; the string itself keeps its case.
    font.setCapitalization(QFont::AllUppercase);
    return font;
}

QFont LumenoValues::newsreaderItalic(double pixels)
{
    return LumenoFonts::font(QStringLiteral("Newsreader-Italic"), pixels);
}

LumenoScanLoaderLook LumenoValues::scanLoader(const QString& title, const QVariant& progress, qint64 done, qint64 total,
                                              bool finished)
{
    bool isNumber = false;
    const double value = progress.toDouble(&isNumber);
    // QML may pass undefined or null for "not known yet". Both are ruled out before the number is
    // used, so that an unknown progress is not taken for a real 0, which counts as measured.
    const std::optional<double> given =
        progress.isValid() && !progress.isNull() && isNumber ? std::optional<double>(value) : std::nullopt;
    // A negative done count means there is no counter; 0 is a real count and is shown with its
    // total.
    const auto counter = done >= 0 ? std::optional(std::pair(done, total)) : std::nullopt;
    const Lumeno::ScanLoaderTexts texts = Lumeno::scanLoaderTexts(title, given, counter, finished);
    // Without a measured progress the fill is a fixed 0.35, and isMeasured lets the view tell that
    // apart from a real 35 %.
    return {.title = texts.title,
            .counterDone = texts.counterDone,
            .counterRest = texts.counterRest,
            .percent = texts.percent,
            .finishedMark = texts.finishedMark,
            .finishedGlyph = V5Symbols::text(u"checkmark"),
            .isMeasured = given.has_value(),
            .fill = given ? Lumeno::scanLoaderFill(*given) : 0.35};
}

double LumenoValues::owlEyeScale(const QString& mood) { return LumenoOwlGeometry::eyeScale(mood); }

namespace LumenoOwlGeometry {
QPainterPath hull(double width)
{
    // One grid unit in pixels. It comes from the width alone and serves both axes, so the shape is
    // never stretched.
    const double u = width / kGridWidth;
    const auto p = [u](double x, double y) { return QPointF(x * u, y * u); };
    QPainterPath path;
    // The tufts overlap the eye rims. The default odd-even rule would leave holes where two shapes
    // cover the same spot; winding keeps them filled.
    path.setFillRule(Qt::WindingFill);
    // Ear tufts.
    path.moveTo(p(53.78, 84.41));
    path.lineTo(p(34.12, 46.69));
    path.quadTo(p(25.8, 30.73), p(42.03, 38.51));
    path.lineTo(p(139.31, 85.15));
    path.closeSubpath();
    path.moveTo(p(220.32, 92.76));
    path.lineTo(p(318.93, 39.07));
    path.quadTo(p(334.74, 30.46), p(327.71, 47.03));
    path.lineTo(p(311.35, 85.6));
    path.closeSubpath();
    // Eye rims.
    path.addEllipse(QRectF(p(20.5, 71.5), QSizeF(151 * u, 151 * u)));
    // The centre is 195.5 + 75 = 270.5 across and 73.5 + 75 = 148.5 down; the left rim's is (96,
    // 147). paint() uses the same two centres for the eyes, so they have to move together.
    path.addEllipse(QRectF(p(195.5, 73.5), QSizeF(150 * u, 150 * u)));
    // Beak: a rounded square turned 45 degrees, a diamond about (183, 239).
    QPainterPath beak;
    // Built around the origin so that the rotation below turns it about its own centre.
    beak.addRoundedRect(QRectF(-25, -25, 50, 50), 10, 10);
    QTransform turn;
    // Points go through these steps in reverse order: turned, then scaled, then moved. The move is
    // set before the scale, so its offsets must already be in pixels.
    turn.translate(183 * u, 239 * u);
    turn.scale(u, u);
    turn.rotateRadians(std::numbers::pi / 4);
    path.addPath(turn.map(beak));
    return path;
}

double eyeScale(const QString& mood)
{
    if (mood == QLatin1String("calm")) return 0.5;
    if (mood == QLatin1String("wide")) return 1.12;
    // Any other mood, an unknown or empty one included, leaves the eyes at their normal height.
    return 1.0;
}
}  // namespace LumenoOwlGeometry

LumenoOwlDrawing::LumenoOwlDrawing(QQuickItem* parent) : PaintedImageItem(parent)
{
    setAntialiasing(true);
    // The setters only emit changed(); this connection turns each emission into a repaint, so a
    // new property needs no update() of its own.
    connect(this, &LumenoOwlDrawing::changed, this, [this] { update(); });
}

void LumenoOwlDrawing::setHull(const QColor& hull)
{
    if (hull == m_hull) return;
    m_hull = hull;
    emit changed();
}

void LumenoOwlDrawing::setIris(const QColor& iris)
{
    if (iris == m_iris) return;
    m_iris = iris;
    emit changed();
}

void LumenoOwlDrawing::setEyeScale(double scale)
{
    if (scale == m_eyeScale) return;
    m_eyeScale = scale;
    emit changed();
}

void LumenoOwlDrawing::setEyes(bool eyes)
{
    if (eyes == m_eyes) return;
    m_eyes = eyes;
    emit changed();
}

void LumenoOwlDrawing::paint(QPainter* painter)
{
    const double w = width();
    const double u = w / LumenoOwlGeometry::kGridWidth;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->fillPath(LumenoOwlGeometry::hull(w), m_hull);
    // Without eyes the rims stay plain filled discs, as the hull has no openings for them.
    if (!m_eyes) return;

    painter->save();
    // The three transforms scale heights about this line instead of the top edge: at 0.5, a point
    // 20 pixels above it is drawn 10 above. The hull is already painted, so the eyes alone are
    // squeezed.
    const double anchorY = height() * LumenoOwlGeometry::kEyeAnchorY;
    painter->translate(0, anchorY);
    painter->scale(1, m_eyeScale);
    painter->translate(0, -anchorY);
    const auto disc = [&](double cx, double cy, double diameter, const QColor& colour) {
        painter->setBrush(colour);
        painter->drawEllipse(QPointF(cx * u, cy * u), diameter * u / 2, diameter * u / 2);
    };
    const QColor amber = m_iris;
    const QColor pupil = QColor::fromRgbF(0.09f, 0.075f, 0.05f);
    // Each smaller disc covers the middle of the one before, so the order counts. What shows is a
    // white ring of (116 − 110) / 2 = 3 units and an iris band of (110 − 68) / 2 = 21.
    for (const QPointF centre : {QPointF(96, 147), QPointF(270.5, 148.5)}) {
        disc(centre.x(), centre.y(), 116, Qt::white);
        disc(centre.x(), centre.y(), 110, amber);
        disc(centre.x(), centre.y(), 68, pupil);
    }
    // The highlights come last to lie over iris and pupil, and inside the transform so that they
    // flatten with the eye.
    disc(108, 134, 15, Qt::white);
    disc(259, 135, 15, Qt::white);
    QColor soft = Qt::white;
    soft.setAlphaF(0.8f);
    disc(89, 166, 6.8, soft);
    disc(278, 168, 6.8, soft);
    painter->restore();
}

namespace {
// One clock for all the timers, not owned: it must outlive its use here. Null stands for the
// system clock.
const Clock* g_blinkClock = nullptr;
}  // namespace

// Takes effect from the next scheduled call; calls already waiting stay with the clock they were
// given to.
void LumenoBlinkTimer::useClock(const Clock* clock) { g_blinkClock = clock; }

void LumenoBlinkTimer::setRunning(bool running)
{
    if (running == m_running) return;
    m_running = running;
    // Raised on stopping as well as starting. A quick stop and start would otherwise leave the old
    // call valid beside the new one, and the owl would blink on two chains.
    ++m_generation;
    if (m_running) schedule(kFirstBlink);
    emit runningChanged();
}

void LumenoBlinkTimer::restart()
{
    // A stopped timer stays stopped. A running one drops its pending blink and waits the first
    // delay again, without a runningChanged().
    if (!m_running) return;
    ++m_generation;
    schedule(kFirstBlink);
}

void LumenoBlinkTimer::schedule(std::chrono::milliseconds delay)
{
    const Clock& clock = g_blinkClock ? *g_blinkClock : systemClock();
    // The generation is copied at scheduling time, while the lambda reads the member when it
    // fires; a difference means the timer was stopped or restarted in between.
    clock.callAfter(delay, this, [this, generation = m_generation] {
        if (generation != m_generation || !m_running) return;
        // The next call is set up before the signal, so a handler that stops or restarts the timer
        // outdates it too. The other way round, a restart inside the handler would be followed by
        // a second call of the same generation.
        schedule(kPeriod);
        emit blink();
    });
}

#include "moc_LumenoViews.cpp"
