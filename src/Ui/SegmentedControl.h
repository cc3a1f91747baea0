#pragma once

#include "Ui/Button.h"

/// A row of segments of which one is selected.
class SegmentedControl : public QWidget {
public:
    explicit SegmentedControl(QWidget *parent = nullptr, const QStringList &titles = {});

    /// Selects the first.
    void setTitles(const QStringList &titles);
    void setTitle(int index, const QString &title);
    int count() const { return int(segments_.size()); }
    /// -1 without segments.
    int selectedIndex() const { return selected_; }
    /// Does not call `onChanged`.
    void setSelectedIndex(int index);

    std::function<void(int index)> onChanged;

protected:
    void resizeEvent(QResizeEvent *) override { placeSegments(); }
    void paintEvent(QPaintEvent *) override;

private:
    void placeSegments();

    QList<Button *> segments_;
    int selected_ = -1;
};
