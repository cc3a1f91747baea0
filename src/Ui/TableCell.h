#pragma once

#include "Ui/ImageView.h"
#include "Ui/Label.h"

#include <functional>

/// A row of a table. The stock labels and image exist only once they are asked for, so a subclass with its own
/// children pays nothing for them; it places its children in `layoutSubviews`.
class TableCell : public QWidget {
public:
    enum class Style { Default, Subtitle, Value1 };
    enum class Accessory { None, Disclosure, Checkmark };

    explicit TableCell(Style style = Style::Default, const QString &text = {}, Accessory accessory = Accessory::None);

    Label *textLabel();
    Label *detailTextLabel();
    /// As large as a named image is; any other picture gets a head's size.
    ImageView *imageView();

    Accessory accessory() const { return accessory_; }
    void setAccessory(Accessory accessory);
    /// Takes the view over and shows it at the right, at its own size. Replacing it deletes the former.
    void setAccessoryView(QWidget *view);
    QWidget *accessoryView() const { return accessoryView_; }
    void setIndentation(int pixels) { indentation_ = pixels; }

    /// Whether a press shows. A cell that does not highlight is still selected by a click.
    void setHighlights(bool highlights) { highlights_ = highlights; }
    void setBackground(const QColor &color);
    /// Where the hairline starts; negative for none.
    void setSeparatorInset(int inset);

    /// Called after each filling and each resize. Call it yourself after changing a cell that is showing.
    virtual void layoutSubviews();

protected:
    /// Where the accessory leaves off.
    int contentRight() const;

    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override { layoutSubviews(); }
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class TableView;

    Style style_;
    Accessory accessory_;
    Label *text_ = nullptr;
    Label *detail_ = nullptr;
    ImageView *image_ = nullptr;
    QWidget *accessoryView_ = nullptr;
    QColor background_ = Theme::row;
    int indentation_ = 0;
    int separatorInset_ = Theme::inset;
    bool highlights_ = true;
    bool pressed_ = false;

    // Set by the table
    QString reuseIdentifier_;
    std::function<void()> select_;
    bool drawsSeparator_ = false;
};
