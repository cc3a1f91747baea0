#include "Controllers/MessageController/KNMessageBubbleTableViewCell.h"
#include "sandbox/Pictures.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

namespace {

QString bodyOf(const QByteArray &picture)
{
    return "<picture_norv>" + picture.toBase64() + "</picture_norv>";
}

QByteArray iphonePhoto()
{
    return sandbox::Pictures::heic(QImage::fromData(sandbox::Pictures::phonePortrait({300, 400}, "PNG")), true);
}

} // namespace

TEST(PictureBubble, PhonePhotosShowUprightOnceDecodedOffTheMainThread)
{
    using sandbox::Pictures::phonePortrait;
    const TestRoot root;
    const QImage small = QImage::fromData(phonePortrait({300, 400}, "PNG"));
    const std::pair<const char *, QByteArray> cases[] = {
        {"12 MP", phonePortrait({3000, 4000})},
        {"48 MP", phonePortrait({6000, 8000})},
        {"108 MP", phonePortrait({9000, 12000})},
        {"225 MP PNG", phonePortrait({15000, 15000}, "PNG")},
        {"HEIC", iphonePhoto()},
        {"WebP", sandbox::Pictures::encode(small, "WEBP")},
        {"TIFF", sandbox::Pictures::encode(small, "TIFF")},
    };
    for (const auto &[name, picture] : cases) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(picture.isEmpty());
        ImageMessageBubbleTableViewCell cell;
        const KNMessage message{.content = bodyOf(picture)};
        cell.configWithMessage(message);
        EXPECT_EQ(cell.messageContent->size(), QSize(160, 160)) << "measured from the header at once";
        EXPECT_EQ(ImageMessageBubbleTableViewCell::heightForMessage(message), 197);
        EXPECT_TRUE(cell.messageContent->image().isNull()) << "decoded while the main thread waited";
        ASSERT_TRUE(waitFor([&] { return !cell.messageContent->image().isNull(); }, 60'000));
        EXPECT_EQ(cell.messageContent->image().size(), QSizeF(160, 160));
        EXPECT_TRUE(sandbox::Pictures::isPhonePortrait(cell.messageContent->image().pixels()));
    }
}

TEST(PictureBubble, ABodyThatMakesNoPictureShowsTheBrokenPictureAtOnce)
{
    const TestRoot root;
    for (const QString &body : {QString("<picture_norv>junk"), bodyOf(iphonePhoto().left(200))}) {
        ImageMessageBubbleTableViewCell cell;
        cell.configWithMessage({.content = body});
        EXPECT_EQ(cell.messageContent->image().name(), "msg_picture_broken");
    }
}
