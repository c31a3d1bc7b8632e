/*
 * Funnels keys and direct calls into confirm() and cancel(), which share one flag: the first to
 * run emits, and later calls do nothing until open().
 */
#include "V5ConfirmationConsent.h"

#include "Design/V5/Components/V5ConfirmationSheet.h"

void V5ConfirmationConsent::confirm()
{
    if (m_isAnswered) return;
    // Set before the signal, so a handler that calls back in is refused, and one that calls open()
    // keeps its reset.
    m_isAnswered = true;
    emit confirmed();
}

void V5ConfirmationConsent::cancel()
{
    if (m_isAnswered) return;
    m_isAnswered = true;
    emit cancelled();
}

bool V5ConfirmationConsent::key(int qtKey, bool isAutoRepeat)
{
    const std::optional<V5ConfirmationAnswer> answer = V5ConfirmationSheetRules::answerForKey(qtKey);
    if (!answer) return false;
    // The repeat is reported as handled although it answers nothing, so the caller can still keep
    // it from the window.
    if (isAutoRepeat) return true;
    if (*answer == V5ConfirmationAnswer::confirm)
        confirm();
    else
        cancel();
    return true;
}

bool V5ConfirmationConsent::claims(int qtKey) const
{
    return V5ConfirmationSheetRules::answerForKey(qtKey).has_value();
}

#include "moc_V5ConfirmationConsent.cpp"
