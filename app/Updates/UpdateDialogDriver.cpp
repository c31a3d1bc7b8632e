/*
 * Creates a QML dialog from an outcome's texts, keeps it as the single current dialog and reacts
 * to its two signals. Both closing and opening the page end in dismiss, which forgets the dialog
 * at once but lets the event loop destroy it.
 */
#include "UpdateDialogDriver.h"

#include "OrvanelLog.h"

#include <QDesktopServices>
#include <QQmlComponent>
#include <QQmlEngine>

UpdateDialogDriver::UpdateDialogDriver(QQmlEngine& engine, QObject* parent) : QObject(parent), m_engine(engine) {}

// Deletes at once, as no signal of the dialog is being handled here; a null m_dialog is harmless.
UpdateDialogDriver::~UpdateDialogDriver() { delete m_dialog; }

void UpdateDialogDriver::show(const UpdateCheckOutcome& outcome)
{
    dismiss();
    QQmlComponent component(&m_engine, QUrl(QStringLiteral("qrc:/Orvanel/UpdateCheckDialog.qml")));
    QObject* const dialog = component.createWithInitialProperties({
        {QStringLiteral("dialogTitle"), outcome.windowTitle},
        {QStringLiteral("heading"), outcome.title},
        {QStringLiteral("message"), outcome.message},
        {QStringLiteral("notes"), outcome.notes},
        {QStringLiteral("openPageButton"), outcome.openPageButton},
        {QStringLiteral("closeButton"), outcome.closeButton},
    });
    if (!dialog) {
        OrvanelLog::app("updates").error("fenêtre des mises à jour impossible à créer : " +
                                         component.errorString().toStdString());
        return;
    }
    m_dialog = dialog;
    m_page = outcome.page;
    // String-based connections, because these signals are declared in QML and have no C++ member
    // to point to. They are made before the dialog becomes visible, so no click is missed.
    connect(dialog, SIGNAL(openPage()), this, SLOT(openPage()));
    connect(dialog, SIGNAL(dismissed()), this, SLOT(dismiss()));
    dialog->setProperty("visible", true);
}

void UpdateDialogDriver::openPage()
{
    if (!m_page.isEmpty()) QDesktopServices::openUrl(m_page);
    dismiss();
}

void UpdateDialogDriver::dismiss()
{
    if (!m_dialog) return;
    m_dialog->setProperty("visible", false);
    m_dialog->deleteLater();  // later: the dialog may be the sender of this very call
    m_dialog = nullptr;
}

#include "moc_UpdateDialogDriver.cpp"
