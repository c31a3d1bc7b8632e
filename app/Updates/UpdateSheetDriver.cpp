/*
 * Holds the latest outcome and a visibility flag, and announces changes to either through one
 * signal; hiding the sheet leaves its texts in place.
 */
#include "UpdateSheetDriver.h"

#include <QDesktopServices>

void UpdateSheetDriver::show(const UpdateCheckOutcome& outcome)
{
    m_outcome = outcome;
    m_isShown = true;
    emit outcomeChanged();
}

void UpdateSheetDriver::openPage()
{
    // Copied first, since a listener to the signal dismiss emits could replace m_outcome.
    const QUrl page = m_outcome.page;
    dismiss();
    if (!page.isEmpty() && (page.scheme() == u"https" || page.scheme() == u"http")) QDesktopServices::openUrl(page);
}

void UpdateSheetDriver::dismiss()
{
    if (!m_isShown) return;
    m_isShown = false;
    emit outcomeChanged();
}

#include "moc_UpdateSheetDriver.cpp"
