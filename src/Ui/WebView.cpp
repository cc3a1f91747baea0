#include "Ui/WebView.h"

#include "Common/PhotoLibrary.h"
#include "Platform/Guarded.h"
#include "Platform/MainQueue.h"
#include "Ui/Alert.h"
#include "Ui/FileChooser.h"
#include "Ui/Label.h"
#include "Ui/Plugins.h"

#include <QDir>
#include <QPainter>

WebView::WebView(QWidget *parent) : QWidget(parent)
{
    setAccessibleName("网页");
    setProperty("keepsDrags", true);
    delegate.showDialog = [this](const QString &message, bool asks, std::function<void(bool)> answer) {
        dialogs_.append({message, asks, std::move(answer)});
        if (dialogs_.size() == 1)
            showDialog();
    };
    delegate.chooseFiles = [](const WebEngine::FileRequest &request, std::function<void(const QStringList &)> answer) {
        // Where a teacher keeps what a page most often asks for.
        const QString photos = PhotoLibrary::folder();
        FileChooser::open(request, QDir(photos).exists() ? photos : QDir::homePath(), std::move(answer));
    };
}

WebView::~WebView() = default;

void WebView::load(const QString &address)
{
    hideNotice();
    if (!engine_) {
        auto *create = Plugins::function<CreateWebEngine>("web", "norvedCreateWebEngine");
        if (!create) {
            showNotice("无法显示网页");
            return MainQueue::post(guarded(this, [this] {
                if (delegate.didFinishLoad)
                    delegate.didFinishLoad(false);
            }));
        }
        engine_.reset(create(this, &delegate));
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
        answer(confirmed);
        if (!view)
            return;
        dialogs_.removeFirst();
        if (!dialogs_.isEmpty())
            showDialog();
    };
    if (dialog.asks)
        Alert::ask({}, dialog.message, {"取消", [answered] { answered(false); }},
                   {"确定", [answered] { answered(true); }});
    else
        Alert::show({}, dialog.message, Alert::Style::Plain, "确定", [answered] { answered(true); });
}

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

void WebView::resizeEvent(QResizeEvent *)
{
    if (engine_)
        engine_->widget()->setGeometry(rect());
    placeNotice();
}

void WebView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::row);
}
