#include "FailureText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ios>

using namespace Qt::StringLiterals;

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
        EXPECT_EQ(FailureText::of(std::error_code(c.errnoValue, std::generic_category())), c.text) << c.errnoValue;
    }
    // The log keeps the system's words, whatever they are.
    EXPECT_FALSE(FailureText::technical(ENOSPC).empty());
    EXPECT_NE(QString::fromStdString(FailureText::technical(ENOSPC)), FailureText::ofErrno(ENOSPC));
}

TEST(FailureText, QtErrorsMapToTheSameTexts)
{
    EXPECT_EQ(FailureText::of(QProcess::FailedToStart), u"Programme introuvable"_s);
    EXPECT_EQ(FailureText::of(QProcess::Timedout), u"Délai dépassé"_s);
    EXPECT_EQ(FailureText::of(QProcess::Crashed), u"Erreur du système"_s);
    EXPECT_EQ(FailureText::of(QFileDevice::PermissionsError), u"Accès refusé"_s);
    EXPECT_EQ(FailureText::of(QFileDevice::ResourceError), u"Plus d’espace libre sur le disque"_s);
    EXPECT_EQ(FailureText::of(QFileDevice::WriteError), u"Erreur de lecture ou d’écriture du disque"_s);
    EXPECT_EQ(FailureText::of(QFileDevice::TimeOutError), u"Délai dépassé"_s);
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
    for (const auto& [name, shown] : dbus)
        EXPECT_EQ(FailureText::ofDBusError(name), shown) << QString::fromUtf16(name).toStdString();
    // A code of another category is no errno, whatever its number (io_errc::stream is 1, EPERM's).
    EXPECT_EQ(FailureText::of(std::make_error_code(std::io_errc::stream)), u"Erreur du système"_s);
}
