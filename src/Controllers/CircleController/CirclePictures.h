#pragma once

#include "Ui/ImageView.h"

/// Shows `placeholder` until the head at `url` arrives.
void loadHead(ImageView *view, const QString &url, const Image &placeholder = Image::named("contact_icon"));

/// Shows one entry of a post's pictures. The view is empty until a download arrives, and stays so if it fails; a
/// download that makes no picture shows the placeholder for one that cannot be read.
void loadPostPicture(ImageView *view, const QString &entry);
/// The picture for an entry that is no web address. Entries also come from the platform, so only a photo that was
/// saved for posting is read; anything else gives a placeholder.
Image localPostPicture(const QString &entry);
