#pragma once

#include "Ui/NavigationController.h"
#include "Ui/WebEngine.h"

/// Picks files, or a folder, from the disk for a page's file input: one screen a folder, from the home folder down
/// to the one that it starts in, presented over the window.
class FileChooser : public NavigationController {
public:
    /// `chosen` runs once, with absolute paths, or with none when the teacher cancels or the chooser goes.
    static void open(const WebEngine::FileRequest &request, const QString &startFolder,
                     std::function<void(const QStringList &)> chosen);
    ~FileChooser() override;

    const WebEngine::FileRequest &request() const { return request_; }
    /// Whether a file is shown: every one, unless the request accepts only some.
    bool accepts(const QString &path) const;

    /// For several files: what has been marked so far, in the order of marking.
    const QStringList &marked() const { return marked_; }
    void setMarked(const QString &path, bool marked);

    /// Hands `paths` over, none for a cancel, and closes.
    void finish(const QStringList &paths);

private:
    FileChooser(const WebEngine::FileRequest &request, std::function<void(const QStringList &)> chosen);

    WebEngine::FileRequest request_;
    std::function<void(const QStringList &)> chosen_;
    QStringList marked_;
};
