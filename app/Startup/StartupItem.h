#pragma once
// One launch agent of the user: what its property list declares, its readable name and whether launchd has it
// switched off. Identified by its property-list path.

#include <QString>

#include <optional>

struct StartupItem {
    QString label;  // "Label", else the file name without extension
    QString plistPath;
    std::optional<QString> programPath;  // "Program", else the first of "ProgramArguments"
    bool runAtLoad = false;
    QString humanName;
    std::optional<QString> summary;  // the knowledge base's sentence; absent when it does not know the label
    bool disabled = false;

    friend bool operator==(const StartupItem&, const StartupItem&) = default;
};
