/*
 * Turns the startup page's interface state into values QML can bind to, supplies the page's fonts,
 * icons and fixed French texts, and paints two small rounded squares. V5StartupPageValues caches
 * none of the page's data: its getters ask the state again on each read, so a binding stays
 * current through the change signal its property names. setPageState forwards the state's signals
 * to those groups; without a state the getters fall back to answers for no data. Colours are
 * resolved for light or dark in this code, from m_isDark or an isDark argument.
 */
#include "Startup/Views/V5StartupLooks.h"

#include "Design/PublisherLogo.h"
#include "Design/V5/Components/V5ChromaticSurface.h"
#include "Design/V5/Components/V5ShapePath.h"
#include "Design/V5/V5Tokens.h"
#include "Design/V5/V5Type.h"
#include "Icons/IconTheme.h"
#include "Icons/WorkspaceIcons.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

using namespace Qt::StringLiterals;

namespace {
// Shared by plot() and marker(), so a row gets the same emblem as a map mark and as a row mark.
V5StartupEmblemValue emblemValue(const V5StartupRow& row) { return {V5StartupMarks::emblem(row)}; }
}  // namespace

V5StartupPageValues::V5StartupPageValues(QObject* parent) : QObject(parent)
{
    // Any emission of valuesChanged raises the counter, whether the presentation or the appearance
    // changed, so the code that emits the signal does not have to touch m_revision itself.
    connect(this, &V5StartupPageValues::valuesChanged, this, [this] { ++m_revision; });
}

// Drops the connections to the previous state, connects the new one and then announces all six
// groups. Null is accepted and leaves the page without data.
void V5StartupPageValues::setPageState(V5StartupInterfaceState* state)
{
    // Setting the same state again must stop here, or the bindings would be evaluated anew for
    // nothing.
    if (state == m_pageState) return;
    // The connections are cut through their stored handles: a previous state that lives on would
    // otherwise keep announcing changes that no longer concern this page. as_const keeps the
    // range-for from detaching the list.
    for (const auto& watch : std::as_const(m_watches)) disconnect(watch);
    m_watches.clear();
    m_pageState = state;
    if (m_pageState) {
        // These connect signal to signal, so no slot is needed: pageChanged on the state comes out
        // here as valuesChanged, which also moves the revision.
        m_watches.append(
            connect(m_pageState, &V5StartupInterfaceState::pageChanged, this, &V5StartupPageValues::valuesChanged));
        m_watches.append(
            connect(m_pageState, &V5StartupInterfaceState::pageChanged, this, &V5StartupPageValues::sheetsChanged));
        // The list can be looped over because its entries have one pointer-to-member type. A
        // signal with other parameters would not fit in it and needs a connect of its own.
        for (const auto signal : {&V5StartupInterfaceState::pageChanged, &V5StartupInterfaceState::filterChanged,
                                  &V5StartupInterfaceState::searchChanged})
            m_watches.append(connect(m_pageState, signal, this, &V5StartupPageValues::registryChanged));
        // The guide's steps and the way to the settings follow the desktop too.
        for (const auto signal :
             {&V5StartupInterfaceState::pageChanged, &V5StartupInterfaceState::selectedIDChanged,
              &V5StartupInterfaceState::settingsOpenerChanged, &V5StartupInterfaceState::filterChanged,
              &V5StartupInterfaceState::searchChanged, &V5StartupInterfaceState::expertModeChanged})
            m_watches.append(connect(m_pageState, signal, this, &V5StartupPageValues::inspectorChanged));
        // Hovering has its own group so that moving the pointer over the map does not make the
        // inspector, the registry or the lands evaluate again.
        for (const auto signal : {&V5StartupInterfaceState::pageChanged, &V5StartupInterfaceState::hoveredIDChanged})
            m_watches.append(connect(m_pageState, signal, this, &V5StartupPageValues::hoverChanged));
        // The sheets follow both pending changes besides the page itself: a sheet opens or closes
        // when something becomes pending, even if the rows stay as they are.
        m_watches.append(connect(m_pageState, &V5StartupInterfaceState::pendingToggleChanged, this,
                                 &V5StartupPageValues::sheetsChanged));
        m_watches.append(connect(m_pageState, &V5StartupInterfaceState::pendingBatchChanged, this,
                                 &V5StartupPageValues::sheetsChanged));
    }
    // Announced after the pointer and the connections are in place, because bindings read the
    // getters while the signal is being emitted and must find the new state there. This also runs
    // for null, so that the views empty themselves.
    emit pageStateChanged();
    emit valuesChanged();
    emit sheetsChanged();
    emit registryChanged();
    emit inspectorChanged();
    emit hoverChanged();
}

// Announces just the groups that hold colours resolved with m_isDark: the legend and the lands
// through valuesChanged, the card's tint and fill through inspectorChanged, the readout's tint
// through hoverChanged. A new colour in the registry or sheet group would need its signal added
// here.
void V5StartupPageValues::setIsDark(bool isDark)
{
    if (isDark == m_isDark) return;
    m_isDark = isDark;
    emit valuesChanged();
    emit inspectorChanged();
    emit hoverChanged();
}

bool V5StartupPageValues::hasScanned() const { return m_pageState && m_pageState->presentation().hasScanned(); }

QList<V5StartupRowValue> V5StartupPageValues::rows() const
{
    QList<V5StartupRowValue> rows;
    if (!m_pageState) return rows;
    // Kept in a local because a temporary inside a range-for header dies before the body runs in
    // standards before C++23; rows() may then refer to something that is gone.
    const V5StartupPresentation page = m_pageState->presentation();
    for (const V5StartupRow& row : page.rows()) rows.append({row});
    return rows;
}

// The counts and texts come from V5StartupMarks; this step replaces the two-appearance tint by the
// one colour for the present appearance, which is why the legend is announced again when isDark
// changes.
QList<V5StartupLegendItemValue> V5StartupPageValues::legend() const
{
    QList<V5StartupLegendItemValue> items;
    if (!m_pageState) return items;
    for (const auto& entry : V5StartupMarks::legend(m_pageState->presentation()))
        items.append({entry.tint.resolved(m_isDark), entry.count, entry.text});
    return items;
}

// Tests the same conditions as note(), including a state without a model, so the two agree: true
// here means that note() returns a filled value.
bool V5StartupPageValues::hasNote() const
{
    return m_pageState && m_pageState->model() && V5StartupMarks::unreadableNote(m_pageState->model()->unreadable());
}

// The note is built from the model's unreadable entries at each read. Three cases give the empty
// value: no state, no model, and nothing to say about the entries.
V5StartupNoteValue V5StartupPageValues::note() const
{
    if (!m_pageState || !m_pageState->model()) return {};
    const auto note = V5StartupMarks::unreadableNote(m_pageState->model()->unreadable());
    if (!note) return {};
    return {note->text, note->tooltip, note->accessibleName};
}

namespace {
// A closed sheet arrives as an empty optional and leaves as a default value: empty texts and
// isDestructive false. QML value types have no optional, hence the conversion.
V5StartupSheetValue sheetValue(const std::optional<V5StartupFrame::Sheet>& sheet)
{
    if (!sheet) return {};
    return {sheet->title, sheet->subject, sheet->consequence, sheet->confirmLabel, sheet->isDestructive};
}
}  // namespace

V5StartupSheetValue V5StartupPageValues::toggleSheet() const
{
    return m_pageState ? sheetValue(m_pageState->toggleSheet()) : V5StartupSheetValue{};
}

V5StartupSheetValue V5StartupPageValues::batchSheet() const
{
    return m_pageState ? sheetValue(m_pageState->batchSheet()) : V5StartupSheetValue{};
}

// The first answer holds for the life of the process, so a picture that appears in the theme later
// is not picked up until a restart.
QString V5StartupLooks::executablePicture()
{
    // Looked up once: a function-local static is initialised once even when two evaluations ask together.
    static const QString picture = [] {
        // The lookup uses the pinned theme and may find nothing; the empty string then stands for
        // no picture. fromStdString reads the path's bytes as UTF-8.
        const auto file = WorkspaceIcons::named(QStringLiteral("application-x-executable"), IconTheme::pinned());
        return file ? QString::fromStdString(file->string()) : QString();
    }();
    return picture;
}

QFont V5StartupLooks::calloutFont() const { return V5Type::callout(); }

// The weight is set on a local copy of the callout font, so the shared style keeps its own weight.
QFont V5StartupLooks::countFont() const
{
    QFont font = V5Type::callout();
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont V5StartupLooks::noteFont() const
{
    QFont font = V5Type::label();
    font.setWeight(QFont::Normal);
    return font;
}

// Asks V5StartupMarks for the look of one map mark and copies it into a QML value, resolving the
// three colours for one appearance. The result does not follow a later change of appearance; the
// caller has to ask again with the new isDark.
V5StartupPlotValue V5StartupLooks::plot(const V5StartupRowValue& row, const QString& counsel, double side,
                                        bool isSelected, bool isDark)
{
    // The region arrives as a case name, as lands() writes it with toString. A text that names no
    // counsel falls back to the row's own, so a mark can still be drawn outside a region.
    const V5StartupCounsel region = v5StartupCounselFromString(counsel).value_or(row.row.counsel());
    const auto look = V5StartupMarks::plot(row.row, side, region, isSelected);
    return V5StartupPlotValue{
        .emblem = emblemValue(row.row),
        .emblemSide = look.emblemSide,
        .emblemTint = look.emblemTint.resolved(isDark),
        .emblemOpacity = look.emblemOpacity,
        .radius = look.radius,
        .fill = look.fill.resolved(isDark),
        .outline = look.outline.resolved(isDark),
        .outlineWidth = look.outlineWidth,
        .isDashed = look.isDashed,
        .isSelected = look.isSelected,
        .tooltip = look.tooltip,
        .accessibleName = look.accessibleName,
    };
}

// The row mark's counterpart of plot(). The badge's icon, sizes and colours are filled in even
// when hasBadge is false, so a view has to test hasBadge before it shows them.
V5StartupMarkerValue V5StartupLooks::marker(const V5StartupRowValue& row, double side, bool isSelected, bool isDark)
{
    const auto look = V5StartupMarks::marker(row.row, side, isSelected);
    return V5StartupMarkerValue{
        .emblem = emblemValue(row.row),
        .emblemTint = look.emblemTint.resolved(isDark),
        .opacity = look.opacity,
        .hasBadge = look.hasBadge,
        .badgeIcon = static_cast<int>(V5StartupMarks::kBadgeIcon),
        .badgeBox = V5StartupMarks::kBadgeBox,
        .badgeGlyph = V5StartupMarks::kBadgeGlyph,
        .badgeTint = V5Tokens::ink2.resolved(isDark),
        .badgeFill = V5Tokens::surface.resolved(isDark),
        .ringRadius = look.ringRadius,
        .ringWidth = look.ringWidth,
        .ring = look.ring.resolved(isDark),
    };
}

V5StartupMarkShape::V5StartupMarkShape(QQuickItem* parent) : PaintedImageItem(parent) { setAntialiasing(true); }

// Common end of the five setters: one signal serves the five properties, and update() schedules a
// repaint, without which the item would keep its old picture.
void V5StartupMarkShape::changed()
{
    emit lookChanged();
    update();
}

// Like the other setters, it returns early on an equal value, so a binding that yields the same
// number costs no repaint.
void V5StartupMarkShape::setRadius(double radius)
{
    if (radius == m_radius) return;
    m_radius = radius;
    changed();
}

void V5StartupMarkShape::setFill(const QColor& fill)
{
    if (fill == m_fill) return;
    m_fill = fill;
    changed();
}

void V5StartupMarkShape::setStroke(const QColor& stroke)
{
    if (stroke == m_stroke) return;
    m_stroke = stroke;
    changed();
}

void V5StartupMarkShape::setStrokeWidth(double width)
{
    if (width == m_strokeWidth) return;
    m_strokeWidth = width;
    changed();
}

void V5StartupMarkShape::setDashed(bool dashed)
{
    if (dashed == m_dashed) return;
    m_dashed = dashed;
    changed();
}

// Fills the whole item first and strokes on top, so the outline covers the fill's rim. The radius
// belongs to the fill; the outline's path gets a smaller one.
void V5StartupMarkShape::paint(QPainter* painter)
{
    const QRectF bounds(0, 0, width(), height());
    if (bounds.isEmpty()) return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(V5ShapePath::continuousRect(bounds, m_radius), m_fill);
    // An invisible outline ends the painting here. The test on the width also guards the dash
    // pattern below, which divides by it.
    if (m_stroke.alpha() == 0 || m_strokeWidth <= 0) return;
    // Inside the edge: the path inset by half the line width.
    const double half = m_strokeWidth / 2;
    // A stroke lies half on either side of its path. In a 40 by 40 item with a width of 2, half is
    // 1, the path runs from 1 to 39 and the line covers 0 to 2 and 38 to 40, so nothing is cut off
    // at the item's edge.
    const QRectF inner = bounds.adjusted(half, half, -half, -half);
    QPen pen(m_stroke, m_strokeWidth);
    // Dividing by the width cancels the pen's own scaling: with a width of 2 the pattern holds
    // kDash / 2 and is drawn as kDash again, so dashes and gaps keep their length whatever the
    // width.
    if (m_dashed) {
        // Qt's dash pattern counts in line widths.
        pen.setDashPattern({V5StartupMarks::kDash / m_strokeWidth, V5StartupMarks::kDash / m_strokeWidth});
    }
    // Taking half the width off the radius keeps the outline's outer edge on the fill's corner.
    // With a radius of 0.5 and a width of 2 the difference is -0.5, which max turns into a square
    // corner.
    painter->strokePath(V5ShapePath::continuousRect(inner, std::max(0.0, m_radius - half)), pen);
}

V5StartupLogoTile::V5StartupLogoTile(QQuickItem* parent) : PaintedImageItem(parent) { setAntialiasing(true); }

// Looks the logo up when the identifier changes and keeps the image, so that paint() does no
// lookup.
void V5StartupLogoTile::setIdentifier(const QString& identifier)
{
    if (identifier == m_identifier) return;
    m_identifier = identifier;
    // An empty identifier is passed on as no identifier rather than as an empty name. When the
    // lookup has no result, a null image replaces the former one, so the previous publisher's logo
    // does not linger.
    m_image = PublisherLogo::image(identifier.isEmpty() ? std::nullopt : std::optional<QString>(identifier))
                  .value_or(QImage());
    emit identifierChanged();
    update();
}

// Draws the ground, then the border, then the logo. Sizes apart from the border's width are shares
// of the side, so the tile keeps its proportions at different sizes.
void V5StartupLogoTile::paint(QPainter* painter)
{
    const double side = std::min(width(), height());
    if (side <= 0) return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The tile is the largest square that fits, centred in the item: in 60 by 40 the side is 40
    // and the square starts at x 10, y 0.
    const QRectF square((width() - side) / 2, (height() - side) / 2, side, side);
    const double radius = side * V5StartupMarks::kLogoCornerShare;
    QColor ground(Qt::white);
    ground.setAlphaF(float(V5StartupMarks::kLogoGroundAlpha));
    painter->fillPath(V5ShapePath::continuousRect(square, radius), ground);
    // As for the mark's outline, the path is moved in by half the line width, so the border stays
    // inside the square and the radius shrinks by the same amount.
    const double half = V5StartupMarks::kLogoBorderWidth / 2;
    QColor border(Qt::black);
    border.setAlphaF(float(V5StartupMarks::kLogoBorderAlpha));
    painter->strokePath(
        V5ShapePath::continuousRect(square.adjusted(half, half, -half, -half), std::max(0.0, radius - half)),
        QPen(border, V5StartupMarks::kLogoBorderWidth));
    // Without a logo the tile stays as an empty square with its border.
    if (m_image.isNull()) return;
    const double logo = side * V5StartupMarks::kLogoShare;
    // Centred on the square. drawImage scales the image to this rectangle, so the image's own size
    // has no influence on the logo's size.
    const QRectF target(square.center().x() - logo / 2, square.center().y() - logo / 2, logo, logo);
    painter->drawImage(target, m_image);
}

namespace {
// Gives callers a row to read fields from without testing for a selection. An empty result looks
// like a row with default fields, so whoever must tell the two apart asks inspectorContent() or
// selection().
V5StartupRowValue shownOrEmpty(const V5StartupInterfaceState* state)
{
    if (!state) return {};
    const auto row = state->selection();
    return row ? V5StartupRowValue{*row} : V5StartupRowValue{};
}
}  // namespace

QList<V5StartupRegistryRowValue> V5StartupPageValues::registryRows() const
{
    QList<V5StartupRegistryRowValue> rows;
    if (!m_pageState) return rows;
    for (const V5StartupRow& row : m_pageState->registryRows()) {
        // A counsel without a status becomes an invalid QVariant, which QML sees as undefined;
        // sending a number instead would read as a real status.
        const auto status = V5StartupRegistry::rowStatus(row.counsel());
        // Filled by position: the order here has to follow the members of
        // V5StartupRegistryRowValue. Subtitle and editor are both strings, so swapping them would
        // compile.
        rows.append({{row},
                     V5StartupRegistry::subtitle(row),
                     status ? QVariant(static_cast<int>(*status)) : QVariant(),
                     row.editor});
    }
    return rows;
}

// Hands over the number of rows that pass the filter, origin and search first and the number of
// rows in the presentation second: with 3 of 12 rows listed the call is count(3, 12).
QString V5StartupPageValues::registryCount() const
{
    if (!m_pageState) return V5StartupRegistry::count(0, 0);
    return V5StartupRegistry::count(static_cast<int>(m_pageState->registryRows().size()),
                                    static_cast<int>(m_pageState->presentation().rows().size()));
}

// Both the presentation and the filtered rows are needed for the choice, since the filtered list
// by itself cannot tell an unfinished scan from a search without hits.
QString V5StartupPageValues::registryContent() const
{
    if (!m_pageState) return QStringLiteral("loading");
    switch (V5StartupRegistry::content(m_pageState->presentation(), m_pageState->registryRows())) {
    case V5StartupRegistry::Content::loading: return QStringLiteral("loading");
    case V5StartupRegistry::Content::empty: return QStringLiteral("empty");
    case V5StartupRegistry::Content::list: return QStringLiteral("list");
    }
    // Reached just for a value outside the enumeration. The switch has no default, so a compiler
    // that checks enumerations can point out a case added later.
    return {};
}

QVariantList V5StartupPageValues::filterOptions() const
{
    QVariantList options;
    if (!m_pageState) return options;
    // The options are worked out for the chosen origin and the search text, so they have to be
    // read again when either changes; registryChanged covers them.
    const auto all = V5StartupWorkbench::filterOptions(m_pageState->presentation(), m_pageState->originFilter(),
                                                       m_pageState->search());
    for (const auto& option : all) {
        // The tag is what identifies an option to the filter bar: the counsel's case name, or
        // "all" for the option without a counsel. The label is for reading and may change freely.
        const QString tag = option.filter.counsel ? toString(*option.filter.counsel) : QStringLiteral("all");
        options.append(QVariantMap{{QStringLiteral("tag"), tag}, {QStringLiteral("label"), option.label}});
    }
    return options;
}

// The order of these titles is the meaning of the picker's index. originIndex() and chooseOrigin()
// walk the same originEntries(), so the three have to keep using one list.
QStringList V5StartupPageValues::originTitles() const
{
    QStringList titles;
    for (const auto& entry : V5StartupWorkbench::originEntries()) titles.append(entry.title);
    return titles;
}

int V5StartupPageValues::originIndex() const
{
    if (!m_pageState) return 0;
    const auto entries = V5StartupWorkbench::originEntries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].origin == m_pageState->originFilter()) return static_cast<int>(i);
    // An origin that is not among the entries shows as the first one.
    return 0;
}

void V5StartupPageValues::chooseOrigin(int index)
{
    const auto entries = V5StartupWorkbench::originEntries();
    // The index is compared as a signed number before it is converted. Cast first, -1 would become
    // a huge std::size_t; with 4 entries the accepted values are 0 to 3.
    if (!m_pageState || index < 0 || index >= static_cast<int>(entries.size())) return;
    m_pageState->setOriginFilter(entries[std::size_t(index)].origin);
}

// Counts within the filtered rows, so an index is good until the filter, the origin, the search or
// the page changes. An id hidden by the filter gives -1, like an unknown one.
int V5StartupPageValues::registryIndex(const QString& id) const
{
    if (!m_pageState) return -1;
    const auto rows = m_pageState->registryRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id == id) return static_cast<int>(i);
    return -1;
}

QString V5StartupPageValues::inspectorContent() const
{
    if (!m_pageState) return QStringLiteral("loading");
    // The selection is tested first: a selected row is shown whatever hasScanned says. Without
    // one, hasScanned separates a finished scan with nothing selected from a scan still to come.
    if (m_pageState->selection()) return QStringLiteral("row");
    return m_pageState->presentation().hasScanned() ? QStringLiteral("empty") : QStringLiteral("loading");
}

V5StartupRowValue V5StartupPageValues::shownRow() const { return shownOrEmpty(m_pageState); }

QString V5StartupPageValues::shownHeadLine() const
{
    const auto row = m_pageState ? m_pageState->selection() : std::nullopt;
    return row ? V5StartupInspector::headLine(*row) : QString();
}

QString V5StartupPageValues::shownWhat() const { return shownOrEmpty(m_pageState).row.what; }

bool V5StartupPageValues::hasShownBadge() const
{
    const auto row = m_pageState ? m_pageState->selection() : std::nullopt;
    return row && V5StartupInspector::badge(*row);
}

// Falls back to ok when there is no badge, so ok alone does not mean that there is one;
// hasShownBadge() has to be asked first.
int V5StartupPageValues::shownBadgeStatus() const
{
    const auto row = m_pageState ? m_pageState->selection() : std::nullopt;
    const auto badge = row ? V5StartupInspector::badge(*row) : std::nullopt;
    return static_cast<int>(badge ? badge->status : V5Status::ok);
}

QString V5StartupPageValues::shownBadgeText() const
{
    const auto row = m_pageState ? m_pageState->selection() : std::nullopt;
    const auto badge = row ? V5StartupInspector::badge(*row) : std::nullopt;
    return badge ? badge->text : QString();
}

QList<V5StartupFactValue> V5StartupPageValues::shownFacts() const
{
    QList<V5StartupFactValue> facts;
    const auto row = m_pageState ? m_pageState->selection() : std::nullopt;
    if (!row) return facts;
    for (const auto& fact : V5StartupInspector::facts(*row)) facts.append({fact.title, fact.value});
    return facts;
}

QList<V5StartupActionValue> V5StartupPageValues::shownActions() const
{
    QList<V5StartupActionValue> actions;
    const auto row = m_pageState ? m_pageState->selection() : std::nullopt;
    if (!row) return actions;
    // From here on m_pageState is known to be set, since row could not hold a value otherwise.
    // working() goes into the choice of actions, along with the row.
    for (const auto& action : V5StartupInspector::actions(*row, m_pageState->working())) {
        // A way to the settings that this desktop cannot open is not offered.
        if (action.kind == V5StartupInspector::ActionKind::settings && !m_pageState->canOpenSettings()) continue;
        // The kind is sent as text and serves as the action's identity in QML; the braces around
        // the accent build the V5ToneValue member.
        actions.append(
            {V5StartupInspector::toString(action.kind), action.label, action.role, {action.accent}, action.isEnabled});
    }
    return actions;
}

// A row without a program path gives an empty string, the same answer as no selection.
QString V5StartupPageValues::shownProgramPath() const
{
    return shownOrEmpty(m_pageState).row.programPath.value_or(QString());
}

QFont V5StartupLooks::labelFont() { return v5Label().font; }
QFont V5StartupLooks::headlineFont() { return V5Type::headline(); }
QFont V5StartupLooks::bodyStrongFont() { return V5Type::bodyStrong(); }
// The icon and surface enumerations are passed as int because the properties are declared int; the
// views have to hand the number on to something that takes the same enumeration.
int V5StartupLooks::custodyFold() { return static_cast<int>(V5Surface::custodyFold); }
int V5StartupLooks::refreshIcon() { return static_cast<int>(V5Icon::actionRefresh); }
int V5StartupLooks::searchIcon() { return static_cast<int>(V5Icon::actionSearch); }
int V5StartupLooks::inspectIcon() { return static_cast<int>(V5Icon::actionInspect); }
int V5StartupLooks::footerIcon() { return static_cast<int>(V5Icon::statusLocal); }

// These texts are literals built at compile time and do not go through tr(), so the interface
// language has no effect on them.
QString V5StartupLooks::registryHeading() { return u"Registre"_s; }
QString V5StartupLooks::registryLoading() { return u"Services, extensions et apps de session."_s; }
QString V5StartupLooks::registryEmptyTitle() { return u"Aucun élément ne correspond"_s; }
QString V5StartupLooks::registryEmptyMessage() { return u"Changez de filtre ou effacez la recherche."_s; }
QString V5StartupLooks::registryAccessibleName() { return u"Registre du démarrage"_s; }
QString V5StartupLooks::inspectorHeading() { return u"Inspecteur"_s; }
QString V5StartupLooks::inspectorLoading() { return u"Le premier élément lu s’ouvrira ici."_s; }
QString V5StartupLooks::inspectorEmptyTitle() { return u"Choisissez un élément"_s; }
QString V5StartupLooks::inspectorEmptyMessage()
{
    return u"Ce qu’il fait, à qui il appartient et ce que vous pouvez en faire s’afficheront ici."_s;
}
QString V5StartupLooks::workbenchLabel() { return u"Configuration complète"_s; }
QString V5StartupLooks::workbenchTitle() { return u"Tout ce qui se lance automatiquement"_s; }
QString V5StartupLooks::rescanLabel() { return u"Relire"_s; }
QString V5StartupLooks::searchPrompt() { return u"Nom, éditeur ou identifiant"_s; }
QString V5StartupLooks::filterAccessibleName() { return u"Filtrer le registre"_s; }
QString V5StartupLooks::originPickerTitle() { return u"Origine"_s; }
QString V5StartupLooks::workbenchFooter()
{
    return u"Sélectionner une ligne n’agit sur rien : le geste vit dans l’inspecteur."_s;
}

V5StartupWorkbenchLayoutValue V5StartupLooks::workbenchLayout(double width)
{
    const auto layout = V5StartupWorkbench::layout(width);
    // A width smaller than the margins can leave a negative amount available; it is raised to 0
    // because it becomes an item's width. The other three members are passed on as computed.
    return {std::max(0.0, layout.available), layout.isWide, layout.registryWidth, layout.inspectorWidth};
}

QColor V5StartupLooks::readablePageTone(bool isDark)
{
    // The tone is adjusted for contrast while it still has both appearances and resolved
    // afterwards. This reads the Inspector's kPageTone, pageToneColor() the one in V5StartupMarks,
    // so a change of tone concerns both names.
    return V5Color::readableOnSurface(V5StartupInspector::kPageTone).resolved(isDark);
}
QColor V5StartupLooks::pageToneColor(bool isDark) { return V5StartupMarks::kPageTone.resolved(isDark); }
QColor V5StartupLooks::labelColor(bool isDark) { return v5Label().colour.resolved(isDark); }
QColor V5StartupLooks::pageLabelColor(bool isDark)
{
    return v5Label(V5StartupInspector::kPageTone).colour.resolved(isDark);
}
QColor V5StartupLooks::onMatterLabelColor(bool isDark) { return v5LabelOnMatter().colour.resolved(isDark); }

QString V5StartupLooks::headingLabel() { return u"Démarrage et session"_s; }
QString V5StartupLooks::guideButton() { return u"Aller dans les Paramètres"_s; }
QString V5StartupLooks::guideButtonNote() { return u"chemin indiqué"_s; }
QString V5StartupLooks::mapTitle() { return u"Le territoire de votre démarrage"_s; }
QString V5StartupLooks::mapHint() { return u"Chaque case : un élément · la surface d’une région : son nombre"_s; }
QString V5StartupLooks::mapEmptyTitle() { return u"Rien ne se lance automatiquement"_s; }
QString V5StartupLooks::mapEmptyMessage() { return u"Aucun élément ne s’ouvre avec votre session."_s; }
QString V5StartupLooks::cardEmptyTitle() { return u"Désignez un élément"_s; }
QString V5StartupLooks::cardEmptyMessage() { return u"Sa fiche s’ouvre ici, avec son geste."_s; }
QString V5StartupLooks::cardLoading() { return u"La première fiche s’ouvrira ici."_s; }
QString V5StartupLooks::guideLabel() { return u"Dans les Paramètres"_s; }
QString V5StartupLooks::guideSubtitle()
{
    return u"Le système n’ouvre aucune page précise depuis une autre app : voici le chemin exact."_s;
}
QString V5StartupLooks::copyLabel() { return u"Copier le nom"_s; }
QString V5StartupLooks::closeLabel() { return u"Fermer"_s; }
QString V5StartupLooks::openSettingsLabel() { return u"Ouvrir les Paramètres"_s; }
int V5StartupLooks::startupIcon() { return static_cast<int>(V5Icon::navStartup); }
int V5StartupLooks::cortegeFold() { return static_cast<int>(V5Surface::cortegeFold); }

namespace {
// Scales the opacity in both appearances and returns a changed copy. It multiplies rather than
// replaces: a colour at 0.5 with a share of 0.08 ends at 0.04, and an opaque one at 0.08.
V5DynColor alpha(V5DynColor colour, double share)
{
    colour.lightAlpha *= share;
    colour.darkAlpha *= share;
    return colour;
}
}  // namespace

QString V5StartupPageValues::headline() const
{
    return m_pageState ? m_pageState->presentation().headline() : QString();
}

QString V5StartupPageValues::pageContext() const { return m_pageState ? m_pageState->pageContext() : QString(); }

// Without a state the page counts as in progress, which matches the loading answers of
// mapContent() and inspectorContent().
int V5StartupPageValues::status() const
{
    return static_cast<int>(m_pageState ? m_pageState->presentation().status() : V5Status::progress);
}

QString V5StartupPageValues::verdict() const
{
    return m_pageState ? m_pageState->presentation().verdict().toLower() : QString();
}

QString V5StartupPageValues::mapContent() const
{
    if (!m_pageState) return u"loading"_s;
    const V5StartupPresentation page = m_pageState->presentation();
    // Has to come before the test for rows: prior to the first scan the list may be empty too, and
    // the page would then claim that nothing starts automatically.
    if (!page.hasScanned()) return u"loading"_s;
    return page.rows().empty() ? u"empty"_s : u"map"_s;
}

// Builds the map from the outside in: lands for the given size, the regions in each land, then the
// grid and the rows in each region. The last parameter has no name because its value is not used;
// passing the revision makes a QML binding depend on it.
QList<V5StartupLandValue> V5StartupPageValues::lands(double width, double height, int) const
{
    QList<V5StartupLandValue> result;
    if (!m_pageState) return result;
    const V5StartupPresentation page = m_pageState->presentation();
    for (const auto& land : V5StartupMapLayout::landRects(page, QSizeF(width, height))) {
        // A land without a label gets an empty text, while its label frame is filled in
        // regardless. The regions start empty and are appended below.
        V5StartupLandValue value{
            V5StartupMapLayout::landLabel(land).value_or(QString()), V5StartupMapLayout::landLabelFrame(land), {}};
        for (const auto& region : V5StartupMapLayout::regions(page, land)) {
            const int count = static_cast<int>(region.rows.size());
            // The grid is fitted to the size of the region's tile, whereas the frame sent to QML
            // is region.frame. A change to one of the two rectangles has to keep the marks inside
            // the other.
            const auto grid = V5StartupMapLayout::grid(count, region.tile.size());
            const V5DynColor tint = V5StartupMarks::tint(region.counsel);
            QList<V5StartupRowValue> rows;
            for (const auto& row : region.rows) rows.append({row});
            // Filled by position in the member order of V5StartupRegionValue. The three colours
            // are one tint at full strength for the mark, at 0.08 for the fill and at 0.3 for the
            // border, so a region keeps a single hue.
            value.regions.append({toString(region.counsel), QString::number(count),
                                  V5StartupCounsels::shortTitle(region.counsel, count).toLower(),
                                  tint.resolved(m_isDark), alpha(tint, 0.08).resolved(m_isDark),
                                  alpha(tint, 0.3).resolved(m_isDark), region.frame, grid.columns, grid.side, rows});
        }
        result.append(value);
    }
    return result;
}

namespace {
// Finds the row behind the hovered id in the current presentation and returns a copy. An id whose
// row has gone, for instance after a new scan, gives nothing, and the readout disappears instead
// of showing old data.
std::optional<V5StartupRow> hoveredRow(const V5StartupInterfaceState* state)
{
    if (!state || !state->hoveredID()) return std::nullopt;
    const V5StartupPresentation page = state->presentation();
    for (const auto& row : page.rows())
        if (row.id == *state->hoveredID()) return row;
    return std::nullopt;
}
}  // namespace

bool V5StartupPageValues::hasHoverReadout() const { return hoveredRow(m_pageState).has_value(); }
QString V5StartupPageValues::hoverName() const
{
    const auto row = hoveredRow(m_pageState);
    return row ? row->name : QString();
}
QString V5StartupPageValues::hoverEditor() const
{
    const auto row = hoveredRow(m_pageState);
    return row ? u"· "_s + row->editor : QString();
}
// No hovered row gives an invalid QColor, so hasHoverReadout() should decide whether the tint is
// shown.
QColor V5StartupPageValues::hoverTint() const
{
    const auto row = hoveredRow(m_pageState);
    return row ? V5StartupMarks::tint(row->counsel()).resolved(m_isDark) : QColor();
}

// The same three cases as the inspector: a row, an empty scan, no scan yet.
QString V5StartupPageValues::cardContent() const { return inspectorContent(); }

namespace {
// Unlike shownOrEmpty(), this keeps the difference between no selection and a row, which the
// card's getters need for their own empty answers.
std::optional<V5StartupRow> shownRowOf(const V5StartupInterfaceState* state)
{
    return state ? state->selection() : std::nullopt;
}
}  // namespace

QString V5StartupPageValues::cardProvenance() const
{
    const auto row = shownRowOf(m_pageState);
    return row ? V5StartupCard::provenanceLine(*row) : QString();
}
QString V5StartupPageValues::cardCounselTitle() const
{
    const auto row = shownRowOf(m_pageState);
    return row ? V5StartupMarks::titleOfRow(*row) : QString();
}
QColor V5StartupPageValues::cardCounselTint() const
{
    const auto row = shownRowOf(m_pageState);
    return row ? V5StartupMarks::tint(row->counsel()).resolved(m_isDark) : QColor();
}
// The counsel's tint at 0.15, a stronger wash than the 0.08 of a map region; the opacity is scaled
// before resolving so that both appearances are treated alike.
QColor V5StartupPageValues::cardCounselFill() const
{
    const auto row = shownRowOf(m_pageState);
    return row ? alpha(V5StartupMarks::tint(row->counsel()), 0.15).resolved(m_isDark) : QColor();
}
QString V5StartupPageValues::cardExplanation() const
{
    const auto row = shownRowOf(m_pageState);
    return row ? V5StartupCard::explanation(row->counsel()) : QString();
}
QList<V5StartupFactValue> V5StartupPageValues::cardFacts() const
{
    QList<V5StartupFactValue> facts;
    const auto row = shownRowOf(m_pageState);
    if (!row) return facts;
    for (const auto& fact : V5StartupCard::facts(*row)) facts.append({fact.title, fact.value});
    return facts;
}
QList<V5StartupActionValue> V5StartupPageValues::cardActions() const
{
    QList<V5StartupActionValue> actions;
    const auto row = shownRowOf(m_pageState);
    if (!row) return actions;
    // The card's choice of actions also depends on the whole presentation, not just on the row as
    // in shownActions().
    for (const auto& action : V5StartupCard::actions(*row, m_pageState->presentation(), m_pageState->working())) {
        // The same rule as in the inspector: no settings action on a desktop whose settings cannot
        // be opened. The two tests compare different ActionKind enumerations and have to be
        // changed together.
        if (action.kind == V5StartupCard::ActionKind::settings && !m_pageState->canOpenSettings()) continue;
        actions.append({V5StartupCard::toString(action.kind),
                        action.label,
                        action.role,
                        {V5StartupInspector::kAccentTone},
                        action.isEnabled});
    }
    return actions;
}

// The guide asks for guideRow() instead of the selection; with no such row the title is still
// built, from an empty optional.
QString V5StartupPageValues::guideTitle() const
{
    return V5StartupGuide::title(m_pageState ? m_pageState->guideRow() : std::nullopt);
}
// The steps depend on the desktop as well as on the row. Without a state the desktop is none, so
// that the call still has a definite case to answer.
QStringList V5StartupPageValues::guideSteps() const
{
    return V5StartupPresentation::settingsSteps(m_pageState ? m_pageState->guideRow() : std::nullopt,
                                                m_pageState ? m_pageState->settingsDesktop()
                                                            : SettingsPanes::Desktop::none);
}
// Derived from the steps of this same call, so a change in their number is followed without
// further code.
QStringList V5StartupPageValues::guideNumbers() const { return V5StartupGuide::numbers(guideSteps()); }
bool V5StartupPageValues::hasSearchTerm() const
{
    return V5StartupPresentation::settingsSearchTerm(m_pageState ? m_pageState->guideRow() : std::nullopt).has_value();
}
QString V5StartupPageValues::searchTerm() const
{
    return V5StartupPresentation::settingsSearchTerm(m_pageState ? m_pageState->guideRow() : std::nullopt)
        .value_or(QString());
}
void V5StartupPageValues::copySearchTerm() const
{
    const auto term = V5StartupPresentation::settingsSearchTerm(m_pageState ? m_pageState->guideRow() : std::nullopt);
    // Checked before the clipboard is touched: without a term the user's copied content has to
    // survive.
    if (!term) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Clearing first removes the former content in its other formats, so the term is what remains.
    // The clipboard belongs to the application and must not be deleted here.
    clipboard->clear();
    clipboard->setText(*term);
}

QFont V5StartupLooks::chipFont() { return V5Type::label(); }

QFont V5StartupLooks::headingFont()
{
    QFont font = V5Type::headline();
    // A size in pixels replaces the style's own size and does not scale with the screen's dots per
    // inch. The weight is set afterwards on the same local copy.
    font.setPixelSize(28);
    font.setWeight(QFont::DemiBold);
    return font;
}

// Built like headingFont(), from the headline style with a fixed pixel size of 17, so a change of
// family in that style reaches both.
QFont V5StartupLooks::regionCountFont()
{
    QFont font = V5Type::headline();
    font.setPixelSize(17);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont V5StartupLooks::stepNumberFont()
{
    QFont font = V5Type::label();
    font.setWeight(QFont::DemiBold);
    return font;
}

// The page tone at 0.18 of its opacity. It takes isDark as an argument because the object holds no
// appearance of its own.
QColor V5StartupLooks::stepNumberFill(bool isDark) { return alpha(V5StartupMarks::kPageTone, 0.18).resolved(isDark); }

#include "moc_V5StartupLooks.cpp"
