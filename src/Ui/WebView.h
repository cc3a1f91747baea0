#pragma once

#include "Ui/WebEngine.h"

#include <QPointer>

class Hud;
class Label;

#include <memory>

/// A web page. The engine starts at the first `load`; if it cannot, that load fails and the view says so. A file that
/// the page sends to be kept goes into the download folder, with its progress over the page, and then an alert says
/// where it is; one still coming when the view goes is cancelled and leaves nothing behind.
class WebView : public QWidget {
public:
    explicit WebView(QWidget *parent = nullptr);
    ~WebView() override;

    void load(const QString &address);
    QString address() const { return engine_ ? engine_->address() : QString(); }
    bool isLoading() const { return engine_ && engine_->isLoading(); }
    void evaluate(const QString &script, std::function<void(const QVariant &)> result = {});
    bool canGoBack() const { return engine_ && engine_->canGoBack(); }
    void goBack();
    void reload();
    /// Shows `text` in place of the page until the next `load`, `goBack` or `reload`.
    void showNotice(const QString &text);

    WebEngine::Delegate delegate;

protected:
    void resizeEvent(QResizeEvent *) override;
    void paintEvent(QPaintEvent *) override;

private:
    struct Download {
        QString path;
        QString fileName;
        qint64 received = 0;
        /// -1 while unknown.
        qint64 total = -1;
    };

    struct Dialog {
        QString message;
        bool asks;
        std::function<void(bool)> answer;
    };

    /// The first of `dialogs_`, which stays first until it is answered.
    void showDialog();
    void hideNotice();
    void placeNotice();
    QString startDownload(const QString &fileName);
    void endDownload(const QString &path, WebEngine::DownloadEnd end);
    void showDownloads();

    std::unique_ptr<WebEngine> engine_;
    /// Those under way, oldest first, each in a file of its own until it is whole.
    QList<Download> downloads_;
    QPointer<Hud> downloadProgress_;
    /// What stands in place of the page: why it cannot be shown.
    Label *notice_ = nullptr;
    /// The page's alerts and questions in its order: the first shows, the others wait for it to be answered, since
    /// each would cover the one before.
    QList<Dialog> dialogs_;
};
