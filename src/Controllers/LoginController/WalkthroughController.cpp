#include "Controllers/LoginController/WalkthroughController.h"

#include "Ui/ImageView.h"
#include "Ui/PageControl.h"
#include "Ui/Pager.h"

namespace {

struct Page {
    const char *image;
    const char *title;
    const char *line;
};

constexpr Page pages[] = {
    {"walk1", "消息直达", "和同事、家长随时沟通，学校通知不再错过"},
    {"walk2", "记录班级点滴", "在师生圈分享照片，一起见证孩子成长"},
    {"walk3", "校园应用随身带", "通知、作业、相册，一个入口全部办好"},
};
constexpr int pageCount = std::size(pages);

QWidget *makePage(int index)
{
    auto *page = new QWidget;
    auto *picture = new ImageView(page, Image::named(pages[index].image));
    picture->setMode(ImageView::Mode::Centre);
    picture->setGeometry(0, 130, Theme::windowWidth, 180);
    const auto addLine = [page](const char *text, int size, const QColor &color, int y) {
        auto *label = new Label(page, text, size, color);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(0, y, Theme::windowWidth, 36);
    };
    addLine(pages[index].title, 24, Theme::text, 344);
    addLine(pages[index].line, 15, Theme::secondary, 386);
    return page;
}

} // namespace

void WalkthroughController::viewDidLoad()
{
    setBackground(Theme::row);
    auto *pager = new Pager(this);
    pager->setGeometry(rect());
    pager->setPages(pageCount, makePage);
    auto *dots = new PageControl(this);
    dots->setGeometry(0, 490, width(), 20);
    dots->setPages(pageCount, 0);
    pager->onPageChanged = [this, dots](int page) {
        dots->setPages(pageCount, page);
        if (onPageChanged)
            onPageChanged(page);
    };
    Button::operation(this, "btn_green", "立即体验", [this] {
        dismiss();
    })->setGeometry((width() - 180) / 2, 545, 180, 46);
}

bool WalkthroughController::goBack()
{
    dismiss();
    return true;
}
