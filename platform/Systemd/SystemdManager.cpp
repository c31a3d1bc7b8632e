/*
 * Sends blocking D-Bus calls to a systemd manager and turns each reply into typed rows or an
 * outcome. A method builds a short-lived caller over the manager's connection, which sends one
 * message and hands back what came, a local error included. Reads compare the reply's signature
 * before decoding and answer nothing on a mismatch, while gestures sort it into done, refused or
 * noAnswer. The row types must be registered with QtDBus before a list can be decoded, which the
 * constructor sees to.
 */
#include "Systemd/SystemdManager.h"

#include <QDBusMessage>
#include <QDBusMetaType>

#include <mutex>

using namespace Qt::StringLiterals;

namespace {

const QString kService = u"org.freedesktop.systemd1"_s;
const QString kPath = u"/org/freedesktop/systemd1"_s;
const QString kInterface = u"org.freedesktop.systemd1.Manager"_s;

void registerTypes()
{
    // The flag is shared by the whole process, so managers built at once on several threads
    // register the types a single time, and the others wait until that is finished.
    static std::once_flag once;
    std::call_once(once, [] {
        qDBusRegisterMetaType<UnitFileRow>();
        qDBusRegisterMetaType<QList<UnitFileRow>>();
        qDBusRegisterMetaType<UnitRow>();
        qDBusRegisterMetaType<QList<UnitRow>>();
        qDBusRegisterMetaType<UnitChangeRow>();
        qDBusRegisterMetaType<QList<UnitChangeRow>>();
    });
}

// Errors that mean nobody answered, as opposed to a manager that answered no.
bool isSilence(const QDBusMessage& reply)
{
    const QString name = reply.errorName();
    // A message that is not an error also counts as silence here, so callers must test for a
    // method reply first, as outcomeOf() does.
    return reply.type() != QDBusMessage::ErrorMessage || name == u"org.freedesktop.DBus.Error.NoReply"_s ||
           name == u"org.freedesktop.DBus.Error.ServiceUnknown"_s ||
           name == u"org.freedesktop.DBus.Error.Disconnected"_s || name == u"org.freedesktop.DBus.Error.NoServer"_s ||
           name == u"org.freedesktop.DBus.Error.NameHasNoOwner"_s || name == u"org.freedesktop.DBus.Error.TimedOut"_s ||
           name == u"org.freedesktop.DBus.Error.Timeout"_s || name.startsWith(u"org.freedesktop.DBus.Error.Spawn."_s);
}

template <class T> std::optional<QList<T>> listFrom(const QDBusMessage& reply, const QString& signature, int index)
{
    // Decoding with the wrong layout would misread the fields, so the full signature is compared
    // first; an error reply also stops here. The size test keeps at(index) in range.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != signature ||
        reply.arguments().size() <= index)
        return std::nullopt;
    QList<T> rows;
    // QtDBus hands over an array of structures undecoded, as a QDBusArgument; this extraction runs
    // the row's operator>> once per element.
    reply.arguments().at(index).value<QDBusArgument>() >> rows;
    return rows;
}

}  // namespace

// The fields travel unnamed, so their order here must stay that of the (ss) signature and of the
// operator>> below.
QDBusArgument& operator<<(QDBusArgument& argument, const UnitFileRow& row)
{
    argument.beginStructure();
    argument << row.path << row.state;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, UnitFileRow& row)
{
    argument.beginStructure();
    argument >> row.path >> row.state;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const UnitRow& row)
{
    argument.beginStructure();
    argument << row.name << row.description << row.loadState << row.activeState << row.subState << row.following
             << row.unitPath << row.jobId << row.jobType << row.jobPath;
    argument.endStructure();
    return argument;
}

// Ten fields for (ssssssouso): six strings, the unit's object path, the job number as an unsigned
// 32-bit integer, the job type, then the job's object path. listUnits() compares that same
// signature, so a field changed here must change there too.
const QDBusArgument& operator>>(const QDBusArgument& argument, UnitRow& row)
{
    argument.beginStructure();
    argument >> row.name >> row.description >> row.loadState >> row.activeState >> row.subState >> row.following >>
        row.unitPath >> row.jobId >> row.jobType >> row.jobPath;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const UnitChangeRow& row)
{
    argument.beginStructure();
    argument << row.type << row.file << row.destination;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, UnitChangeRow& row)
{
    argument.beginStructure();
    argument >> row.type >> row.file >> row.destination;
    argument.endStructure();
    return argument;
}

namespace {

// Keeps a reference to the connection, so it must not outlive the manager that made it; the
// methods below use it as a temporary within one expression.
class Caller {
public:
    Caller(QDBusConnection& bus, std::chrono::milliseconds timeout) : m_bus(bus), m_timeout(timeout) {}

    QDBusMessage operator()(const QString& method, const QVariantList& arguments = {}) const
    {
        // The error made here bears a name that isSilence() knows, so a missing bus becomes
        // noAnswer or an empty optional at once, without waiting for the time-out.
        if (!m_bus.isConnected())
            return QDBusMessage::createError(u"org.freedesktop.DBus.Error.Disconnected"_s, u"pas de bus"_s);
        QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
        message.setArguments(arguments);
        message.setAutoStartService(false);  // a manager that is not running is absent; the bus starts none
        return m_bus.call(message, QDBus::Block, static_cast<int>(m_timeout.count()));
    }

private:
    QDBusConnection& m_bus;
    std::chrono::milliseconds m_timeout;
};

using Outcome = SystemdManager::Outcome;

// The order of the tests matters: an error that is not silence is refused, with its message or,
// lacking one, its name; a reply of another shape is refused too; what is left is noAnswer. So
// NoReply gives noAnswer, while systemd's NoSuchUnit gives refused.
Outcome outcomeOf(const QDBusMessage& reply, const QString& signature)
{
    if (reply.type() == QDBusMessage::ReplyMessage && reply.signature() == signature) return {};
    if (reply.type() == QDBusMessage::ErrorMessage && !isSilence(reply))
        return {Outcome::Kind::refused, reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage()};
    if (reply.type() == QDBusMessage::ReplyMessage)
        return {Outcome::Kind::refused, u"réponse inattendue du gestionnaire systemd"_s};
    return {Outcome::Kind::noAnswer, u"aucun gestionnaire systemd ne répond"_s};
}

}  // namespace

DBusSystemdManager::DBusSystemdManager(QDBusConnection bus, std::chrono::milliseconds timeout)
    : m_bus(std::move(bus)), m_timeout(timeout)
{
    registerTypes();
}

std::shared_ptr<SystemdManager> DBusSystemdManager::user()
{
    return std::make_shared<DBusSystemdManager>(QDBusConnection::sessionBus());
}

std::shared_ptr<SystemdManager> DBusSystemdManager::machine()
{
    return std::make_shared<DBusSystemdManager>(QDBusConnection::systemBus());
}

std::optional<std::vector<UnitFileRow>> DBusSystemdManager::listUnitFiles(const QStringList& states,
                                                                          const QStringList& patterns)
{
    const QDBusMessage reply = Caller(m_bus, m_timeout)(u"ListUnitFilesByPatterns"_s, {states, patterns});
    const auto rows = listFrom<UnitFileRow>(reply, u"a(ss)"_s, 0);
    if (!rows) return std::nullopt;
    return std::vector<UnitFileRow>(rows->begin(), rows->end());
}

std::optional<QString> DBusSystemdManager::unitFileState(const QString& unit)
{
    const QDBusMessage reply = Caller(m_bus, m_timeout)(u"GetUnitFileState"_s, {unit});
    // The signature s guarantees the one argument read below.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != u"s"_s) return std::nullopt;
    return reply.arguments().at(0).toString();
}

std::optional<std::vector<UnitRow>> DBusSystemdManager::listUnits()
{
    const QDBusMessage reply = Caller(m_bus, m_timeout)(u"ListUnits"_s);
    const auto rows = listFrom<UnitRow>(reply, u"a(ssssssouso)"_s, 0);
    if (!rows) return std::nullopt;
    return std::vector<UnitRow>(rows->begin(), rows->end());
}

SystemdManager::Outcome DBusSystemdManager::enableUnitFiles(const QStringList& units)
{
    // The two flags are systemd's runtime and force: the links are made to last across reboots,
    // and a conflicting link is not replaced.
    const QDBusMessage reply = Caller(m_bus, m_timeout)(u"EnableUnitFiles"_s, {units, false, false});
    const Outcome outcome = outcomeOf(reply, u"ba(sss)"_s);
    if (!outcome.done()) return outcome;
    // The leading boolean says whether the units carried install information. The call succeeds
    // without it, so done() alone could report success though nothing was enabled.
    if (!reply.arguments().at(0).toBool())
        return {Outcome::Kind::refused, u"l’unité ne dit pas comment l’activer ([Install] vide)"_s};
    return outcome;
}

SystemdManager::Outcome DBusSystemdManager::disableUnitFiles(const QStringList& units)
{
    return outcomeOf(Caller(m_bus, m_timeout)(u"DisableUnitFiles"_s, {units, false}), u"a(sss)"_s);
}

SystemdManager::Outcome DBusSystemdManager::startUnit(const QString& unit)
{
    // The reply holds the path of the queued job and does not wait for it to finish, so done means
    // accepted, not that the unit is active. The mode replace lets this job take the place of a
    // conflicting one already queued.
    return outcomeOf(Caller(m_bus, m_timeout)(u"StartUnit"_s, {unit, u"replace"_s}), u"o"_s);
}

SystemdManager::Outcome DBusSystemdManager::stopUnit(const QString& unit)
{
    return outcomeOf(Caller(m_bus, m_timeout)(u"StopUnit"_s, {unit, u"replace"_s}), u"o"_s);
}

SystemdManager::Outcome DBusSystemdManager::reload()
{
    // Reload answers without arguments, hence an empty expected signature.
    return outcomeOf(Caller(m_bus, m_timeout)(u"Reload"_s), QString());
}
