/*
 * Builds a fixed cast of identities without any random source. Eight handwritten people come
 * first, a loop then derives the rest by index arithmetic over short word lists, and a closing
 * entry gives the first teacher a second identity as a parent.
 */
#include "sandbox/People.h"

#include <QStringList>

namespace sandbox {

QString Person::typeName() const
{
    return type == u"1" ? "教师" : type == u"2" ? "学校管理者" : type == u"5" ? "学生家长" : "普通注册用户";
}

QList<Person> seedPeople()
{
    QList<Person> people = {
        {teacherId, "王晓敏", "W", "1", {}, "三年级二班班主任，教语文"},
        {"1002", "李建国", "L", "1", {}, "三年级数学，年级组长"},
        {"1003", "张雨桐", "Z", "1", {}, "英语教研组"},
        {"1004", "陈志远", "C", "2", {}, "校长"},
        {"1005", "刘思琪", "L", "1", {}, "音乐老师，带校合唱团"},
        {"1006", "赵明轩", "Z", "1", {}, "体育老师"},
        {"1007", "孙丽华", "S", "2", {}, "教务处主任"},
        {"1008", "周文博", "Z", "1", {}, "科学老师"},
    };
    const QStringList surnames = QString("安A 白B 曹C 陈C 邓D 杜D 范F 冯F 高G 郭G 韩H 何H 黄H 江J 金J 孔K 李L 林L 罗L "
                                         "马M 孟M 倪N 欧O 潘P 彭P 钱Q 秦Q "
                                         "任R 沈S 宋S 唐T 田T 王W 吴W 谢X 徐X 杨Y 叶Y 袁Y 郑Z 朱Z")
                                     .split(' ');
    const QStringList givenNames = QString("秀英 伟 静怡 国强 慧敏 磊 雅琴 海涛 婷 俊杰 淑芬 志刚 欣然 建华 佳慧 永康 "
                                           "美玲 浩然 春梅 振宇 晓燕 立新 梦洁")
                                       .split(' ');
    const QStringList subjects = {"语文", "数学", "英语", "美术", "科学", "体育", "信息技术"};
    const QStringList grades = {"一", "二", "三", "四", "五", "六"};
    constexpr int teachers = 62, parents = 150;
    for (int i = 0; i < teachers + parents; ++i) {
        // The steps 7 and 5 share no factor with the 41 surnames and 23 given names, so no pair
        // repeats within 943 people. For i = 1 they pick 冯F and 磊: 冯磊, letter F, id 1010.
        const QString &surname = surnames[i * 7 % surnames.size()];
        const bool teaches = i < teachers;
        people.append(
            {QString::number(teaches ? 1009 + i : 2001 + i - teachers),
             surname.first(1) + givenNames[i * 5 % givenNames.size()],
             surname.last(1),
             teaches ? "1" : "5",
             {},
             teaches ? grades[i % 6] + "年级" + subjects[i % 7] + "老师" : "三年级" + grades[i % 3] + "班家长"});
    }
    // The prefix and a four-digit id make eleven digits.
    for (Person &person : people)
        person.mobile = "1380000" + person.id;
    // Added after the loop, which would overwrite the shared mobile with one built from 1901.
    people.append({parentId, "王晓敏", "W", "5", people.first().mobile, "一年级三班王一诺的妈妈"});
    return people;
}

} // namespace sandbox
