#pragma once
// A status area in memory: the items made and still alive, each with its last image and tooltip, a geometry the
// test sets, and a click the test sends. Not available when told so.

#include "StatusArea/StatusArea.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <memory>
#include <vector>

class FakeStatusArea final : public StatusArea {
public:
    struct Item final : StatusItem {
        explicit Item(FakeStatusArea& zone) : zone(zone) { zone.vivants.push_back(this); }
        ~Item() override { std::erase(zone.vivants, this); }
        void setImage(const QImage& i) override
        {
            image = i;
            ++dessins;
        }
        void setToolTip(const QString& t) override { infobulle = t; }
        QRect geometry() const override { return cadre; }
        void cliquer()
        {
            if (onActivated) onActivated();
        }

        FakeStatusArea& zone;
        QImage image;
        QString infobulle;
        QRect cadre;
        int dessins = 0;
    };

    bool available() const override { return disponible; }
    std::unique_ptr<StatusItem> createItem() override
    {
        if (!disponible) return nullptr;
        ++crees;
        return std::make_unique<Item>(*this);
    }

    bool disponible = true;
    int crees = 0;
    std::vector<Item*> vivants;  // in the order they were made
};
