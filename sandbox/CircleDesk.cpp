/*
 * Keeps the circle's posts in memory and answers the client's requests to list, write, like and
 * comment on them. The constructor seeds the feed and then registers the handlers, which work on
 * the same `posts_` that tests reach through the public methods. Those methods take the server's
 * lock before they call `add` or `find`, which take none themselves. Posts are stored oldest first
 * with rising ids, and `query` walks them backwards. Pictures and the video are served from
 * separate addresses that the posts only name.
 */
#include "sandbox/CircleDesk.h"

#include "sandbox/Pictures.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace sandbox {

namespace {

constexpr int pageSize = 10;
const QString classCode = QStringLiteral("330106880302");

QString timeText(const QDateTime &time)
{
    return time.toString("yyyy-MM-dd HH:mm:ss");
}

Reply noSuchPost()
{
    return Reply::result("404", "动态不存在");
}

} // namespace

// The routes keep `this`, so the desk has to stay where it is for as long as the server may call
// them. Seeding comes first so that no request meets a half-filled feed.
CircleDesk::CircleDesk(School &school) : school_(school)
{
    seed();
    const auto route = [&](const char *path, School::IdentityHandler handler) {
        school.routeForIdentity(mobileBase + "client/" + path, std::move(handler));
    };
    route("send/query", [this](const Request &request, const Person &caller) { return query(request, caller, {}); });
    route("send/doOnePersonQuery", [this](const Request &request, const Person &caller) {
        return query(request, caller, request.param("userId"));
    });
    route("send/save", std::bind_front(&CircleDesk::save, this));
    route("send/saveGoodNum/", std::bind_front(&CircleDesk::like, this));
    route("send/deletePraise", std::bind_front(&CircleDesk::unlike, this));
    route("ssqLyMessage/saveLy/", std::bind_front(&CircleDesk::comment, this));
    route("ssqLyMessage/delete/", std::bind_front(&CircleDesk::deleteComment, this));
    route("background/getBgImg", [this](const Request &request, const Person &) {
        return Reply::json(QJsonObject{{"imgUrl", school_.photoUrl(request.param("userId").toInt() + 1)}});
    });
    // These are routed on the server itself, not through `routeForIdentity`, so their handlers get
    // no `Person`.
    school.server.route("/circle/picture", std::bind_front(&CircleDesk::picture, this));
    school.server.route("/circle/clip.mp4", [this](const Request &) { return clip(); });
}

QList<CircleDesk::Post> CircleDesk::posts() const
{
    const auto guard = school_.server.lock();
    QList<Post> copy = unshared(posts_);
    // Copying a `Post` leaves its nested lists shared with the original, so each of them is
    // unshared as well.
    for (Post &each : copy) {
        each.pictures = unshared(each.pictures);
        each.likes = unshared(each.likes);
        each.comments = unshared(each.comments);
    }
    return copy;
}

CircleDesk::Post CircleDesk::publish(Post post)
{
    const auto guard = school_.server.lock();
    return add(std::move(post));
}

// `change` runs under the lock, and the reference it gets is good only during that call. It should
// leave the id alone, since `add` and `query` rely on ids that rise along the list.
bool CircleDesk::change(int id, const std::function<void(Post &)> &change)
{
    const auto guard = school_.server.lock();
    Post *changed = find(id);
    if (changed)
        change(*changed);
    return changed;
}

void CircleDesk::remove(int id)
{
    const auto guard = school_.server.lock();
    posts_.removeIf([id](const Post &each) { return each.id == id; });
}

void CircleDesk::removeAll()
{
    const auto guard = school_.server.lock();
    posts_.clear();
}

// Likes, comments and uploaded pictures draw from this one counter, which first gives 5001. Posts
// are numbered separately, in `add`.
int CircleDesk::nextId()
{
    const auto guard = school_.server.lock();
    return ++lastId_;
}

// Replaces any id that the post came with: after the 60 seeded posts, 101 to 160, the next gets
// 161. The reference that it returns holds only until `posts_` changes again.
CircleDesk::Post &CircleDesk::add(Post post)
{
    post.id = posts_.isEmpty() ? 101 : posts_.last().id + 1;
    if (!post.time.isValid())
        post.time = school_.now();
    posts_ << std::move(post);
    return posts_.last();
}

CircleDesk::Post *CircleDesk::find(int id)
{
    const auto found = std::ranges::find(posts_, id, &Post::id);
    return found == posts_.end() ? nullptr : &*found;
}

QString CircleDesk::pictureUrl(int seed) const
{
    return school_.url("/circle/picture?id=" + QString::number(seed) + "&scale=MEDIUM");
}

Reply CircleDesk::query(const Request &request, const Person &caller, const QString &senderId)
{
    // `maxSendId` keeps pages steady while new posts arrive. With a bound of 160, page 2 of the
    // seeded posts runs from 150 to 141 even after 161 has been published.
    const QString bound = request.param("maxSendId"), userType = request.param("selectUserType");
    // A missing or unreadable page number becomes 0 and counts as page 1. Page 3 gives (3 - 1) *
    // 10 = 20 to skip.
    int skipped = (std::max(1, request.param("pagedInfo.currentPageNo").toInt()) - 1) * pageSize;
    QJsonArray page;
    for (auto each = posts_.crbegin(); each != posts_.crend() && page.size() < pageSize; ++each) {
        const bool wanted = (bound.isEmpty() || each->id <= bound.toLongLong()) &&
                            (senderId.isEmpty() || each->senderId == senderId) &&
                            (userType.isEmpty() || school_.person(each->senderId)->type == userType) &&
                            classCode.contains(request.param("classCode"));
        // Only posts that pass the filters use up `skipped`, so the offset counts matches and not
        // stored posts. A page beyond the end comes out empty.
        if (wanted && skipped-- <= 0)
            page.append(toJson(*each, caller));
    }
    return Reply::json(page);
}

Reply CircleDesk::save(const Request &request, const Person &caller)
{
    Post made{.senderId = caller.id, .kind = request.param("sendType"), .text = request.param("content")};
    for (const Part &part : request.parts) {
        if (part.name != u"file")
            continue;
        // The id serves both as the key of the upload and as the `id` in its address, which is how
        // `picture` finds the bytes again. Seeded pictures use numbers below 1000 and so never
        // meet these.
        const int id = nextId();
        uploads_.insert(id, part.data);
        made.pictures << pictureUrl(id);
    }
    return Reply::result("200", QString::number(add(made).id));
}

Reply CircleDesk::like(const Request &request, const Person &caller)
{
    // The post's id is what follows the last "/" of the path; `unlike` takes it from a parameter
    // instead.
    Post *liked = find(request.path.section('/', -1).toInt());
    if (!liked)
        return noSuchPost();
    // Removing an earlier like first keeps the caller to one per post, so a repeated request
    // renews the id and time and does not raise the count.
    liked->likes.removeIf([&](const Like &given) { return given.personId == caller.id; });
    liked->likes.append({nextId(), caller.id, school_.now()});
    return Reply::result("200", QString::number(lastId_));
}

Reply CircleDesk::unlike(const Request &request, const Person &caller)
{
    Post *liked = find(request.param("sendId").toInt());
    if (!liked)
        return noSuchPost();
    // Removes nothing when the caller had not liked the post, and still reports success.
    liked->likes.removeIf([&](const Like &given) { return given.personId == caller.id; });
    return Reply::result("200");
}

Reply CircleDesk::comment(const Request &request, const Person &caller)
{
    Post *commented = find(request.param("sendId").toInt());
    // Null when `userId` names nobody; the comment is then stored with an empty `answeredId`, as
    // one that is not a reply.
    const Person *answered = school_.person(request.param("userId"));
    if (!commented)
        return noSuchPost();
    commented->comments.append(
        {nextId(), caller.id, answered ? answered->id : QString(), request.param("content"), school_.now()});
    return Reply::result("200", QString::number(lastId_));
}

Reply CircleDesk::deleteComment(const Request &request, const Person &caller)
{
    const int id = request.path.section('/', -1).toInt();
    for (Post &each : posts_) {
        // Ids come from `nextId`, so the first match is the only one. Someone else's comment gets
        // the same answer as one that does not exist.
        if (each.comments.removeIf([&](const Comment &own) { return own.id == id && own.writerId == caller.id; }))
            return Reply::result("200");
    }
    return Reply::result("404", "评论不存在");
}

Reply CircleDesk::picture(const Request &request) const
{
    const int id = request.param("id").toInt();
    const QSize size = request.param("scale") == u"MEDIUM" ? QSize(320, 240) : QSize(1200, 900);
    // Uploaded bytes go out as they came, whatever the scale; only generated pictures follow
    // `size`.
    return {200, uploads_.contains(id) ? uploads_[id] : Pictures::encode(Pictures::photo(id, size), "JPEG"),
            "image/jpeg"};
}

QByteArray CircleDesk::clipBytes()
{
    const auto guard = school_.server.lock();
    // A copy of its own, which no handler shares.
    const QByteArray &clip = encodedClip();
    return {clip.constData(), clip.size()};
}

// When encoding fails, `clip_` stays empty and the next call tries again.
const QByteArray &CircleDesk::encodedClip()
{
    if (clip_.isEmpty()) {
        // Four seconds of H.264 that pan across a landscape.
        const QDir folder(school_.options.directory);
        Pictures::photo(2, {960, 360}).save(folder.filePath("clip.bmp"));
        QProcess encoder;
        encoder.setWorkingDirectory(folder.path());
        // The window is 480 wide in a picture of 960 and moves 120 pixels a second: it starts at 0
        // and after 4 seconds reaches 480, just the right edge. `-loop 1` repeats the still
        // picture without end, so `-t 4` is what stops the encoder. File names are relative, so
        // the folder's path never has to be split at spaces.
        encoder.startCommand("ffmpeg -nostdin -y -loop 1 -framerate 20 -i clip.bmp -t 4 -vf crop=480:360:t*120:0 "
                             "-c:v libx264 -preset veryfast -g 10 -pix_fmt yuv420p clip.mp4");
        QFile file(folder.filePath("clip.mp4"));
        if (encoder.waitForFinished(60'000) && encoder.exitCode() == 0 && file.open(QIODevice::ReadOnly))
            clip_ = file.readAll();
    }
    return clip_;
}

Reply CircleDesk::clip()
{
    if (encodedClip().isEmpty())
        return Reply::html("<h1>The clip needs ffmpeg</h1>", 500);
    return {200, clip_, "video/mp4", {{"Accept-Ranges", "bytes"}}};
}

QString CircleDesk::serveClip(const QString &name, const QByteArray &clip, qint64 bytesPerSecond, bool ranges)
{
    const QString path = "/circle/clips/" + name;
    // The reply is built once and copied for each request. It takes the `traffic` object that the
    // desk holds at this moment, so clips served with the same object add to the same counts.
    school_.server.route(path, [this, reply = Reply{200, clip, "video/mp4", {}, bytesPerSecond, traffic, ranges}](
                                   const Request &) { return reply; });
    return school_.url(path);
}

// The person must be known to the school, as the result of `person` is dereferenced at once. This
// goes for the sender of every post and for whoever likes or comments.
void CircleDesk::describe(QJsonObject &object, const QString &prefix, const QString &personId)
{
    object[prefix + "Id"] = personId.toInt();
    object[prefix + "Name"] = school_.person(personId)->name;
    object[prefix + "Headimg"] = school_.headUrl(personId);
}

QJsonObject CircleDesk::toJson(const Post &post, const Person &caller)
{
    QJsonArray likes, comments;
    for (const Like &given : post.likes) {
        QJsonObject object{{"id", given.id}, {"createTime", timeText(given.time)}};
        // Has to come before `append`, which stores a copy of the object.
        describe(object, "user", given.personId);
        likes.append(object);
    }
    for (const Comment &written : post.comments) {
        QJsonObject object{{"id", written.id}, {"content", written.text}, {"createTime", timeText(written.time)}};
        describe(object, "sender", written.writerId);
        if (!written.answeredId.isEmpty())
            describe(object, "recipient", written.answeredId);
        comments.append(object);
    }
    // `isSelfGood` counts the caller's own likes, so the same post can differ from one caller to
    // the next.
    QJsonObject object{{"id", post.id},
                       {"userType", school_.person(post.senderId)->type},
                       {"classCodeList", classCode},
                       {"sendType", post.kind},
                       {"content", post.text},
                       {"imgsUrl", QJsonArray::fromStringList(post.pictures)},
                       {"webUrl", post.webUrl},
                       {"createTime", timeText(post.time)},
                       {"isSelfGood", int(std::ranges::count(post.likes, caller.id, &Like::personId))},
                       {"goodNum", likes.size()},
                       {"ssqPraiseList", likes},
                       {"lyNum", comments.size()},
                       {"lyMessageDomainList", comments}};
    describe(object, "sender", post.senderId);
    return object;
}

} // namespace sandbox
