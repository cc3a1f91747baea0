/*
 * Shows a contact in a reusable row, fetching its picture if needed, and lays a badge over the
 * picture's corner.
 */
#include "Controllers/ContactController/ContactCell.h"

#include "Common/Pictures.h"
#include "Service/KNContactService.h"
#include "Service/TokenHosts.h"

#include <QPainter>

namespace {
constexpr int badgeSide = 15;
}

// A white disc with a red one inset by a pixel gives the dot a thin white rim.
ContactCell::ContactCell() : TableCell(Style::Subtitle), badge_(new Panel(this, Theme::white, badgeSide / 2))
{
    (new Panel(badge_, Theme::red, badgeSide / 2))->setGeometry(1, 1, badgeSide - 2, badgeSide - 2);
    imageView()->stackUnder(badge_);
}

void ContactCell::configWithContact(const ContactPtr &contact)
{
    textLabel()->setText(contact->contactName);
    detailTextLabel()->setText(contact->selfIntro);
    badge_->setVisible(contact->badge > 0);
    badge_->setAccessibleName(QString::number(contact->badge) + "个好友请求");

    const QString url = contact->needsHeadPhoto() ? pictureUrlWithToken(contact->headPhotoUrl) : QString();
    // Holds the contact itself, not the cell, so a picture that arrives after the cell was reused
    // is still kept for the right person.
    const auto store = [contact](const Image &image) {
        if (!image)
            return;
        KNContactService::sharedInstance().keepHeadPhoto(contact, image);
    };
    imageView()->loadToStore(url, contact->headPhoto, store, [this](const Image &image) {
        if (!image)
            imageView()->setImage({});
    });
}

void ContactCell::layoutSubviews()
{
    TableCell::layoutSubviews();
    const QRect head = imageView()->geometry();
    // Placed after the base layout, whose picture frame it follows: a picture ending at x = 50
    // gets its badge at 41.
    badge_->setGeometry(head.x() + head.width() - 9, head.y() - 2, badgeSide, badgeSide);
}

void ContactCell::paintEvent(QPaintEvent *event)
{
    TableCell::paintEvent(event);
    // The table draws no line between sections, and each fixed entry is a section.
    QPainter(this).fillRect(Theme::inset, height() - 1, width(), 1, Theme::hairline);
}
