/*
 * Creates settings pages and supplies their fonts, colours, icons and fixed French texts. The
 * looks are computed on request and hold no page state. Icons, surfaces and statuses leave as
 * plain ints cast from their enums, while tones carry a pair of colours.
 */
#include "Settings/Views/V5SettingsLooks.h"

#include "Design/V5/Components/V5ChromaticSurface.h"
#include "Design/V5/V5Color.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Status.h"
#include "Design/V5/V5Type.h"
#include "SystemWords.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>
#include <array>
#include <utility>

using namespace Qt::Literals::StringLiterals;

// Keeps the function and not a finished Setup, so each makePage() call asks for the inputs again.
V5SettingsModels::V5SettingsModels(std::function<V5SettingsContent::Setup()> setup, QObject* parent)
    : QObject(parent), m_setup(std::move(setup))
{}

// Every call gives a new page whose sheet flags start closed. The owner becomes its Qt parent and
// deletes it.
V5SettingsContent* V5SettingsModels::makePage(QObject* owner) const { return new V5SettingsContent(m_setup(), owner); }

QFont V5SettingsLooks::labelFont() { return v5Label().font; }
QFont V5SettingsLooks::plainLabelFont() { return V5Type::label(); }
QFont V5SettingsLooks::bodyStrongFont() { return V5Type::bodyStrong(); }

namespace {
// Starts from the headline font and replaces only size, weight and spacing, so the family follows
// the design system. The tracking is absolute, in pixels and not a percentage: -0.74 draws each
// pair of letters closer by that much, so it has to be chosen along with the size.
QFont title(int size, double tracking)
{
    QFont font = V5Type::headline();
    font.setPixelSize(size);
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    return font;
}
}  // namespace

QFont V5SettingsLooks::titleFont() { return title(21, -0.74); }
QFont V5SettingsLooks::largeTitleFont() { return title(24, -0.84); }
// The same two values are the "accent" of miniWindow(), the first for light and the second for
// dark. Changing one place alone would make the preview differ from the page.
V5ToneValue V5SettingsLooks::teal() { return {V5Tone{0x327F70, 0x78C9B8}}; }
V5ToneValue V5SettingsLooks::resetAccent() { return {V5Tone{0xDD8A13, 0xF3A627}}; }
int V5SettingsLooks::petrolFold() { return static_cast<int>(V5Surface::petrolFold); }
int V5SettingsLooks::themeIcon() { return static_cast<int>(V5Icon::surfaceThemeDark); }

double V5SettingsLooks::unselectedOutline()
{
    // Qt returns null when no screen is connected; the missing ratio is then passed on as nullopt,
    // leaving the fallback to mainScreenHairline().
    const QScreen* screen = QGuiApplication::primaryScreen();
    return unselectedOutline(screen ? std::optional(screen->devicePixelRatio()) : std::nullopt);
}

double V5SettingsLooks::unselectedOutline(std::optional<double> primaryScreenRatio)
{
    return V5StatusMetrics::mainScreenHairline(primaryScreenRatio);
}

QString V5SettingsLooks::resetTitle() { return u"Réinitialiser les réglages"_s; }
QString V5SettingsLooks::resetSubject() { return u"Toutes les préférences de "_s + SystemWords::thisComputer(); }
QString V5SettingsLooks::resetConsequence()
{
    return u"Le thème, le niveau de détail, la durée d’historique, les alertes et les surfaces reviennent à leur "
           u"valeur d’origine. Vos mesures et vos conversations ne sont pas touchées."_s;
}

int V5SettingsLooks::alertsIcon() { return static_cast<int>(V5Icon::surfaceNotification); }

int V5SettingsLooks::localIcon() { return static_cast<int>(V5Icon::statusLocal); }
QFont V5SettingsLooks::figureFont() { return title(34, -1.6); }
QFont V5SettingsLooks::calloutFont() { return V5Type::callout(); }
V5ToneValue V5SettingsLooks::proofTone() { return {V5Tone{0x006744, 0x51D79C}}; }

int V5SettingsLooks::signalFold() { return static_cast<int>(V5Surface::signalFold); }
QColor V5SettingsLooks::labelOnMatter(bool isDark) { return v5LabelOnMatter().colour.resolved(isDark); }

// Uses the same ids as V5SettingsContent::channelKey(). The "advice" channel has no line of its
// own: it shares the information icon with unknown ids.
int V5SettingsLooks::channelIcon(const QString& id)
{
    if (id == u"critical") return static_cast<int>(V5Icon::statusCritical);
    if (id == u"briefing") return static_cast<int>(V5Icon::contentCalendar);
    return static_cast<int>(V5Icon::statusInfo);
}

int V5SettingsLooks::icon(const QString& name)
{
    // Built once, on first use. The 8 must follow the list: a ninth entry does not compile, while
    // a missing one leaves a null key that an empty name would match.
    static const std::array<std::pair<const char16_t*, V5Icon>, 8> kIcons{{
        {u"surfaceNotch", V5Icon::surfaceNotch},
        {u"surfaceWidget", V5Icon::surfaceWidget},
        {u"contentHistory", V5Icon::contentHistory},
        {u"surfaceNotification", V5Icon::surfaceNotification},
        {u"contentPhotos", V5Icon::contentPhotos},
        {u"statusInfo", V5Icon::statusInfo},
        {u"navStartup", V5Icon::navStartup},
        {u"surfaceCommand", V5Icon::surfaceCommand},
    }};
    // The comparison is exact, including case. A name outside the table gets the information icon,
    // so a misspelling shows up as a wrong picture and not as an error.
    for (const auto& [key, value] : kIcons)
        if (name == QStringView(key)) return static_cast<int>(value);
    return static_cast<int>(V5Icon::statusInfo);
}

QString V5SettingsLooks::floorNote()
{
    // The 5 is part of the text and not read from the stored threshold, so the sentence stays the
    // same whichever disk option is chosen.
    return u"Sous 5 % d’espace libre, Orvanel prévient dans tous les cas : à ce niveau, "_s +
           SystemWords::operatingSystem() + u" commence lui-même à échouer."_s;
}

// A permission not granted reads as locked, whatever the reason, since only a bool arrives here.
int V5SettingsLooks::permissionStatus(bool granted)
{
    return static_cast<int>(granted ? V5Status::ok : V5Status::locked);
}

QString V5SettingsLooks::permissionsHeading()
{
    return u"Ce que "_s + SystemWords::operatingSystem() + u" laisse lire à Orvanel"_s;
}

QString V5SettingsLooks::permissionsReminder()
{
    return u"Ici, les droits des fichiers et le service de notifications du bureau en décident."_s;
}

// Gives the colour of one part of the small window drawing, by name and by the requested
// appearance. The caller passes isDark, so a light and a dark preview can stand side by side
// whatever theme is active.
QColor V5SettingsLooks::miniWindow(const QString& element, bool isDark)
{
    auto rgb = [](std::uint32_t value, double alpha = 1) {
        // fromRgb() ignores any alpha in the number and returns an opaque colour, so the opacity
        // has to be set afterwards.
        QColor color = QColor::fromRgb(value);
        color.setAlphaF(static_cast<float>(alpha));
        return color;
    };
    if (element == u"content") return rgb(isDark ? 0x090A0D : 0xECEBE7);
    if (element == u"sidebar") return rgb(isDark ? 0x0E1116 : 0xE4E3DE);
    if (element == u"bar") return rgb(isDark ? 0x858C98 : 0x747A84);
    if (element == u"accent") return rgb(isDark ? 0x78C9B8 : 0x327F70, 0.85);
    if (element == u"card") return rgb(isDark ? 0x15181F : 0xF8F7F3);
    // The border is a translucent overlay, white at 10 % on dark and near-black at 12 % on light,
    // so its visible shade depends on what lies beneath.
    if (element == u"cardBorder") return isDark ? rgb(0xFFFFFF, 0.10) : rgb(0x15171A, 0.12);
    // An unknown element gives an invalid QColor, which a caller can detect with isValid().
    return {};
}

// Finds the smallest width at which no word has to be broken in the given font. For "Tout est
// actif" it measures the three words apart and returns the widest, not their sum. Empty or blank
// text gives 0.
double V5SettingsLooks::widestWord(const QString& text, const QFont& font)
{
    const QFontMetricsF metrics(font);
    double widest = 0;
    // Splits only on ordinary spaces, tabs and newlines. Words joined by a non-breaking space stay
    // together and are measured as one, as they would stay on one line when the text wraps.
    for (const QString& word : text.split(QRegularExpression(u"[ \\t\\n]+"_s), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}
