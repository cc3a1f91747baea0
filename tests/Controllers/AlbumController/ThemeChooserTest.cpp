/*
 * Drives the theme chooser of the upload form through taps, typed text and reloads, and judges it
 * by which rows carry a checkmark. The checked helper turns those rows into one string, so each
 * step compares the whole selection at once. The tests then leave the chooser and read the theme
 * row of the form.
 */
#include "AlbumApp.h"
#include "Controllers/AlbumController/KNAlbumThemeEditorController.h"

namespace {

const QString nameField = "输入新主题的名称";

/// The checked rows' texts; "new:" and its text for the row with the field.
QString checked(const AlbumApp &app)
{
    QStringList rows;
    for (TableCell *cell : app.visible<TableCell>()) {
        const auto *field = cell->findChild<QLineEdit *>();
        if (cell->accessory() == TableCell::Accessory::Checkmark)
            rows << (field ? "new:" + field->text() : cell->textLabel()->text());
    }
    // Two checked rows would come out as "a|b" and none as "", so one comparison also proves that
    // no other row is checked.
    return rows.join('|');
}

} // namespace

TEST(ThemeChooser, TheCurrentThemeStartsAsTheChoice)
{
    AlbumApp app;
    // A target with a listed id marks that row, id "0" puts its name into the field's row, and an
    // empty id marks nothing although a name is given.
    const std::tuple<AlbumTarget, QString, QString> cases[] = {{classAlbum("12", "科技节"), "上传到科技节", "科技节"},
                                                               {classAlbum("0", "秋游"), "上传到秋游", "new:秋游"},
                                                               {classAlbum("", "秋游"), "需要一个主题哦", ""}};
    for (const auto &[target, row, mark] : cases) {
        app.openForm(target);
        app.tap(row);
        EXPECT_EQ(checked(app), mark);
        app.tap("完成");
        EXPECT_TRUE(app.shows(row));
        EXPECT_EQ(app.top<KNAlbumUploadController>()->inParamForKNAlbumUploadController.id, target.id);
    }
}

TEST(ThemeChooser, ARowTogglesAndAReloadKeepsAChoiceThatIsStillListed)
{
    AlbumApp app(classAlbum("12", "科技节"));
    app.tap("上传到科技节");
    app.tap("科技节");
    EXPECT_EQ(checked(app), "");
    app.tap("课堂瞬间");
    app.drag({180, 300}, {180, 550});
    EXPECT_EQ(app.server.count("doselectAlbum"), 2);
    EXPECT_EQ(checked(app), "课堂瞬间");
    app.tap("完成");

    app.tap("上传到课堂瞬间");
    // From here on the list holds only 科技节, so the reload has to drop the choice of 课堂瞬间.
    app.server.answer("doselectAlbum", R"([{"id":12,"name":"科技节"}])");
    app.press(Qt::Key_F5);
    EXPECT_EQ(checked(app), "");
    app.tap("完成");
    EXPECT_TRUE(app.shows("需要一个主题哦"));
}

TEST(ThemeChooser, TheFieldChecksItsRowAndKeepsTextAndFocus)
{
    AlbumApp app(classAlbum("12", "科技节"));
    app.tap("上传到科技节");
    app.tap(nameField);
    EXPECT_EQ(checked(app), "new:");
    app.tap("完成");
    EXPECT_TRUE(app.shows("请选择新主题"));
    app.tap("OK");

    app.tap(nameField);
    app.type("秋");
    app.type("游");
    EXPECT_EQ(checked(app), "new:秋游");
    app.tap(nameField);
    EXPECT_EQ(checked(app), "");
    // The field already holds two characters, so of 14 leaves only 13 fit: 2 + 13 = 15, each leaf
    // counting once although it takes two UTF-16 units. Typing also checks the row again.
    app.type(QString("🍂").repeated(14));
    const QString name = "秋游" + QString("🍂").repeated(13);
    EXPECT_EQ(checked(app), "new:" + name);

    app.tapAt(app.find(nameField)->mapTo(&app.window(), QPoint(340, 20)));
    EXPECT_EQ(checked(app), "");
    app.tap("科技节");
    app.tap(nameField);
    app.tap("完成");
    EXPECT_TRUE(app.shows("上传到" + name));
}

TEST(ThemeChooser, ANewThemeCanBeNamedWhileTheListWillNotLoad)
{
    AlbumApp app(classAlbum());
    app.server.fail("doselectAlbum");
    app.tap("需要一个主题哦");
    EXPECT_TRUE(app.shows("没有获取到任何主题，您可以下拉重试."));
    EXPECT_FALSE(app.top<KNAlbumThemeEditorController>()->tableView()->isRefreshing());
    app.tap("OK");
    app.fill(nameField, "秋游");
    EXPECT_EQ(checked(app), "new:秋游");

    app.server.restore("doselectAlbum");
    app.press(Qt::Key_F5);
    EXPECT_TRUE(app.shows("科技节"));
    EXPECT_EQ(checked(app), "new:秋游");
    app.tap("完成");
    EXPECT_TRUE(app.shows("上传到秋游"));
}
