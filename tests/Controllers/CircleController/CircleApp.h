#pragma once

#include "Controllers/CircleController/KNSSQMainController.h"
#include "sandbox/CircleDesk.h"
#include "support/TestApp.h"

/// Signed in and on the contacts tab, in a school whose circle is empty. Post ids count from 101.
class CircleApp : public TestApp {
public:
    using Post = sandbox::CircleDesk::Post;

    CircleApp()
    {
        desk.removeAll();
        signIn();
        tap("通讯录");
    }

    /// Gives the post's id.
    int publish(Post post)
    {
        if (post.senderId.isEmpty())
            post.senderId = "1002";
        if (!post.time.isValid())
            post.time = startTime();
        return desk.publish(post).id;
    }
    /// Each says "动态" and its id.
    void publishTexts(int count)
    {
        while (count-- > 0)
            desk.change(publish({}), [](Post &post) { post.text = "动态" + QString::number(post.id); });
    }
    int publishPictures(int count, const QString &text = "看图")
    {
        Post post{.kind = "1", .text = text};
        for (int index = 0; index < count; ++index)
            post.pictures << desk.pictureUrl(int(desk.posts().size()) * 100 + index);
        return publish(post);
    }
    void addLike(int postId, const QString &personId)
    {
        desk.change(postId, [&](Post &post) { post.likes.append({desk.nextId(), personId, startTime()}); });
    }
    void addComment(int postId, const QString &writerId, const QString &text, const QString &answeredId = {})
    {
        desk.change(postId, [&](Post &post) {
            post.comments.append({desk.nextId(), writerId, answeredId, text, startTime().addSecs(-60)});
        });
    }

    void openFeed() { tap("师生圈"); }
    /// Through the feed and the timeline.
    void openDetail(const QString &text)
    {
        openFeed();
        tap("李建国的头像");
        tap(text);
    }
    /// The ids of the list in front.
    QList<qint64> listed() const
    {
        QList<qint64> ids;
        for (const SSQPost &post : top<SSQPostListController>()->posts())
            ids << post->ssqMsgId;
        return ids;
    }
    /// The feed's row of that post; it must be on screen.
    SSQMainCell *row(qint64 id) const
    {
        for (SSQMainCell *cell : visible<SSQMainCell>()) {
            if (cell->message->ssqMsgId == id)
                return cell;
        }
        throw std::out_of_range("no such row on screen");
    }
    void choose(qint64 id, const QString &choice)
    {
        tap(row(id)->postView->zanorplBtn);
        tap(choice);
    }
    /// The fields of the latest such request, without its token.
    QString formOf(const QString &pathPiece) const
    {
        QStringList fields;
        for (const auto &[name, value] : server.last(pathPiece).form)
            fields << (name == u"access_token" && school.tokens().contains(value) ? name : name + '=' + value);
        return fields.join('&');
    }

    sandbox::CircleDesk &desk = school.desk<sandbox::CircleDesk>();
};

/// From `first` down to `last`.
inline QList<qint64> descending(qint64 first, qint64 last)
{
    QList<qint64> ids;
    while (first >= last)
        ids << first--;
    return ids;
}
