/*
 * Answers the calls QML makes for the sidebar by turning its plain ints and bools into the typed
 * arguments of SidebarRules, and the results back into lists, maps, strings, colours and fonts. A
 * group number goes through groupOf() and a score through scoreOf() before a rule is asked. Glyphs
 * are looked up in V5Symbols first and in a small local table second. The methods are static and
 * the object holds no state, so they can be called in any order.
 */
#include "SidebarLooks.h"

#include "Design/V5/V5Icon.h"
#include "Design/V5/V5QmlValues.h"
#include "MainWindow/SidebarRules.h"
#include "MenuBar/GlobalHotKey.h"

#include <QHash>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace {
// The numbers are the contract with the QML callers, kept apart from the enum so that reordering
// its cases does not move a section. Any other number gives nullopt, which the callers turn into
// an empty list or an empty title.
std::optional<OrvanelModuleGroup> groupOf(int group)
{
    switch (group) {
    case 0: return OrvanelModuleGroup::surveillance;
    case 1: return OrvanelModuleGroup::tools;
    case 2: return OrvanelModuleGroup::bottom;
    default: return std::nullopt;
    }
}

// First-generation symbols outside the second generation's catalogue, with the Material glyph nearest in meaning.
QString firstGenerationGlyph(const QString& name)
{
    // Built once, on the first call. The values are char16_t, so a code point added here has to
    // fit one UTF-16 unit, as 0xE5CD does, for the single QChar below to hold it.
    static const QHash<QString, char16_t> glyphs = {
        {u"chart.line.uptrend.xyaxis"_s, 0xE6E1},  // show_chart
        {u"person.circle"_s, 0xE853},              // account_circle
        {u"wifi"_s, 0xE63E},                       // wifi
        {u"terminal"_s, 0xEB8E},                   // terminal
        {u"xmark"_s, 0xE5CD},                      // close
    };
    const auto found = glyphs.constFind(name);
    return found == glyphs.constEnd() ? QString() : QString(QChar(*found));
}

// The flag and the number stand in for an optional on the QML side. Without the flag the number is
// ignored: (false, 80) becomes nullopt, while (true, 0) stays a real score of 0.
std::optional<int> scoreOf(bool hasScore, int score) { return hasScore ? std::optional<int>(score) : std::nullopt; }
}  // namespace

QVariantList SidebarLooks::section(int group)
{
    QVariantList items;
    const std::optional<OrvanelModuleGroup> which = groupOf(group);
    if (!which) return items;
    // The map keys are the names the QML delegates read, so renaming one here breaks them without
    // a compile error.
    for (const OrvanelModule module : SidebarRules::sectionPages(*which))
        items.append(QVariantMap{{u"rawValue"_s, OrvanelModules::rawValue(module)},
                                 {u"title"_s, SidebarRules::title(module)},
                                 {u"glyph"_s, symbol(OrvanelModules::icon(module))}});
    return items;
}

QString SidebarLooks::groupTitle(int group)
{
    const std::optional<OrvanelModuleGroup> which = groupOf(group);
    return which ? SidebarRules::groupTitle(*which) : QString();
}

QString SidebarLooks::scoreText(bool hasScore, int score) { return SidebarRules::scoreText(scoreOf(hasScore, score)); }

QColor SidebarLooks::scoreColor(bool hasScore, int score, bool isDark)
{
    // The rule gives a colour with a light and a dark form; the form is picked here, so a binding
    // has to pass isDark to be evaluated again when the appearance changes.
    return SidebarRules::scoreColor(scoreOf(hasScore, score)).resolved(isDark);
}

QFont SidebarLooks::symbolFont(double pixels, bool isSelected)
{
    return v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily), pixels,
                          isSelected ? QFont::DemiBold : QFont::Normal);
}

QString SidebarLooks::symbol(const QString& name)
{
    // An empty text from the catalogue means it does not know the name. Only then is the local
    // table asked, so the catalogue wins for a name found in both.
    const QString glyph = V5Symbols::text(name);
    return glyph.isEmpty() ? firstGenerationGlyph(name) : glyph;
}

// The summon key actually held: Ctrl+Alt+Space where the window manager keeps Alt+Space.
QString SidebarLooks::hotKey() { return GlobalHotKey::summonKeycap(); }

double SidebarLooks::width() { return SidebarRules::kWidth; }

#include "moc_SidebarLooks.cpp"
