#pragma once
// What a folder holds, one level deep and over its first entries only, phrased for the local model: how many
// entries, of which families, the heaviest files, the span of their dates, and the pictures the image reader may
// look at. Taking it touches the file system (one listing, one lstat per examined entry) and may run on any thread;
// phrasing it is pure. Names come from the disk: each reaches the sentences on one bounded line.

#include "Date.h"
#include "Vision/V5RegardImages.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

struct V5StorageInventaire {
    int total = 0;                                             // every entry listed, hidden ones included
    std::vector<std::pair<QString, int>> parType;              // family, examined entries; most first
    std::vector<std::pair<QString, std::int64_t>> plusLourds;  // name, bytes; heaviest first, at most 8
    std::optional<Date> plusAncien;
    std::optional<Date> plusRecent;
    bool partiel = false;                  // more entries than the limit
    std::vector<V5ImageCandidate> images;  // in listing order

    static constexpr int kLimite = 400;

    // Never fails: a folder that cannot be listed gives the empty inventory.
    static V5StorageInventaire relever(const QString& folder, int limite);
    // Takes the inventory on the low-priority pool; `then` runs on the main thread unless `context` is gone.
    static void releverEnFond(const QString& folder, int limite, QObject* context,
                              std::function<void(V5StorageInventaire)> then);

    QStringList enPhrases(const std::function<QString(std::int64_t)>& formatTaille) const;

    // The family of an extension (any case, without its dot): "images", "PDF", "sans extension", ".xyz"...
    static QString famille(const QString& extension);

    // Totals, family names and heaviest names in order; counts, sizes, dates and pictures take no part.
    friend bool operator==(const V5StorageInventaire& a, const V5StorageInventaire& b);
};
