#include "FailureText.h"

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace FailureText {

Kind kindOf(int errnoValue)
{
    switch (errnoValue) {
    case EACCES:
    case EPERM: return Kind::permissionDenied;
    case ENOENT:
    case ENOTDIR:
    case ENXIO:
    case ENODEV: return Kind::notFound;
    case ENOSPC:
    case EDQUOT: return Kind::noSpace;
    case EROFS: return Kind::readOnly;
    case EBUSY:
    case ETXTBSY: return Kind::busy;
    case ENAMETOOLONG: return Kind::nameTooLong;
    case EIO: return Kind::io;
    case ETIMEDOUT: return Kind::timedOut;
    default: return Kind::other;
    }
}

Kind kindOf(QFileDevice::FileError error)
{
    switch (error) {
    case QFileDevice::PermissionsError: return Kind::permissionDenied;
    case QFileDevice::ResourceError: return Kind::noSpace;  // Qt's word for a write the disk could not take
    case QFileDevice::ReadError:
    case QFileDevice::WriteError:
    case QFileDevice::FatalError: return Kind::io;
    case QFileDevice::TimeOutError: return Kind::timedOut;
    default: return Kind::other;
    }
}

Kind kindOf(QProcess::ProcessError error)
{
    switch (error) {
    case QProcess::FailedToStart: return Kind::programMissing;
    case QProcess::Timedout: return Kind::timedOut;
    default: return Kind::other;
    }
}

Kind kindOfDBusError(QStringView name)
{
    // The last component names the failure the same way across services (UDisks2, logind, the bus itself).
    const QStringView last = name.mid(name.lastIndexOf(u'.') + 1);
    if (last == u"DeviceBusy" || last == u"Busy") return Kind::busy;
    if (last.startsWith(u"NotAuthorized") || last == u"AccessDenied" || last == u"AuthFailed")
        return Kind::permissionDenied;
    if (last == u"NoReply" || last == u"Timeout" || last == u"TimedOut" || last == u"Timedout") return Kind::timedOut;
    if (last == u"ServiceUnknown" || last == u"NameHasNoOwner") return Kind::programMissing;
    if (last == u"UnknownObject" || last == u"UnknownMethod" || last == u"NotFound") return Kind::notFound;
    return Kind::other;
}

QString text(Kind kind)
{
    switch (kind) {
    case Kind::permissionDenied: return u"Accès refusé"_s;
    case Kind::notFound: return u"Introuvable"_s;
    case Kind::noSpace: return u"Plus d’espace libre sur le disque"_s;
    case Kind::readOnly: return u"Disque en lecture seule"_s;
    case Kind::busy: return u"En cours d’utilisation"_s;
    case Kind::nameTooLong: return u"Nom trop long"_s;
    case Kind::io: return u"Erreur de lecture ou d’écriture du disque"_s;
    case Kind::timedOut: return u"Délai dépassé"_s;
    case Kind::programMissing: return u"Programme introuvable"_s;
    case Kind::other: break;
    }
    return u"Erreur du système"_s;
}

QString ofErrno(int errnoValue) { return text(kindOf(errnoValue)); }

QString of(const std::error_code& error)
{
    return error.category() == std::generic_category() || error.category() == std::system_category()
               ? ofErrno(error.value())
               : text(Kind::other);
}

QString of(QFileDevice::FileError error) { return text(kindOf(error)); }

QString of(QProcess::ProcessError error) { return text(kindOf(error)); }

QString ofDBusError(QStringView name) { return text(kindOfDBusError(name)); }

std::string technical(int errnoValue)
{
    char buffer[256];
    return ::strerror_r(errnoValue, buffer, sizeof buffer);  // the GNU form: may return its own string
}

}  // namespace FailureText
