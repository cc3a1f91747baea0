#pragma once

#include <QImage>

/// Pictures painted on demand, each the same for the same arguments.
namespace sandbox::Pictures {

/// The given name on a coloured plate.
QImage head(const QString &name, int seed);
/// A landscape.
QImage photo(int seed, QSize size = {900, 675});
/// A glyph of the icon font on a coloured plate.
QImage icon(const QString &glyph, int seed);

QByteArray encode(const QImage &image, const char *format);
/// A JPEG with an application segment put in front of the others.
QByteArray withSegment(QByteArray jpeg, const QByteArray &segment);
/// A JPEG of the image whose EXIF says that it is shown turned a quarter clockwise.
QByteArray turnedAQuarter(const QImage &image);

/// A photo as a phone stores one taken upright, `upright` in size: a JPEG of the sensor's landscape pixels with EXIF
/// that turns them a quarter clockwise. Upright it is dark with its top left quarter light; grey, so that even a
/// large one is quick to make. A HEIC is as `heic(PhoneHeic)` makes one. In another format the pixels are stored
/// upright: a PNG in colour, written a row at a time, so that a huge one takes no more memory than its file.
QByteArray phonePortrait(QSize upright, const char *format = "JPEG");
/// As `phonePortrait` makes a PNG, at 16 bits a channel, as a camera's raw converter may write one.
QByteArray deepPhonePortrait(QSize upright);
/// A colour photo as a phone takes one upright in its 108 MP mode, of about 26 MB: 12000 × 9000 pixels of fine grain
/// over soft bands, 4:2:0, with EXIF that turns them a quarter clockwise. Made by ffmpeg; empty where it cannot be.
QByteArray phoneJpeg108();
/// Whether the picture shows as `phonePortrait` made it, whatever its size: dark with its top left quarter light.
bool isPhonePortrait(const QImage &image);
/// A HEIC of the image, as an iPhone stores it: with `turned`, the image is stored a quarter anticlockwise and the
/// file says to turn it back. Empty where libheif has no encoder.
QByteArray heic(const QImage &image, bool turned = false);

/// A HEIC as a phone writes a large photo: `phonePortrait`'s picture, `upright` in size, stored a quarter anticlockwise
/// in tiles of `tile` pixels, which the file says to turn back. Only two tiles are coded, a light and a dark one, which
/// every place of the grid shares, so that even a huge one is small and quick to make. Empty where libheif has no
/// encoder.
struct PhoneHeic {
    QSize upright;
    int tile = 512;
    /// What the file says of the picture's size, as stored; empty for the truth.
    QSize claimed = {};
    /// The EXIF orientation that the file also carries, as a phone's does; 0 for none.
    int exifOrientation = 6;
    /// The upright size of the picture's own thumbnail; empty for none.
    QSize thumbnail = {240, 320};
};
QByteArray heic(const PhoneHeic &photo);
/// A GIF of one pixel on a logical screen of `screen`, which its decoder paints into whole.
QByteArray gifOnScreen(QSize screen);
/// The HEIC with every size that it claims for a picture (`ispe`) set to `claimed`, whatever the coded pictures hold.
QByteArray claimingSize(QByteArray heic, QSize claimed);

} // namespace sandbox::Pictures
