#pragma once

#include "sandbox/School.h"

namespace sandbox {

/// The teacher-student circle: posts with their likes and comments, their pictures and one video.
class CircleDesk : public Desk {
public:
    struct Like {
        int id;
        QString personId;
        QDateTime time;
    };
    struct Comment {
        int id;
        QString writerId;
        /// Empty unless it is a reply.
        QString answeredId;
        QString text;
        QDateTime time;
    };
    struct Post {
        int id = 0;
        QString senderId;
        /// "0" text, "1" pictures, "2" video, "3" and "4" a link.
        QString kind = "0";
        QString text;
        QStringList pictures;
        QString webUrl;
        QDateTime time;
        QList<Like> likes;
        QList<Comment> comments;
    };

    explicit CircleDesk(School &school);

    // What a test reads or changes while the client runs; each takes the server's lock.
    /// Oldest first.
    QList<Post> posts() const;
    /// Adds the newest post, and gives it an id and, if it has none, the time.
    Post publish(Post post);
    /// False when there is no post of that id.
    bool change(int id, const std::function<void(Post &)> &change);
    void remove(int id);
    void removeAll();
    int nextId();

    /// As posts list their pictures; without its "&scale=MEDIUM" it gives the full size.
    QString pictureUrl(int seed) const;
    /// Four seconds of H.264 with its index at the end, as phones write it.
    QString videoUrl() const { return school_.url("/circle/clip.mp4"); }
    /// Serves `clip` at the address that it returns, `bytesPerSecond` fast at most when above 0, and with ranges
    /// unless `ranges` is false; `traffic` counts what its handler has sent.
    QString serveClip(const QString &name, const QByteArray &clip, qint64 bytesPerSecond = 0, bool ranges = true);
    /// The clip of `videoUrl`, made on first use; empty when ffmpeg is missing.
    QByteArray clipBytes();
    std::shared_ptr<Traffic> traffic = std::make_shared<Traffic>();

private:
    Post &add(Post post);
    /// Null when there is none.
    Post *find(int id);
    void seed();
    void seedResponses(Post &post, int number);

    Reply query(const Request &request, const Person &caller, const QString &senderId);
    Reply save(const Request &request, const Person &caller);
    Reply like(const Request &request, const Person &caller);
    Reply unlike(const Request &request, const Person &caller);
    Reply comment(const Request &request, const Person &caller);
    Reply deleteComment(const Request &request, const Person &caller);
    Reply picture(const Request &request) const;
    Reply clip();
    /// Made on first use, under the server's lock.
    const QByteArray &encodedClip();

    QJsonObject toJson(const Post &post, const Person &caller);
    /// Writes the person's id, name and head under these keys.
    void describe(QJsonObject &object, const QString &prefix, const QString &personId);

    School &school_;
    /// Oldest first.
    QList<Post> posts_;
    QHash<int, QByteArray> uploads_;
    QByteArray clip_;
    int lastId_ = 5000;
};

} // namespace sandbox
