#include <QJsonValue>
#include <QWebEngineView>

/// The script finds the page's corner on the screen in `corner`.
extern "C" Q_DECL_EXPORT void runInPage(QWidget *view, const QString &script,
                                        const std::function<void(const QJsonValue &)> &answer)
{
    const QPoint corner = view->mapToGlobal(QPoint());
    static_cast<QWebEngineView *>(view)->page()->runJavaScript(
        QString("{ const corner = [%1, %2];").arg(corner.x()).arg(corner.y()) + script + '}',
        [answer](const QVariant &value) { answer(QJsonValue::fromVariant(value)); });
}
