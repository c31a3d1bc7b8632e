#pragma once
// How much each page shows; the shell owns the current value and the title bar's picker edits it.

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

enum class V5DetailLevel { essential, complete };
inline constexpr std::array<V5DetailLevel, 2> kAllV5DetailLevels{V5DetailLevel::essential, V5DetailLevel::complete};

QString toString(V5DetailLevel level);  // the case name
std::optional<V5DetailLevel> detailLevelFromString(QStringView raw);
