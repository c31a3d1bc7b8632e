#pragma once
// A path as the user reads it: the home folder written "~", only where the home folder ends at a path boundary
// (with the home "/home/al", "/home/al/x" reads "~/x" but "/home/alice/x" stays whole).

#include <QString>

QString homeRelativePath(const QString& path, const QString& home);
