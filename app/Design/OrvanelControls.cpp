/*
 * Turns the colour constants into QColor values, builds the fonts, and drives the loader's count.
 * Plain getters give the light palette, while both appearance paths go through
 * OrvanelColors::inAppearance and so agree on a given shade. The count begins in start(), which
 * does nothing until componentComplete has run and a clock is set; it stamps the start time and
 * passes to schedule(), whose callback rearms itself. Those methods share m_generation, so only
 * the newest chain of waits goes on.
 */
#include "OrvanelControls.h"

#include "Design/Lumeno.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Type.h"

#include <cstdio>

using namespace Qt::StringLiterals;

// fromRgb ignores the top byte, so a constant holding only red, green and blue comes out opaque.
QColor OrvanelPaletteValues::vCBg() { return QColor::fromRgb(OrvanelColors::vCBg); }
QColor OrvanelPaletteValues::vCCard() { return QColor::fromRgb(OrvanelColors::vCCard); }
QColor OrvanelPaletteValues::vCBorder() { return QColor::fromRgb(OrvanelColors::vCBorder); }
QColor OrvanelPaletteValues::vCBorder2() { return QColor::fromRgb(OrvanelColors::vCBorder2); }
QColor OrvanelPaletteValues::vCRow() { return QColor::fromRgb(OrvanelColors::vCRow); }
QColor OrvanelPaletteValues::vCHover() { return QColor::fromRgb(OrvanelColors::vCHover); }
QColor OrvanelPaletteValues::vCText() { return QColor::fromRgb(OrvanelColors::vCText); }
QColor OrvanelPaletteValues::vCText2() { return QColor::fromRgb(OrvanelColors::vCText2); }
QColor OrvanelPaletteValues::vCMuted() { return QColor::fromRgb(OrvanelColors::vCMuted); }
QColor OrvanelPaletteValues::vCAccent() { return QColor::fromRgb(OrvanelColors::vCAccent); }
QColor OrvanelPaletteValues::vCOk() { return QColor::fromRgb(OrvanelColors::vCOk); }
QColor OrvanelPaletteValues::vCWarn() { return QColor::fromRgb(OrvanelColors::vCWarn); }
QColor OrvanelPaletteValues::vCCrit() { return QColor::fromRgb(OrvanelColors::vCCrit); }
QColor OrvanelPaletteValues::vCViolet() { return QColor::fromRgb(OrvanelColors::vCViolet); }
QColor OrvanelPaletteValues::vMenuBarBg() { return QColor::fromRgb(OrvanelColors::vMenuBarBg); }
QColor OrvanelPaletteValues::vMenuBarText() { return QColor::fromRgb(OrvanelColors::vMenuBarText); }
QColor OrvanelPaletteValues::vMenuBarAccent() { return QColor::fromRgb(OrvanelColors::vMenuBarAccent); }
QColor OrvanelPaletteValues::vText2() { return QColor::fromRgb(OrvanelColors::vText2); }
QColor OrvanelPaletteValues::vAmber() { return QColor::fromRgb(OrvanelColors::vAmber); }
QColor OrvanelPaletteValues::vOk() { return QColor::fromRgb(OrvanelColors::vOk); }
QColor OrvanelPaletteValues::vCrit() { return QColor::fromRgb(OrvanelColors::vCrit); }
QColor OrvanelPaletteValues::vCritBright() { return QColor::fromRgb(OrvanelColors::vCritBright); }
QColor OrvanelPaletteValues::vSidebarScoreEmpty() { return QColor::fromRgb(OrvanelColors::vSidebarScoreEmpty); }

OrvanelContentPalette OrvanelContentPalette::of(bool isDark)
{
    const auto colour = [isDark](std::uint32_t light) {
        return QColor::fromRgb(OrvanelColors::inAppearance(light, isDark));
    };
    namespace C = OrvanelColors;
    // Designated initialisers must follow the members' declaration order. One left out still
    // compiles and gives an invalid colour, so a new palette member needs its line here too.
    return {.vCBg = colour(C::vCBg),
            .vCCard = colour(C::vCCard),
            .vCBorder = colour(C::vCBorder),
            .vCBorder2 = colour(C::vCBorder2),
            .vCRow = colour(C::vCRow),
            .vCHover = colour(C::vCHover),
            .vCText = colour(C::vCText),
            .vCText2 = colour(C::vCText2),
            .vCMuted = colour(C::vCMuted),
            .vCAccent = colour(C::vCAccent),
            .vCOk = colour(C::vCOk),
            .vCWarn = colour(C::vCWarn),
            .vCCrit = colour(C::vCCrit),
            .vCViolet = colour(C::vCViolet)};
}

QColor OrvanelPaletteValues::inAppearance(const QColor& colour, bool isDark)
{
    // An invalid colour would read as black below and come back valid, so it is returned as it is.
    if (!colour.isValid()) return colour;
    // rgb() fills the top byte with 0xFF, so 0xFF112233 is masked to 0x112233 before the lookup;
    // fromRgb then gives an opaque colour, hence the alpha restored afterwards.
    QColor shown = QColor::fromRgb(OrvanelColors::inAppearance(colour.rgb() & 0xFFFFFF, isDark));
    shown.setAlphaF(colour.alphaF());
    return shown;
}

QFont OrvanelControlLooks::face(double pixels, int weight, bool mono, double letterSpacing, bool upperCase, bool italic)
{
    QFont font = v5FontAtPixels(QString::fromLatin1(mono ? V5Type::kMonoFamily : V5Type::kTextFamily), pixels,
                                static_cast<QFont::Weight>(weight));
    if (letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    // Changes only how the text is drawn; the string itself keeps its case.
    if (upperCase) font.setCapitalization(QFont::AllUppercase);
    font.setItalic(italic);
    return font;
}

QFont OrvanelControlLooks::symbol(double pixels)
{
    return v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily), pixels, QFont::Normal);
}

QFont OrvanelControlLooks::topBarTitle() { return face(18, QFont::Bold); }
QFont OrvanelControlLooks::topBarSubtitle() { return face(11, QFont::Normal); }
QFont OrvanelControlLooks::loaderCaption() { return face(13, QFont::Medium); }
QFont OrvanelControlLooks::loaderElapsed() { return face(12, QFont::Medium, true); }
QFont OrvanelControlLooks::loaderSlow() { return face(11, QFont::Normal); }
QString OrvanelControlLooks::slowSentence() { return u"Le scan prend plus de temps que d'habitude…"_s; }

OrvanelPageLoaderClock::OrvanelPageLoaderClock(QObject* parent) : QObject(parent) {}

void OrvanelPageLoaderClock::componentComplete()
{
    m_complete = true;
    start();
}

void OrvanelPageLoaderClock::setClock(OrvanelClockHandle* clock)
{
    if (clock == m_clock) return;
    m_clock = clock;
    emit clockChanged();
    // Times from two clocks cannot be compared, so the old start is dropped. With a null clock
    // start() returns early, and the empty m_startedAt also ends a wait still pending.
    m_startedAt.reset();
    start();
}

void OrvanelPageLoaderClock::setRunning(bool running)
{
    if (running == m_running) return;
    m_running = running;
    // Without this, a stop and restart within one second would leave the old wait valid beside the
    // new one, and two chains would tick.
    ++m_generation;
    emit runningChanged();
    // Goes to schedule(), not start(), so the start time stays: stopped at 3 s and resumed at 10
    // s, the next tick shows about 11, not 4.
    schedule();
}

void OrvanelPageLoaderClock::start()
{
    if (!m_complete || !m_clock) return;
    m_startedAt = m_clock->clock().steadyNow();
    ++m_generation;
    if (m_elapsed != 0) {
        m_elapsed = 0;
        emit elapsedChanged();
    }
    schedule();
}

void OrvanelPageLoaderClock::schedule()
{
    if (!m_running || !m_clock || !m_startedAt) return;
    m_clock->clock().callAfter(kTick, this, [this, generation = m_generation] {
        if (generation != m_generation || !m_running || !m_clock || !m_startedAt) return;
        // Measured from the start each time rather than by adding ticks, so late callbacks do not
        // add up: ticks arriving at 1.2 s and 2.5 s give 1.2 and 2.5.
        const double seconds = std::chrono::duration<double>(m_clock->clock().steadyNow() - *m_startedAt).count();
        if (seconds != m_elapsed) {
            m_elapsed = seconds;
            emit elapsedChanged();
        }
        schedule();
    });
}

// 125.9 becomes 125 whole seconds, then "2:05"; 3725 gives "62:05". The upper bound keeps the cast
// within range, and a NaN fails both comparisons and reads as 0.
QString OrvanelPageLoaderClock::formatElapsed(double seconds)
{
    // A negative count (never on a steady clock) and an absurd one read as 0.
    const long long whole = seconds > 0 && seconds < 1e15 ? static_cast<long long>(seconds) : 0;
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return QString::fromLatin1(text);
}

#include "moc_OrvanelControls.cpp"
