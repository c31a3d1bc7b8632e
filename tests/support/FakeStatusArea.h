#pragma once
// A status area in memory: the items made and still alive, each with its drawing, drawn at every side a host may ask
// (its last picture at 22 pixels kept apart), its tooltip, a geometry and a panel's darkness the test sets, and a
// click the test sends. Not available when told so; a host's arrival is told by the test to whoever watches.

#include "StatusArea/StatusArea.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class FakeStatusArea final : public StatusArea {
public:
    struct Item final : StatusItem {
        explicit Item(FakeStatusArea& zone) : zone(zone) { zone.vivants.push_back(this); }
        ~Item() override { std::erase(zone.vivants, this); }
        void setDrawing(Dessin d) override
        {
            dessin = std::move(d);
            ++dessins;
            images.clear();
            for (int cote : kCotes) images[cote] = dessin(cote, panneauSombre);
            image = images[22];
        }
        std::optional<bool> panelIsDark() const override { return panneauSombre; }
        void setToolTip(const QString& t) override { infobulle = t; }
        QRect geometry() const override { return cadre; }
        void cliquer(std::optional<QPoint> ou = std::nullopt)
        {
            if (onActivated) onActivated(ou);
        }

        FakeStatusArea& zone;
        Dessin dessin;
        std::map<int, QImage> images;  // by side
        QImage image;                  // at 22
        std::optional<bool> panneauSombre;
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

    std::unique_ptr<QObject> guetterUnHote(std::function<void()> arrivee) override
    {
        auto guet = std::make_unique<QObject>();
        guets.push_back({guet.get(), std::move(arrivee)});
        QObject::connect(guet.get(), &QObject::destroyed,
                         [this, g = guet.get()] { std::erase_if(guets, [g](const auto& e) { return e.first == g; }); });
        return guet;
    }
    // A host came: every watch still alive hears of it.
    void hoteArrive()
    {
        const auto copie = guets;
        for (const auto& [guet, arrivee] : copie)
            if (std::any_of(guets.begin(), guets.end(), [g = guet](const auto& e) { return e.first == g; })) arrivee();
    }

    bool disponible = true;
    int crees = 0;
    std::vector<Item*> vivants;  // in the order they were made
    std::vector<std::pair<QObject*, std::function<void()>>> guets;
};
