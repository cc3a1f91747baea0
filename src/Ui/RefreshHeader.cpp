#include "Ui/RefreshHeader.h"

RefreshHeader::RefreshHeader(QWidget *parent)
    : QWidget(parent), arrow_(new ImageView(this)), spinner_(new Spinner(this, Theme::secondary, 18)),
      label_(new Label(this, {}, Theme::secondarySize, Theme::secondary))
{
    resize(Theme::windowWidth, fullHeight);
    hide();
}

void RefreshHeader::setState(State state)
{
    if (std::exchange(state_, state) == state)
        return;
    label_->setText(state == State::Pulling ? "向下滑动获取最新数据"
                    : state == State::Ready ? "松开手指后加载数据"
                                            : "加载中,请稍候....");
    const Image down = Image::named("refresh_arrow");
    arrow_->setImage(state == State::Pulling ? down
                     : state == State::Ready ? Image(down.pixels().mirrored(), down.scale())
                                             : Image());
    spinner_->setVisible(state == State::Loading);

    const int words = label_->sizeHint().width(), left = (width() - words - 26) / 2;
    spinner_->move(left, (fullHeight - spinner_->height()) / 2);
    arrow_->setGeometry(spinner_->geometry());
    label_->setGeometry(left + 26, 0, words, fullHeight);
}
