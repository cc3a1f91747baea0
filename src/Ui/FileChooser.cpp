/*
 * Builds the stack of folder screens for a file request, decides which files fit it, and holds the
 * marks that those screens share. The result leaves through `chosen_`, which is emptied before it
 * is called, so that `finish()` and the destructor together report only once.
 */
#include "Ui/FileChooser.h"

#include "Ui/FolderScreen.h"
#include "Ui/Window.h"

#include <QDir>
#include <QMimeDatabase>

FileChooser::FileChooser(const WebEngine::FileRequest &request, std::function<void(const QStringList &)> chosen)
    : request_(request), chosen_(std::move(chosen))
{
}

void FileChooser::open(const WebEngine::FileRequest &request, const QString &startFolder,
                       std::function<void(const QStringList &)> chosen)
{
    auto *chooser = new FileChooser(request, std::move(chosen));
    // Back leads up from the start, as far as the home folder, or the root for a folder outside it.
    const QString start = QDir(startFolder).absolutePath(), home = QDir::homePath();
    // The slash matters: with the home /home/ann, the folder /home/anna is outside and leads up to
    // the root.
    const QString top = start == home || start.startsWith(home + '/') ? home : QDir::rootPath();
    QStringList folders{start};
    // From /home/ann/a/b this gives /home/ann, /home/ann/a and /home/ann/a/b, pushed in that
    // order, so the start folder ends on top.
    for (QDir folder(start); folder.absolutePath() != top && folder.cdUp();)
        folders.prepend(folder.absolutePath());
    for (const QString &folder : folders)
        chooser->pushViewController(new FolderScreen(chooser, folder), false);
    Window::current().present(chooser);
}

FileChooser::~FileChooser()
{
    if (chosen_)
        std::exchange(chosen_, {})({});
}

bool FileChooser::accepts(const QString &path) const
{
    if (request_.accepted.isEmpty())
        return true;
    // By the name alone, as the page's own check goes, and without reading every file of the folder.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    // Ancestors count too: a type derived from text/plain matches "text/".
    const auto isOf = [&type](const QString &group) {
        return type.name().startsWith(group) ||
               std::ranges::any_of(type.allAncestors(), [&](const QString &name) { return name.startsWith(group); });
    };
    return std::ranges::any_of(request_.accepted, [&](const QString &accepted) {
        if (accepted.startsWith('.'))
            return path.endsWith(accepted, Qt::CaseInsensitive);
        if (accepted.endsWith("/*"))
            return isOf(accepted.chopped(1));
        return !accepted.isEmpty() && type.inherits(accepted);
    });
}

void FileChooser::setMarked(const QString &path, bool marked)
{
    // Removing first keeps a path from being listed twice; marking it again moves it to the end.
    marked_.removeAll(path);
    if (marked)
        marked_ << path;
}

void FileChooser::finish(const QStringList &paths)
{
    if (!chosen_)
        return;
    // Taken out before `dismiss()`, so that the destructor finds nothing left to report, and held
    // locally for the call after it.
    const auto chosen = std::exchange(chosen_, {});
    dismiss();
    chosen(paths);
}
