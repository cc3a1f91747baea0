#include "sandbox/TreeDesk.h"

namespace sandbox {

namespace {

using People = QList<Person>;

constexpr int firstDepartment = 11, firstGrade = 21, firstCustomGroup = 41, schoolId = 88;
constexpr int classesInGrade = 3, pupilsInClass = 12, firstPupil = 5001;

const QStringList numerals = {"一", "二", "三", "四", "五", "六"};
/// A member of staff belongs to each department whose name their introduction mentions.
const QStringList subjects = {"语文", "数学", "英语", "科学", "美术", "音乐", "体育", "信息技术"};

QJsonObject item(const QString &name, int id, int parent = 0)
{
    return {{"selectText", name}, {"selectValue", QString::number(id)}, {"parentValue", QString::number(parent)}};
}

void addStaff(QJsonArray &items, const People &people, int parent, const std::function<bool(const Person &)> &belongs)
{
    for (const Person &person : people) {
        if (person.type != u"5" && belongs(person))
            items.append(item(person.name, person.id.toInt(), parent));
    }
}

bool manages(const Person &person)
{
    return person.type == u"2";
}

QString gradeName(int grade)
{
    return numerals[grade] + "年级";
}

int classId(int grade, int index)
{
    return (grade + 1) * 100 + index + 1;
}

QJsonObject pupil(int number, int parent)
{
    static const QString surnames = "王李张刘陈杨黄赵吴周徐孙马朱胡林何";
    static const QStringList givenNames =
        QString("一诺 子涵 浩宇 欣怡 梓轩 雨泽 诗涵 俊熙 可馨 宇航 语桐 沐阳 若曦 博文 思远 佳琪 天佑 依晨 嘉懿")
            .split(' ');
    return item(surnames[number * 5 % surnames.size()] + givenNames[number % givenNames.size()], firstPupil + number,
                parent);
}

QJsonArray departments(const People &)
{
    QJsonArray items = {item("校长室", firstDepartment)};
    for (const QString &subject : subjects)
        items.append(item(subject + "组", firstDepartment + int(items.size())));
    return items;
}

QJsonArray departmentMembers(const People &people)
{
    QJsonArray items;
    addStaff(items, people, firstDepartment, manages);
    for (int id = firstDepartment; const QString &subject : subjects)
        addStaff(items, people, ++id, [&](const Person &person) { return person.selfIntro.contains(subject); });
    return items;
}

QJsonArray allTeachers(const People &people)
{
    QJsonArray items;
    addStaff(items, people, 0, std::not_fn(manages));
    return items;
}

QJsonArray grades(const People &)
{
    QJsonArray items;
    for (int grade = 0; grade < numerals.size(); ++grade)
        items.append(item(gradeName(grade), firstGrade + grade));
    return items;
}

QJsonArray teachersOfGrades(const People &people)
{
    QJsonArray items;
    for (int grade = 0; grade < numerals.size(); ++grade) {
        addStaff(items, people, firstGrade + grade,
                 [&](const Person &person) { return person.selfIntro.startsWith(gradeName(grade)); });
    }
    return items;
}

QJsonArray gradesAndClasses(const People &)
{
    QJsonArray items;
    for (int grade = 0; grade < numerals.size(); ++grade) {
        items.append(item(gradeName(grade), firstGrade + grade));
        for (int index = 0; index < classesInGrade; ++index)
            items.append(item(gradeName(grade) + numerals[index] + "班", classId(grade, index), firstGrade + grade));
    }
    return items;
}

QJsonArray pupils(const People &)
{
    QJsonArray items;
    for (int number = 0; number < numerals.size() * classesInGrade * pupilsInClass; ++number) {
        const int inSchool = number / pupilsInClass;
        items.append(pupil(number, classId(inSchool / classesInGrade, inSchool % classesInGrade)));
    }
    return items;
}

QJsonArray customGroups(const People &)
{
    return {item("阅读小组", firstCustomGroup), item("合唱团", firstCustomGroup + 1)};
}

QJsonArray customGroupMembers(const People &)
{
    QJsonArray items;
    for (const int number : {84, 86, 89, 93, 95})
        items.append(pupil(number, firstCustomGroup));
    for (const int number : {40, 73, 86, 101, 122, 150})
        items.append(pupil(number, firstCustomGroup + 1));
    return items;
}

QJsonArray schools(const People &)
{
    return {item(schoolName, schoolId)};
}

QJsonArray schoolManagers(const People &people)
{
    QJsonArray items;
    addStaff(items, people, schoolId, manages);
    return items;
}

} // namespace

TreeDesk::TreeDesk(School &school)
{
    const auto route = [&](const char *name, QJsonArray (*list)(const People &)) {
        school.routeForIdentity(oaBase + "client/oaCommon/" + name, [&school, list](const Request &, const Person &) {
            return Reply::json(list(school.people_));
        });
    };
    route("getAllGroupSelectItems", departments);
    route("getAllMembersOfGroup", departmentMembers);
    route("getAllTechsByCode", allTeachers);
    route("getAllGradeSelectItems", grades);
    route("getAllTechsOfGrade", teachersOfGrades);
    route("getGradeAndClassSelectItems", gradesAndClasses);
    route("getAllStuByTechId", pupils);
    route("doGetGroup", customGroups);
    route("doGetGroupStu", customGroupMembers);
    route("getAllSchsOfEduMaster", schools);
    route("doGetAllSchMaster", schoolManagers);
}

} // namespace sandbox
