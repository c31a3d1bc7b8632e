/*
 * Gathers the design gallery's data into one QVariantMap, which the QML root receives as its
 * initial properties. Colours are resolved here for both appearances, so each row carries a light
 * and a dark value side by side. Enum values travel as integers together with their names. The
 * remaining sections come from their own functions, and two helpers cut a rendered picture back
 * into its light and dark halves.
 */
#include "V5GalleryContent.h"

#include "Design/V5/Components/V5ChromaticSurface.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Status.h"
#include "Design/V5/V5Tokens.h"
#include "Design/V5/V5Type.h"

#include <QVariantList>

using namespace Qt::StringLiterals;

namespace {
// The sample line mixes digits, accented capitals and a middle dot, so a face that lacks one of
// them shows it.
QVariantMap style(const QString& name, const QFont& font, const V5DynColor& colour)
{
    return {{"name", name},
            {"font", font},
            {"light", colour.resolved(false)},
            {"dark", colour.resolved(true)},
            {"sample", name + u"  Mesure 0123456789 · Été"_s}};
}

QVariantList typeStyles()
{
    const V5DynColor ink = V5Tokens::ink;
    QVariantList styles{
        style(u"title"_s, V5Type::title(), ink),     style(u"headline"_s, V5Type::headline(), ink),
        style(u"body"_s, V5Type::body(), ink),       style(u"bodyStrong"_s, V5Type::bodyStrong(), ink),
        style(u"callout"_s, V5Type::callout(), ink), style(u"label"_s, V5Type::label(), ink),
        style(u"mono"_s, V5Type::mono(), ink),       style(u"metricSmall"_s, V5Type::metricSmall(), ink),
        style(u"unit"_s, V5Type::unit(), ink),
    };
    // These names are matched to V5Type::kAllMetrics by position. The loop below runs over that
    // array's length, so a metric added or moved there needs the same change here.
    const char* metricNames[] = {"floor", "dense",   "readout",        "card",
                                 "page",  "console", "consoleCompact", "consoleUnit"};
    for (std::size_t i = 0; i < V5Type::kAllMetrics.size(); ++i) {
        QVariantMap metric = style(u"metric."_s + QLatin1String(metricNames[i]),
                                   V5Type::metric(V5Type::kAllMetrics[i], QFont::Medium), ink);
        // Replaces the long sample from style() with a short one, such as "floor 42".
        metric["sample"] = QString(QLatin1String(metricNames[i]) + u" 42"_s);
        styles << metric;
    }
    // Counts through the enum as integers, which relies on its values being consecutive from 0 and
    // on pt20 being the last. The row name shows the size V5Type returns for the step.
    for (int step = 0; step <= int(V5Type::Hud::pt20); ++step)
        styles << style(u"hud.pt"_s + QString::number(V5Type::size(V5Type::Hud(step))),
                        V5Type::hud(V5Type::Hud(step), QFont::Normal), ink);
    // The label style comes in three forms, plain, tinted with a domain tone and for use on
    // matter, and each brings its own colour instead of the shared ink.
    const V5LabelStyle label = v5Label();
    const V5LabelStyle toned = v5Label(V5Accent::tone(V5Accent::Domain::overview));
    const V5LabelStyle matter = v5LabelOnMatter();
    styles << style(u"v5Label()"_s, label.font, label.colour) << style(u"v5Label(overview)"_s, toned.font, toned.colour)
           << style(u"v5LabelOnMatter()"_s, matter.font, matter.colour);
    return styles;
}
}  // namespace

namespace V5GalleryContent {
// The map's keys are property names, so each one must match a property declared by the gallery's
// root item.
QVariantMap properties()
{
    QVariantList tokens;
    for (const V5Tokens::Entry& token : V5Tokens::kAll)
        tokens << QVariantMap{{"name", QString::fromLatin1(token.name)},
                              {"light", token.colour.resolved(false)},
                              {"dark", token.colour.resolved(true)}};
    // The focus ring colour is appended by hand because it is declared in V5Focus and not among
    // the tokens of kAll.
    tokens << QVariantMap{{"name", u"V5Focus.anneau"_s},
                          {"light", V5Focus::anneau.resolved(false)},
                          {"dark", V5Focus::anneau.resolved(true)}};
    for (const V5Accent::Domain domain : V5Accent::kAllDomains) {
        // A tone is only a pair of integers; dyn() turns it into a dynamic colour that can be
        // resolved like the tokens above.
        const V5Tone tone = V5Accent::tone(domain);
        tokens << QVariantMap{{"name", V5Accent::toString(domain)},
                              {"light", V5Color::dyn(tone.light, tone.dark).resolved(false)},
                              {"dark", V5Color::dyn(tone.light, tone.dark).resolved(true)}};
    }
    QVariantList icons;
    // The integer lets QML select the icon, and the name is there to be shown beside it.
    for (const V5Icon icon : allV5Icons()) icons << QVariantMap{{"icon", int(icon)}, {"name", toString(icon)}};
    QVariantList statuses;
    for (const V5Status status : kAllV5Statuses)
        statuses << QVariantMap{
            {"status", int(status)}, {"name", toString(status)}, {"label", accessibilityLabel(status)}};
    QVariantList surfaces;
    for (const V5Surface surface : kAllV5Surfaces)
        surfaces << QVariantMap{{"surface", int(surface)}, {"name", toString(surface)}};
    return {{"tokens", tokens},
            {"typeStyles", typeStyles()},
            {"icons", icons},
            {"statuses", statuses},
            {"lightTitle", u"Clair"_s},
            {"darkTitle", u"Sombre"_s},
            {"domainTone", QVariant::fromValue(V5ToneValue{V5Accent::tone(V5Accent::Domain::settings)})},
            {"surfaces", surfaces},
            {"pageSection", pageSection()},
            {"shellSection", shellSection()},
            {"statisticsSection", statisticsSection()},
            {"overviewSection", overviewSection()},
            {"previewSection", previewSection()},
            {"hudModulesSection", hudModulesSection()},
            {"sessionSection", sessionSection()},
            {"firstGenerationSection", firstGenerationSection()}};
}

// The gallery is expected to hold its light side on the left. An odd width rounds down here, and
// the dark half takes the spare column: 1001 pixels split into 500 and 501.
QImage lightHalf(const QImage& gallery) { return gallery.copy(0, 0, gallery.width() / 2, gallery.height()); }
QImage darkHalf(const QImage& gallery)
{
    // Taking the width as a remainder keeps the copy inside the picture; QImage::copy would fill
    // any area beyond the edge with blank pixels.
    return gallery.copy(gallery.width() / 2, 0, gallery.width() - gallery.width() / 2, gallery.height());
}
}  // namespace V5GalleryContent
