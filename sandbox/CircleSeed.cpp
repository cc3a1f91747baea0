/*
 * Fills the circle with 60 made-up posts and their likes and comments, using the desk's own `add`
 * and `nextId`. Content, people and counts are picked by arithmetic on a post's age, so each run
 * gives the same feed relative to the opening time.
 */
#include "sandbox/CircleDesk.h"

namespace sandbox {

namespace {

struct Story {
    const char *senderId;
    const char *kind;
    int pictures;
    const char *text;
};

// Newest first. The feed goes round them again for its older posts.
constexpr Story stories[] = {
    {"1002", "1", 3, "今天的数学课搬到了操场上，孩子们用脚步量出了跑道的长度。"},
    {"1005", "2", 0, "合唱团春游路上拍的风景"},
    {"1001", "0", 0, "本周五下午三点开家长会，地点在三年级二班教室。请各位家长提前十分钟到校，车辆停在东门外。"},
    {"2001", "1", 4, "周末带孩子去爬山，他说要把看到的都写进日记里。"},
    {"1003", "1", 1, "英语角本月主题：My Hometown"},
    {"1004", "3", 1, "教育局发布了春季校园安全提示，请老师们抽空阅读。"},
    {"1002", "0", 0, "口算比赛成绩出来了，全班都有进步！"},
    {"1006", "1", 9, "春季远足圆满结束，全程八公里，没有一个孩子掉队👍"},
    {"2002", "0", 0, "请问明天需要带水彩笔吗？"},
    {"1002", "1", 2, ""},
    {"1008", "1", 6, "科学小组连续一周观察日出，这是孩子们交上来的记录。"},
    {"1001", "1", 5, "美术课作品展：我心中的远山"},
    {"1007", "4", 2, "推荐一篇好文章：怎样陪孩子读完一本书"},
    {"1002", "2", 0, "数学实践课：估一估山有多高"},
    {"2003", "0", 0, "感谢老师们的耐心，孩子最近回家都会主动读书了。"},
    {"1005", "1", 11, "去年研学旅行的照片整理好了，一共十一张。"},
    {"1002", "0", 0, "明天降温，请给孩子多加一件外套。"},
};

constexpr const char *remarks[] = {"真不错！", "孩子回家说了一晚上，特别开心。", "收到，谢谢老师。", "辛苦了🌹",
                                   "下次有这样的活动请一定提前告诉我们，我们几位家长都想来帮忙。"};

} // namespace

void CircleDesk::seed()
{
    constexpr int count = 60;
    // Goes from oldest to newest because `add` appends: age 59 becomes post 101 and age 0 post
    // 160.
    for (int age = count - 1; age >= 0; --age) {
        const Story &story = stories[size_t(age) % std::size(stories)];
        // The gaps widen with age: age 0 lies 12 minutes before the opening, age 1 lies 12 + 70 +
        // 25 = 107, and age 59 about 63 days.
        Post made{.senderId = story.senderId,
                  .kind = story.kind,
                  .text = story.text,
                  .time = school_.options.openedAt.addSecs(-60LL * (12 + 70 * age + 25 * age * age))};
        // Steps of 13 keep the numbers of two posts apart, as no story has more than 11 pictures.
        for (int index = 0; index < story.pictures; ++index)
            made.pictures << pictureUrl(age * 13 + index);
        if (made.kind == u"2")
            made.webUrl = videoUrl();
        else if (made.kind == u"3" || made.kind == u"4")
            made.webUrl = school_.url("/news/" + QString::number(age));
        seedResponses(add(made), age);
    }
}

void CircleDesk::seedResponses(Post &post, int number)
{
    constexpr int likeCounts[] = {3, 1, 9, 0, 2, 0, 5}, commentCounts[] = {2, 0, 3, 1, 0, 0};
    // Gives ids from 2004 to 2143, which the school must know. Within one post they differ, as the
    // index stays far below 140.
    const auto parent = [number](int index) { return QString::number(2004 + (number * 3 + index) % 140); };
    // Age 4 has two likes, the second from the teacher; age 8 has only one, so the teacher's place
    // never comes up.
    for (int index = 0; index < likeCounts[size_t(number) % std::size(likeCounts)]; ++index)
        post.likes.append({nextId(), index == 1 && number % 4 == 0 && number > 0 ? teacherId : parent(index),
                           post.time.addSecs(30 * index)});
    for (int index = 0; index < commentCounts[size_t(number) % std::size(commentCounts)]; ++index) {
        const QDateTime time = post.time.addSecs(100 + 140 * index);
        // The second comment is the post's sender answering `parent(0)`, who wrote the first.
        if (index == 1)
            post.comments.append({nextId(), post.senderId, parent(0), "谢谢支持！", time});
        else
            post.comments.append(
                {nextId(), parent(index), {}, remarks[size_t(number + index + 1) % std::size(remarks)], time});
    }
}

} // namespace sandbox
