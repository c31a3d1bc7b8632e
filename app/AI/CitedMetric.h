#pragma once
// One measured fact a page cites to the assistant: a French label and its value as the page writes it.

#include <QString>

struct CitedMetric {
    QString label;
    QString value;
    friend bool operator==(const CitedMetric&, const CitedMetric&) = default;
};
