/*
 * Remembers the largest width set, so `kept` never shrinks while `value` follows each change.
 */
#include "V5WidestKept.h"

#include <cmath>

void V5WidestKept::setValue(double value)
{
    if (!std::isfinite(value) || value < 0) value = 0;
    if (value == m_value) return;
    m_value = value;
    emit valueChanged();
    if (value <= m_kept) return;
    m_kept = value;
    emit keptChanged();
}

#include "moc_V5WidestKept.cpp"
