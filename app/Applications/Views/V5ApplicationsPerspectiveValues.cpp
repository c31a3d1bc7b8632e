/*
 * Exposes the Applications page to QML as plain values and passes the user's gestures back to it.
 * Getters read a V5ApplicationsPresentation that is built on first use and kept until something
 * changes. A gesture writes to the page, which holds filter, sort, search and selection; the
 * page's stateChanged then reaches invalidate, which drops the cache and emits valuesChanged so
 * that bindings read again. Without a page the getters fall back to neutral values. The looks at
 * the end are stateless fonts, colours, texts and layouts.
 */
#include "V5ApplicationsPerspectiveValues.h"

#include "Design/V5/Components/V5ChromaticSurface.h"
#include "Applications/Views/V5ApplicationsLooks.h"
#include "Design/V5/V5Color.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Type.h"

using namespace Qt::StringLiterals;
namespace Essential = V5ApplicationsEssential;
namespace Complete = V5ApplicationsComplete;
using Filter = V5ApplicationsPresentation::Filter;
using Sort = V5ApplicationsPresentation::Sort;

namespace {

V5Tone violetTone() { return V5ApplicationsLooks::violet().tone; }

// Built from the row's path and name; the verdict cards and the register rows both use it, so an
// application has the same icon source in either place.
V5AppIconSource iconOf(const V5AppVerdict& verdict) { return {{true, verdict.row.path, verdict.row.name}}; }

// Flattens a verdict into one value for QML, with the texts already worded by Essential. A
// standing without a dot label becomes an empty string, as the field holds a plain QString.
V5PerspectiveVerdictValue valueOf(const V5AppVerdict& verdict)
{
    return {.id = verdict.row.id,
            .name = verdict.row.name,
            .reason = verdict.reason,
            .size = Essential::sizeText(verdict.row.size),
            .iconSource = iconOf(verdict),
            .dotLabel = Essential::dotLabel(verdict.standing).value_or(QString()),
            .disclosureLabel = Essential::disclosureLabel(verdict),
            .disclosureText = Essential::disclosureText(verdict)};
}

QList<V5PerspectiveVerdictValue> valuesOf(const std::vector<V5AppVerdict>& verdicts)
{
    QList<V5PerspectiveVerdictValue> values;
    for (const V5AppVerdict& verdict : verdicts) values.append(valueOf(verdict));
    return values;
}

std::optional<Filter> filterFromTag(const QString& tag)
{
    // Tags are matched against toString, the same function that writes them in filterOptions and
    // filterTag, so the two directions cannot drift apart. A filter missing from this list could
    // be shown but never chosen. An unknown tag gives no value, and chooseFilter then ignores it.
    for (const Filter filter : {Filter::all, Filter::review, Filter::unused, Filter::update})
        if (toString(filter) == tag) return filter;
    return std::nullopt;
}

}  // namespace

V5ApplicationsPerspectiveValues::V5ApplicationsPerspectiveValues(QObject* parent) : QObject(parent) {}

void V5ApplicationsPerspectiveValues::setPage(V5ApplicationsContent* page)
{
    // Setting the same page again keeps the cache and the connections, and emits nothing.
    if (page == m_page) return;
    // The old page's connections are cut before the new ones are made, otherwise its changes would
    // go on clearing values that now belong to another page.
    for (const QMetaObject::Connection& watch : m_watches) disconnect(watch);
    m_watches.clear();
    m_page = page;
    if (page) {
        // One handler serves all five signals, since the getters mix page state, the model's
        // applications and loading flag, and the probe's updates and progress. A getter that reads
        // a new source needs that source's signal in this list, or QML keeps showing the old
        // value.
        const auto changed = [this] { invalidate(); };
        m_watches = {
            connect(page, &V5ApplicationsContent::stateChanged, this, changed),
            connect(&page->model(), &ApplicationsViewModel::appsChanged, this, changed),
            connect(&page->model(), &ApplicationsViewModel::isLoadingChanged, this, changed),
            connect(&page->probe(), &V5ApplicationsProbe::updateProgressChanged, this, changed),
            connect(&page->probe(), &V5ApplicationsProbe::updatesChanged, this, changed),
        };
    }
    emit pageChanged();
    // Also runs when the page is null, so the values fall back to their neutral state.
    invalidate();
}

void V5ApplicationsPerspectiveValues::invalidate()
{
    // The cache is cleared before the signal: a binding that reads during valuesChanged would
    // otherwise get the old presentation once more.
    m_presentation.reset();
    emit valuesChanged();
}

const V5ApplicationsPresentation& V5ApplicationsPerspectiveValues::presentation() const
{
    // Built at most once between two invalidations, however many properties are read. Without a
    // page, an empty presentation marked as not scanned stands in, so callers can use the
    // reference without a check. That reference must not be kept past invalidate, which destroys
    // the object behind it.
    if (!m_presentation)
        m_presentation = m_page ? m_page->presentation() : V5ApplicationsPresentation::build({}, false);
    return *m_presentation;
}

std::vector<V5AppVerdict> V5ApplicationsPerspectiveValues::listed() const
{
    if (!m_page) return {};
    // Filter, sort and search are applied anew at each call; only the presentation underneath is
    // cached. registryCount, registryBody, registryRows, registryIndex and moveByKey all start
    // from this list, so they agree on its content and order.
    return presentation().inventory(m_page->filter, m_page->sort, m_page->search);
}

bool V5ApplicationsPerspectiveValues::hasScanned() const { return presentation().hasScanned; }
QString V5ApplicationsPerspectiveValues::signatureKicker() const { return Essential::signatureKicker(presentation()); }
QString V5ApplicationsPerspectiveValues::headline() const { return presentation().headline(); }
int V5ApplicationsPerspectiveValues::status() const { return static_cast<int>(presentation().status()); }
QString V5ApplicationsPerspectiveValues::report() const
{
    // A missing report reads as an empty string, the same as having no page.
    return m_page ? m_page->report.value_or(QString()) : QString();
}

QString V5ApplicationsPerspectiveValues::signatureBody() const
{
    // The view gets a short word instead of an enum number. These strings are a contract with QML:
    // renaming one here means renaming it in the view that compares it.
    switch (Essential::signatureBody(presentation())) {
    case Essential::SignatureBody::loading: return u"loading"_s;
    case Essential::SignatureBody::priority: return u"priority"_s;
    case Essential::SignatureBody::empty: return u"empty"_s;
    }
    return {};
}

QString V5ApplicationsPerspectiveValues::signatureEmpty() const { return Essential::signatureEmpty(presentation()); }
QString V5ApplicationsPerspectiveValues::registryEmptyTitle() const
{
    if (!m_page) return {};
    return V5ApplicationsComplete::registryEmpty(m_page->filter, m_page->search).title;
}
QString V5ApplicationsPerspectiveValues::registryEmptyMessage() const
{
    if (!m_page) return {};
    return V5ApplicationsComplete::registryEmpty(m_page->filter, m_page->search).message;
}

V5PerspectiveVerdictValue V5ApplicationsPerspectiveValues::priority() const
{
    // The first entry of toDecide is the priority. Before a scan, or with nothing to decide, a
    // default value with an empty id is returned, since front() on an empty vector is undefined.
    const std::vector<V5AppVerdict> decide = presentation().toDecide();
    if (!presentation().hasScanned || decide.empty()) return {};
    return valueOf(decide.front());
}

QString V5ApplicationsPerspectiveValues::runnersUpTitle() const { return Essential::runnersUpTitle(presentation()); }
bool V5ApplicationsPerspectiveValues::showsWholeInventory() const
{
    return Essential::showsWholeInventory(presentation());
}
QList<V5PerspectiveVerdictValue> V5ApplicationsPerspectiveValues::runnersUp() const
{
    return valuesOf(presentation().runnersUp());
}
QString V5ApplicationsPerspectiveValues::runnersUpEmpty() const
{
    return Essential::runnersUpEmpty(presentation()).value_or(QString());
}
QString V5ApplicationsPerspectiveValues::recentCount() const
{
    // Counts the very list that recent and recentLines walk, so the number matches the entries
    // shown.
    return QString::number(presentation().recentlyUsed().size());
}
QList<V5PerspectiveVerdictValue> V5ApplicationsPerspectiveValues::recent() const
{
    return valuesOf(presentation().recentlyUsed());
}
QStringList V5ApplicationsPerspectiveValues::recentLines() const
{
    QStringList lines;
    // Same source and order as recent, so line i belongs to entry i.
    for (const V5AppVerdict& verdict : presentation().recentlyUsed()) lines.append(Essential::recentLine(verdict));
    return lines;
}

// Read live from the model instead of from the cached presentation; isLoadingChanged is watched in
// setPage so that bindings follow it.
bool V5ApplicationsPerspectiveValues::isLoading() const { return m_page && m_page->model().isLoading(); }

QVariantList V5ApplicationsPerspectiveValues::filterOptions() const
{
    QVariantList options;
    // The current search is passed along with the presentation, so the options are rebuilt for the
    // text being searched.
    for (const Complete::FilterOption& option : Complete::filterOptions(presentation(), search()))
        options.append(QVariantMap{{u"tag"_s, toString(option.filter)}, {u"label"_s, option.label}});
    // The tag is what chooseFilter expects back; the label is for display only.
    return options;
}

QString V5ApplicationsPerspectiveValues::filterTag() const { return toString(m_page ? m_page->filter : Filter::all); }
QString V5ApplicationsPerspectiveValues::search() const { return m_page ? m_page->search : QString(); }

QStringList V5ApplicationsPerspectiveValues::sortLabels() const
{
    QStringList labels;
    // The position in this list is the index that sortIndex returns and chooseSort accepts. All
    // three call sortOptions, so reordering the options there keeps them aligned.
    for (const Complete::SortOption& option : Complete::sortOptions()) labels.append(option.label);
    return labels;
}

int V5ApplicationsPerspectiveValues::sortIndex() const
{
    const std::vector<Complete::SortOption> options = Complete::sortOptions();
    // Without a page the sort counts as priority. A sort that is not among the options falls back
    // to index 0.
    const Sort current = m_page ? m_page->sort : Sort::priority;
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i].sort == current) return static_cast<int>(i);
    return 0;
}

QString V5ApplicationsPerspectiveValues::registryCount() const
{
    // The first number is what filter and search leave, the second the whole inventory, so a
    // search matching 3 of 40 applications passes 3 and 40.
    return Complete::count(listed().size(), presentation().verdicts.size());
}

QString V5ApplicationsPerspectiveValues::registryBody() const
{
    // Decided from the filtered list, so a search without matches can be told from an inventory
    // still loading.
    switch (Complete::registryBody(presentation(), listed())) {
    case Complete::Body::loading: return u"loading"_s;
    case Complete::Body::empty: return u"empty"_s;
    case Complete::Body::list: return u"list"_s;
    }
    return {};
}

QList<V5ApplicationsRegisterRowValue> V5ApplicationsPerspectiveValues::registryRows() const
{
    QList<V5ApplicationsRegisterRowValue> rows;
    for (const V5AppVerdict& verdict : listed()) {
        const Complete::RegisterRow row = Complete::registerRow(verdict);
        // A row without a status carries an invalid QVariant, which QML sees as undefined. That
        // keeps it apart from 0, which could be a real status number.
        rows.append({.id = row.id,
                     .title = row.title,
                     .subtitle = row.subtitle,
                     .status = row.status ? QVariant(static_cast<int>(*row.status)) : QVariant(),
                     .size = row.size,
                     .iconSource = iconOf(verdict)});
    }
    return rows;
}

bool V5ApplicationsPerspectiveValues::hasUpdateProgress() const
{
    return m_page && m_page->probe().updateProgress().has_value();
}

V5LoadProgressValue V5ApplicationsPerspectiveValues::updateProgress() const
{
    // The check guards the dereference below, which is undefined on an empty optional; without
    // progress a default value is returned.
    if (!hasUpdateProgress()) return {};
    return {*m_page->probe().updateProgress()};
}

QString V5ApplicationsPerspectiveValues::selectedID() const
{
    // An empty string stands for no selection.
    return m_page ? m_page->selectedID().value_or(QString()) : QString();
}

bool V5ApplicationsPerspectiveValues::listFocused() const { return m_page && m_page->listeFocalisee; }

void V5ApplicationsPerspectiveValues::setListFocused(bool focused)
{
    // Writing an equal value would emit stateChanged for nothing, and each emission drops the
    // cached presentation. The setters below compare first for the same reason.
    if (!m_page || m_page->listeFocalisee == focused) return;
    m_page->listeFocalisee = focused;
    // The signal is the page's own, emitted from here because the field is written directly. It
    // comes back through the connection made in setPage and refreshes this object too.
    emit m_page->stateChanged();
}

void V5ApplicationsPerspectiveValues::select(const QString& id)
{
    if (m_page) m_page->setSelectedID(id);
}

void V5ApplicationsPerspectiveValues::setSearch(const QString& text)
{
    // Compared as typed, without trimming or case folding, so adding a space counts as a change.
    if (!m_page || m_page->search == text) return;
    m_page->search = text;
    emit m_page->stateChanged();
}

void V5ApplicationsPerspectiveValues::chooseFilter(const QString& tag)
{
    const std::optional<Filter> filter = filterFromTag(tag);
    // The filter is tested before it is dereferenced in the last condition; the order of these
    // three checks matters.
    if (!m_page || !filter || m_page->filter == *filter) return;
    m_page->filter = *filter;
    emit m_page->stateChanged();
}

void V5ApplicationsPerspectiveValues::chooseSort(int index)
{
    const std::vector<Complete::SortOption> options = Complete::sortOptions();
    // An index outside the options is dropped, including the -1 a list control may report when
    // nothing is chosen. The sign is checked before the cast to an unsigned size, where -1 would
    // become a huge number.
    if (!m_page || index < 0 || index >= static_cast<int>(options.size())) return;
    const Sort sort = options[static_cast<std::size_t>(index)].sort;
    if (m_page->sort == sort) return;
    m_page->sort = sort;
    emit m_page->stateChanged();
}

void V5ApplicationsPerspectiveValues::reload()
{
    // A reload requested while one is loading is ignored, not queued.
    if (m_page && !m_page->model().isLoading()) m_page->reload();
}

// Moves the selection with the arrow keys through the list as filtered and sorted on screen. The
// result says whether the key was an arrow, not whether the selection moved, so the caller can
// pass other keys on.
bool V5ApplicationsPerspectiveValues::moveByKey(int key)
{
    Essential::Move direction = Essential::Move::up;
    switch (key) {
    case Qt::Key_Up: direction = Essential::Move::up; break;
    case Qt::Key_Down: direction = Essential::Move::down; break;
    case Qt::Key_Left: direction = Essential::Move::left; break;
    case Qt::Key_Right: direction = Essential::Move::right; break;
    default: return false;
    }
    if (!m_page) return true;
    const std::optional<QString> next = Essential::move(direction, listed(), m_page->selectedID());
    // With no next entry the selection stays where it is.
    if (next) m_page->setSelectedID(*next);
    // Emitted whenever something is selected after an arrow key, even if the selection did not
    // change, for instance at the end of the list.
    if (m_page->selectedID()) emit keyMoved();
    return true;
}

int V5ApplicationsPerspectiveValues::registryIndex(const QString& id) const
{
    // The list is built once and kept in a local, as each listed() call filters and sorts again.
    // The index is valid only until the filter, sort, search or inventory changes; -1 means the
    // application is unknown or hidden by the current filter or search.
    const std::vector<V5AppVerdict> rows = listed();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].row.id == id) return static_cast<int>(i);
    return -1;
}

// --- looks

QFont V5ApplicationsPerspectiveLooks::labelFont() { return v5Label().font; }

QFont V5ApplicationsPerspectiveLooks::countFont()
{
    // The label style at normal weight; changing the copy leaves the shared style alone.
    QFont font = V5Type::label();
    font.setWeight(QFont::Normal);
    return font;
}

QFont V5ApplicationsPerspectiveLooks::headlineFont() { return V5Type::headline(); }

QFont V5ApplicationsPerspectiveLooks::signatureHeadlineFont()
{
    // Starts from the headline so that its family and other traits carry over, then fixes the size
    // at 28 pixels and the weight at semibold.
    QFont font = V5Type::headline();
    font.setPixelSize(28);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont V5ApplicationsPerspectiveLooks::bodyFont() { return V5Type::body(); }
QFont V5ApplicationsPerspectiveLooks::bodyStrongFont() { return V5Type::bodyStrong(); }
QFont V5ApplicationsPerspectiveLooks::calloutFont() { return V5Type::callout(); }

// Lato's default figures are tabular, so the callout already has monospaced digits.
QFont V5ApplicationsPerspectiveLooks::sizeFont() { return V5Type::callout(); }

QFont V5ApplicationsPerspectiveLooks::metricSmallFont() { return V5Type::metricSmall(); }
// Both tones come from V5ApplicationsLooks, so the perspectives and the rest of the page share one
// definition.
V5ToneValue V5ApplicationsPerspectiveLooks::violet() { return V5ApplicationsLooks::violet(); }
V5ToneValue V5ApplicationsPerspectiveLooks::amber() { return V5ApplicationsLooks::amber(); }
int V5ApplicationsPerspectiveLooks::footprintFold() { return static_cast<int>(V5Surface::footprintFold); }
int V5ApplicationsPerspectiveLooks::refreshIcon() { return static_cast<int>(V5Icon::actionRefresh); }
int V5ApplicationsPerspectiveLooks::searchIcon() { return static_cast<int>(V5Icon::actionSearch); }
int V5ApplicationsPerspectiveLooks::localIcon() { return static_cast<int>(V5Icon::statusLocal); }
int V5ApplicationsPerspectiveLooks::infoStatus() { return static_cast<int>(V5Status::info); }
int V5ApplicationsPerspectiveLooks::okStatus() { return static_cast<int>(V5Status::ok); }

// Wording fixed for this view is written here; texts that Essential also words, such as the
// loading and empty ones, are forwarded from it.
QString V5ApplicationsPerspectiveLooks::badgeText() { return u"inventaire local"_s; }
QString V5ApplicationsPerspectiveLooks::signatureLoading() { return Essential::signatureLoading(); }
QString V5ApplicationsPerspectiveLooks::runnersUpKicker() { return u"À examiner"_s; }
QString V5ApplicationsPerspectiveLooks::runnersUpLoading() { return Essential::runnersUpLoading(); }
QString V5ApplicationsPerspectiveLooks::wholeInventory() { return u"Tout l’inventaire"_s; }
QString V5ApplicationsPerspectiveLooks::recentKicker() { return u"Utilisées récemment"_s; }
QString V5ApplicationsPerspectiveLooks::recentTitle() { return u"Celles qui comptent aujourd’hui"_s; }
QString V5ApplicationsPerspectiveLooks::recentLoading() { return Essential::recentLoading(); }
QString V5ApplicationsPerspectiveLooks::recentEmpty() { return Essential::recentEmpty(); }
QString V5ApplicationsPerspectiveLooks::recentDisclosure() { return u"Lesquelles"_s; }
QString V5ApplicationsPerspectiveLooks::recentFooter()
{
    return u"Ces applications ne sont jamais proposées au retrait tant qu’elles servent."_s;
}
QString V5ApplicationsPerspectiveLooks::workbenchKicker() { return u"Inventaire complet"_s; }
QString V5ApplicationsPerspectiveLooks::workbenchTitle() { return u"Toutes les applications, dans un seul registre"_s; }
QString V5ApplicationsPerspectiveLooks::rescanLabel() { return u"Réanalyser"_s; }
QString V5ApplicationsPerspectiveLooks::filterAccessibleName() { return u"Filtrer l’inventaire"_s; }
QString V5ApplicationsPerspectiveLooks::searchPrompt() { return u"Rechercher une application"_s; }
QString V5ApplicationsPerspectiveLooks::sortTitle() { return u"Trier"_s; }
QString V5ApplicationsPerspectiveLooks::workbenchHint()
{
    return u"Sélectionner une ligne n’agit sur rien : les gestes vivent dans l’inspecteur."_s;
}
QString V5ApplicationsPerspectiveLooks::registryHeading() { return u"Registre"_s; }
QString V5ApplicationsPerspectiveLooks::progressWhat() { return u"Vérification des mises à jour"_s; }
QString V5ApplicationsPerspectiveLooks::progressDetail()
{
    return u"Orvanel demande sa dernière version à chaque éditeur. C’est la seule sortie réseau de cette page, et "
           u"elle part de votre clic — jamais toute seule."_s;
}
QString V5ApplicationsPerspectiveLooks::registryLoading() { return u"Inventaire des applications installées."_s; }
QString V5ApplicationsPerspectiveLooks::registryAccessibleName() { return u"Registre des applications"_s; }

V5ApplicationsLayoutValue V5ApplicationsPerspectiveLooks::essentialLayout(double width)
{
    const Essential::Layout layout = Essential::layout(width);
    // A width below zero becomes 0.0, so -20 is handed on as 0. The column widths pass through as
    // Essential computed them. Field order matters, since this is positional initialisation: the
    // runners-up width fills the first column, the recent width the second.
    return {layout.isWide, std::max(layout.width, 0.0), layout.runnersUpWidth, layout.recentWidth};
}

V5ApplicationsLayoutValue V5ApplicationsPerspectiveLooks::completeLayout(double width)
{
    const Complete::Layout layout = Complete::layout(width);
    // Same value type as essentialLayout, but the two columns now stand for the registry and the
    // inspector.
    return {layout.isWide, std::max(layout.available, 0.0), layout.registryWidth, layout.inspectorWidth};
}

QColor V5ApplicationsPerspectiveLooks::violetColor(bool isDark) { return V5ApplicationsLooks::violetColor(isDark); }
QColor V5ApplicationsPerspectiveLooks::readableViolet(bool isDark)
{
    // Goes through readableOnSurface for text on a surface, where violetColor gives the accent as
    // it is.
    return V5Color::readableOnSurface(violetTone()).resolved(isDark);
}
QColor V5ApplicationsPerspectiveLooks::kickerColor(bool isDark)
{
    return v5Label(violetTone()).colour.resolved(isDark);
}
QColor V5ApplicationsPerspectiveLooks::plainLabelColor(bool isDark) { return v5Label().colour.resolved(isDark); }
QColor V5ApplicationsPerspectiveLooks::onMatterLabelColor(bool isDark)
{
    return v5LabelOnMatter().colour.resolved(isDark);
}

int V5ApplicationsPerspectiveLooks::recentColumns(double width) { return Essential::recentColumns(width); }

#include "moc_V5ApplicationsPerspectiveValues.cpp"
