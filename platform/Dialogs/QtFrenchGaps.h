#pragma once
// French for the few texts of Qt's own dialogs that this system's French catalogue of Qt lacks: the kinds the file
// dialog's list gives a folder, a drive, a link or an unknown entry ("Folder", "Drive"...), whose context that
// catalogue does not name. Installed beside the catalogue, it answers those texts only.

#include <QTranslator>

class QtFrenchGaps final : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};
