/*
 * Adapts the sheet's C++ rules and design values to plain types a QML view can read: enums become
 * ints or strings, cards become variant maps, and colours are resolved for one theme. Phases and
 * steps arrive as names and numbers, and the helpers at the top turn them back into typed values
 * before V5LightenSheetContent is asked. Input out of range is clamped or given a fallback rather
 * than rejected. No method changes any state.
 */
#include "V5LightenLooks.h"

#include "Design/V5/Components/V5ChromaticSurface.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Type.h"

#include <QVariantMap>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Matches against toString of each kind, so names follow the enum's own spelling and a new kind
// must be added to this list to be found. The step counts only for scanning; an unknown name falls
// back to idle.
V5LightenPhase phaseNamed(const QString& name, int step)
{
    using Kind = V5LightenPhase::Kind;
    for (const Kind kind : {Kind::scanning, Kind::idle, Kind::results, Kind::confirming, Kind::closing, Kind::report})
        if (toString(kind) == name) {
            // Clamping comes before the cast so that the enum never holds a value outside 0 to 2:
            // -1 becomes 0 and 7 becomes 2.
            const auto scanStep = static_cast<V5LightenStep>(std::clamp(step, 0, 2));
            return kind == Kind::scanning ? V5LightenPhase::scanning(scanStep) : V5LightenPhase::of(kind);
        }
    return V5LightenPhase::of(Kind::idle);
}

V5LightenStep stepAt(int index) { return static_cast<V5LightenStep>(std::clamp(index, 0, 2)); }

// These strings are what the "state" entry of each step card holds, so a view comparing against
// them must change along with them.
QString stateName(V5LightenStepState state)
{
    switch (state) {
    case V5LightenStepState::done: return u"done"_s;
    case V5LightenStepState::current: return u"current"_s;
    case V5LightenStepState::pending: return u"pending"_s;
    }
    return {};
}
}  // namespace

QFont V5LightenLooks::headline() const { return V5Type::headline(); }
QFont V5LightenLooks::body() const { return V5Type::body(); }
QFont V5LightenLooks::bodyStrong() const { return V5Type::bodyStrong(); }
QFont V5LightenLooks::callout() const { return V5Type::callout(); }
QFont V5LightenLooks::label() const { return v5Label().font; }
QFont V5LightenLooks::countdown() const { return V5Type::label(); }

QFont V5LightenLooks::sceneTitle() const
{
    QFont font(QString::fromLatin1(V5Type::kTextFamily));
    font.setPixelSize(24);
    font.setWeight(QFont::DemiBold);
    return font;
}

int V5LightenLooks::searchIcon() const { return static_cast<int>(V5Icon::actionSearch); }
int V5LightenLooks::doneIcon() const { return static_cast<int>(V5Icon::statusOK); }
int V5LightenLooks::partialIcon() const { return static_cast<int>(V5Icon::statusPartial); }
QFont V5LightenLooks::tallyFigure() const
{
    return v5FontAtPixels(QString::fromLatin1(V5Type::kTextFamily), 34, QFont::DemiBold);
}
// The glyph belongs to the symbol family, so it has to be drawn with checkFont; a text font may
// have no such character.
QString V5LightenLooks::check() const { return V5Symbols::text(u"checkmark"); }
QFont V5LightenLooks::checkFont() const
{
    return v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily), 14, QFont::Bold);
}
int V5LightenLooks::sceneSurface() const { return static_cast<int>(V5Surface::duskCopperFold); }

QString V5LightenLooks::content(const QString& phaseName) const
{
    // No step comes with the name here, so a scanning phase is built at step 0.
    return toString(V5LightenSheetContent::content(phaseNamed(phaseName, 0)));
}

int V5LightenLooks::sceneStep(const QString& phaseName, int step) const
{
    return static_cast<int>(V5LightenSheetContent::sceneStep(phaseNamed(phaseName, step)));
}

QVariantList V5LightenLooks::stepCards(int currentStep, const QVariant& progress) const
{
    std::optional<double> fraction;
    if (progress.isValid() && !progress.isNull()) fraction = progress.toDouble();
    QVariantList cards;
    // The keys are looked up by name at run time, so a renamed one gives undefined in QML instead
    // of a build error. A missing countdown becomes an empty string, which keeps that entry a
    // string in every card.
    for (const V5LightenStepCard& card : V5LightenSheetContent::stepCards(stepAt(currentStep), fraction))
        cards.append(QVariantMap{{u"state"_s, stateName(card.state)},
                                 {u"title"_s, card.title},
                                 {u"isStrong"_s, card.isStrong},
                                 {u"detail"_s, card.detail},
                                 {u"countdown"_s, card.countdown.value_or(QString())}});
    return cards;
}

QString V5LightenLooks::sceneLabel(int currentStep) const
{
    return V5LightenSheetContent::sceneAccessibilityLabel(stepAt(currentStep));
}

// The theme is settled at the call, so a colour kept across a theme change stays that of the old
// one until asked for again.
QColor V5LightenLooks::accent(bool isDark) const { return V5LightenSheetContent::readableAccent().resolved(isDark); }
QColor V5LightenLooks::green(bool isDark) const { return V5LightenSheetContent::readableGreen().resolved(isDark); }

#include "moc_V5LightenLooks.cpp"
