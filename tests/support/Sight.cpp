/*
 * Judges from the geometry of a widget tree what shows in a window. visibleWidgets() drops what is
 * hidden or clipped away and sorts the rest; texts() and reachable() build on it, and reachable()
 * also rules out widgets covered at their centre. shownLines() works apart from these, on the
 * layout of a text view's document.
 */
#include "support/Sight.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>

namespace {

QString textOf(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    // displayText() is what the field paints, so a password comes out as its mask.
    if (const auto *field = qobject_cast<const QLineEdit *>(widget))
        return field->text().isEmpty() ? field->placeholderText() : field->displayText();
    if (const auto *view = qobject_cast<const QTextEdit *>(widget))
        return view->document()->isEmpty() ? view->placeholderText() : view->toPlainText();
    return {};
}

int rankOf(const QWidget *widget)
{
    if (widget->inherits("QAbstractButton") || widget->inherits("QLineEdit") || widget->inherits("QTextEdit"))
        return 0;
    // The widget must have a parent, which holds for those found by findChildren().
    const QWidget *parent = widget->parentWidget();
    // The class is recognised by the end of its mangled name, which needs no header of the client.
    if (QByteArrayView(typeid(*parent).name()).endsWith("NavigationBar"))
        return 3;
    return widget->inherits("QLabel") ? 1 : 2;
}

} // namespace

QRect Sight::exposedRect(const QWidget *widget)
{
    // At each level the rectangle moves into the parent's coordinates and is cut to the parent. A
    // child 100 wide at x = 80 in a parent 120 wide keeps 40.
    QRect exposed = widget->rect();
    for (; !widget->isWindow(); widget = widget->parentWidget())
        exposed = exposed.translated(widget->pos()) & widget->parentWidget()->rect();
    return exposed;
}

QList<QWidget *> Sight::visibleWidgets(const QWidget *window)
{
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.removeIf([](const QWidget *widget) { return !widget->isVisible() || exposedRect(widget).isEmpty(); });
    std::ranges::stable_sort(widgets, {}, [window](const QWidget *widget) {
        const QPoint corner = widget->mapTo(window, QPoint());
        return std::pair(corner.y(), corner.x());
    });
    return widgets;
}

QStringList Sight::texts(const QWidget *window)
{
    QStringList found;
    for (const QWidget *widget : visibleWidgets(window))
        found << textOf(widget);
    found.removeAll(QString());
    return found;
}

QWidget *Sight::reachable(const QWidget *window, const QString &text)
{
    QList<QWidget *> matches = visibleWidgets(window);
    matches.removeIf([&](const QWidget *widget) {
        if (textOf(widget) != text && widget->accessibleName() != text)
            return true;
        // A hit on the widget's own child or parent counts as reaching it; a hit on another branch
        // means that something lies on top.
        const QWidget *hit = window->childAt(exposedRect(widget).center());
        return !hit || !(widget->isAncestorOf(hit) || hit->isAncestorOf(widget));
    });
    // Among equal ranks the first wins, which is the topmost and then the leftmost.
    return matches.isEmpty() ? nullptr : *std::ranges::min_element(matches, {}, rankOf);
}

Sight::ShownLines Sight::shownLines(const QTextEdit *view)
{
    ShownLines shown;
    // The scroll bar's value is the document's y at the viewport's upper edge.
    const int top = view->verticalScrollBar()->value(), bottom = top + view->viewport()->height();
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        const QPointF origin = view->document()->documentLayout()->blockBoundingRect(block).topLeft();
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QRectF line = block.layout()->lineAt(i).rect().translated(origin);
            // A pixel is the blank above or below the letters.
            const double height = std::min(line.bottom(), double(bottom)) - std::max(line.top(), double(top));
            // With a viewport from y = 100, a line from 90 to 110 shows 10 of 20 pixels and counts
            // in part. From y = 91 it shows 19 and counts whole; from y = 109 it shows 1 and is
            // not counted.
            if (height > 1)
                ++(height >= line.height() - 1 ? shown.whole : shown.inPart);
        }
    }
    return shown;
}
