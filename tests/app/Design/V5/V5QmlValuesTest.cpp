// The faces the views are given at a size in pixels.

#include "Design/V5/V5QmlValues.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {
QStringList g_fontMessages;
void keepFontMessage(QtMsgType, const QMessageLogContext&, const QString& message) { g_fontMessages << message; }
}  // namespace

// A size computed from a layout that has not run yet (0, or a fraction of a pixel) gives a face of one pixel, not a
// size Qt refuses with a console warning; a real size is kept.
TEST(V5FontAtPixels, NoSizeTakesOnePixelQuietly)
{
    const QFont one = v5FontAtPixels(QStringLiteral("Lato"), 1, QFont::Normal);
    const QtMessageHandler previous = qInstallMessageHandler(keepFontMessage);
    g_fontMessages.clear();
    for (const double pixels : {0.0, -3.0, 0.4}) {
        const QFont font = v5FontAtPixels(QStringLiteral("Lato"), pixels, QFont::DemiBold);
        EXPECT_DOUBLE_EQ(font.pointSizeF(), one.pointSizeF()) << pixels;
        EXPECT_EQ(font.weight(), QFont::DemiBold);
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_fontMessages.isEmpty()) << g_fontMessages.join(u'\n').toStdString();
    EXPECT_GT(v5FontAtPixels(QStringLiteral("Lato"), 24, QFont::Normal).pointSizeF(), 10 * one.pointSizeF());
}
