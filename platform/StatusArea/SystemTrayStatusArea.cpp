#include "SystemTrayStatusArea.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace {

class TrayItem final : public StatusItem {
public:
    TrayItem()
    {
        QObject::connect(&m_icon, &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger && onActivated) onActivated();
        });
    }
    void setImage(const QImage& image) override
    {
        m_icon.setIcon(QIcon(QPixmap::fromImage(image)));
        if (!m_icon.isVisible()) m_icon.show();
    }
    void setToolTip(const QString& text) override { m_icon.setToolTip(text); }
    QRect geometry() const override { return m_icon.geometry(); }

private:
    QSystemTrayIcon m_icon;
};

}  // namespace

bool SystemTrayStatusArea::available() const
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) && QSystemTrayIcon::isSystemTrayAvailable();
}

std::unique_ptr<StatusItem> SystemTrayStatusArea::createItem()
{
    if (!available()) return nullptr;
    return std::make_unique<TrayItem>();
}
