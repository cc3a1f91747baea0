#pragma once

#include "Ui/ScrollView.h"

#include <map>

/// Equal items that flow in rows, with widgets for the visible ones only.
class GridView : public ScrollView {
public:
    struct Metrics {
        QSize itemSize;
        /// The least gap between items; what a row leaves over widens its gaps.
        int spacing = 0;
        int lineSpacing = 0;
        QMargins insets;
        /// What a row leaves over widens its items instead.
        bool fillsRows = false;
    };

    /// `makeItem` builds and wires an item once; `fillItem` makes it show an index, each time it is reused.
    GridView(QWidget *parent, const Metrics &metrics, std::function<QWidget *()> makeItem,
             std::function<void(QWidget *item, int index)> fillItem);

    /// Refills every visible item.
    void reloadData(int count);
    int count() const { return count_; }
    /// The index whose item is, or holds, `widget`; -1 for none.
    int indexOf(const QWidget *widget) const;

    std::function<void(int index)> onSelected;

protected:
    void layoutContent() override;

private:
    struct Live {
        QWidget *item = nullptr;
        bool stale = true;
    };

    int columns() const;
    int rowStep() const { return metrics_.itemSize.height() + metrics_.lineSpacing; }
    QRect placeOf(int index) const;
    QWidget *takeItem();

    Metrics metrics_;
    std::function<QWidget *()> makeItem_;
    std::function<void(QWidget *, int)> fillItem_;
    std::map<int, Live> live_;
    QList<QWidget *> pool_;
    int count_ = 0;
};
