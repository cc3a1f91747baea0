/*
 * Draws every listed name and checks that something visible comes out; names with a glyph are also
 * measured in the icon font.
 */
#include "Platform/NamedImages.h"
#include "Platform/Image.h"
#include "support/TestRoot.h"

#include <QFontMetrics>

TEST(NamedImages, NoneIsBlankOrMisspelt)
{
    QStringList names = NamedImages::names();
    EXPECT_EQ(names.removeDuplicates(), 0);
    const QFontMetrics metrics(NamedImages::iconFont(40));
    for (const QString &name : std::as_const(names)) {
        const QImage pixels = Image::named(name).pixels();
        QSet<QRgb> colours;
        // One index walks the rows: at width 40, i = 85 is x 5, y 2.
        for (int i = 0; i < pixels.width() * pixels.height(); ++i)
            colours << pixels.pixel(i % pixels.width(), i / pixels.width());
        const QString glyph = NamedImages::glyphOf(name);
        if (glyph.isEmpty()) {
            // One flat colour will do here, but not pixels that are all transparent.
            EXPECT_NE(colours, QSet<QRgb>{0}) << qPrintable(name);
        } else {
            EXPECT_GT(colours.size(), 1) << qPrintable(name);
            // A name that the font lacks stays a row of blank letters.
            EXPECT_EQ(metrics.horizontalAdvance(glyph), 40) << qPrintable(name);
        }
    }
    EXPECT_TRUE(Image::named("no_such_picture").isNull());
}
