#pragma once
// The findings the user accepted on the security page, remembered across launches in the user defaults under
// "orvanel.security.dismissed" as an array of strings sorted in code-point order, without duplicates. The key is
// written whole after each effective change and never otherwise; it is never removed here.
//
// Identifiers are "family:rest" ("check:firewall", "tcc:...", "port:..."); the family is the first non-empty piece
// between colons, the whole identifier when it has no colon, and none for "" or colons alone. Main thread only.

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <set>
#include <string>

class Defaults;

class SecurityDismissals : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList ids READ ids NOTIFY idsChanged)
public:
    static constexpr const char* kDefaultsKey = "orvanel.security.dismissed";

    // Loads the stored set; a missing key or a value that is not an array of strings reads as an empty set.
    // `defaults` must outlive this object.
    explicit SecurityDismissals(Defaults& defaults, QObject* parent = nullptr);

    // The accepted identifiers in code-point order.
    QStringList ids() const;

    // Each one persists and signals only when the set really changes.
    Q_INVOKABLE void dismiss(const QString& id);
    Q_INVOKABLE void restore(const QString& id);
    // `current`: identifiers of every finding shown now. Forgets each accepted identifier whose family has a
    // finding in `current` while the identifier itself is not there; families absent from `current` are kept.
    void purge(const QSet<QString>& current);

    static std::optional<QString> family(const QString& id);

signals:
    void idsChanged();

private:
    void persist();

    Defaults& m_defaults;
    std::set<std::string> m_ids;  // UTF-8, so the set's order is the stored order
};
