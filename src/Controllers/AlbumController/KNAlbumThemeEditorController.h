#pragma once

#include "Controllers/Base/KNBaseTableViewController.h"
#include "Model/AlbumTarget.h"
#include "Ui/TextField.h"

/// Chooses one of a class's themes or names a new one. The check marks are drawn from `outParam`.
class KNAlbumThemeEditorController : public KNBaseTableViewController<AlbumTheme> {
public:
    AlbumTarget inParam{"0", "1001", "demo"};
    /// The choice; id and title are empty for none.
    AlbumTarget outParam{"0", {}, {}};

    TableCell *cellForRow(IndexPath path) override;
    QString titleForHeader(int section) override { return section == 0 ? "新的主题" : "选择已有主题"; }
    int heightForHeader(int) override { return 38; }
    void didSelectRow(IndexPath path) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear() override { tableView()->startRefreshing(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadThemesData();
    void showThemes(const QList<AlbumTheme> &themes);
    bool isChosen(IndexPath path) const;
    void choose(const AlbumTheme &theme);
    void chooseNewTheme() { choose({NEW_THEME_ID, field_->text()}); }
    void onClickFinishButton();

    TableCell *newThemeCell_ = nullptr;
    TextField *field_ = nullptr;
    bool focusedByClick_ = false;
};
