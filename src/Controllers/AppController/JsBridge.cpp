#include "Controllers/AppController/JsBridge.h"

#include "Common/Text.h"
#include "Controllers/AppController/KNAppViewController.h"

namespace {

using Container = KNAppViewController;
using Values = const QStringList &;

struct Command {
    /// Matched without regard to case.
    const char *name;
    /// A letter an argument: '%' percent-decoded, '*' also with "*" for "/", 'r' raw.
    std::string_view decodings;
    /// How many of the last arguments may be missing, and are then empty.
    int optional;
    const char *logEnding;
    void (*run)(Container &, Values);
};

constexpr auto called = " called";

// clang-format off
constexpr Command commands[] = {
    {"goToLoadBackUrl", "*", 0, called, [](Container &to, Values v) { to.goToLoadBackUrl(v[0]); }},
    {"showTopButton", "%%*", 0, called, [](Container &to, Values v) { to.showTopButton(v[0], v[1], v[2]); }},
    {"showFootButton", "%%*%", 0, called, [](Container &to, Values v) { to.showFootButton(v[0], v[1], v[2], v[3]); }},
    {"showTopTitle", "%", 0, called, [](Container &to, Values v) { to.showTopTitle(v[0]); }},
    {"checkFootButton", "%", 0, called, [](Container &to, Values v) { to.checkFootButton(v[0]); }},
    {"goToSelectPerson", "%%rr", 1, called, [](Container &to, Values v) { to.goToSelectPerson(v[0], v[1], v[2], v[3]); }},
    {"closeTopButton", "", 0, called, [](Container &to, Values) { to.closeTopButton(); }},
    {"closeFootButton", "", 0, called, [](Container &to, Values) { to.closeFootButton(); }},
    {"uploadPhotos", "%%%", 1, called, [](Container &to, Values v) { to.uploadPhotos(v[0], v[1], v[2]); }},
    {"saveImage", "*", 0, called, [](Container &to, Values v) { to.saveImage(v[0]); }},
    {"toast", "%%", 0, "", [](Container &to, Values v) { to.toast(v[0], v[1]); }},
    {"playSound", "*", 0, called, nullptr},
    {"closeLoading", "", 0, called, nullptr},
    {"relogin", "%", 0, "", nullptr},
    {"showphotos", "%%%", 0, "", nullptr},
    {"shareimage", "%", 0, "", nullptr},
    {"showtopleftbutton", "%%%", 0, "", nullptr},
};
// clang-format on

} // namespace

std::optional<JsBridge::Call> JsBridge::parse(QString address)
{
    QStringList parts = address.remove("js://").split('/');
    const QString name = parts.takeFirst().toLower();
    const auto *command =
        std::ranges::find(commands, name, [](const Command &known) { return QString(known.name).toLower(); });
    if (command == std::end(commands) || parts.size() + command->optional < std::ssize(command->decodings))
        return {};

    QStringList values;
    for (const char decoding : command->decodings) {
        const QString part = parts.value(values.size());
        const auto value = decoding == '%' ? urlDecoded(part) : decoding == '*' ? decodeStarPath(part) : part;
        if (!value)
            return {};
        values << *value;
    }
    return Call{values, command->name + ('(' + values.join(',') + ')') + command->logEnding, command->run};
}

QString JsBridge::scriptCall(const QString &function, const QStringList &arguments)
{
    QStringList literals;
    for (const QString &argument : arguments)
        literals << Json(argument).dump();
    return function + '(' + literals.join(',') + ')';
}
