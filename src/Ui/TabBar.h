#pragma once

#include "Platform/Image.h"
#include "Ui/Theme.h"

#include <QWidget>
#include <functional>
#include <optional>

struct TabBarItem {
    QString title;
    /// Both are drawn in their own colours.
    Image image;
    Image selectedImage;
    /// Empty for no badge.
    QString badgeValue;
    /// The page command that the item runs for a web app.
    std::optional<QString> doJs;
};

class TabBar : public QWidget {
public:
    explicit TabBar(QWidget *parent = nullptr);

    /// Clears the selection.
    void setItems(const QList<TabBarItem> &items);
    const QList<TabBarItem> &items() const { return items_; }
    void setBadgeValue(int index, const QString &value);
    /// -1 for none.
    int selectedIndex() const { return selected_; }
    /// Does not call `onSelected`.
    void setSelectedIndex(int index);
    /// The colour of the selected title.
    void setTintColor(const QColor &color);

    /// Called for every click, also on the selected item.
    std::function<void(int index)> onSelected;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override { placeTabs(); }

private:
    class Tab;
    void placeTabs();

    QList<TabBarItem> items_;
    QList<Tab *> tabs_;
    QColor tint_ = Theme::accent;
    int selected_ = -1;
};
