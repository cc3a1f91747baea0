#pragma once

#include "Ui/Label.h"

/// A count on a red pill. It sizes itself around its centre, and hides while it has no value.
class Badge : public Label {
public:
    explicit Badge(QWidget *parent = nullptr);

    void setValue(const QString &value);
    /// No value for 0 or less.
    void setCount(qint64 count) { setValue(count > 0 ? QString::number(count) : QString()); }
    void setCentre(QPoint centre);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint centre_;
};
