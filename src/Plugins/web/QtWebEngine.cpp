#include "Ui/WebEngine.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QNetworkCookie>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QWebEngineCertificateError>
#include <QWebEngineCookieStore>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <unistd.h>

#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
// Qt WebEngine 6.4's part of a page's picture that its compositor's thread tells of each frame drawn, as the engine's
// own header declares it (it ships no such header).
namespace QtWebEngineCore {
class Compositor {
public:
    class Observer;
    struct Binding {
        quint32 clientId;
        quint32 sinkId;
        Compositor *compositor;
        Observer *observer;
    };
    class Observer {
    public:
        void unbind();
        virtual void readyToSwap() = 0;

    protected:
        Observer() = default;
        ~Observer() = default;

    public:
        Binding *binding = nullptr;
    };
};
} // namespace QtWebEngineCore
#endif

namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
/// How the engine's picture item is laid out: a Quick item, then an interface of the engine, then the observer.
struct DelegateShape {
    virtual ~DelegateShape() = default;
};
struct PictureItemShape : QQuickItem, DelegateShape, QtWebEngineCore::Compositor::Observer {
    void readyToSwap() override {}
};

/// Qt WebEngine 6.4 takes a page's picture away from its compositor only in the base destructor of the picture item,
/// when the item is already half destroyed: the compositor's thread, drawing a frame that a tap set off, may then call
/// it and end the process ("pure virtual method called"). Taking every picture away beforehand, while the items are
/// whole, leaves that thread nobody to call, however late the view goes. The engine's own classes carry no type
/// information, so the sanitizer's check of each access by type would refuse them all: the layout alone guides here.
[[gnu::no_sanitize("vptr")]] void detachFromCompositor(QQuickItem *item)
{
    for (QQuickItem *child : item->childItems())
        detachFromCompositor(child);
    // Asked here rather than through an inline helper of Qt's, which the sanitizer would check.
    if (qstrcmp(item->metaObject()->className(), "QtWebEngineCore::RenderWidgetHostViewQtDelegateItem") != 0)
        return;
    QtWebEngineCore::Compositor::Observer *observer = static_cast<PictureItemShape *>(item);
    // Bound as the engine binds it: anything else would mean another layout, and then nothing is touched.
    if (observer->binding && observer->binding->observer == observer)
        observer->unbind();
}

void detachFromCompositor(const QWebEngineView &view)
{
    // The page's picture, and those of its pop-ups.
    for (const QQuickWidget *widget : view.findChildren<QQuickWidget *>())
        detachFromCompositor(widget->quickWindow()->contentItem());
}
#else
void detachFromCompositor(const QWebEngineView &) {}
#endif

WebEngine::DownloadEnd endOf(const QWebEngineDownloadRequest &download)
{
    using enum WebEngine::DownloadEnd;
    if (download.state() == QWebEngineDownloadRequest::DownloadCompleted)
        return Whole;
    // The engine numbers the faults of the file below those of the network, the server and the user.
    const auto reason = download.interruptReason();
    return reason != QWebEngineDownloadRequest::NoReason && reason < QWebEngineDownloadRequest::NetworkFailed
               ? NotWritten
               : BrokeOff;
}

QString textOf(const QUrl &url)
{
    return QString::fromLatin1(url.toEncoded());
}

/// Readies the engine once, before its first page.
void prepareEngine()
{
    static const bool ready = [] {
        // With the default API the window would be destroyed and made anew for the first page.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        // The engine's report on its graphics reads a shared OpenGL context, and crashes since there is none.
        QLoggingCategory::setFilterRules("qt.webenginecontext=false");
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") +
                           " --disable-gpu --disable-logging --enable-features=OverlayScrollbar";
        if (geteuid() == 0)
            flags += " --no-sandbox"; // Chromium's sandbox refuses to run as root
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
        // The engine's processes read a file's name in the encoding of the locale that they start in: under one of
        // plain ASCII, as a bare session sets it, a file chosen from a folder of Chinese name comes to the page with
        // no name. Qt itself reads names as UTF-8 whatever the locale; so do they.
        const auto isUtf8 = [](const QByteArray &locale) {
            const QByteArray lower = locale.toLower();
            return lower.contains("utf-8") || lower.contains("utf8");
        };
        if (const QByteArray all = qgetenv("LC_ALL"); !all.isEmpty() && !isUtf8(all))
            qputenv("LC_ALL", "C.UTF-8");
        else if (all.isEmpty() &&
                 !isUtf8(qEnvironmentVariableIsEmpty("LC_CTYPE") ? qgetenv("LANG") : qgetenv("LC_CTYPE")))
            qputenv("LC_CTYPE", "C.UTF-8");
        return true;
    }();
    Q_UNUSED(ready);
}

/// The cookies of every page, for the run, so that a page made later starts with what the others were given.
QList<QNetworkCookie> &cookieJar()
{
    static QList<QNetworkCookie> cookies;
    return cookies;
}

/// An off-the-record profile of the page's own, that goes with it: nothing reaches the disk, and each download that
/// it reports is the page's. The engine reports one that its page started and that comes once the page has gone to
/// the other pages of its profile, with no page to tell, and asking it for its page would crash. Cookies pass from
/// one profile to those made after it through the jar.
QWebEngineProfile *makeProfile()
{
    prepareEngine();
    auto *made = new QWebEngineProfile;
    made->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
    made->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    // The engine's own PDF viewer, so that a PDF that a link opens shows in the page rather than downloads.
    made->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    QWebEngineCookieStore *store = made->cookieStore();
    for (const QNetworkCookie &cookie : std::as_const(cookieJar()))
        store->setCookie(cookie);
    QObject::connect(store, &QWebEngineCookieStore::cookieAdded, made, [](const QNetworkCookie &cookie) {
        QList<QNetworkCookie> &jar = cookieJar();
        jar.removeIf([&](const QNetworkCookie &kept) { return kept.hasSameIdentifier(cookie); });
        jar.append(cookie);
    });
    QObject::connect(store, &QWebEngineCookieStore::cookieRemoved, made, [](const QNetworkCookie &cookie) {
        cookieJar().removeIf([&](const QNetworkCookie &kept) { return kept.hasSameIdentifier(cookie); });
    });
    return made;
}

class Rewriter : public QWebEngineUrlRequestInterceptor {
public:
    Rewriter(QObject *parent, const WebEngine::Delegate *const &delegate)
        : QWebEngineUrlRequestInterceptor(parent), delegate_(delegate)
    {
    }

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const auto type = info.resourceType();
        if (!delegate_->rewriteRequest || (type != QWebEngineUrlRequestInfo::ResourceTypeMainFrame &&
                                           type != QWebEngineUrlRequestInfo::ResourceTypeSubFrame))
            return;
        const QString asked = textOf(info.requestUrl());
        if (const QString wanted = delegate_->rewriteRequest(asked); wanted != asked)
            info.redirect(QUrl(wanted));
    }

private:
    const WebEngine::Delegate *const &delegate_;
};

class Page : public QWebEnginePage {
public:
    Page(QObject *parent, const WebEngine::Delegate *delegate)
        : QWebEnginePage(makeProfile(), parent), delegate_(delegate)
    {
        // Deleted once the page's own destructor has ended, as the engine asks.
        profile()->setParent(this);
        setUrlRequestInterceptor(new Rewriter(this, delegate_));
        // Later, because the page cannot start a navigation from inside this signal.
        connect(this, &QWebEnginePage::newWindowRequested, this, [this](const QWebEngineNewWindowRequest &request) {
            QMetaObject::invokeMethod(
                this, [this, url = request.requestedUrl()] { load(url); }, Qt::QueuedConnection);
        });
        connect(this, &QWebEnginePage::loadStarted, this, [this] {
            isLoading = true;
            refusedHost_.clear();
        });
        // Left as it is, the engine refuses the certificate; the page is told of it once its load has failed.
        connect(this, &QWebEnginePage::certificateError, this,
                [this](const QWebEngineCertificateError &error) { refusedHost_ = error.url().host(); });
        connect(profile(), &QWebEngineProfile::downloadRequested, this, &Page::placeDownload);
        connect(this, &QWebEnginePage::loadFinished, this, [this](bool ok) {
            isLoading = false;
            if (delegate_->didFinishLoad)
                delegate_->didFinishLoad(ok);
            if (!ok && !refusedHost_.isEmpty() && refusedHost_ == requestedUrl().host() &&
                delegate_->didRefuseCertificate)
                delegate_->didRefuseCertificate();
        });
    }

    bool isLoading = false;

    /// For a view that goes while its page waits for an answer: the page cannot be deleted inside its own call.
    void outliveViewIfAsking()
    {
        if (!asking_)
            return;
        static const WebEngine::Delegate nobody{
            .showDialog = [](const QString &, bool, const std::function<void(bool)> &) {}};
        delegate_ = &nobody;
        setParent(nullptr);
        asking_->exit(0);
    }

    /// Stops the downloads under way, without a word to the delegate; the engine removes what they have written.
    void cancelDownloads()
    {
        for (const auto &[path, download] : std::exchange(downloads_, {}).values()) {
            if (download) {
                download->disconnect(this);
                download->cancel();
            }
        }
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override
    {
        if (delegate_->shouldStartLoad)
            return delegate_->shouldStartLoad(textOf(url));
        return url.scheme() == u"http" || url.scheme() == u"https" || url.scheme() == u"about";
    }

    void javaScriptAlert(const QUrl &, const QString &message) override
    {
        delegate_->showDialog(message, false, [](bool) {});
    }

    bool javaScriptConfirm(const QUrl &, const QString &message) override
    {
        return waitForAnswer<bool>(
            [&](const std::function<void(const bool &)> &answer) { delegate_->showDialog(message, true, answer); });
    }

    QStringList chooseFiles(FileSelectionMode mode, const QStringList &, const QStringList &accepted) override
    {
        if (!delegate_->chooseFiles ||
            (mode != FileSelectOpen && mode != FileSelectOpenMultiple && mode != FileSelectUploadFolder))
            return {};
        const WebEngine::FileRequest request{
            .multiple = mode == FileSelectOpenMultiple, .folder = mode == FileSelectUploadFolder, .accepted = accepted};
        return waitForAnswer<QStringList>(
            [&](const std::function<void(const QStringList &)> &answer) { delegate_->chooseFiles(request, answer); });
    }

    bool javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *) override { return false; }

    // A page's own messages carry its address, and with it the token.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}

private:
    void placeDownload(QWebEngineDownloadRequest *download)
    {
        const quint32 id = download->id();
        // The engine takes up a download that broke off and asks again where it goes: where it went before.
        const QString path = downloads_.contains(id)   ? downloads_[id].first
                             : delegate_->willDownload ? delegate_->willDownload(download->suggestedFileName())
                                                       : QString();
        if (path.isEmpty())
            return download->cancel();
        downloads_[id] = {path, download};
        download->setDownloadDirectory(QFileInfo(path).absolutePath());
        download->setDownloadFileName(QFileInfo(path).fileName());
        connect(download, &QWebEngineDownloadRequest::receivedBytesChanged, this, [this, download, path] {
            if (delegate_->downloadProgress)
                delegate_->downloadProgress(path, download->receivedBytes(), download->totalBytes());
        });
        connect(download, &QWebEngineDownloadRequest::stateChanged, this,
                [this, download, id, path](QWebEngineDownloadRequest::DownloadState state) {
                    if (state == QWebEngineDownloadRequest::DownloadRequested ||
                        state == QWebEngineDownloadRequest::DownloadInProgress ||
                        downloads_.value(id).second != download)
                        return;
                    downloads_.remove(id);
                    download->disconnect(this);
                    if (delegate_->didDownload)
                        delegate_->didDownload(path, endOf(*download));
                });
        download->accept();
    }

    /// Runs `ask` and turns the events until it has been answered, since the engine wants the answer before its call
    /// returns. A view that goes meanwhile leaves the default answer.
    template <class Answer>
    Answer waitForAnswer(const std::function<void(const std::function<void(const Answer &)> &)> &ask)
    {
        if (!parent())
            return {};
        QEventLoop loop;
        const QPointer<QEventLoop> outer = std::exchange(asking_, &loop);
        auto given = std::make_shared<Answer>();
        ask([waiting = asking_, given](const Answer &answer) {
            if (!waiting)
                return;
            *given = answer;
            waiting->exit(0);
        });
        loop.exec();
        asking_ = outer;
        // The view went meanwhile: the calls that wait further out end too, and the last deletes the page.
        if (!parent() && asking_)
            asking_->exit(0);
        else if (!parent())
            deleteLater();
        return *given;
    }

    const WebEngine::Delegate *delegate_;
    QPointer<QEventLoop> asking_;
    /// The downloads under way, by the engine's id: where each goes.
    QHash<quint32, std::pair<QString, QPointer<QWebEngineDownloadRequest>>> downloads_;
    /// The host whose certificate did not check out in the load under way, if one did not.
    QString refusedHost_;
};

class QtWebEngine : public WebEngine {
public:
    QtWebEngine(QWidget *parent, const Delegate *delegate)
    {
        prepareEngine();
        view_ = std::make_unique<QWebEngineView>(parent);
        view_->setPage(new Page(view_.get(), delegate));
        view_->setContextMenuPolicy(Qt::NoContextMenu);
    }

    ~QtWebEngine() override
    {
        static_cast<Page *>(view_->page())->cancelDownloads();
        detachFromCompositor(*view_);
        static_cast<Page *>(view_->page())->outliveViewIfAsking();
    }

    QWidget *widget() override { return view_.get(); }
    void load(const QString &address) override
    {
        // The engine starts the navigation, and says so, a little later.
        static_cast<Page *>(view_->page())->isLoading = true;
        view_->load(QUrl(address));
    }
    QString address() const override { return textOf(view_->url()); }
    bool isLoading() const override { return static_cast<const Page *>(view_->page())->isLoading; }
    bool canGoBack() const override { return view_->history()->canGoBack(); }
    void goBack() override { view_->back(); }
    void reload() override { view_->reload(); }

    void evaluate(const QString &script, std::function<void(const QVariant &)> result) override
    {
        if (result)
            view_->page()->runJavaScript(script, result);
        else
            view_->page()->runJavaScript(script);
    }

private:
    std::unique_ptr<QWebEngineView> view_;
};

} // namespace

extern "C" Q_DECL_EXPORT WebEngine *norvedCreateWebEngine(QWidget *parent, const WebEngine::Delegate *delegate)
{
    return new QtWebEngine(parent, delegate);
}
