#include "Ui/Label.h"
#include "support/TestRoot.h"

#include <QImage>

// A line that ends in a glyph reaching past its advance, as a Latin "x" does, is not broken before that glyph when
// the label is as wide as it asks to be.
TEST(Label, AsWideAsItAsksShowsItsWholeLine)
{
    const TestRoot root;
    for (const QString text : {"nginx", "Index of /", "Welcome to nginx!", "家长会议程 v2.xlsx", "ww", "课程表"}) {
        SCOPED_TRACE(text.toStdString());
        QWidget window;
        auto *fitted = new Label(&window, text, Theme::titleSize, Theme::text);
        auto *roomy = new Label(&window, text, Theme::titleSize, Theme::text);
        const QSize asked = fitted->sizeHint();
        fitted->setGeometry(QRect(QPoint(0, 0), asked));
        roomy->setGeometry(QRect(QPoint(0, 40), asked + QSize(40, 0)));
        window.resize(375, 100);
        const QImage shown = fitted->grab().toImage(), whole = roomy->grab().toImage().copy(QRect(QPoint(), asked));
        EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), whole.convertToFormat(QImage::Format_RGB32));
    }
}
