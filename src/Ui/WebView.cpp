/*
 * Hosts a web page in an engine that a plugin provides, and answers what the page asks of its
 * surroundings: dialogs, file choices and downloads. The constructor fills those parts of
 * `delegate`, and the first load hands the engine a pointer to it. Dialogs queue in dialogs_ and
 * show one at a time. A download enters downloads_ in startDownload, is found again by its path as
 * progress comes in, and leaves in endDownload, which keeps or removes its file. A notice and the
 * engine's widget take turns: showing one hides the other.
 */
#include "Ui/WebView.h"

#include "Common/DownloadFolder.h"
#include "Common/PhotoLibrary.h"
#include "Platform/Guarded.h"
#include "Platform/MainQueue.h"
#include "Ui/Alert.h"
#include "Ui/FileChooser.h"
#include "Ui/Hud.h"
#include "Ui/Label.h"
#include "Ui/Plugins.h"
#include "Ui/UrlOpener.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <QUrl>

WebView::WebView(QWidget *parent) : QWidget(parent)
{
    setAccessibleName("网页");
    setProperty("keepsDrags", true);
    delegate.showDialog = [this](const QString &message, bool asks, std::function<void(bool)> answer) {
        // Only the first entry opens an alert here. Later ones are shown by showDialog's own
        // callback, once the one before is answered.
        dialogs_.append({message, asks, std::move(answer)});
        if (dialogs_.size() == 1)
            showDialog();
    };
    delegate.chooseFiles = [](const WebEngine::FileRequest &request, std::function<void(const QStringList &)> answer) {
        // Where a teacher keeps what a page most often asks for.
        const QString photos = PhotoLibrary::folder();
        FileChooser::open(request, QDir(photos).exists() ? photos : QDir::homePath(), std::move(answer));
    };
    delegate.willDownload = [this](const QString &fileName) { return startDownload(fileName); };
    delegate.downloadProgress = [this](const QString &path, qint64 received, qint64 total) {
        // The path identifies a download, since two may have the same file name. Progress for a
        // path no longer listed is dropped.
        const auto found = std::ranges::find(downloads_, path, &Download::path);
        if (found != downloads_.end()) {
            found->received = received;
            found->total = total;
            showDownloads();
        }
    };
    delegate.didDownload = [this](const QString &path, WebEngine::DownloadEnd end) { endDownload(path, end); };
}

WebView::~WebView()
{
    // The engine cancels what is still coming, and removes what it has written; the file that each came into is ours.
    engine_.reset();
    for (const Download &download : std::as_const(downloads_))
        QFile::remove(download.path);
}

// Without the plugin engine_ stays null, so the next load tries again from the start.
void WebView::load(const QString &address)
{
    hideNotice();
    if (!engine_) {
        auto *create = Plugins::function<CreateWebEngine>("web", "norvedCreateWebEngine");
        if (!create) {
            showNotice("无法显示网页");
            // Posted, so that the caller hears of the failure after load has returned, as it would
            // for a page that fails.
            return MainQueue::post(guarded(this, [this] {
                if (delegate.didFinishLoad)
                    delegate.didFinishLoad(false);
            }));
        }
        engine_.reset(create(this, &delegate));
        // The view may have had its last resize before the engine existed, so the size is set here
        // too. Lowering the widget keeps the notice and the download progress above it.
        engine_->widget()->setGeometry(rect());
        engine_->widget()->lower();
        engine_->widget()->show();
    }
    engine_->load(address);
}

void WebView::showDialog()
{
    const Dialog &dialog = dialogs_.first();
    // The alert outlives the view, and the page's answer with it.
    const auto answered = [this, view = QPointer(this), answer = dialog.answer](bool confirmed) {
        // The answer comes before the entry is removed. If it makes the page open another dialog,
        // the list is not empty, so that one only queues and is shown below; with the order
        // reversed it would be shown twice. The answer may also delete the view, hence the check
        // after it.
        answer(confirmed);
        if (!view)
            return;
        dialogs_.removeFirst();
        if (!dialogs_.isEmpty())
            showDialog();
    };
    // A plain alert has one way out and reports true, which also moves the queue on.
    if (dialog.asks)
        Alert::ask({}, dialog.message, {"取消", [answered] { answered(false); }},
                   {"确定", [answered] { answered(true); }});
    else
        Alert::show({}, dialog.message, Alert::Style::Plain, "确定", [answered] { answered(true); });
}

// Before the first load there is no page, and `result` is never called.
void WebView::evaluate(const QString &script, std::function<void(const QVariant &)> result)
{
    if (engine_)
        engine_->evaluate(script, std::move(result));
}

void WebView::goBack()
{
    hideNotice();
    if (engine_)
        engine_->goBack();
}

void WebView::reload()
{
    hideNotice();
    if (engine_)
        engine_->reload();
}

// Works without an engine too, as when load finds no plugin. The label is made once and used
// again.
void WebView::showNotice(const QString &text)
{
    if (!notice_) {
        notice_ = new Label(this, {}, Theme::textSize, Theme::secondary);
        notice_->setMaximumLines(0);
        notice_->setAlignment(Qt::AlignCenter);
    }
    notice_->setText(text);
    placeNotice();
    notice_->show();
    if (engine_)
        engine_->widget()->hide();
}

void WebView::hideNotice()
{
    if (notice_)
        notice_->hide();
    if (engine_)
        engine_->widget()->show();
}

void WebView::placeNotice()
{
    if (notice_)
        notice_->setGeometry(rect().adjusted(Theme::inset, 0, -Theme::inset, 0));
}

// Returning an empty path refuses the download, so the alert is the only trace of it. Otherwise
// the entry is listed before the engine gets the path, ready for its first progress.
QString WebView::startDownload(const QString &fileName)
{
    QString failure;
    const QString path = DownloadFolder::reserve(fileName, &failure);
    if (path.isEmpty()) {
        Alert::show({}, fileName + " 无法保存到 " + DownloadFolder::shown(DownloadFolder::folder()) + "：" + failure,
                    Alert::Style::Plain, "确定");
        return {};
    }
    downloads_.append({.path = path, .fileName = fileName});
    showDownloads();
    return path;
}

void WebView::endDownload(const QString &path, WebEngine::DownloadEnd end)
{
    const auto found = std::ranges::find(downloads_, path, &Download::path);
    if (found == downloads_.end())
        return;
    // Copied, because erasing the entry ends the life of what `found` points to.
    const QString fileName = found->fileName;
    downloads_.erase(found);
    showDownloads();
    // Stands when the engine could not write the file, since keep() is not called then to give a
    // reason of its own.
    QString failure = "无法写入文件";
    const QString kept =
        end == WebEngine::DownloadEnd::Whole ? DownloadFolder::keep(path, fileName, &failure) : QString();
    // Empty in two cases: the download did not arrive whole, or it did but could not be kept.
    // Either way the file at `path` is removed.
    if (kept.isEmpty()) {
        QFile::remove(path);
        const QString message =
            end == WebEngine::DownloadEnd::BrokeOff
                ? fileName + " 下载不下来，请稍候重试！"
                : fileName + " 无法保存到 " + DownloadFolder::shown(QFileInfo(path).path()) + "：" + failure;
        Alert::show({}, message, Alert::Style::Plain, "确定");
        return;
    }
    // The path becomes a percent-encoded file URL, since UrlOpener::openOnDesktop turns down text
    // that has no scheme in front.
    Alert::ask({}, "已保存到 " + DownloadFolder::shown(kept), {"关闭", {}},
               {"打开", [kept] { UrlOpener::openURL(QUrl::fromLocalFile(kept).toString(QUrl::FullyEncoded)); }});
}

// Rebuilds the whole text from downloads_, one line for each, so call it after every change to the
// list.
void WebView::showDownloads()
{
    if (downloads_.isEmpty()) {
        if (downloadProgress_)
            downloadProgress_->dismiss();
        return;
    }
    QStringList lines;
    // 1500000 of 4000000 bytes reads 37%, as the division drops the fraction. A total of -1 or 0
    // falls through to the byte count, and below 1024 bytes the name stands alone.
    for (const Download &download : std::as_const(downloads_)) {
        // A share where the size is known, and otherwise what has come, from the first kilobyte on.
        const QString done =
            download.total > 0 ? ' ' + QString::number(download.received * 100 / download.total) + '%'
            : download.received >= 1024
                ? ' ' + QLocale::c().formattedDataSize(download.received, 1, QLocale::DataSizeTraditionalFormat)
                : QString();
        lines << "正在下载 " + download.fileName + done;
    }
    if (!downloadProgress_) {
        downloadProgress_ = Hud::progress(this);
        // The page goes on while its files come.
        downloadProgress_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    downloadProgress_->setText(lines.join('\n'));
}

// No layout is in use, so the children are fitted by hand.
void WebView::resizeEvent(QResizeEvent *)
{
    if (engine_)
        engine_->widget()->setGeometry(rect());
    placeNotice();
}

// Seen where the engine's widget is not: before the first load and behind a notice.
void WebView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::row);
}
