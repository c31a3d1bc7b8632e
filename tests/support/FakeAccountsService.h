#pragma once
// AccountsService's user lookup and a user's IconFile, served on a private bus that the tests give to the code as
// the system bus. The code calls it asynchronously, so it may live on the test's thread.

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>

class FakeAccountsUser : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Accounts.User")
    Q_PROPERTY(QString IconFile READ iconFile)
public:
    explicit FakeAccountsUser(QString iconFile) : m_iconFile(std::move(iconFile)) {}
    QString iconFile() const { return m_iconFile; }

private:
    QString m_iconFile;
};

class FakeAccounts : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Accounts")
public:
    explicit FakeAccounts(qint64 uid) : m_uid(uid) {}
    static QString userPath(qint64 uid) { return QStringLiteral("/org/freedesktop/Accounts/User%1").arg(uid); }

public slots:
    QDBusObjectPath FindUserById(qint64 uid) { return QDBusObjectPath(userPath(uid == m_uid ? uid : -1)); }

private:
    qint64 m_uid;
};

inline bool registerAccounts(QDBusConnection& bus, FakeAccounts& accounts, FakeAccountsUser& user, qint64 uid)
{
    return bus.registerObject(QStringLiteral("/org/freedesktop/Accounts"), &accounts,
                              QDBusConnection::ExportAllSlots) &&
           bus.registerObject(FakeAccounts::userPath(uid), &user, QDBusConnection::ExportAllProperties) &&
           bus.registerService(QStringLiteral("org.freedesktop.Accounts"));
}
