/*
 * Lists one folder and turns taps into steps further in, marks or a final choice. The entries are
 * read once when the view loads, and rows index into that list. Marks live in the shared
 * `FileChooser`, so each screen of the stack sees the same ones, and both a choice and a cancel go
 * through its `finish()`. A request for a folder or for several files adds a bottom bar whose
 * button confirms; a single file is handed over by the tap itself.
 */
#include "Ui/FolderScreen.h"

#include "Ui/Button.h"
#include "Ui/FileChooser.h"
#include "Ui/Panel.h"

#include <QDateTime>
#include <QDir>
#include <QMimeDatabase>

namespace {

constexpr int barButtonWidth = 110, barButtonHeight = 32;

// Kilobytes are cut to whole numbers, megabytes keep one decimal: 1023 gives "1023 B", 1536 gives
// "1 KB" and 1572864 gives "1.5 MB". Larger sizes stay in megabytes.
QString sizeText(qint64 bytes)
{
    constexpr qint64 kilo = 1024, mega = kilo * kilo;
    if (bytes < kilo)
        return QString("%1 B").arg(bytes);
    return bytes < mega ? QString("%1 KB").arg(bytes / kilo) : QString("%1 MB").arg(double(bytes) / mega, 0, 'f', 1);
}

QString imageNameOf(const QFileInfo &entry)
{
    if (entry.isDir())
        return "file_folder";
    // Goes by the file name alone, so no file is opened to draw its row.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(entry, QMimeDatabase::MatchExtension);
    return type.name().startsWith("image/") ? "file_picture" : "file_document";
}

} // namespace

FolderScreen::FolderScreen(FileChooser *chooser, const QString &path) : chooser_(chooser), path_(path)
{
    // Before it loads, since the folders further in take their back button's title from here.
    const QDir folder(path_);
    setTitle(path_ == QDir::homePath() ? "主文件夹" : folder.isRoot() ? "本机" : folder.dirName());
    setBackButtonTitle(title());
}

void FolderScreen::viewDidLoad()
{
    const QDir folder(path_);
    navigationBar()->setRightItems({Button::barItem("取消", [this] { chooser_->finish({}); })});

    const bool folders = chooser_->request().folder;
    entries_ = folder.entryInfoList(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot,
                                    QDir::DirsFirst | QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    // Where a folder is asked for, its files show what it holds.
    if (!folders)
        entries_.removeIf(
            [this](const QFileInfo &entry) { return !entry.isDir() && !chooser_->accepts(entry.filePath()); });
    // An unreadable folder also yields no entries, so readability is tested first to tell it from
    // one that is really empty.
    if (entries_.isEmpty()) {
        empty_ = new Label(this,
                           !folder.isReadable() ? "无法打开此文件夹"
                           : folders            ? "此文件夹是空的"
                                                : "此文件夹中没有可选的文件",
                           Theme::textSize, Theme::secondary);
        empty_->setAlignment(Qt::AlignCenter);
    }

    if (folders || chooser_->request().multiple) {
        auto *bar = new Panel(this, Theme::row);
        bar->resize(width(), Theme::tabBarHeight);
        (new Panel(bar, Theme::hairline))->setGeometry(0, 0, width(), 1);
        // The conditional makes a list of its own, so what `finish()` passes on does not refer to
        // the chooser's `marked_`.
        done_ = Button::operation(bar, "btn_green", {}, [this] {
            chooser_->finish(chooser_->request().folder ? QStringList{path_} : chooser_->marked());
        });
        done_->setGeometry(width() - Theme::inset - barButtonWidth, (bar->height() - barButtonHeight) / 2,
                           barButtonWidth, barButtonHeight);
        setBottomView(bar);
    }
    tableView()->reloadData();
}

void FolderScreen::viewWillAppear()
{
    // Files marked in a folder further in count here too.
    updateDone();
}

void FolderScreen::layoutSubviews()
{
    // The base class comes first, because the label is placed by the table's geometry.
    TableScreen::layoutSubviews();
    if (empty_)
        empty_->setGeometry(tableView()->geometry().adjusted(Theme::inset, 0, -Theme::inset, 0));
}

void FolderScreen::updateDone()
{
    // Without a bottom bar there is no button to update.
    if (!done_)
        return;
    const qsizetype marked = chooser_->marked().size();
    done_->setText(chooser_->request().folder ? "选择此文件夹"
                   : marked == 0              ? "完成"
                                              : QString("完成(%1)").arg(marked));
    // A folder can be confirmed at once, even an empty one; several files need at least one mark.
    done_->setEnabled(chooser_->request().folder || marked > 0);
}

TableCell *FolderScreen::cellForRow(IndexPath path)
{
    const QFileInfo &entry = entries_[path.row];
    // A dequeued cell may have shown another entry, so every property that varies by row is set
    // again, including the plain colour and the missing accessory.
    auto *cell = tableView()->dequeue<TableCell>({}, TableCell::Style::Subtitle);
    cell->imageView()->setImage(Image::named(imageNameOf(entry)));
    cell->textLabel()->setText(entry.fileName());
    // A file of a folder that is asked for cannot be chosen alone.
    const bool choosable = entry.isDir() || !chooser_->request().folder;
    cell->textLabel()->setColor(choosable ? Theme::text : Theme::secondary);
    cell->setHighlights(choosable);
    // The C locale keeps the date's digits the same whatever language the system uses.
    const QString changed = QLocale::c().toString(entry.lastModified(), "yyyy-MM-dd HH:mm");
    cell->detailTextLabel()->setText(entry.isDir() ? changed : sizeText(entry.size()) + "  " + changed);
    // Marks are compared as strings, so this must be the same absolute path that `didSelectRow()`
    // stores.
    cell->setAccessory(entry.isDir()                                           ? TableCell::Accessory::Disclosure
                       : chooser_->marked().contains(entry.absoluteFilePath()) ? TableCell::Accessory::Checkmark
                                                                               : TableCell::Accessory::None);
    return cell;
}

void FolderScreen::didSelectRow(IndexPath path)
{
    const QFileInfo &entry = entries_[path.row];
    const QString chosen = entry.absoluteFilePath();
    if (entry.isDir())
        return navigationController()->pushViewController(new FolderScreen(chooser_, chosen));
    if (chooser_->request().folder)
        return;
    if (!chooser_->request().multiple)
        return chooser_->finish({chosen});
    // A second tap takes the mark away. The row is then reloaded for its checkmark and the button
    // for its count.
    chooser_->setMarked(chosen, !chooser_->marked().contains(chosen));
    tableView()->reloadRow(path);
    updateDone();
}

bool FolderScreen::goBack()
{
    // Only the bottom screen of the stack cancels; any other leaves the step back to the base
    // class.
    if (navigationController()->childScreens().value(0) != this)
        return TableScreen::goBack();
    chooser_->finish({});
    return true;
}
