/*
 * Sorts failure codes from errno, Qt, D-Bus and libcurl into one shared set of kinds, then gives
 * each kind a single French text. The functions that return a shown text chain these two steps, so
 * a new code needs a case in one kindOf function, and a new kind needs a case in text(). Codes
 * without a case of their own end in a general kind. Nothing is stored between calls; technical()
 * stands apart and gives the system's wording for the log.
 */
#include "FailureText.h"

#include <curl/curl.h>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace FailureText {

// Codes are grouped by what the user can do about them: an exhausted quota (EDQUOT) reads like a
// full disk, and a device that is gone (ENXIO, ENODEV) like a missing file.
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
    case ENOMEM: return Kind::outOfMemory;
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
    // OpenError lands here as well: it says that opening failed, but not why.
    default: return Kind::other;
    }
}

Kind kindOf(QProcess::ProcessError error)
{
    switch (error) {
    case QProcess::FailedToStart: return Kind::programMissing;
    case QProcess::Timedout: return Kind::timedOut;
    // A crash or a failed read or write on the process's pipes gets the general kind.
    default: return Kind::other;
    }
}

// Only the part after the last dot is compared: "org.freedesktop.UDisks2.Error.DeviceBusy" gives
// "DeviceBusy". Without a dot lastIndexOf returns -1, so the cut starts at 0 and the whole name is
// compared. An empty name matches nothing and gives `other`.
Kind kindOfDBusError(QStringView name)
{
    // The last component names the failure the same way across services (UDisks2, logind, the bus itself).
    const QStringView last = name.mid(name.lastIndexOf(u'.') + 1);
    if (last == u"DeviceBusy" || last == u"Busy") return Kind::busy;
    // The prefix test also takes in UDisks2's longer forms, such as NotAuthorizedCanObtain and
    // NotAuthorizedDismissed.
    if (last.startsWith(u"NotAuthorized") || last == u"AccessDenied" || last == u"AuthFailed")
        return Kind::permissionDenied;
    // Comparison is case-sensitive, so both "TimedOut" and "Timedout" have to be listed.
    if (last == u"NoReply" || last == u"Timeout" || last == u"TimedOut" || last == u"Timedout") return Kind::timedOut;
    if (last == u"ServiceUnknown" || last == u"NameHasNoOwner") return Kind::programMissing;
    if (last == u"UnknownObject" || last == u"UnknownMethod" || last == u"NotFound") return Kind::notFound;
    return Kind::other;
}

// The HTTP status counts only when libcurl reports CURLE_HTTP_RETURNED_ERROR; with any other code
// it is ignored.
Kind kindOfTransfer(int transferCode, long httpStatus)
{
    switch (static_cast<CURLcode>(transferCode)) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return Kind::hostNotFound;
    case CURLE_COULDNT_CONNECT: return Kind::cannotConnect;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    // The transfer ended before the announced length was reached, so it counts as a cut
    // connection.
    case CURLE_PARTIAL_FILE: return Kind::connectionLost;
    case CURLE_OPERATION_TIMEDOUT: return Kind::timedOut;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED: return Kind::secureConnection;
    // The transfers are held to https: any other scheme, a redirect's included, is refused as such.
    case CURLE_UNSUPPORTED_PROTOCOL: return Kind::notEncrypted;
    case CURLE_URL_MALFORMAT: return Kind::badAddress;
    case CURLE_TOO_MANY_REDIRECTS: return Kind::tooManyRedirects;
    case CURLE_ABORTED_BY_CALLBACK: return Kind::interrupted;
    case CURLE_WRITE_ERROR: return Kind::io;  // the receiving side refused the bytes: a write on the disk
    case CURLE_OUT_OF_MEMORY: return Kind::outOfMemory;
    case CURLE_HTTP_RETURNED_ERROR:
        if (httpStatus == 401 || httpStatus == 403) return Kind::permissionDenied;
        if (httpStatus == 404 || httpStatus == 410) return Kind::missingOnServer;
        if (httpStatus == 408) return Kind::timedOut;
        // Too many requests (429) is grouped with server errors such as 503, since trying later
        // may help. What remains, such as 400 or the default status 0, falls to serverRefused.
        if (httpStatus == 429 || httpStatus >= 500) return Kind::serverUnavailable;
        return Kind::serverRefused;
    // Not a transfer failure, so it gets the general text and not "Échec du transfert".
    case CURLE_OK: return Kind::other;
    default: return Kind::transferFailed;
    }
}

// The switch has no default label, so a compiler that checks enum switches can point out a kind
// without a text. `other`, and a value outside the enum, reach the last return.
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
    case Kind::hostNotFound: return u"Serveur introuvable, l’ordinateur est peut-être hors ligne"_s;
    case Kind::cannotConnect: return u"Connexion au serveur impossible"_s;
    case Kind::connectionLost: return u"Connexion interrompue"_s;
    case Kind::secureConnection: return u"Connexion sécurisée impossible"_s;
    case Kind::serverRefused: return u"Demande refusée par le serveur"_s;
    case Kind::missingOnServer: return u"Absent du serveur"_s;
    case Kind::serverUnavailable: return u"Serveur indisponible pour le moment"_s;
    case Kind::badAddress: return u"Adresse du serveur invalide"_s;
    case Kind::notEncrypted: return u"Adresse non chiffrée refusée : https seulement"_s;
    case Kind::tooManyRedirects: return u"Trop de redirections"_s;
    case Kind::interrupted: return u"Interrompu"_s;
    case Kind::outOfMemory: return u"Mémoire insuffisante"_s;
    case Kind::transferFailed: return u"Échec du transfert"_s;
    case Kind::other: break;
    }
    return u"Erreur du système"_s;
}

QString ofErrno(int errnoValue) { return text(kindOf(errnoValue)); }

// Only these two categories carry errno values here. In another one the same number means
// something else: std::io_errc::stream is 1, which as an errno would be EPERM and read "Accès
// refusé". An empty error_code has value 0 and gives the general text.
QString of(const std::error_code& error)
{
    return error.category() == std::generic_category() || error.category() == std::system_category()
               ? ofErrno(error.value())
               : text(Kind::other);
}

QString of(QFileDevice::FileError error) { return text(kindOf(error)); }

QString of(QProcess::ProcessError error) { return text(kindOf(error)); }

QString ofDBusError(QStringView name) { return text(kindOfDBusError(name)); }

QString ofTransfer(int transferCode, long httpStatus) { return text(kindOfTransfer(transferCode, httpStatus)); }

std::string technical(int errnoValue)
{
    char buffer[256];
    // The result is built from the returned pointer, not from `buffer`, which may stay unwritten.
    // Copying into a std::string lets the text outlive the local array.
    return ::strerror_r(errnoValue, buffer, sizeof buffer);  // the GNU form: may return its own string
}

}  // namespace FailureText
