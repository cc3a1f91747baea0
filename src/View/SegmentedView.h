#pragma once

#include "Platform/Timer.h"
#include "Ui/Animation.h"
#include "Ui/Panel.h"
#include "View/SegmentTitleProvider.h"
#include "View/ViewStyle.h"

/// Segments of equal width, with a background that slides to the selected one.
class SegmentedView : public QWidget {
public:
    struct TitleAttributes {
        QFont titleFont = Theme::font(12, true);
        QColor titleColor = ViewStyle::darkGray;
        QColor highlightedTitleColor = ViewStyle::yellow;
        QColor selectedTitleColor = Theme::white;
    };

    explicit SegmentedView(QWidget *parent = nullptr);

    const QList<SegmentTitleProvider> &segments() const { return segments_; }
    /// Keeps the selected index, even one that then names no segment.
    void setSegments(const QList<SegmentTitleProvider> &segments);
    /// Titles separated by commas: the bar's other way to be given its segments, which no screen uses yet.
    void setSegmentTitles(const QString &titles);
    const QList<Button *> &segmentItems() const { return segmentItems_; }

    int selectedIndex() const { return selectedIndex_; }
    /// Clamps `index`.
    void setSelectedIndex(int index);

    void setTitleAttributes(const TitleAttributes &attributes);
    /// The backgrounds are a strip along the bottom edge; for 0 they are as high as the bar.
    void setSelectedBackgroundViewHeight(int height);

    /// Both are colourless until they are given a colour.
    Panel *const unSelectedBackgroundView;
    Panel *const selectedBackgroundView;
    bool animationEnabled = true;

    /// Called whenever the selection has been applied, which every layout does too: it need not have changed.
    std::function<void()> onValueChanged;

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    bool hasSelection() const { return selectedIndex_ >= 0 && selectedIndex_ < segmentItems_.size(); }
    void applyTitleAttributes();
    void layoutSegmentItems();
    void layoutBackgroundViews();
    void updateSelectedSegment(bool animated);
    void completeSelection();

    QList<SegmentTitleProvider> segments_;
    QList<Button *> segmentItems_;
    TitleAttributes attributes_;
    int selectedBackgroundViewHeight_ = 0;
    int selectedIndex_ = 0;
    Animation slide_;
    /// No segment is marked as selected while this runs.
    Timer sliding_;
};
