/*
 * Builds an overlay as large as its host with a plate centred in it, either with a spinner that
 * stays until dismiss, or as a toast that a timer dismisses. setText sizes the plate from the
 * measured words and then places its children.
 */
#include "Ui/Hud.h"

#include "Platform/Clock.h"

Hud *Hud::progress(QWidget *host, const QString &text)
{
    return new Hud(host, text, true);
}

void Hud::toast(QWidget *host, const QString &durationCode, const QString &text)
{
    constexpr int belowCentre = 150;
    auto *hud = new Hud(host, text, false);
    hud->move(0, belowCentre);
    hud->setAttribute(Qt::WA_TransparentForMouseEvents);
    Clock::after(durationCode == u"1" ? 2000 : 4000, hud, [hud] { hud->dismiss(); });
}

Hud::Hud(QWidget *host, const QString &text, bool spinning)
    : QWidget(host), plate_(new Panel(this, Theme::hud, Theme::panelRadius)),
      spinner_(new Spinner(plate_, Theme::white, 34)), label_(new Label(plate_, {}, 15, Theme::white))
{
    // The size and the line limit have to be set before setText, which centres the plate in rect()
    // and measures with that limit.
    setGeometry(host->rect());
    spinner_->setVisible(spinning);
    label_->setMaximumLines(8);
    label_->setAlignment(Qt::AlignCenter);
    setText(text);
    show();
    raise();
}

void Hud::setText(const QString &text)
{
    constexpr int margin = 18, widest = 290;
    label_->setText(text);
    const QSize words =
        text.isEmpty() ? QSize(0, 0)
                       : QSize(Label::measure(text, label_->font(), widest).width(), label_->heightForWidth(widest));
    const int top = isProgress() ? margin + spinner_->height() + (text.isEmpty() ? 6 : 10) : 12;
    // A toast with words 21 high gets 12 + 21 + 12 = 45. The spinner's width counts even while it
    // is hidden.
    plate_->resize(std::max(words.width(), spinner_->width()) + 2 * margin, top + words.height() + 12);
    plate_->move(rect().center() - plate_->rect().center());
    spinner_->move((plate_->width() - spinner_->width()) / 2, margin);
    label_->setGeometry(margin, top, plate_->width() - 2 * margin, words.height());
}

void Hud::dismiss()
{
    hide();
    deleteLater();
}
