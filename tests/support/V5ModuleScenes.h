#pragma once
// The scaffolding the notch's render tests share: a scene written in QML shown in a window of its own, items found
// by object name and clicked at their centre, pictures kept in ORVANEL_SHOTS_DIR when it is set, and no warning.

#include "QmlHarness.h"
#include "V5QmlWarnings.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// The first item named `nom` below `racine`, depth first; a window searches its content.
inline QQuickItem* trouverDansLaScene(QObject* racine, const QString& nom)
{
    if (auto* fenetre = qobject_cast<QQuickWindow*>(racine)) return trouverDansLaScene(fenetre->contentItem(), nom);
    auto* item = qobject_cast<QQuickItem*>(racine);
    if (!item) return nullptr;
    for (QQuickItem* enfant : item->childItems()) {
        if (enfant->objectName() == nom) return enfant;
        if (QQuickItem* trouve = trouverDansLaScene(enfant, nom)) return trouve;
    }
    return nullptr;
}

// The texts of the visible text items below `racine`, in tree order; a hidden item hides all below it.
inline QStringList textesVisibles(QQuickItem* racine)
{
    QStringList tous;
    for (QQuickItem* enfant : racine->childItems()) {
        if (!enfant->isVisible()) continue;
        if (enfant->inherits("QQuickText")) tous << enfant->property("text").toString();
        tous << textesVisibles(enfant);
    }
    return tous;
}

// A module of the notch in a window written in QML, the module being its item named "module".
class V5SceneDeModule : public testing::Test {
protected:
    // The window goes before the fixture's own models and clocks, which its bindings read to the end.
    void TearDown() override { fenetre.reset(); }

    // Creates the window of `source` (whole QML, imports included) with its required properties and shows it.
    void ouvrirLaScene(const QByteArray& source, const QString& fichier, const QVariantMap& proprietes)
    {
        QQmlComponent composant(&qml.engine());
        composant.setData(source, QUrl(fichier));
        ASSERT_FALSE(composant.isError()) << composant.errorString().toStdString();
        fenetre.reset(composant.createWithInitialProperties(proprietes));
        ASSERT_TRUE(fenetre) << composant.errorString().toStdString();
        quick = qobject_cast<QQuickWindow*>(fenetre.get());
        quick->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(quick));
        module = trouverDansLaScene(quick, QStringLiteral("module"));
        ASSERT_TRUE(module);
    }
    void cliquer(QQuickItem* item)
    {
        ASSERT_TRUE(item);
        qml.render(fenetre.get());  // lays out what new values just created
        QTest::mouseClick(quick, Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        QCoreApplication::processEvents();
    }
    // Draws the window, kept as <nom>-x<pixel ratio>.png.
    void photo(const std::string& nom)
    {
        const QByteArray dossier = qgetenv("ORVANEL_SHOTS_DIR");
        const QImage image = qml.render(fenetre.get());
        EXPECT_FALSE(image.isNull());
        if (!dossier.isEmpty())
            QmlHarness::writePng(image,
                                 std::filesystem::path(dossier.toStdString()) /
                                     (nom + "-x" + std::to_string(int(quick->effectiveDevicePixelRatio())) + ".png"));
    }
    void sansAvertissement() { EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << qml.errors().toStdString(); }

    QmlHarness qml;
    std::unique_ptr<QObject> fenetre;
    QQuickWindow* quick = nullptr;
    QQuickItem* module = nullptr;
};

// A small piece written in QML (an Item), put in a black window of its size.
class V5SceneDePiece : public testing::Test {
protected:
    std::unique_ptr<QObject> creer(const QByteArray& source, const QVariantMap& proprietes = {})
    {
        QQmlComponent composant(&qml.engine());
        composant.setData("import QtQuick\nimport Orvanel\n" + source, QUrl(QStringLiteral("scene.qml")));
        std::unique_ptr<QObject> vue(composant.createWithInitialProperties(proprietes));
        EXPECT_TRUE(vue) << composant.errorString().toStdString();
        return vue;
    }
    QQuickWindow* montrer(QObject* scene)
    {
        auto* item = qobject_cast<QQuickItem*>(scene);
        fenetre = std::make_unique<QQuickWindow>();
        fenetre->setColor(Qt::black);
        fenetre->resize(int(item->width()), int(item->height()));
        item->setParentItem(fenetre->contentItem());
        fenetre->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
        return fenetre.get();
    }
    // Kept as <nom>@<QT_SCALE_FACTOR>.png.
    void garder(const QString& nom)
    {
        const QByteArray dossier = qgetenv("ORVANEL_SHOTS_DIR");
        const QString echelle = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
        if (!dossier.isEmpty())
            QmlHarness::writePng(qml.render(fenetre.get()),
                                 std::filesystem::path(dossier.toStdString()) /
                                     QStringLiteral("%1@%2.png").arg(nom, echelle).toStdString());
    }
    void sansAvertissement()
    {
        EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
    }

    QmlHarness qml;
    std::unique_ptr<QQuickWindow> fenetre;
};

// Creates `composant`'s window with its required properties, shows it and gives it the focus; null, with the
// reasons as test failures, when it cannot be made. A component in error is not created: this Qt crashes reading
// its required properties.
inline QQuickWindow* montrerLaFenetre(QQmlComponent& composant, const QVariantMap& proprietes,
                                      std::unique_ptr<QObject>& fenetre)
{
    const auto echec = [&] {
        for (const QQmlError& erreur : composant.errors()) ADD_FAILURE() << erreur.toString().toStdString();
    };
    if (composant.isError()) {
        echec();
        return nullptr;
    }
    fenetre.reset(composant.createWithInitialProperties(proprietes));
    auto* quick = qobject_cast<QQuickWindow*>(fenetre.get());
    if (!quick) {
        echec();
        return nullptr;
    }
    quick->show();
    quick->requestActivate();
    return quick;
}

// The view the panel under test shows, among the program's windows.
inline QQuickView* vueVisible()
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (auto* v = qobject_cast<QQuickView*>(window); v && v->isVisible()) return v;
    }
    return nullptr;
}

// The headless platform cannot raise a window; any other warning is a fault of the views.
inline void sansAvertissementSaufRaise(const QmlHarness& qml)
{
    QStringList warnings = qml.warnings();
    warnings.removeIf([](const QString& w) { return w.contains(QStringLiteral("does not support raise()")); });
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}
