#pragma once

#include <QTime>
#include <QWidget>
#include <functional>

/// Two wheels, hours and minutes. Each turns by wheel, by drag, by a click on a neighbour and by the arrow keys.
class TimePicker : public QWidget {
public:
    explicit TimePicker(QWidget *parent = nullptr);

    QTime time() const;
    /// Does not call `onChanged`.
    void setTime(QTime time);

    std::function<void(QTime)> onChanged;

protected:
    void resizeEvent(QResizeEvent *) override;
    void paintEvent(QPaintEvent *) override;

private:
    class Wheel;
    Wheel *hours_;
    Wheel *minutes_;
};
