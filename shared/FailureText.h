#pragma once
// Short French texts for the failures a user can meet, one place for every engine and listing. The shown text is
// one of these; the system's own words (strerror, Qt's error strings) go to the log with the path they concern.

#include <QFileDevice>
#include <QProcess>
#include <QString>

#include <string>
#include <system_error>

namespace FailureText {

enum class Kind {
    permissionDenied,
    notFound,
    noSpace,
    readOnly,
    busy,
    nameTooLong,
    io,
    timedOut,
    programMissing,
    // A transfer over the network.
    hostNotFound,
    cannotConnect,
    connectionLost,
    secureConnection,
    serverRefused,
    missingOnServer,
    serverUnavailable,
    badAddress,
    notEncrypted,  // an address, or a redirect, that is not https
    tooManyRedirects,
    interrupted,
    outOfMemory,
    transferFailed,
    other
};

// The kind of an errno value; `other` for one no user acts on differently.
Kind kindOf(int errnoValue);
// The kind of a Qt file error; `other` where Qt does not say what the system refused.
Kind kindOf(QFileDevice::FileError error);
// The kind of a Qt process error: a program that cannot start is missing (or not executable), a time-out is one.
Kind kindOf(QProcess::ProcessError error);
// The kind of a D-Bus error by its name ("org.freedesktop.UDisks2.Error.DeviceBusy"): a refusal, a busy device, a
// time-out, a service nobody provides (its program is missing).
Kind kindOfDBusError(QStringView name);
// The kind of a failed transfer by the transfer library's code (libcurl's CURLcode) and, when the server answered
// with an error, its HTTP status: a refused or missing item, an overloaded server, no network, a cut, a time-out,
// an unverifiable secure connection, a write the disk refused.
Kind kindOfTransfer(int transferCode, long httpStatus = 0);

// The shown text of a kind: short, with a capital, no full stop.
QString text(Kind kind);

QString ofErrno(int errnoValue);
QString of(const std::error_code& error);
QString of(QFileDevice::FileError error);
QString of(QProcess::ProcessError error);
QString ofDBusError(QStringView name);
QString ofTransfer(int transferCode, long httpStatus = 0);

// The system's own description of an errno value, for the log.
std::string technical(int errnoValue);

}  // namespace FailureText
