#include "Platform/Log.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <cstdio>
#include <mutex>

namespace {

const QString mask = QStringLiteral("***");
// Masking anything shorter would blank ordinary text, and give the secret away by where it does.
constexpr int shortestSecret = 4;

std::recursive_mutex mutex;
QStringList secrets;
std::function<void(const QString &)> redirected;

// A field is secret when its name holds one of the first or is one of the second.
const QString secretWords = QStringLiteral("token|koken|password|pwd|secret");
const QString secretNames = QStringLiteral("sign|signed_order|hashCode|ReqBody");

struct Rule {
    QRegularExpression pattern;
    QString replacement;
};

const std::vector<Rule> &rules()
{
    static const std::vector<Rule> all = [] {
        const QString name = "(?:\\w*(?:" + secretWords + ")\\w*|" + secretNames + ")";
        const auto rule = [](const QString &pattern, const QString &replacement) {
            return Rule{QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption), replacement};
        };
        return std::vector{
            rule("(\"" + name + R"("\s*:\s*)(?:"(?:[^"\\]|\\.)*+"?|[\w.+-]+))", "\\1\"***\""),
            rule("(\\bReqBody=).*", "\\1***"),
            // A value that opens with a brace is a reply named after its operation, not a field.
            rule("(\\b" + name + R"((?:=|%3D))(?:\\?"[^"]*"|'[^']*'|[^&\s"'<>{\[][^&\s"'<>]*))", "\\1***"),
            rule("(<" + name + "(?:\\s[^>]*)?>)[^<]+", "\\1***"),
        };
    }();
    return all;
}

} // namespace

void Log::write(const QString &line)
{
    const std::lock_guard lock(mutex);
    const QString safe = masked(line);
    if (redirected)
        return redirected(safe);
    std::fprintf(stderr, "%s\n", safe.toUtf8().constData());
}

void Log::write(const QString &tag, const QString &event)
{
    write(tag + ':' + event);
}

void Log::addSecret(const QString &secret)
{
    const std::lock_guard lock(mutex);
    if (secret.size() < shortestSecret || secrets.contains(secret))
        return;
    secrets << secret << QString::fromLatin1(QUrl::toPercentEncoding(secret));
    secrets.removeDuplicates();
    // Longest first, so that a secret inside another does not leave the rest of that one showing.
    std::ranges::sort(secrets, std::greater(), &QString::size);
}

QString Log::masked(QString text)
{
    const std::lock_guard lock(mutex);
    for (const QString &secret : std::as_const(secrets))
        text.replace(secret, mask);
    // Most of a long reply's cost is in the rules, and none applies without one of these.
    static const QRegularExpression anyName(secretWords + '|' + secretNames, QRegularExpression::CaseInsensitiveOption);
    if (!text.contains(anyName))
        return text;
    for (const Rule &rule : rules())
        text.replace(rule.pattern, rule.replacement);
    return text;
}

void Log::redirect(std::function<void(const QString &)> sink)
{
    const std::lock_guard lock(mutex);
    redirected = std::move(sink);
    secrets.clear();
}
