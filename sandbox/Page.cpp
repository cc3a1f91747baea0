/*
 * Assembles the HTML of the school's web pages from strings. The small helpers wrap pieces of
 * markup and can be nested, a tag in a row and rows in a card, and page puts the result into a
 * full document with the shared style. Escaping is up to the caller, except for the title.
 */
#include "sandbox/Page.h"

namespace sandbox {

Reply page(const QString &title, const QString &body, int status)
{
    static const QString style = R"(
* { box-sizing: border-box }
body { margin: 0; padding: 12px; background: #F2F3F5; color: #1B1D21; font: 15px/1.6 "Noto Sans CJK SC", sans-serif }
h1 { font-size: 19px; margin: 0 0 6px } h2 { font-size: 16px; margin: 0 0 4px } p { margin: 6px 0 }
a { color: #1B8A4B; text-decoration: none }
.card { background: #fff; border-radius: 10px; padding: 14px 15px; margin-bottom: 12px }
.row { display: flex; justify-content: space-between; align-items: center; gap: 12px; padding: 10px 0; color: inherit }
.row + .row { border-top: 1px solid #E3E5E8 }
.muted { color: #7A808A; font-size: 13px }
.tag { background: #E6F4EC; color: #1B8A4B; border-radius: 4px; padding: 1px 7px; font-size: 12px; white-space: nowrap }
.photos { display: grid; grid-template-columns: repeat(3, 1fr); gap: 5px; margin-top: 8px }
.photos img { width: 100%; aspect-ratio: 1; object-fit: cover; border-radius: 6px }
input, textarea { width: 100%; margin: 5px 0; padding: 9px 10px; border: 1px solid #E3E5E8; border-radius: 6px;
  font: inherit; outline: none; resize: none }
button { width: 100%; height: 44px; margin-top: 10px; border: 0; border-radius: 6px; background: #1B8A4B; color: #fff;
  font: inherit; font-size: 16px; cursor: pointer }
button.plain { background: #fff; color: #1B1D21; border: 1px solid #E3E5E8 }
::-webkit-scrollbar { width: 0 }
)";
    // The empty data: icon keeps the browser from asking the server for a favicon. The body and
    // html elements are left open, which an HTML parser closes by itself.
    return Reply::html("<!doctype html><html lang=zh-CN><meta charset=utf-8><link rel=icon href=data:,><title>" +
                           title.toHtmlEscaped() + "</title><style>" + style + "</style><body>" + body,
                       status);
}

QString row(const QString &left, const QString &right, const QString &link)
{
    // Both conditions test link, so the opening and closing tags agree. The link lands in a quoted
    // attribute and must arrive escaped, as PayDesk's cards do it. The span makes left one flex
    // item, which the style pushes apart from right.
    return (link.isEmpty() ? "<div class=row>" : "<a class=row href=\"" + link + "\">") + "<span>" + left + "</span>" +
           right + (link.isEmpty() ? "</div>" : "</a>");
}

QString muted(const QString &text)
{
    return "<span class=muted>" + text + "</span>";
}

QString tag(const QString &text)
{
    return "<span class=tag>" + text + "</span>";
}

QString card(const QString &content)
{
    return "<div class=card>" + content + "</div>";
}

} // namespace sandbox
