/*
 * Turns a name into a square picture: the name leads to a row of a constant table, and from that
 * row a coloured plate is painted first and a glyph of the icon font over it. Lookups share a hash
 * from name to row, built on first use. Painted pictures stay in a second hash, keyed by the row's
 * address, so each is painted once and then handed out as a copy. That second hash has no lock, so
 * calls for pixels must not overlap between threads.
 */
#include "Platform/NamedImages.h"

#include "Platform/Image.h"
#include "Platform/Palette.h"

#include <QHash>
#include <QPainter>

namespace {

using namespace Palette;

/// No plate, or no glyph.
constexpr QColor none;

/// The side on which a speech bubble points at its speaker.
enum class Tail { None, Left, Right };

// One row of the table. The table is constexpr, so each member must be a literal type, which is
// why the texts are plain character pointers. The last two members may be left out: the row of
// "search" gives only a size of 18 and so takes a radius of 6 and no tail.
struct Entry {
    // The key, matched with its case. If two rows shared a name, the hash would keep only the
    // later one, while `names` would list both.
    const char *name;
    // Text that the icon font's ligatures turn into one symbol, not a character code.
    const char *glyph;
    // The pen for the glyph. Rows without a glyph leave it as `none`, since nothing is drawn with
    // it.
    QColor tint;
    // An invalid colour means no plate, which is not the same as a transparent one: validity also
    // decides how large the glyph is drawn.
    QColor plate;
    /// The side, in points.
    int size;
    // In points, like the size, and used only with a plate. Half the side makes a circle, as 26
    // does for the 52 of "alert_success"; 0 makes square corners.
    int radius = 6;
    // A tail takes 6 points of the side's width away from the plate, so the picture as a whole
    // stays square.
    Tail tail = Tail::None;
};

// clang-format off
constexpr Entry table[] = {
    // Controls
    {"nav_back", "arrow_back_ios_new", white, none, 20},
    {"row_disclosure", "chevron_right", pale, none, 22},
    {"row_checkmark", "check", green, none, 22},
    {"search", "search", grey, none, 18},
    {"field_clear", "cancel", pale, none, 18},
    {"refresh_arrow", "arrow_downward", grey, none, 18},
    {"alert_success", "check", white, green, 52, 26},
    {"alert_warning", "priority_high", white, orange, 52, 26},
    {"alert_error", "close", white, red, 52, 26},
    {"btn_green", "", none, green, 30},
    {"btn_red", "", none, red, 30},
    {"btn_orage", "", none, orange, 30},

    // Default pictures of records
    {"profile_head", "person", white, pale, 80},
    {"contact_icon", "person", white, pale, 40},
    {"msg_icon_groupchat", "groups", white, green, 40},
    {"messages_default_head", "notifications", white, blue, 40},
    {"appinfo_icon", "widgets", white, pale, 40},

    // Sign-in and account
    {"app_icon", "school", white, green, 76, 18},
    {"bot_xx", "chat_bubble_outline", grey, none, 25},
    {"bot_xx_hover", "chat_bubble", green, none, 25},
    {"bot_yy", "grid_view", grey, none, 25},
    {"bot_yy_hover", "window", green, none, 25},
    {"bot_txl", "people_outline", grey, none, 25},
    {"bot_txl_hover", "people", green, none, 25},
    {"bot_me", "person_outline", grey, none, 25},
    {"bot_me_hover", "person", green, none, 25},
    {"identity_teach", "school", white, green, 40},
    {"identity_schadmin", "account_balance", white, blue, 40},
    {"identity_parents", "family_restroom", white, orange, 40},
    {"walk1", "forum", white, green, 150, 75},
    {"walk2", "photo_library", white, orange, 150, 75},
    {"walk3", "widgets", white, blue, 150, 75},
    {"me_orders", "receipt_long", white, purple, 28},
    {"me_settings", "settings", white, teal, 28},

    // Messages
    {"msg_icon_bxsq", "build", white, orange, 40},
    {"msg_icon_hytz", "forum", white, blue, 40},
    {"msg_icon_yjtx", "mail", white, blue, 40},
    {"msg_icon_xxgg", "campaign", white, orange, 40},
    {"msg_icon_datp", "description", white, teal, 40},
    {"msg_icon_hysyd", "event", white, purple, 40},
    {"msg_icon_wdzy", "menu_book", white, green, 40},
    {"msg_icon_wdpy", "rate_review", white, teal, 40},
    {"msg_icon_wdgz", "payments", white, red, 40},
    {"msg_icon_wdkb", "swap_horiz", white, purple, 40},
    {"msg_icon_ccsq", "flight_takeoff", white, blue, 40},
    {"msg_icon_qjsq", "event_available", white, teal, 40},
    {"msg_icon_ycsq", "directions_car", white, blue, 40},
    {"msg_icon_wpsq", "inventory_2", white, orange, 40},
    {"msg_icon_qtsq", "assignment", white, grey, 40},
    {"msg_icon_cjdx", "assessment", white, red, 40},
    {"msg_icon_xtts", "info", white, grey, 40},
    {"msg_picture_broken", "broken_image", white, pale, 64},
    {"white_70", "", none, white, 36, 10, Tail::Left},
    {"blue_70", "", none, blue, 36, 10, Tail::Right},
    {"msg_notice", "article", white, blue, 40},
    {"voice_record_start", "mic", white, green, 40, 20},

    // Contacts
    {"contact_icon_xpy", "person_add", white, orange, 40},
    {"contact_icon_ssq", "camera", white, blue, 40},
    {"contact_icon_qun", "groups", white, green, 40},
    {"contact_tel", "call", white, green, 26},
    {"contact_mail", "sms", white, blue, 26},
    {"tree_closed", "chevron_right", grey, none, 20},
    {"tree_open", "expand_more", grey, none, 20},

    // Albums
    {"app_add", "add", pale, page, 81},
    {"camera_shutter", "radio_button_checked", white, none, 80},
    {"picker_back", "arrow_back_ios_new", white, none, 22},
    {"picker_check_off", "check", white, shade, 24, 12},
    {"picker_check_on", "check", white, pickerGreen, 24, 12},
    {"picker_count", "", none, pickerGreen, 24, 12},
    {"picker_original_off", "radio_button_unchecked", pale, none, 20},
    {"picker_original_on", "radio_button_checked", pickerGreen, none, 20},
    {"picker_loading", "", none, page, 4, 0},
    {"picker_broken", "broken_image", pale, page, 92, 0},

    // Circle
    {"ssq_send", "add_circle_outline", white, none, 24},
    {"sendtext", "notes", white, none, 20},
    {"sendimg", "image", white, none, 20},
    {"ssq_alert_left", "", none, slate, 30, 4},
    {"ssq_alert_right", "", none, slate, 30, 4},
    {"caozuo", "more_horiz", green, none, 20},
    {"hea", "favorite_border", green, none, 15},
    {"hea1", "favorite_border", white, none, 22},
    {"hea2", "favorite", red, none, 22},
    {"pl", "chat_bubble_outline", white, none, 22},
    {"pl_marker", "chat_bubble_outline", green, none, 15},
    {"plap", "play_circle_outline", white, none, 52},
    {"sp", "play_arrow", white, slate, 66, 0},
    {"tp", "image", white, pale, 80, 0},
    {"video_play", "play_arrow", white, none, 22},
    {"video_pause", "pause", white, none, 22},
    {"video_fullscreen", "fullscreen", white, none, 22},
    {"video_fullscreen_exit", "fullscreen_exit", white, none, 22},

    // Apps
    {"recommend_up", "expand_less", white, none, 18},
    {"recommend_down", "expand_more", white, none, 18},
    {"recommend_bg", "", none, mint, 8, 0},
    {"video_unavailable", "videocam_off", pale, none, 72},
    {"page_back", "arrow_back", white, none, 20},
    {"file_folder", "folder", white, blue, 40},
    {"file_document", "description", white, teal, 40},
    {"file_picture", "image", white, orange, 40},
    {"icon_xz", "add", white, none, 20},
    {"icon_syt", "arrow_upward", white, none, 20},
    {"icon_xyt", "arrow_downward", white, none, 20},
    {"icon_more", "more_horiz", white, none, 20},
    {"Settings", "settings", grey, none, 25},
    {"icon_tj", "add_circle", grey, none, 25},
    {"icon_tj1", "add_circle", green, none, 25},
    {"icon_lb", "list_alt", grey, none, 25},
    {"icon_lb1", "list_alt", green, none, 25},
    {"icon_sjx", "move_to_inbox", grey, none, 25},
    {"icon_sjx1", "move_to_inbox", green, none, 25},
    {"icon_fjx", "outbox", grey, none, 25},
    {"icon_fjx1", "outbox", green, none, 25},
    {"icon_cgx", "drafts", grey, none, 25},
    {"icon_cgx1", "drafts", green, none, 25},
    {"icon_ljx", "auto_delete", grey, none, 25},
    {"icon_ljx1", "auto_delete", green, none, 25},
    {"icon_wdrl", "calendar_month", grey, none, 25},
    {"icon_wdrl1", "calendar_month", green, none, 25},
    {"icon_wdsq", "assignment", grey, none, 25},
    {"icon_wdsq1", "assignment", green, none, 25},
    {"icon_bj", "edit", grey, none, 25},
    {"icon_bj1", "edit", green, none, 25},
    {"icon_fs", "send", grey, none, 25},
    {"icon_fs1", "send", green, none, 25},
    {"icon_zf", "forward", grey, none, 25},
    {"icon_zf1", "forward", green, none, 25},
    {"icon_sc", "delete", grey, none, 25},
    {"icon_sc1", "delete", green, none, 25},
    {"icon_hy", "restore", grey, none, 25},
    {"icon_hy1", "restore", green, none, 25},
    {"icon_qy", "draw", grey, none, 25},
    {"icon_qy1", "draw", green, none, 25},
    {"icon_wbj", "pending_actions", grey, none, 25},
    {"icon_wbj1", "pending_actions", green, none, 25},
    {"icon_ybj", "task_alt", grey, none, 25},
    {"icon_ybj1", "task_alt", green, none, 25},
    {"icon_zxjk", "videocam", grey, none, 25},
    {"icon_zxjk1", "videocam", green, none, 25},
    {"icon_xscq", "how_to_reg", grey, none, 25},
    {"icon_xscq1", "how_to_reg", green, none, 25},
    {"icon_jscq", "co_present", grey, none, 25},
    {"icon_jscq1", "co_present", green, none, 25},
    {"icon_secq", "bed", grey, none, 25},
    {"icon_secq1", "bed", green, none, 25},
    {"icon_xscrqk", "directions_walk", grey, none, 25},
    {"icon_xscrqk1", "directions_walk", green, none, 25},
    {"icon_jscrqk", "meeting_room", grey, none, 25},
    {"icon_jscrqk1", "meeting_room", green, none, 25},
    {"icon_xddf", "star", grey, none, 25},
    {"icon_xddf1", "star", green, none, 25},
    {"icon_lsdf", "leaderboard", grey, none, 25},
    {"icon_lsdf1", "leaderboard", green, none, 25},
    {"icon_xdfy", "medication", grey, none, 25},
    {"icon_xdfy1", "medication", green, none, 25},
    {"icon_lsfy", "history_edu", grey, none, 25},
    {"icon_lsfy1", "history_edu", green, none, 25},
    {"icon_jrtw", "thermostat", grey, none, 25},
    {"icon_jrtw1", "thermostat", green, none, 25},
    {"icon_lstw", "show_chart", grey, none, 25},
    {"icon_lstw1", "show_chart", green, none, 25},
    {"icon_ksfy", "play_circle", grey, none, 25},
    {"icon_ksfy1", "play_circle", green, none, 25},
    {"icon_jsfy", "stop_circle", grey, none, 25},
    {"icon_jsfy1", "stop_circle", green, none, 25},

    // Payment
    {"alipaybadge", "account_balance_wallet", white, blue, 28},
    {"tenpaybadge", "credit_card", white, orange, 28},
    {"pay_check", "check_circle", green, none, 22},
    {"pay_uncheck", "radio_button_unchecked", pale, none, 22},
    {"success", "check", white, paidGreen, 64, 32},
    {"warning", "priority_high", white, orange, 64, 32},
};
// clang-format on

const Entry *find(const QString &name)
{
    // Built in the first call, which the language guards against a second thread. The pointers
    // stay good because the table lives as long as the program.
    static const auto byName = [] {
        QHash<QString, const Entry *> entries;
        for (const Entry &entry : table)
            entries.insert(entry.name, &entry);
        return entries;
    }();
    // An unknown name gives a null pointer, the default value of the hash, and callers have to
    // test for it.
    return byName.value(name);
}

// Works in pixels throughout: every measure of the row is multiplied by the screen scale before it
// is used. The image carries no device pixel ratio, so whoever shows it must allow for the scale.
QImage draw(const Entry &entry)
{
    const int side = entry.size * Image::screenScale;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so without this the parts around the plate and the
    // glyph would show garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The plate goes down before the glyph, which would otherwise be covered by it.
    if (entry.plate.isValid()) {
        const int radius = entry.radius * Image::screenScale;
        painter.setPen(Qt::NoPen);
        painter.setBrush(entry.plate);
        // The tail is a triangle whose tip lies 17 points from the top and which reaches 6 points
        // up and down from there, whatever the row's size. For "white_70", 36 points wide, the
        // body spans 6 to 36 across and the tail 11 to 23 down.
        constexpr int tailWidth = 6 * Image::screenScale, tailY = 17 * Image::screenScale;
        const int left = entry.tail == Tail::None ? 0 : tailWidth;
        // There is one set of coordinates, for a tail on the left. For the right, x becomes side -
        // x: in "blue_70" the tip moves from 0 to 36 points and the body from 6..36 to 0..30.
        if (entry.tail == Tail::Right)
            painter.setTransform(QTransform(-1, 0, 0, 1, side, 0));
        // Only the left edge moves in to make room for the tail; without a tail the plate fills
        // the square.
        painter.drawRoundedRect(image.rect().adjusted(left, 0, 0, 0), radius, radius);
        // The triangle's base reaches one pixel into the body. If the two only touched, their
        // smoothed edges would leave a faint seam.
        if (entry.tail != Tail::None)
            painter.drawPolygon(QPolygon({{left + 1, tailY - tailWidth}, {0, tailY}, {left + 1, tailY + tailWidth}}));
    }
    // Text is drawn with the pen, which the plate has switched off, so it has to be set again
    // here.
    painter.setPen(entry.tint);
    // Without a plate the glyph takes the whole side; on one it takes five eighths, so a 40-point
    // plate holds a 25-point glyph. The multiplication must come first, as 5 / 8 alone is 0 in
    // whole numbers.
    painter.setFont(NamedImages::iconFont(!entry.plate.isValid() ? side : side * 5 / 8));
    // Centred in the whole square, not in the part of it that a tail leaves to the body.
    painter.drawText(image.rect(), Qt::AlignCenter, entry.glyph);
    return image;
}

} // namespace

// Asks the table alone, so a name can be tested without painting its picture.
bool NamedImages::contains(const QString &name)
{
    return find(name);
}

// Goes through the table and not the hash, so the names come in the order of the rows.
QStringList NamedImages::names()
{
    QStringList all;
    for (const Entry &entry : table)
        all << entry.name;
    return all;
}

// An unknown name gives a null image. The copy returned shares its pixels with the kept one until
// either is changed, so a caller may paint on its copy without spoiling later ones.
QImage NamedImages::pixels(const QString &name)
{
    static QHash<const Entry *, QImage> drawn;
    const Entry *entry = find(name);
    // The index inserts a null image when there is none, and assigning through the reference is
    // what keeps the picture. `draw` must therefore not come back to this function: an insertion
    // could move the entries and leave the reference dangling. All unknown names share the one
    // entry under the null key, so they do not make the hash grow.
    QImage &image = drawn[entry];
    // A null image stands for "not painted yet", which works because every row's size is above
    // zero.
    if (entry && image.isNull())
        image = draw(*entry);
    return image;
}

// Unknown names also give an empty text, so this cannot tell one from a plain plate; `contains`
// can.
QString NamedImages::glyphOf(const QString &name)
{
    const Entry *entry = find(name);
    return entry ? entry->glyph : "";
}

// The size is in pixels and must be above zero. Callers drawing in points have to scale it first,
// as `draw` does.
QFont NamedImages::iconFont(int pixelSize)
{
    // The family is looked up by name, so the font must be available to the application by then.
    // With a substitute font, the ligature names would appear as ordinary words.
    QFont font(QStringLiteral("Material Icons"));
    font.setPixelSize(pixelSize);
    // Without merging, no other font steps in for characters this one lacks. Without subpixel
    // smoothing, the edges get no coloured fringes, which would show on a transparent image.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::NoSubpixelAntialias));
    // Hinting would pull the outlines to the pixel grid and distort the symbols at small sizes.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
