/*
 * Keeps settings as text in an in-memory map that is loaded once from a file and saved after a
 * change. Flags and dates are converted to text and pass through `text` and `setText`, which send
 * the secret keys to `Secrets` instead, so those never enter the map or the file.
 */
#include "Platform/Defaults.h"

#include "Platform/Files.h"
#include "Platform/Secrets.h"

#include <QUrl>

namespace {

const QString fileName = QStringLiteral("defaults.ini");

bool isSecret(const QString &key)
{
    return key == u"orginPassWord" || key == u"passWord" || key == u"access_token";
}

} // namespace

Defaults::Defaults()
{
    for (const QByteArray &line : Files::read(Root::dataPath(fileName)).value_or(QByteArray()).split('\n')) {
        // Skips the section header, blank lines and lines without a key. The first equals sign
        // divides key from value; any in the value were percent-encoded on saving.
        if (const qsizetype equals = line.indexOf('='); equals > 0)
            values_.insert(QString::fromUtf8(line.first(equals)), QUrl::fromPercentEncoding(line.sliced(equals + 1)));
    }
}

std::optional<QString> Defaults::text(const QString &key)
{
    if (isSecret(key))
        return Secrets::sharedInstance().value(key);
    const auto &values = sharedInstance().values_;
    const auto found = values.constFind(key);
    return found == values.cend() ? std::nullopt : std::optional(*found);
}

std::optional<bool> Defaults::flag(const QString &key)
{
    const auto stored = text(key);
    // Any stored text other than "true" reads as false, while an absent key stays absent.
    return stored ? std::optional(*stored == u"true") : std::nullopt;
}

std::optional<QDateTime> Defaults::date(const QString &key)
{
    const QDateTime stored = QDateTime::fromString(textOrEmpty(key), Qt::ISODateWithMs);
    return stored.isValid() ? std::optional(stored) : std::nullopt;
}

void Defaults::setText(const QString &key, const QString &value)
{
    if (isSecret(key))
        return Secrets::sharedInstance().set(key, value);
    // Avoids rewriting the file for an unchanged value. An absent key does not equal the empty
    // text, so setting that is still saved.
    if (text(key) == value)
        return;
    sharedInstance().values_.insert(key, value);
    sharedInstance().save();
}

void Defaults::setFlag(const QString &key, bool value)
{
    setText(key, value ? "true" : "false");
}

void Defaults::setDate(const QString &key, const QDateTime &value)
{
    // In UTC the text names one moment, whatever time zone it is read in later.
    setText(key, value.toUTC().toString(Qt::ISODateWithMs));
}

void Defaults::remove(const QString &key)
{
    if (isSecret(key))
        Secrets::sharedInstance().remove(key);
    else if (sharedInstance().values_.remove(key))
        sharedInstance().save();
}

void Defaults::save() const
{
    QByteArray content = "[General]\n";
    // Encoding turns a line break in a value into %0A, so that an entry stays on one line.
    for (auto entry = values_.begin(); entry != values_.end(); ++entry)
        content += entry.key().toUtf8() + '=' + QUrl::toPercentEncoding(entry.value(), ":/") + '\n';
    Files::write(Root::dataPath(fileName), content);
}
