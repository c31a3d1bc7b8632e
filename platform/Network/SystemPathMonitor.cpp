#include "Network/SystemPathMonitor.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {

// The loaded backend as a source; it lives as long as the application.
class BackendSource final : public ReachabilitySource {
public:
    explicit BackendSource(QNetworkInformation& information) : ReachabilitySource(qApp), m_information(information)
    {
        connect(&information, &QNetworkInformation::reachabilityChanged, this,
                &ReachabilitySource::reachabilityChanged);
    }
    QNetworkInformation::Reachability reachability() const override { return m_information.reachability(); }

private:
    QNetworkInformation& m_information;
};

}  // namespace

SystemPathMonitor::SystemPathMonitor() : m_source(systemSource()) {}

SystemPathMonitor::SystemPathMonitor(ReachabilitySource* source) : m_source(source) {}

bool SystemPathMonitor::isSatisfied(QNetworkInformation::Reachability reachability)
{
    using R = QNetworkInformation::Reachability;
    return reachability == R::Local || reachability == R::Site || reachability == R::Online;
}

ReachabilitySource* SystemPathMonitor::systemSource()
{
    // Loading talks to the system bus once; another backend cannot be loaded after one is.
    static ReachabilitySource* const source = []() -> ReachabilitySource* {
        if (!QNetworkInformation::instance() && !QNetworkInformation::loadBackendByName(u"networkmanager") &&
            !QNetworkInformation::loadBackendByName(u"glib"))
            return nullptr;
        QNetworkInformation* information = QNetworkInformation::instance();
        return information ? new BackendSource(*information) : nullptr;
    }();
    return source;
}

void SystemPathMonitor::start()
{
    if (m_started || m_cancelled || !m_source) return;
    m_started = true;
    connect(m_source, &ReachabilitySource::reachabilityChanged, this, &SystemPathMonitor::deliver);
    // The current status is the first update, after this call returns.
    QMetaObject::invokeMethod(
        this, [this] { deliver(m_source->reachability()); }, Qt::QueuedConnection);
}

void SystemPathMonitor::cancel()
{
    m_cancelled = true;
    if (m_source) disconnect(m_source, nullptr, this, nullptr);
}

void SystemPathMonitor::deliver(QNetworkInformation::Reachability reachability)
{
    if (m_cancelled) return;
    emit pathUpdated(isSatisfied(reachability));
}
