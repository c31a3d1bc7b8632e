// Product QML must draw the same with the software scene graph as on a GPU: shader effects and the styles built
// on them silently draw nothing there, so they are kept out of every view. Every painted item goes through the one
// base that holds its picture once and keeps quiet when it has no pixel to paint.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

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

// A text that wraps can only be cut at its end: the toolkit draws no ellipsis in the middle or at the start of a
// wrapped text, it cuts it wherever the line ends, so a wrapped text eliding there reads as whole when it is not.
TEST(ProductQml, AWrappedTextIsCutOnlyAtItsEnd)
{
    const std::regex opening(R"(^\s*(Text|Label|T\.Label)\s*\{\s*$)");
    const std::regex wraps(R"(^\s*wrapMode:\s*Text\.(Wrap|WordWrap|WrapAnywhere|WrapAtWordBoundaryOrAnywhere)\b)");
    const std::regex elidesInside(R"(^\s*elide:\s*Text\.Elide(Middle|Left)\b)");
    const std::filesystem::path appFolder = std::filesystem::path(ORVANEL_SOURCE_DIR) / "app";
    int texts = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(appFolder)) {
        if (entry.path().extension() != ".qml") continue;
        std::ifstream in(entry.path());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        for (std::size_t start = 0; start < lines.size(); ++start) {
            if (!std::regex_search(lines[start], opening)) continue;
            ++texts;
            bool wrapped = false, inside = false;
            int depth = 0;
            for (std::size_t i = start; i < lines.size(); ++i) {
                if (depth == 1) {
                    wrapped = wrapped || std::regex_search(lines[i], wraps);
                    inside = inside || std::regex_search(lines[i], elidesInside);
                }
                for (const char c : lines[i]) depth += c == '{' ? 1 : c == '}' ? -1 : 0;
                if (i > start && depth <= 0) break;
            }
            EXPECT_FALSE(wrapped && inside) << entry.path() << ":" << start + 1 << ": a wrapped text elided inside";
        }
    }
    EXPECT_GT(texts, 100) << "no text found under " << appFolder;
}
