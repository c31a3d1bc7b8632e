/*
 * Adapts the cockpit model to the value types and words QML binds to, and passes the user's
 * gestures on to the model or the host's callbacks. setHost() ties the model's signals to the
 * single changed signal; the bindings then call the getters again, which read the model, let
 * DevCockpitPage and DevCockpitCards decide, and wrap the answer. The page keeps only its host and
 * those connections, so getters can run in any order. Without a host or model they fall back to
 * idle or empty looks, and the gestures that need one do nothing.
 */
#include "DevCockpit/Views/DevCockpitContentPage.h"

#include "DevCockpit/DevCockpitGitScan.h"
#include "Defaults/Defaults.h"
#include "Design/V5/V5Icon.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

// Used both to test for the pane and to open it, so the button's visibility and its action concern
// the same address.
constexpr auto kFilesAndFoldersAddress =
    "x-apple.systempreferences:com.apple.preference.security?Privacy_FilesAndFolders";

// These words are the values the header documents for a card's `body`, so renaming one changes
// what the bindings receive. A value outside the enumeration falls back to "loading".
QString bodyName(DevCockpitPage::CardBody body)
{
    switch (body) {
    case DevCockpitPage::CardBody::failed: return u"failed"_s;
    case DevCockpitPage::CardBody::loading: return u"loading"_s;
    case DevCockpitPage::CardBody::ready: return u"ready"_s;
    }
    return u"loading"_s;
}

DevCockpitCardLook card(const QString& title, const SectionState& state, const QString& caption)
{
    DevCockpitCardLook look;
    // The fixed French locale makes the capitals independent of the user's settings: "Activité
    // réseau" keeps its accents, and a Turkish system does not put a dotted İ in "OUTILS".
    look.title = QLocale(QLocale::French).toUpper(title);
    look.metaColor = OrvanelPaletteValues::vCText2();
    look.body = bodyName(DevCockpitPage::cardBody(state));
    look.caption = caption;
    // The state's text is copied only for a failure, so the message stays empty for the other
    // bodies.
    if (DevCockpitPage::cardBody(state) == DevCockpitPage::CardBody::failed) look.message = state.text;
    return look;
}

// fromRgb ignores the top byte and makes the colour opaque. These 0xRRGGBB values have zero there,
// so reading them with fromRgba would give fully transparent colours.
QColor rgb(DevCockpitCards::Rgb value) { return QColor::fromRgb(value); }

// Turns "nothing" into the empty string, which the looks use to mean that the element is not
// drawn.
QString optionalText(const std::optional<QString>& text) { return text.value_or(QString()); }

// The caller passes `now`, so all the tiles of one section are dated against the same instant.
DevCockpitTileLook tile(const GitRepo& repo, Date now)
{
    const DevCockpitCards::StatusDot dot = DevCockpitCards::statusDot(repo.status);
    return {
        .name = repo.name,
        .path = repo.path,
        .branch = repo.branch,
        .dotColor = rgb(dot.color),
        .dotTooltip = dot.tooltip,
        .languageLine = optionalText(DevCockpitPage::languageFrameworkLine(repo)),
        .summary = repo.summary.value_or(QString()),
        .date = repo.lastCommitDate ? DevCockpitPage::relativeDate(*repo.lastCommitDate, now) : QString(),
    };
}

}  // namespace

// m_clock is built from m_setup, not from the moved-from parameter, so m_setup must stay declared
// first in the class. The clock pointer is dereferenced here and must not be null.
DevCockpitHost::DevCockpitHost(Setup setup, QObject* parent)
    : QObject(parent), m_setup(std::move(setup)), m_clock(std::make_unique<OrvanelClockHandle>(*m_setup.clock))
{}

QString DevCockpitLooks::refreshGlyph() { return V5Symbols::text(u"arrow.clockwise"); }
QString DevCockpitLooks::warningGlyph() { return V5Symbols::text(u"exclamationmark.triangle.fill"); }
QString DevCockpitLooks::settingsGlyph() { return V5Symbols::text(u"arrow.up.forward.app"); }
QString DevCockpitLooks::glyph(const QString& symbol) { return V5Symbols::text(symbol); }

DevCockpitContentPage::DevCockpitContentPage(QObject* parent) : QObject(parent) {}

DevCockpitContentPage::~DevCockpitContentPage() = default;

void DevCockpitContentPage::setHost(DevCockpitHost* host)
{
    // Setting the same host again neither reconnects nor emits, so bindings are not recomputed for
    // nothing.
    if (host == m_host) return;
    // Without this the page would go on emitting changed for the previous host's model. as_const
    // keeps the loop from detaching the list.
    for (const QMetaObject::Connection& c : std::as_const(m_connections)) disconnect(c);
    m_connections.clear();
    m_host = host;
    if (DevCockpitViewModel* vm = model()) {
        using M = DevCockpitViewModel;
        // Every listed signal leads to the same changed, so one update re-evaluates all the
        // bindings that depend on it. The braced list compiles only while these signals share one
        // signature. A new model property shown on the page must have its signal added here.
        for (auto signal : {&M::openPortsChanged, &M::portsStateChanged, &M::servicesChanged, &M::servicesStateChanged,
                            &M::dockerContainersChanged, &M::dockerStateChanged, &M::dockerInstalledChanged,
                            &M::gitReposChanged, &M::gitStateChanged, &M::gitDeniedDirsChanged})
            m_connections << connect(vm, signal, this, &DevCockpitContentPage::changed);
    }
    // Both are emitted even when the host is null: showsBannerButton listens to hostChanged, while
    // the looks listen to changed and must fall back to their empty forms.
    emit hostChanged();
    emit changed();
}

// The QPointer turns null when the host is destroyed, so the tests on model() cover that case too.
// A non-null model also proves that m_host is set, which is why callers then use m_host without
// testing it again.
DevCockpitViewModel* DevCockpitContentPage::model() const { return m_host ? m_host->setup().model : nullptr; }

bool DevCockpitContentPage::showsLoader() const
{
    const DevCockpitViewModel* vm = model();
    return vm &&
           DevCockpitPage::showsLoader({vm->portsState(), vm->servicesState(), vm->dockerState(), vm->gitState()});
}

QString DevCockpitContentPage::bannerText() const
{
    const DevCockpitViewModel* vm = model();
    return vm ? DevCockpitPage::bannerText(vm->gitDeniedDirs()).value_or(QString()) : QString();
}

DevCockpitHeroLook DevCockpitContentPage::hero() const
{
    const DevCockpitViewModel* vm = model();
    if (!vm) return {};
    const Clock& clock = *m_host->setup().clock;
    // The headline's second argument is true as soon as one tool is installed or Docker is, so
    // Docker alone is enough.
    return {
        .headline = DevCockpitPage::heroHeadline(
            vm->gitRepos().size(), DevCockpitPage::installedToolsCount(vm->services()) > 0 || vm->dockerInstalled()),
        .subtitle = DevCockpitPage::heroSubtitle(vm->gitRepos(), vm->services(), vm->openPorts(), vm->dockerInstalled(),
                                                 vm->dockerContainers()),
        .activity = DevCockpitPage::activityLine(vm->gitRepos(), clock.wallNow()).value_or(QString()),
    };
}

bool DevCockpitContentPage::showsOtherProjects() const
{
    const DevCockpitViewModel* vm = model();
    return vm && !DevCockpitPage::otherProjects(vm->gitRepos()).isEmpty();
}

DevCockpitCardLook DevCockpitContentPage::toolsCard() const
{
    const DevCockpitViewModel* vm = model();
    // Without a model the card is built from the idle state, which is drawn as loading with its
    // caption.
    if (!vm) return card(u"Outils dev"_s, SectionState::idle(), u"Détection…"_s);
    DevCockpitCardLook look = card(u"Outils dev"_s, vm->servicesState(), u"Détection…"_s);
    // Taken from the published list whatever the section's state, so a count already known stays
    // in the header during a refresh or after a failure.
    look.subtitle = optionalText(DevCockpitCards::toolsSubtitle(vm->services()));
    return look;
}

DevCockpitCardLook DevCockpitContentPage::portsCard() const
{
    const DevCockpitViewModel* vm = model();
    if (!vm) return card(u"Activité réseau"_s, SectionState::idle(), u"lecture des ports…"_s);
    DevCockpitCardLook look = card(u"Activité réseau"_s, vm->portsState(), u"lecture des ports…"_s);
    look.subtitle = optionalText(DevCockpitCards::portsSubtitle(vm->openPorts()));
    look.meta = optionalText(DevCockpitCards::portsMeta(vm->openPorts()));
    // Filled in whether or not there are ports, since the look has no flag of its own for an empty
    // list.
    look.emptySymbol = u"shield.slash"_s;
    look.emptyTitle = u"Aucun port en écoute"_s;
    look.emptyHint = u"Aucun service local ne reçoit de connexion."_s;
    return look;
}

DevCockpitCardLook DevCockpitContentPage::dockerCard() const
{
    const DevCockpitViewModel* vm = model();
    // Its body comes from the same state as dockerBody(), so "failed" here goes with "unavailable"
    // there.
    DevCockpitCardLook look = card(u"Docker"_s, vm ? vm->dockerState() : SectionState::idle(), u"Connexion…"_s);
    look.message.clear();  // the failure's text is never shown on this card
    look.emptySymbol = u"shippingbox"_s;
    look.emptyTitle = u"Docker indisponible"_s;
    return look;
}

QList<DevCockpitToolRowLook> DevCockpitContentPage::toolRows() const
{
    QList<DevCockpitToolRowLook> looks;
    const DevCockpitViewModel* vm = model();
    if (!vm) return looks;
    for (const DevCockpitCards::ToolRow& row : DevCockpitCards::toolRows(vm->services())) {
        QColor dot = rgb(row.dot);
        // Only the dot is made translucent; a missing tool's name and detail stay opaque in the
        // muted colour.
        dot.setAlphaF(float(row.dotOpacity));
        // Filled by position, in the order the class declares its members. Swapping two strings or
        // two colours in the declaration would still compile and show them in each other's place.
        looks << DevCockpitToolRowLook{row.name,           row.detail,           row.tooltip, dot,
                                       rgb(row.nameColor), rgb(row.detailColor), row.isLast};
    }
    return looks;
}

QList<DevCockpitPortRowLook> DevCockpitContentPage::portRows() const
{
    QList<DevCockpitPortRowLook> looks;
    const DevCockpitViewModel* vm = model();
    if (!vm) return looks;
    for (const DevCockpitCards::PortRow& row : DevCockpitCards::portRows(vm->openPorts()))
        looks << DevCockpitPortRowLook{row.port, row.label, row.tooltip, rgb(row.tone), row.isLast};
    return looks;
}

QString DevCockpitContentPage::portsOverflow() const
{
    const DevCockpitViewModel* vm = model();
    return vm ? optionalText(DevCockpitCards::portsOverflow(vm->openPorts())) : QString();
}

QString DevCockpitContentPage::dockerBody() const
{
    const DevCockpitViewModel* vm = model();
    // Matches the idle state dockerCard() uses without a model, so the card and its body agree.
    if (!vm) return u"loading"_s;
    using B = DevCockpitCards::DockerBody;
    switch (DevCockpitCards::dockerBody(vm->dockerState(), vm->dockerInstalled(), vm->dockerContainers())) {
    case B::unavailable: return u"unavailable"_s;
    case B::loading: return u"loading"_s;
    case B::notInstalled: return u"notInstalled"_s;
    case B::daemonStopped: return u"daemonStopped"_s;
    case B::list: return u"list"_s;
    }
    return u"loading"_s;
}

QList<DevCockpitContainerRowLook> DevCockpitContentPage::containerRows() const
{
    QList<DevCockpitContainerRowLook> looks;
    const DevCockpitViewModel* vm = model();
    if (!vm) return looks;
    for (const DevCockpitCards::ContainerRow& row : DevCockpitCards::containerRows(vm->dockerContainers()))
        looks << DevCockpitContainerRowLook{row.name, rgb(row.dot)};
    return looks;
}

QString DevCockpitContentPage::containersOverflow() const
{
    const DevCockpitViewModel* vm = model();
    return vm ? optionalText(DevCockpitCards::containersOverflow(vm->dockerContainers())) : QString();
}

// A true result proves that both the host and the starter exist, and launchDocker() relies on it.
// Availability is asked again at each call, but the binding re-reads it only when changed is
// emitted.
bool DevCockpitContentPage::offersDockerLaunch() const
{
    return m_host && m_host->setup().dockerStarter && m_host->setup().dockerStarter->isAvailable();
}

QString DevCockpitContentPage::dockerPanelSymbol() const
{
    // The symbol and the title are both derived from dockerBody(), so they cannot describe a
    // different panel from the one shown.
    const QString body = dockerBody();
    if (body == u"notInstalled") return u"shippingbox"_s;
    if (body == u"daemonStopped") return u"tray"_s;
    return {};
}

QString DevCockpitContentPage::dockerPanelTitle() const
{
    const QString body = dockerBody();
    if (body == u"notInstalled") return u"Non installé"_s;
    if (body == u"daemonStopped") return u"Service non démarré"_s;
    return {};
}

DevCockpitSectionLook DevCockpitContentPage::currentProjects() const
{
    const DevCockpitViewModel* vm = model();
    const QList<GitRepo> repos = vm ? vm->gitRepos() : QList<GitRepo>();
    const DevCockpitCards::SectionHeader header = DevCockpitCards::currentProjectsHeader(repos);
    // The header is built before the content is chosen, so projects already published keep their
    // count while a new scan runs or after one fails. This section alone sets refreshes and large.
    DevCockpitSectionLook look{.title = header.title,
                               .subtitle = header.subtitle,
                               .badge = header.count > 0 ? QString::number(header.count) : QString(),
                               .refreshes = true,
                               .large = true};
    using C = DevCockpitCards::ProjectsContent;
    // The missing model is read as idle, which leads to the loading case.
    switch (DevCockpitCards::currentProjectsContent(vm ? vm->gitState() : SectionState::idle(), repos)) {
    case C::failed:
        look.content = u"failed"_s;
        look.emptySymbol = u"folder.badge.questionmark"_s;
        look.emptyTitle = u"Scan en erreur"_s;
        look.emptyHint = u"Voir le bandeau « Permission requise » en haut."_s;
        break;
    case C::loading:
        look.content = u"loading"_s;
        look.loadingText = u"Recherche de tes projets…"_s;
        break;
    case C::empty:
        look.content = u"empty"_s;
        look.emptySymbol = u"folder.badge.questionmark"_s;
        look.emptyTitle = u"Aucun projet Git détecté"_s;
        // The depth is taken from the scan's own constant, so the sentence follows if the search
        // goes deeper.
        look.emptyHint = u"Orvanel scanne ~/ et ses sous-dossiers (profondeur "_s +
                         QString::number(DevCockpitGitScan::kSearchDepth) +
                         u"). Un dossier que ses droits ne laissent pas lire est passé."_s;
        break;
    case C::tiles: {
        look.content = u"tiles"_s;
        // Safe to use m_host here: the tiles case requires a non-empty list, which only a model,
        // and therefore a host, can provide.
        const Date now = m_host->setup().clock->wallNow();
        for (const GitRepo& repo : DevCockpitPage::currentProjects(repos)) look.tiles << tile(repo, now);
        break;
    }
    }
    return look;
}

DevCockpitSectionLook DevCockpitContentPage::otherProjects() const
{
    const DevCockpitViewModel* vm = model();
    const QList<GitRepo> repos = vm ? vm->gitRepos() : QList<GitRepo>();
    const DevCockpitCards::SectionHeader header = DevCockpitCards::otherProjectsHeader(repos);
    // There is no loading or failed content here: the section goes straight to tiles, and
    // refreshes and large keep their false defaults.
    DevCockpitSectionLook look{.title = header.title,
                               .subtitle = header.subtitle,
                               .badge = header.count > 0 ? QString::number(header.count) : QString(),
                               .content = u"tiles"_s};
    // Must return before the clock is read, because m_host may be null here.
    if (!vm) return look;
    const Date now = m_host->setup().clock->wallNow();
    const QList<GitRepo> others = DevCockpitPage::otherProjects(repos);
    look.tiles.reserve(others.size());
    for (const GitRepo& repo : others) look.tiles << tile(repo, now);
    return look;
}

DevCockpitGridLook DevCockpitContentPage::grid(double width, bool large) const
{
    const DevCockpitCards::GridColumns columns = DevCockpitCards::gridColumns(width, large);
    // The spacing keeps its default, kGridSpacing, the gap the column width was computed with.
    // Compact tiles in 640 give 3 columns of about 206.7, which fill the width only with gaps of
    // 10.
    return {.columns = columns.count, .columnWidth = columns.width, .rowHeight = large ? 180.0 : 100.0};
}

std::optional<QUrl> DevCockpitContentPage::downloadAddress() const
{
    std::string text = kDefaultDownload;
    if (m_host && m_host->setup().defaults) {
        const Defaults& defaults = *m_host->setup().defaults;
        // The default stands in only for an absent key. A key that is present but yields no string
        // becomes the empty text, which is refused below.
        if (defaults.contains(kDownloadKey)) text = defaults.stringValue(kDownloadKey).value_or(std::string());
    }
    const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty()) return std::nullopt;
    return url;
}

// The path must be absolute because a relative one would be resolved against the process's working
// directory, and it must be a folder, not a file.
void DevCockpitContentPage::revealProject(const QString& path)
{
    if (!m_host || !m_host->setup().reveal) return;
    // The file manager would still be handed a path that is gone; a vanished folder shows nothing instead.
    if (!QFileInfo(path).isAbsolute() || !QFileInfo(path).isDir()) return;
    m_host->setup().reveal(path);
}

void DevCockpitContentPage::openDockerDownload()
{
    const std::optional<QUrl> address = downloadAddress();
    // A refused setting opens nothing; it does not fall back to the default address.
    if (!address) return;
    if (m_host && m_host->setup().openUrl)
        m_host->setup().openUrl(*address);
    else
        QDesktopServices::openUrl(*address);
}

void DevCockpitContentPage::launchDocker()
{
    // The test is repeated at the click because the button may have been drawn from an earlier
    // answer; it also guards both pointers used after it.
    if (offersDockerLaunch()) m_host->setup().dockerStarter->start();
}

void DevCockpitContentPage::appear()
{
    if (DevCockpitViewModel* vm = model()) vm->loadIfNeeded(m_host->setup().source);
}

void DevCockpitContentPage::refreshAll()
{
    // Uses the same source as appear(), without the check that would skip sections already loaded.
    if (DevCockpitViewModel* vm = model()) vm->load(m_host->setup().source);
}

void DevCockpitContentPage::refreshPorts()
{
    // Unlike a full load, a refresh of one section is not given the host's source.
    if (DevCockpitViewModel* vm = model()) vm->refreshPorts();
}

void DevCockpitContentPage::refreshServices()
{
    if (DevCockpitViewModel* vm = model()) vm->refreshServices();
}

void DevCockpitContentPage::refreshDocker()
{
    if (DevCockpitViewModel* vm = model()) vm->refreshDocker();
}

void DevCockpitContentPage::refreshGit()
{
    if (DevCockpitViewModel* vm = model()) vm->refreshGit();
}

bool DevCockpitContentPage::showsBannerButton() const
{
    // Both callbacks are needed: knowing that a pane exists is no use without a way to open it.
    // The binding listens to hostChanged, so the desktop is not asked again at each model update.
    return m_host && m_host->setup().openSettings && m_host->setup().canOpenSettings &&
           m_host->setup().canOpenSettings(QString::fromLatin1(kFilesAndFoldersAddress));
}

bool DevCockpitContentPage::openFilesAndFoldersPane()
{
    // Also guarantees that openSettings is set, as calling an empty std::function throws. Past
    // this point the result is the opener's own, which may still be false.
    if (!showsBannerButton()) return false;
    return m_host->setup().openSettings(QString::fromLatin1(kFilesAndFoldersAddress));
}
