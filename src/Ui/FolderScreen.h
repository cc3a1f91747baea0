#pragma once

#include "Ui/TableScreen.h"

#include <QFileInfo>

class Button;
class FileChooser;
class Label;

/// One folder of the file chooser: its sub-folders, then the files that the chooser accepts, by name.
class FolderScreen : public TableScreen {
public:
    FolderScreen(FileChooser *chooser, const QString &path);

    int numberOfRows(int) override { return int(entries_.size()); }
    TableCell *cellForRow(IndexPath path) override;
    int heightForRow(IndexPath) override { return Theme::headRowHeight; }
    void didSelectRow(IndexPath path) override;

    /// Cancels the whole chooser from its first folder.
    bool goBack() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void layoutSubviews() override;

private:
    void updateDone();

    FileChooser *chooser_;
    QString path_;
    QFileInfoList entries_;
    /// Why the folder shows nothing.
    Label *empty_ = nullptr;
    /// "完成" for several files, "选择此文件夹" for a folder; none for one file, which a tap chooses.
    Button *done_ = nullptr;
};
