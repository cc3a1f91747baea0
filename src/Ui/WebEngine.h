#pragma once

#include <QWidget>
#include <functional>

/// What the web plugin provides. Addresses are plain, percent-encoded text.
class WebEngine {
public:
    /// How a download ended: whole, broken off by the server or the network, or not written, for want of room or of
    /// rights.
    enum class DownloadEnd { Whole, BrokeOff, NotWritten };

    /// What a page's file input asks for.
    struct FileRequest {
        /// Several files rather than one.
        bool multiple = false;
        /// A folder, whose files the page then reads.
        bool folder = false;
        /// As its accept attribute lists them: MIME types such as "image/*", or name endings such as ".pdf".
        QStringList accepted;
    };

    struct Delegate {
        /// Asked before each navigation of the page or a frame, whatever its scheme; a malformed address is empty.
        /// Without it only web addresses load.
        std::function<bool(const QString &address)> shouldStartLoad;
        /// May give another address for a page or frame request that was allowed.
        std::function<QString(const QString &address)> rewriteRequest;
        std::function<void(bool ok)> didFinishLoad;
        /// Right after a page's `didFinishLoad(false)`, when it failed because its server's certificate does not
        /// check out.
        std::function<void()> didRefuseCertificate;
        /// A page's alert or confirm. A confirm waits until `answer` is called.
        std::function<void(const QString &message, bool asks, std::function<void(bool)> answer)> showDialog;
        /// A file that the page sends to be kept rather than shown, such as an attachment, under the name that its
        /// response, its link or its address gives it. Gives the path to write it to, which must be the download's
        /// alone, or an empty text to refuse it. Without it every download is refused.
        std::function<QString(const QString &fileName)> willDownload;
        /// As the download to `path` comes; `total` is -1 while the server does not say.
        std::function<void(const QString &path, qint64 received, qint64 total)> downloadProgress;
        /// Once, when the download to `path` has ended. Not called for one that ends because the engine goes, which
        /// cancels its own.
        std::function<void(const QString &path, DownloadEnd end)> didDownload;
        /// A page's file input. The page waits until `answer` is called, with no path for a cancel.
        std::function<void(const FileRequest &request, std::function<void(const QStringList &paths)> answer)>
            chooseFiles;
    };

    virtual ~WebEngine() = default;

    /// A child of the parent that the engine was made with.
    virtual QWidget *widget() = 0;
    virtual void load(const QString &address) = 0;
    virtual QString address() const = 0;
    /// From the start of a page's navigation until it has loaded or failed.
    virtual bool isLoading() const = 0;
    virtual void evaluate(const QString &script, std::function<void(const QVariant &)> result) = 0;
    virtual bool canGoBack() const = 0;
    virtual void goBack() = 0;
    virtual void reload() = 0;
};

/// The plugin's "norvedCreateWebEngine". The delegate must outlive the engine.
using CreateWebEngine = WebEngine *(QWidget *parent, const WebEngine::Delegate *delegate);
