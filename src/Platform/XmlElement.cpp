/*
 * Turns XML text into a tree of values and back. The parser keeps a stack of open elements and
 * moves each into its parent when it ends, while toString walks the tree and escapes texts and
 * attribute values. The text pieces of an element are joined into one string that is written
 * before its children, so their order among the children is not kept.
 */
#include "Platform/XmlElement.h"

#include <QXmlStreamReader>

namespace {

// The placeholder at the bottom of the stack counts too, so 63 nested elements pass and a 64th
// makes parse give up.
constexpr size_t deepestNesting = 64;

QString escaped(const QString &text, bool inAttribute)
{
    QString out;
    out.reserve(text.size());
    // A parser reads a raw carriage return as a newline, and a raw newline or tab in an attribute
    // as a space, so these are written by number, a tab as 9. Half a surrogate pair matches no
    // branch and is dropped.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            out.append(c).append(text[++i]);
        else if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"' && inAttribute)
            out += "&quot;";
        else if (c == '\r' || (inAttribute && (c == '\n' || c == '\t')))
            out += "&#" + QString::number(code) + ';';
        else if (c == '\n' || c == '\t' || (code >= 0x20 && code < 0xFFFE && !c.isSurrogate()))
            out += c;
    }
    return out;
}

} // namespace

std::optional<XmlElement> XmlElement::parse(const QString &xml)
{
    QXmlStreamReader reader(xml);
    // Without namespace processing, "xmlns" arrives as an ordinary attribute, which xmlns() relies
    // on.
    reader.setNamespaceProcessing(false);
    // The first entry is no element of the document: it gives the root a parent to be moved into.
    std::vector<XmlElement> open(1);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isDTD() || open.size() > deepestNesting)
            return {};
        if (reader.isStartElement()) {
            open.push_back({reader.qualifiedName().toString()});
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                open.back().attributes.append({attribute.qualifiedName().toString(), attribute.value().toString()});
        } else if (reader.isCharacters()) {
            open.back().text += reader.text();
        } else if (reader.isEndElement()) {
            open[open.size() - 2].children.push_back(std::move(open.back()));
            open.pop_back();
        }
    }
    if (reader.hasError() || open.front().children.empty())
        return {};
    return std::move(open.front().children.front());
}

std::optional<QString> XmlElement::attribute(const QString &key) const
{
    for (const auto &[attributeName, value] : attributes) {
        if (attributeName == key)
            return value;
    }
    return {};
}

void XmlElement::setAttribute(const QString &key, const QString &value)
{
    for (auto &attribute : attributes) {
        if (attribute.first == key) {
            attribute.second = value;
            return;
        }
    }
    attributes.append({key, value});
}

const XmlElement *XmlElement::child(const QString &childName, const QString &childNamespace) const
{
    for (const XmlElement &element : children) {
        if (element.name == childName && (childNamespace.isEmpty() || element.xmlns() == childNamespace))
            return &element;
    }
    return nullptr;
}

QString XmlElement::toString() const
{
    QString out = '<' + name;
    for (const auto &[key, value] : attributes)
        out += ' ' + key + "=\"" + escaped(value, true) + '"';
    if (text.isEmpty() && children.empty())
        return out + "/>";
    out += '>' + escaped(text, false);
    for (const XmlElement &element : children)
        out += element.toString();
    return out + "</" + name + '>';
}
