#include "V5StorageContent.h"

#include "Design/V5/Shell/V5Dashboard.h"
#include "Desktop/SettingsPanes.h"
#include "Notifications/UiNotificationCenter.h"
#include "Privacy/FullDiskAccess.h"

using namespace Qt::StringLiterals;
namespace R = V5StorageContentRules;

QString V5StorageReadoutValue::accessibleName() const
{
    return (isMeasured ? value + u' ' + unit : value) + u", "_s + label;
}

V5StorageReadoutValue V5StorageReadoutValue::of(const R::Readout& readout)
{
    return {readout.isMeasured, readout.value, readout.unit, readout.label};
}

V5StorageContent::V5StorageContent(QObject* parent) : QObject(parent)
{
    m_accessTest = [] { return fullDiskAccessGranted(); };
    m_openPane = [](const QString& address) { return SettingsPanes().open(address); };
    rebuild();
}

V5StorageContent::~V5StorageContent() = default;

void V5StorageContent::setEngine(StorageScanEngine* engine)
{
    if (engine == m_engine) return;
    for (const QMetaObject::Connection& c : std::as_const(m_engineConnections)) disconnect(c);
    m_engineConnections.clear();
    m_engine = engine;
    connectEngine();
    categoriesMoved();
    emit sourcesChanged();
}

void V5StorageContent::setConnection(AgentConnection* connection)
{
    if (connection == m_connection) return;
    if (m_connection) disconnect(m_connection, nullptr, this, nullptr);
    m_connection = connection;
    if (m_connection) connect(m_connection, &AgentConnection::metricsChanged, this, &V5StorageContent::rebuild);
    rebuild();
    emit sourcesChanged();
}

void V5StorageContent::setShell(V5ShellState* shell)
{
    if (shell == m_shell) return;
    if (m_shell) disconnect(m_shell, nullptr, this, nullptr);
    m_shell = shell;
    // The layout follows the detail level.
    if (m_shell) connect(m_shell, &V5ShellState::expertModeChanged, this, &V5StorageContent::presentationChanged);
    emit sourcesChanged();
    emit presentationChanged();
}

void V5StorageContent::setClock(const Clock& clock)
{
    m_clock = &clock;
    rebuild();
}

void V5StorageContent::setAccessTest(AccessTest test)
{
    m_accessTest = std::move(test);
    rebuild();
}

void V5StorageContent::connectEngine()
{
    if (!m_engine) return;
    StorageScanEngine* e = m_engine.data();
    m_engineConnections << connect(e, &StorageScanEngine::categoriesChanged, this, &V5StorageContent::categoriesMoved);
    for (auto signal : {&StorageScanEngine::isScanningChanged, &StorageScanEngine::lastScanDateChanged,
                        &StorageScanEngine::familiesChanged, &StorageScanEngine::familyPartsChanged,
                        &StorageScanEngine::familyKindsChanged, &StorageScanEngine::familiesProgressChanged})
        m_engineConnections << connect(e, signal, this, &V5StorageContent::rebuild);
}

void V5StorageContent::categoriesMoved()
{
    // The engine's map is copied once per change of it; redraws for other reasons share that copy.
    m_categories =
        m_engine ? std::make_shared<const V5StoragePresentation::Categories>(m_engine->categories()) : nullptr;
    rebuild();
}

void V5StorageContent::rebuild()
{
    V5StoragePresentation::Inputs in;
    if (m_connection && m_connection->metrics()) in.disk = m_connection->metrics()->disk;
    in.categories = m_categories;
    if (m_engine) {
        in.isScanning = m_engine->isScanning();
        in.lastScanDate = m_engine->lastScanDate();
        in.families = m_engine->families();
        in.familyParts = m_engine->familyParts();
        in.familyKinds = m_engine->familyKinds();
    }
    in.fullDiskAccess = m_accessTest ? m_accessTest() : true;
    in.now = m_clock->wallNow();
    m_presentation = V5StoragePresentation(std::move(in));
    emit presentationChanged();
}

R::Layout V5StorageContent::layoutKind() const
{
    return R::layout(m_presentation.state(), m_shell && m_shell->expertMode());
}

bool V5StorageContent::hasBadge() const { return R::badge(m_presentation.state()).has_value(); }

int V5StorageContent::badgeStatus() const
{
    const auto badge = R::badge(m_presentation.state());
    return int(badge ? badge->status : V5Status::unknown);
}

QString V5StorageContent::badgeText() const
{
    const auto badge = R::badge(m_presentation.state());
    return badge ? badge->text : QString();
}

V5StorageReadoutValue V5StorageContent::freeReadout() const
{
    return V5StorageReadoutValue::of(R::freeReadout(m_presentation));
}

V5StorageReadoutValue V5StorageContent::recoverableReadout() const
{
    return V5StorageReadoutValue::of(R::recoverableReadout(m_presentation));
}

V5StorageReadoutValue V5StorageContent::namedReadout() const
{
    return V5StorageReadoutValue::of(R::namedReadout(m_presentation));
}

QVariant V5StorageContent::bandsForView() const
{
    const std::vector<V5StorageBand> list = bands();
    return QVariant::fromValue(QList<V5StorageBand>(list.begin(), list.end()));
}

QVariant V5StorageContent::familiesProgress() const
{
    if (!m_engine || !m_engine->familiesProgress()) return {};
    return QVariant::fromValue(V5LoadProgressValue{*m_engine->familiesProgress()});
}

void V5StorageContent::setFocusedFamily(const QString& id)
{
    const std::optional<QString> next = id.isEmpty() ? std::nullopt : std::optional(id);
    if (next == m_focusedFamily) return;
    m_focusedFamily = next;
    emit interfaceChanged();
}

QString V5StorageContent::openedCategoryName() const
{
    return m_openedCategory ? QString::fromUtf8(toString(*m_openedCategory)) : QString();
}

void V5StorageContent::setOpenedCategory(std::optional<StorageCategoryKind> kind)
{
    if (kind == m_openedCategory) return;
    m_openedCategory = kind;
    emit interfaceChanged();
}

void V5StorageContent::setConfirmingTrash(bool confirming)
{
    if (confirming == m_confirmingTrash) return;
    m_confirmingTrash = confirming;
    emit interfaceChanged();
}

void V5StorageContent::storeBrowseTrash(std::vector<StorageItem> items)
{
    m_pendingBrowseTrash = V5BrowsePendingTrash{std::move(items)};
    emit interfaceChanged();
}

void V5StorageContent::appear()
{
    if (!m_engine) return;
    m_isShown = true;
    const quint64 showing = ++m_showing;
    QPointer<V5StorageContent> self(this);
    m_engine->scanFastCategories([self, showing] {
        if (!self || !self->m_isShown || self->m_showing != showing || !self->m_engine) return;
        self->m_engine->probeFamilies(false);
    });
}

void V5StorageContent::disappear() { m_isShown = false; }

void V5StorageContent::rescan()
{
    if (m_engine) m_engine->scanAll();
}

void V5StorageContent::ask()
{
    const QString text = question();
    if (m_shell) m_shell->openAssistant();
    UiNotificationCenter& center = m_notifications ? *m_notifications : UiNotificationCenter::shared();
    center.post(V5DashboardNotifications::aiQuery, text);
}

bool V5StorageContent::openFullDiskAccessSettings() { return m_openPane && m_openPane(R::fullDiskAccessAddress()); }

#include "moc_V5StorageContent.cpp"
