/*
 * Fills a screen with a table and, if one is set, a view fixed below it. The table takes the
 * height that the bottom view leaves, and an event filter on that view repeats the layout when it
 * is resized, shown or hidden.
 */
#include "Ui/TableScreen.h"

#include <QEvent>

namespace {

/// Asks nothing of a screen that has not loaded: its answers may need what loading sets up.
class OnceLoaded : public TableView {
public:
    explicit OnceLoaded(TableScreen *screen) : TableView(screen, screen), screen_(screen) {}

protected:
    void layoutContent() override
    {
        if (screen_->isViewLoaded())
            TableView::layoutContent();
    }

private:
    TableScreen *screen_;
};

} // namespace

TableScreen::TableScreen() : table_(new OnceLoaded(this))
{
    table_->onScrolled = [this] { scrollViewDidScroll(); };
}

void TableScreen::setBottomView(QWidget *view)
{
    bottom_ = view;
    view->setParent(this);
    view->installEventFilter(this);
    view->show();
}

void TableScreen::layoutSubviews()
{
    // A hidden bottom view gives its space to the table.
    const int taken = bottom_ && !bottom_->isHidden() ? bottom_->height() : 0;
    table_->setGeometry(0, 0, width(), height() - taken);
    if (bottom_)
        bottom_->setGeometry(0, height() - bottom_->height(), width(), bottom_->height());
}

bool TableScreen::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The ToParent events tell of the view's own showing and hiding, even while the screen itself
    // is not visible.
    if (watched == bottom_ && (type == QEvent::Resize || type == QEvent::ShowToParent || type == QEvent::HideToParent))
        TableScreen::layoutSubviews();
    // The view still has to receive the event itself.
    return false;
}
