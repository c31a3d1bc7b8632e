#pragma once
// What looking at a folder's images on this machine yields: the candidates a reading may open, its result, and the
// French sentences the storage explorer adds to the facts it hands the local model. Pure values.

#include "Date.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

struct V5ImageCandidate {
    QString path;                  // absolute
    std::int64_t bytes = 0;        // size of the file
    std::optional<Date> modified;  // absent when unknown

    friend bool operator==(const V5ImageCandidate&, const V5ImageCandidate&) = default;
};

struct V5RegardImages {
    int examinees = 0;                   // images actually looked at
    int total = 0;                       // candidates the reading was given
    QList<QPair<QString, int>> classes;  // recognised label, images in which it was retained
    QStringList mots;                    // useful words read in the images
    int avecVisage = 0;                  // images with at least one face
    int lues = 0;                        // images in which some text was read
    bool interrompu = false;             // cut short by the time budget

    // Empty when nothing was looked at; otherwise complete sentences, each ending with a full stop.
    QStringList enPhrases() const;

    // Two readings say the same when their counts of images, their labels in order and their words agree; label
    // counts, faces, text counts and the interruption flag take no part.
    friend bool operator==(const V5RegardImages& a, const V5RegardImages& b);
};
