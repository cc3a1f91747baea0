/*
 * Renders operation buttons into an image and checks single pixels, to see that the picture is
 * stretched without its corners and that an unknown picture changes the text alone.
 */
#include "Ui/Button.h"
#include "support/TestRoot.h"

namespace {

QImage painted(Button &button, QSize size)
{
    button.resize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; the alpha checks need those that the button leaves
    // alone to be 0.
    image.fill(Qt::transparent);
    // Without DrawWindowBackground, the window's own background does not fill the corners.
    button.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

} // namespace

TEST(Button, AnOperationButtonStretchesItsPictureAndKeepsTheCorners)
{
    const TestRoot root;
    // "btn_green" is 30 points square with corners of radius 6: only its middle point may be stretched.
    const struct {
        QSize size;
        // The clear points lie outside the rounded corners. The filled ones lie just past them: at
        // width 120, (111, 43) is 8 points in from the last column, 119, and a corner stretched
        // with the picture would reach it.
        QList<QPoint> clear, filled;
    } cases[] = {
        {{120, 44}, {{0, 0}, {119, 0}, {0, 43}, {119, 43}}, {{8, 0}, {0, 8}, {60, 22}, {111, 43}, {119, 35}}},
        {{335, 60}, {{0, 0}, {334, 59}}, {{8, 0}, {0, 8}, {167, 30}, {326, 59}, {334, 51}}},
        {{30, 30}, {{0, 0}, {29, 29}}, {{8, 0}, {15, 15}, {29, 21}}},
    };
    for (const auto &each : cases) {
        Button button;
        button.initWithOperationButton("btn_green", "");
        const QImage image = painted(button, each.size);
        for (const QPoint &point : each.clear)
            EXPECT_LT(qAlpha(image.pixel(point)), 80) << each.size.width() << " at " << point.x() << ',' << point.y();
        for (const QPoint &point : each.filled) {
            EXPECT_EQ(image.pixelColor(point).rgb(), Theme::accent.rgb())
                << each.size.width() << " at " << point.x() << ',' << point.y();
        }
    }
}

TEST(Button, AnUnknownPictureLeavesTheBackgroundAsItWas)
{
    const TestRoot root;
    Button bare;
    bare.initWithOperationButton("no_such_picture", "确认");
    EXPECT_EQ(bare.text(), "确认");
    // The same point is red below, where a known picture was set first, so alpha 0 means that no
    // background was drawn.
    EXPECT_EQ(qAlpha(painted(bare, {120, 44}).pixel(6, 22)), 0);

    Button button;
    button.initWithOperationButton("btn_red", "删除");
    button.initWithOperationButton("no_such_picture", "拒绝");
    EXPECT_EQ(button.text(), "拒绝");
    EXPECT_EQ(painted(button, {120, 44}).pixelColor(6, 22).rgb(), Theme::red.rgb());
}
