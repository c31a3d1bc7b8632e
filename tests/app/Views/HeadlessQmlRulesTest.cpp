// Product QML must draw the same with the software scene graph as on a GPU: shader effects and the styles built
// on them silently draw nothing there, so they are kept out of every view. Every painted item goes through the one
// base that holds its picture once and keeps quiet when it has no pixel to paint.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

TEST(ProductQml, UsesNothingTheSoftwareRendererDropsSilently)
{
    const std::regex forbidden(
        R"(GraphicalEffects|ShaderEffect|MultiEffect|layer\.effect|QtQuick\.Controls\.(Material|Universal))");
    const std::filesystem::path appFolder = std::filesystem::path(ORVANEL_SOURCE_DIR) / "app";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(appFolder)) {
        if (entry.path().extension() != ".qml") continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            EXPECT_FALSE(std::regex_search(line, forbidden)) << entry.path() << ":" << number << ": " << line;
    }
    EXPECT_GT(files, 0) << "no QML found under " << appFolder;
}

TEST(ProductPaintedItems, AllDeriveFromThePaintedImageItem)
{
    const std::regex direct(R"(public\s+QQuickPaintedItem\b)");
    const std::filesystem::path appFolder = std::filesystem::path(ORVANEL_SOURCE_DIR) / "app";
    int headers = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(appFolder)) {
        if (entry.path().extension() != ".h" || entry.path().filename() == "PaintedImageItem.h") continue;
        ++headers;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            EXPECT_FALSE(std::regex_search(line, direct)) << entry.path() << ":" << number << ": " << line;
    }
    EXPECT_GT(headers, 0) << "no header found under " << appFolder;
}
