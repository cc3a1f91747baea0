#include "sandbox/School.h"

#include "sandbox/AccountDesk.h"
#include "sandbox/AlbumDesk.h"
#include "sandbox/AppDesk.h"
#include "sandbox/Authority.h"
#include "sandbox/CircleDesk.h"
#include "sandbox/ContactDesk.h"
#include "sandbox/MessageDesk.h"
#include "sandbox/PayDesk.h"
#include "sandbox/Pictures.h"
#include "sandbox/TreeDesk.h"

#include <QDir>
#include <QFileInfo>

namespace sandbox {

School::School(Options given) : options(std::move(given))
{
    QDir().mkpath(options.directory);
    if (options.https) {
        authority_ = std::make_shared<const Authority>();
        QFile file(authorityFile());
        if (!file.open(QIODevice::WriteOnly) || file.write(authority_->certificatePem()) < 0)
            qFatal("School: cannot write %s", qPrintable(file.fileName()));
        server.useTls(authority_);
    }
    if (!server.start(options.port) && !server.start())
        qFatal("School: cannot listen on loopback");
    for (const char *key : {"web_host", "video_host", "order_host", "activity_host"})
        settings[key] = (options.https ? "https://127.0.0.1:" : "127.0.0.1:") + QString::number(server.port());
    settings["secret_store"] = "file";

    {
        const auto guard = server.lock();
        routePictures();
        add<AccountDesk>();
        add<MessageDesk>();
        add<AppDesk>();
        add<AlbumDesk>();
        add<ContactDesk>();
        add<CircleDesk>();
        add<TreeDesk>();
        add<PayDesk>();
    }
    for (const auto &each : desks_)
        each->opened(options.everything);
}

School::~School()
{
    server.stop();
}

QString School::writeSettings() const
{
    QFile file(options.directory + "/norved.ini");
    if (!file.open(QIODevice::WriteOnly))
        qFatal("School: cannot write %s", qPrintable(file.fileName()));
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    for (auto setting = settings.begin(); setting != settings.end(); ++setting)
        file.write((setting.key() + '=' + setting.value() + '\n').toUtf8());
    return file.fileName();
}

QString School::url(const QString &path) const
{
    return (options.https ? "https://127.0.0.1:" : "http://127.0.0.1:") + QString::number(server.port()) + path;
}

QString School::nameOf(const QString &personId) const
{
    const auto guard = server.lock();
    const Person *found = person(personId);
    return found ? found->name : QString();
}

void School::rename(const QString &personId, const QString &name)
{
    const auto guard = server.lock();
    if (Person *found = person(personId))
        found->name = name;
}

Account School::account(const QString &userName) const
{
    const auto guard = server.lock();
    return accounts_.value(userName);
}

void School::setPassword(const QString &userName, const QString &password)
{
    const auto guard = server.lock();
    if (const auto found = accounts_.find(userName); found != accounts_.end())
        found->password = password;
}

QStringList School::tokens() const
{
    const auto guard = server.lock();
    return logins_.keys();
}

Person *School::person(const QString &id)
{
    return const_cast<Person *>(std::as_const(*this).person(id));
}

const Person *School::person(const QString &id) const
{
    const auto found = std::ranges::find(people_, id, &Person::id);
    return found == people_.end() ? nullptr : &*found;
}

School::Login *School::loginOf(const Request &request)
{
    const auto found = logins_.find(decodeOnceMore(request.param("access_token")));
    return found == logins_.end() ? nullptr : &*found;
}

void School::routeForIdentity(const QString &path, IdentityHandler handler)
{
    server.route(path, [this, handler = std::move(handler)](const Request &request) {
        const Login *login = loginOf(request);
        const Person *caller = login ? person(login->identityId) : nullptr;
        return caller ? handler(request, *caller) : unauthorised();
    });
}

Reply School::unauthorised()
{
    return Reply::json(QJsonObject{{"error", "invalid_token"}}, 401);
}

void School::routePictures()
{
    const auto stem = [](const Request &request) { return QFileInfo(request.path).baseName(); };
    const auto png = [](const QImage &image) { return Reply{200, Pictures::encode(image, "PNG"), "image/png"}; };
    server.route("/pictures/head/", [=, this](const Request &request) {
        const Person *owner = person(stem(request));
        if (!loginOf(request))
            return unauthorised();
        return owner ? png(Pictures::head(owner->name, owner->id.toInt())) : Reply{404};
    });
    server.route("/pictures/icon/", [=](const Request &request) {
        return png(Pictures::icon(request.path.section('/', -2, -2), stem(request).toInt()));
    });
    server.route("/pictures/photo/", [=](const Request &request) {
        return Reply{200, Pictures::encode(Pictures::photo(stem(request).toInt()), "JPEG"), "image/jpeg"};
    });
}

} // namespace sandbox
