#pragma once
// The four families the first-generation process page sorts its groups into.

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

enum class ProcessFamily {
    apps,
    system,
    background,
    dormant,
};

inline constexpr std::array<ProcessFamily, 4> kAllProcessFamilies{ProcessFamily::apps, ProcessFamily::system,
                                                                  ProcessFamily::background, ProcessFamily::dormant};

// The raw value: the case name ("background").
QString toString(ProcessFamily family);
// The family whose raw value is exactly `text`; none for any other text.
std::optional<ProcessFamily> processFamilyFromString(QStringView text);
