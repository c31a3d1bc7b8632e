/*
 * Pins the French sentence shown for each kind of failure, whatever layer reports it. Errno
 * values, standard error codes, Qt process and file errors, D-Bus error names and curl results go
 * through separate entry points but must meet in one shared set of texts; a timeout, for instance,
 * reads the same from each source. Values that match no known case fall back to a general text.
 * Each table row is one input with its exact expected wording, typographic apostrophes included,
 * so rewording a text means changing the rows here too.
 */
#include "FailureText.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <ios>

using namespace Qt::StringLiterals;

// Several errno values share one text on purpose: EACCES and EPERM both read as access refused,
// ENOSPC and EDQUOT both as a full disk. EXDEV stands for a real error without a text of its own,
// and 0 for no error; both get the general text.
TEST(FailureText, EachFailureAUserMeetsHasItsFrenchText)
{
    const struct {
        int errnoValue;
        QString text;
    } cases[] = {
        {EACCES, u"Accès refusé"_s},
        {EPERM, u"Accès refusé"_s},
        {ENOENT, u"Introuvable"_s},
        {ENOTDIR, u"Introuvable"_s},
        {ENOSPC, u"Plus d’espace libre sur le disque"_s},
        {EDQUOT, u"Plus d’espace libre sur le disque"_s},
        {EROFS, u"Disque en lecture seule"_s},
        {EBUSY, u"En cours d’utilisation"_s},
        {ETXTBSY, u"En cours d’utilisation"_s},
        {ENAMETOOLONG, u"Nom trop long"_s},
        {EIO, u"Erreur de lecture ou d’écriture du disque"_s},
        {ETIMEDOUT, u"Délai dépassé"_s},
        {EXDEV, u"Erreur du système"_s},
        {0, u"Erreur du système"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FailureText::ofErrno(c.errnoValue), c.text) << c.errnoValue;
        // The same number wrapped in the generic category must give the same text as the bare
        // errno, so callers may pass either form.
        EXPECT_EQ(FailureText::of(std::error_code(c.errnoValue, std::generic_category())), c.text) << c.errnoValue;
    }
    // The log keeps the system's words, whatever they are.
    EXPECT_FALSE(FailureText::technical(ENOSPC).empty());
    // The technical text for the log and the text for the user must stay different strings, so
    // neither function can be swapped for the other.
    EXPECT_NE(QString::fromStdString(FailureText::technical(ENOSPC)), FailureText::ofErrno(ENOSPC));
}

TEST(FailureText, QtErrorsMapToTheSameTexts)
{
    // A program that fails to start gets its own text, distinct from the "Introuvable" used for a
    // missing file.
    EXPECT_EQ(FailureText::of(QProcess::FailedToStart), u"Programme introuvable"_s);
    EXPECT_EQ(FailureText::of(QProcess::Timedout), u"Délai dépassé"_s);
    EXPECT_EQ(FailureText::of(QProcess::Crashed), u"Erreur du système"_s);
    EXPECT_EQ(FailureText::of(QFileDevice::PermissionsError), u"Accès refusé"_s);
    // Qt's ResourceError is shown as a full disk, the same sentence as ENOSPC, while a plain
    // WriteError stays a disk read or write error.
    EXPECT_EQ(FailureText::of(QFileDevice::ResourceError), u"Plus d’espace libre sur le disque"_s);
    EXPECT_EQ(FailureText::of(QFileDevice::WriteError), u"Erreur de lecture ou d’écriture du disque"_s);
    EXPECT_EQ(FailureText::of(QFileDevice::TimeOutError), u"Délai dépassé"_s);
    // D-Bus errors are told apart by their full name. The generic UDisks2 "Failed" and an empty
    // name both land on the general text, so an unrecognised name still shows something.
    const std::pair<const char16_t*, QString> dbus[] = {
        {u"org.freedesktop.UDisks2.Error.DeviceBusy", u"En cours d’utilisation"_s},
        {u"org.freedesktop.UDisks2.Error.NotAuthorizedCanObtain", u"Accès refusé"_s},
        {u"org.freedesktop.DBus.Error.AccessDenied", u"Accès refusé"_s},
        {u"org.freedesktop.DBus.Error.NoReply", u"Délai dépassé"_s},
        {u"org.freedesktop.DBus.Error.ServiceUnknown", u"Programme introuvable"_s},
        {u"org.freedesktop.DBus.Error.UnknownObject", u"Introuvable"_s},
        {u"org.freedesktop.UDisks2.Error.Failed", u"Erreur du système"_s},
        {u"", u"Erreur du système"_s},
    };
    // The name is converted only for the failure message, since gtest prints to a narrow stream.
    for (const auto& [name, shown] : dbus)
        EXPECT_EQ(FailureText::ofDBusError(name), shown) << QString::fromUtf16(name).toStdString();
    // A code of another category is no errno, whatever its number (io_errc::stream is 1, EPERM's).
    EXPECT_EQ(FailureText::of(std::make_error_code(std::io_errc::stream)), u"Erreur du système"_s);
}

// The status matters only in the rows with CURLE_HTTP_RETURNED_ERROR; the others pass 0. Statuses
// are grouped by what the user can do: 401 and 403 are refusals, 404 and 410 mean the item is
// absent, 408 reads like a local timeout, and 429 joins 500 and 503 as a server that is
// unavailable for now. Other client errors such as 400 and 416 share one text.
TEST(FailureText, EachTransferFailureHasItsFrenchText)
{
    // The transfer library's codes and, for an error answer, the server's status.
    const struct {
        CURLcode code;
        // Long, as curl reports the response code in that type.
        long status;
        QString text;
    } cases[] = {
        {CURLE_COULDNT_RESOLVE_HOST, 0, u"Serveur introuvable, l’ordinateur est peut-être hors ligne"_s},
        {CURLE_COULDNT_RESOLVE_PROXY, 0, u"Serveur introuvable, l’ordinateur est peut-être hors ligne"_s},
        {CURLE_COULDNT_CONNECT, 0, u"Connexion au serveur impossible"_s},
        {CURLE_SEND_ERROR, 0, u"Connexion interrompue"_s},
        {CURLE_RECV_ERROR, 0, u"Connexion interrompue"_s},
        {CURLE_GOT_NOTHING, 0, u"Connexion interrompue"_s},
        {CURLE_PARTIAL_FILE, 0, u"Connexion interrompue"_s},
        {CURLE_OPERATION_TIMEDOUT, 0, u"Délai dépassé"_s},
        {CURLE_SSL_CONNECT_ERROR, 0, u"Connexion sécurisée impossible"_s},
        {CURLE_PEER_FAILED_VERIFICATION, 0, u"Connexion sécurisée impossible"_s},
        {CURLE_SSL_CACERT_BADFILE, 0, u"Connexion sécurisée impossible"_s},
        {CURLE_UNSUPPORTED_PROTOCOL, 0, u"Adresse non chiffrée refusée : https seulement"_s},
        {CURLE_URL_MALFORMAT, 0, u"Adresse du serveur invalide"_s},
        {CURLE_TOO_MANY_REDIRECTS, 0, u"Trop de redirections"_s},
        {CURLE_ABORTED_BY_CALLBACK, 0, u"Interrompu"_s},
        {CURLE_WRITE_ERROR, 0, u"Erreur de lecture ou d’écriture du disque"_s},
        {CURLE_OUT_OF_MEMORY, 0, u"Mémoire insuffisante"_s},
        {CURLE_HTTP_RETURNED_ERROR, 401, u"Accès refusé"_s},
        {CURLE_HTTP_RETURNED_ERROR, 403, u"Accès refusé"_s},
        {CURLE_HTTP_RETURNED_ERROR, 404, u"Absent du serveur"_s},
        {CURLE_HTTP_RETURNED_ERROR, 410, u"Absent du serveur"_s},
        {CURLE_HTTP_RETURNED_ERROR, 408, u"Délai dépassé"_s},
        {CURLE_HTTP_RETURNED_ERROR, 429, u"Serveur indisponible pour le moment"_s},
        {CURLE_HTTP_RETURNED_ERROR, 500, u"Serveur indisponible pour le moment"_s},
        {CURLE_HTTP_RETURNED_ERROR, 503, u"Serveur indisponible pour le moment"_s},
        {CURLE_HTTP_RETURNED_ERROR, 400, u"Demande refusée par le serveur"_s},
        {CURLE_HTTP_RETURNED_ERROR, 416, u"Demande refusée par le serveur"_s},
        {CURLE_RANGE_ERROR, 0, u"Échec du transfert"_s},  // any other failure of a transfer
        {CURLE_OK, 0, u"Erreur du système"_s},            // no failure at all is no transfer's
    };
    for (const auto& c : cases)
        EXPECT_EQ(FailureText::ofTransfer(c.code, c.status), c.text) << c.code << " " << c.status;
    // Running out of memory reads the same whether errno or curl reports it.
    EXPECT_EQ(FailureText::ofErrno(ENOMEM), u"Mémoire insuffisante"_s);
}
