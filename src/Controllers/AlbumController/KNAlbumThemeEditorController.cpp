/*
 * Lets the user choose a theme for an album, either a listed one or a new one whose name is typed
 * into the table. Section 0 is the row for the new theme and section 1 holds the existing ones.
 * The choice is kept in outParam, which starts as a copy of inParam; the checkmarks are derived
 * from its id each time the table is reloaded. Taps on rows, typing and focus in the text field
 * all change that choice, and the finish button closes the screen with it.
 */
#include "Controllers/AlbumController/KNAlbumThemeEditorController.h"

#include "Service/KNAlbumService.h"
#include "Ui/Alert.h"

#include <QMouseEvent>

namespace {
// The text field ends markWidth before the right edge, which leaves room for the checkmark.
constexpr int longestName = 15, markWidth = 50;
}

void KNAlbumThemeEditorController::viewDidLoad()
{
    KNBaseTableViewController::viewDidLoad();
    setTitle("选择主题");
    navigationBar()->setRightItems({Button::barItem("完成", [this] { onClickFinishButton(); })});
    tableView()->setRefreshAction([this] { loadThemesData(); });
    // Until the themes arrive, the table has just the row for a new one.
    dataSource = {{AlbumTheme{NEW_THEME_ID}}, {}};
    outParam = inParam;
    // An empty id means that nothing is chosen, and a title must not remain without its theme.
    if (outParam.id.isEmpty())
        outParam.title.clear();

    // One cell is kept for the whole life of the screen and not taken from the reuse queue, so the
    // field inside it keeps its text across reloads.
    newThemeCell_ = new TableCell;
    newThemeCell_->setParent(tableView());
    field_ = new TextField(newThemeCell_, "输入新主题的名称");
    field_->setGeometry(Theme::inset, 0, width() - Theme::inset - markWidth, Theme::rowHeight - 1);
    if (outParam.isNewTheme())
        field_->setText(outParam.title);
    field_->installEventFilter(this);
    // Qt sends textEdited for the user's changes but not for setText, so filling in the name above
    // does not count as a choice. The text is cut before the choice is made.
    connect(field_, &QLineEdit::textEdited, this, [this] {
        field_->cutTo(longestName);
        chooseNewTheme();
    });
}

void KNAlbumThemeEditorController::loadThemesData()
{
    KNAlbumService::loadAlbumThemes(inParam.orgCode,
                                    guarded(this, [this](bool success, const QList<AlbumTheme> &themes) {
                                        if (success)
                                            showThemes(themes);
                                        else
                                            Alert::show("提示！", "没有获取到任何主题，您可以下拉重试.");
                                        // Needed after success and failure alike, since either
                                        // ends the refresh.
                                        tableView()->stopRefreshing();
                                    }));
}

void KNAlbumThemeEditorController::showThemes(const QList<AlbumTheme> &themes)
{
    // `themes` must hold at least one entry: the first goes to section 0, whose row is the text
    // field's, and the others to section 1.
    dataSource = {themes.first(1), themes.sliced(1)};
    // An existing theme is looked up again by its id, so that a changed title is taken over and a
    // theme no longer listed is unchosen. A new theme is left alone, as its title was typed here.
    if (!outParam.id.isEmpty() && !outParam.isNewTheme()) {
        const auto listed = std::ranges::find(themes, outParam.id, &AlbumTheme::id);
        choose(listed == themes.end() ? AlbumTheme() : *listed);
    }
    tableView()->reloadData();
}

TableCell *KNAlbumThemeEditorController::cellForRow(IndexPath path)
{
    TableCell *cell = newThemeCell_;
    if (path.section == 1) {
        cell = tableView()->dequeue("reuseExistThemeTableCell");
        cell->textLabel()->setText(rowAt(path).title);
    }
    // Set in both cases, because a reused cell may still carry the mark of its former row.
    cell->setAccessory(isChosen(path) ? TableCell::Accessory::Checkmark : TableCell::Accessory::None);
    return cell;
}

void KNAlbumThemeEditorController::didSelectRow(IndexPath path)
{
    // Tapping the chosen row again clears the choice. So does a tap on the row in section 0, whose
    // theme is chosen through its text field.
    choose(path.section == 0 || isChosen(path) ? AlbumTheme() : rowAt(path));
}

bool KNAlbumThemeEditorController::eventFilter(QObject *watched, QEvent *event)
{
    // A click into an unfocused field arrives as FocusIn and then as a press: the first chooses
    // the new theme and sets focusedByClick_, the second just clears that flag. A later left click
    // finds the flag unset and toggles the choice.
    if (watched == field_ && event->type() == QEvent::FocusIn) {
        // Focus that merely comes back, with the window or after an alert, chooses nothing.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        focusedByClick_ = reason == Qt::MouseFocusReason;
        if (focusedByClick_ || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            chooseNewTheme();
    } else if (watched == field_ && event->type() == QEvent::MouseButtonPress) {
        // The press that brought the focus has already checked the row.
        if (!std::exchange(focusedByClick_, false) && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            outParam.isNewTheme() ? choose({}) : chooseNewTheme();
    }
    // The event is passed on, so the field still places its cursor and takes the focus.
    return KNBaseTableViewController::eventFilter(watched, event);
}

bool KNAlbumThemeEditorController::isChosen(IndexPath path) const
{
    // Without the first test, a row with an empty id would appear chosen when nothing is.
    return !outParam.id.isEmpty() && rowAt(path).id == outParam.id;
}

void KNAlbumThemeEditorController::choose(const AlbumTheme &theme)
{
    outParam.id = theme.id;
    // A theme without an id clears the choice, title included. The text in the field is not
    // touched, so a typed name stays visible while another theme is chosen.
    outParam.title = theme.id.isEmpty() ? QString() : theme.title;
    tableView()->reloadData();
}

void KNAlbumThemeEditorController::onClickFinishButton()
{
    endEditing();
    // A new theme needs a name; without one the screen stays open.
    if (outParam.isNewTheme() && outParam.title.isEmpty())
        Alert::show("提示", "请选择新主题");
    else
        performSegue("closeUnwind");
}
