#pragma once
// The desktop's announcer. The toolkit has no announcement call, so the text becomes the name of a hidden source
// object that raises an accessible alert; the accessibility bridge hands the alert and its name to the screen
// reader. Main thread.

#include "Announcer.h"

#include <QObject>

class AccessibleAnnouncer final : public QObject, public Announcer {
    Q_OBJECT
public:
    explicit AccessibleAnnouncer(QObject* parent = nullptr);
    ~AccessibleAnnouncer() override;

    void announce(const QString& text) override;
    // What the alert's source is named now: the text last announced.
    QString text() const { return m_text; }

private:
    QString m_text;
};
