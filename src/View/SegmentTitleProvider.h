#pragma once

#include "Ui/Screen.h"

/// What names a segment: a text, or a screen by its title.
struct SegmentTitleProvider {
    SegmentTitleProvider(QString title) : segmentTitle(std::move(title)) {}
    SegmentTitleProvider(const char *title) : segmentTitle(title) {}
    SegmentTitleProvider(const Screen *screen) : segmentTitle(screen->title()) {}

    QString segmentTitle;
};
