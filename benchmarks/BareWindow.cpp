// The baseline for start-up time and memory: the least that a Qt program with Chinese text can be.
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    const QApplication application(argc, argv);
    QLabel label("你好，老师");
    label.setWindowTitle("bare-window");
    label.setFixedSize(375, 667);
    label.show();
    return QApplication::exec();
}
