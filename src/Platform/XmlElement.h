#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <vector>

/// An XML element as a value. Attributes keep their order; a namespace is the attribute "xmlns".
struct XmlElement {
    QString name;
    QList<std::pair<QString, QString>> attributes;
    QString text;
    std::vector<XmlElement> children;

    /// None unless `xml` is one well-formed element.
    static std::optional<XmlElement> parse(const QString &xml);

    std::optional<QString> attribute(const QString &key) const;
    void setAttribute(const QString &key, const QString &value);
    QString xmlns() const { return attribute("xmlns").value_or(QString()); }
    /// The first child of that name, and in that namespace when one is given; null when there is none.
    const XmlElement *child(const QString &childName, const QString &childNamespace = {}) const;

    /// Always well-formed: characters that XML cannot carry are left out.
    QString toString() const;
};
