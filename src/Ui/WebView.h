#pragma once

#include "Ui/WebEngine.h"

class Label;

#include <memory>

/// A web page. The engine starts at the first `load`; if it cannot, that load fails and the view says so.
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
    struct Dialog {
        QString message;
        bool asks;
        std::function<void(bool)> answer;
    };

    /// The first of `dialogs_`, which stays first until it is answered.
    void showDialog();
    void hideNotice();
    void placeNotice();

    std::unique_ptr<WebEngine> engine_;
    /// What stands in place of the page: why it cannot be shown.
    Label *notice_ = nullptr;
    /// The page's alerts and questions in its order: the first shows, the others wait for it to be answered, since
    /// each would cover the one before.
    QList<Dialog> dialogs_;
};
