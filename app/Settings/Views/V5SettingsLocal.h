#pragma once
// The local data card's rules: the retention choices and which one a stored index selects, the engine block's
// content by standing, its size row and model line, and the engine sheet's texts. Pure.

#include "Onboarding/V5SettingsEngineStanding.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class Defaults;

namespace V5SettingsLocal {

// "7 jours", "30 jours", "90 jours", tagged by their index 0 to 2.
QStringList retentionOptions();
// The option a stored index selects: absent reads 1; a value outside 0 to 2 selects none (-1) and stays stored.
int retentionSelection(const Defaults& defaults);

struct EngineBlock {
    int status = 0;  // a V5Status
    QString badge;
    bool showsBar = false;  // downloading only
    double progress = 0;    // 0 to 1
    QString detail;
    friend bool operator==(const EngineBlock&, const EngineBlock&) = default;
};
EngineBlock engineBlock(const V5SettingsEngineStanding& standing);
// The announced model size, as shown: "2,3 Go".
QString announcedSize();

// The size row: absent or below 1 reads "pas encore téléchargé"; else the figure and its unit apart.
struct SizeRow {
    bool measured = false;
    QString value;  // "2,4", or the unmeasured text
    QString unit;   // "Go sur cet ordinateur"
    friend bool operator==(const SizeRow&, const SizeRow&) = default;
};
SizeRow sizeRow(std::optional<std::int64_t> modelBytes);
// The model's short name, then " · MLX · aucun serveur" (the weights' format).
QString modelLine();

QString sheetTitle();
QString sheetBody();
QString sheetReads();

}  // namespace V5SettingsLocal
