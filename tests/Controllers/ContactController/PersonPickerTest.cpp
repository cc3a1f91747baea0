/*
 * Checks a picker that shows trees of people or classes in segments, and the service that loads
 * those trees. An Opener lies beneath the picker and takes the answer when 确定 closes it, so a test
 * opens, taps and then calls confirm. Small scripted trees replace the school's own where the
 * shape matters. The cases turn on people who appear in several places, replies that arrive late
 * and trees that have passed their age.
 */
#include "Controllers/ContactController/ContactFixture.h"
#include "Controllers/ContactController/KNPersonSelectController.h"
#include "Platform/Clock.h"
#include "Service/KNSelectNodeService.h"
#include "Ui/Switch.h"

namespace {

// The bars stay even when a part is empty, so a choice of nobody reads ||1 and still shows its
// kind.
QString answerOf(KNPersonSelectController &picker)
{
    const auto [ids, names, kind] = picker.getSelectedNodes();
    return ids + '|' + names + '|' + kind;
}

// The screen the picker returns to. The word none remains unless close runs, which tells going
// back apart from confirming an empty choice.
struct Opener : Screen, UnwindTarget {
    void close(const Segue &segue) override { answer = answerOf(*segue.sourceAs<KNPersonSelectController>()); }
    QString answer = "none";
};

class PersonPicker : public ContactFixture {
protected:
    // Types are parted by semicolons and get a segment each; the ids chosen beforehand are parted
    // by commas.
    void open(const QString &types, const QString &ids = {})
    {
        app.open<KNPersonSelectController>([&](auto &picker) {
            picker.inParam_type = types;
            picker.inParam_idList = ids;
        });
    }
    QString confirm()
    {
        // The dialog behind 清空 has a button with the same caption, so it must be answered before
        // this is called.
        app.tap("确定");
        return opener->answer;
    }
    /// The names of the rows on screen that are switched on.
    QString ticked()
    {
        QStringList names;
        // A switch is named 选择 plus the name of its row, so dropping two characters turns 选择A into
        // A.
        for (const Switch *each : app.visible<Switch>()) {
            if (each->isOn())
                names << each->accessibleName().sliced(2);
        }
        return names.join(' ');
    }
    /// Each item is "name id parent".
    void answer(const QString &pathPiece, const QStringList &items)
    {
        QJsonArray list;
        for (const QString &item : items) {
            const QStringList fields = item.split(' ');
            // value(2) is empty when an item has no third field, so "A 10" becomes a node without
            // a parent.
            list.append(
                QJsonObject{{"selectText", fields[0]}, {"selectValue", fields[1]}, {"parentValue", fields.value(2)}});
        }
        server.replace(pathPiece, sandbox::Reply::json(list));
    }
    // Departments A and B have the ids 10 and 11. The person both, id 7, belongs to the two of
    // them and gets two rows; b1 has the same id as department A. lost names a parent that does
    // not exist and bad has an id that is no number, and neither reaches the loaded tree.
    void smallDepartments()
    {
        answer("getAllGroupSelectItems", {"A 10", "B 11"});
        answer("getAllMembersOfGroup", {"b1 10 11", "lost 5 99", "both 7 10", "bad x 10", "a1 1 10", "both 7 11"});
    }
    /// The names that the service completes with.
    QString load(const QString &type, bool force)
    {
        // Stays as the result if the callback does not run. The callback clears it first, so an
        // empty tree gives an empty string instead.
        QStringList names = {"never completed"};
        KNSelectNodeService::sharedInstance().loadSelectNodes(type, force, [&](bool, const QList<KNSelectNode> &nodes) {
            names.clear();
            for (const KNSelectNode &node : nodes)
                names << node.name;
        });
        app.settle();
        return names.join(' ');
    }

    Opener *opener = app.open<Opener>();
};

using TreeLoader = PersonPicker;

} // namespace

TEST_F(TreeLoader, RunsTheChainOfEachType)
{
    const QString teachers = "getAllTechsByCode getAllGradeSelectItems getAllTechsOfGrade";
    // The requests of two loads are compared as one string. A single chain therefore means that
    // the second load sent nothing, while type 1 expects its three requests twice.
    const struct {
        QString type, requests, start;
    } cases[] = {
        {"0", "getAllGroupSelectItems getAllMembersOfGroup", "校长室 陈志远 孙丽华 语文组"},
        {"7", "getAllGroupSelectItems getAllMembersOfGroup", "校长室 陈志远"},
        {"1", teachers + ' ' + teachers, "所有教师 王晓敏 李建国"},
        {"2", "getGradeAndClassSelectItems getAllStuByTechId", "一年级 一年级一班 王一诺"},
        {"3", "doGetGroup doGetGroupStu", "阅读小组 "},
        {"4", "getGradeAndClassSelectItems", "一年级 一年级一班 一年级二班"},
        {"5", "getAllSchsOfEduMaster doGetAllSchMaster", "青禾实验小学 陈志远"},
        {"6", "", ""},
    };
    for (const auto &each : cases) {
        server.forgetRequests();
        const QString names = load(each.type, false);
        // start is just the beginning of a longer tree. For type 6 it is empty and would match
        // anything, so there the whole result is compared.
        EXPECT_EQ(each.start.isEmpty() ? names : names.left(each.start.size()), each.start);
        EXPECT_EQ(load(each.type, false), names);
        QStringList asked;
        for (const sandbox::Request &request : server.requests("oaCommon"))
            asked << request.path.section('/', -1);
        EXPECT_EQ(asked.join(' '), each.requests);
    }
}

TEST_F(TreeLoader, OnlyAListReplacesATree)
{
    server.fail("getAllGroupSelectItems");
    // The failure must not be stored as a fresh empty tree, or the next load, which is not forced,
    // would not ask again.
    EXPECT_EQ(load("0", false), "");
    smallDepartments();
    EXPECT_EQ(load("0", false), "A both a1 B b1 both");
    for (const char *body : {R"({"resultCode":"501"})", "<html>"}) {
        server.answer("getAllMembersOfGroup", body);
        EXPECT_EQ(load("0", true), "A both a1 B b1 both");
    }
    // An empty body counts as a list of no members, unlike the error object and the page above, so
    // the departments stay and their people go.
    server.answer("getAllMembersOfGroup", "");
    Clock::sharedInstance().jump(TWELVE_HOURS * 1000 + 1);
    EXPECT_EQ(load("0", false), "A B");

    load("4", false);
    answer("getGradeAndClassSelectItems", {"grade 1", "class 2 1"});
    EXPECT_EQ(load("4", true), "grade class");
}

TEST_F(PersonPicker, AnswersPeopleOnceOrClassesByTheSelectedSegment)
{
    // The blank between the two commas is dropped. 1002 is counted in both people segments but
    // answered once, and 9999 has no name, hence the comma at the end of the names.
    open("0;1;4", "1002,,9999");
    EXPECT_TRUE(app.shows("部门人员(1)"));
    app.tap("选择校长室");
    app.tap("班级(0)");
    app.tap("选择二年级");
    // The segment in view at the end decides: the answer is people with kind 1, and the chosen 二年级
    // is left out. In the next opening a class segment is in view, so 1002 is left out and the
    // kind is 2.
    app.tap("教师(1)");
    EXPECT_EQ(confirm(), "1004,1007,1002,9999|陈志远,孙丽华,李建国,|1") << "no tree holds 9999, so it is kept";

    open("0;4", "1002");
    app.tap("班级(0)");
    app.tap("三年级");
    app.tap("选择三年级二班");
    EXPECT_EQ(confirm(), "302|三年级二班|2");

    opener->answer = "none";
    open("0", "1002");
    app.tap("返回");
    EXPECT_EQ(opener->answer, "none");
}

TEST_F(PersonPicker, EveryRowOfAPersonShowsWhatWillBeAnswered)
{
    smallDepartments();
    // Both department A and the person b1 have the id 10. Ids handed in mean people here, so b1 is
    // on and A is not.
    open("0", "10");
    app.tap("A");
    app.tap("B");
    EXPECT_EQ(ticked(), "b1");
    app.tap("选择A");
    EXPECT_EQ(ticked(), "A both a1 B b1 both") << "B's members are all on by another path";
    // This switches off b1 and both, and both goes off under A as well. A is left with mixed
    // members and stays on, but only a1 is answered.
    app.tap("选择B");
    EXPECT_EQ(ticked(), "A a1");
    EXPECT_TRUE(app.shows("部门人员(1)"));
    EXPECT_EQ(confirm(), "1|a1|1");
}

TEST_F(PersonPicker, OpensClosesAndPassesAgreementUpwards)
{
    // The class comes before its grade, so the tree cannot rely on parents arriving first.
    answer("getGradeAndClassSelectItems", {"class 2 1", "grade 1"});
    answer("getAllStuByTechId", {"p 8 2", "q 9 2"});
    open("2");
    for (const char *control : {"grade", "class", "p", "选择p"})
        app.tap(control);
    EXPECT_EQ(ticked(), "p");
    app.tap("选择q");
    EXPECT_EQ(ticked(), "grade class p q");
    // With p off and q on the class is mixed, and it and the grade keep the state they had.
    app.tap("选择p");
    EXPECT_EQ(ticked(), "grade class q");
    app.tap("grade");
    EXPECT_EQ(ticked(), "grade");
    // Closing the grade closed the class inside it too: opened again, it shows the class but not
    // q.
    app.tap("grade");
    EXPECT_EQ(ticked(), "grade class");
}

TEST_F(PersonPicker, ALaterTreeDoesNotUndoWhatTheUserSwitchedOff)
{
    server.hold("getAllTechsByCode");
    open("0;1", "1004,1002");
    app.tap("校长室");
    app.tap("选择陈志远");
    // The second tree arrives after 陈志远 was switched off. Applying the ids handed in once more
    // would bring 1004 back.
    release("getAllTechsByCode");
    EXPECT_EQ(confirm(), "1002|李建国|1");

    server.hold("doGetGroupStu");
    open("0;3", "1004,5085");
    app.tap("清空");
    app.tap("取消");
    EXPECT_TRUE(app.shows("部门人员(1)"));
    app.tap("清空");
    app.tap("确定");
    release("doGetGroupStu");
    EXPECT_TRUE(app.shows("部门人员(0)"));
    EXPECT_EQ(confirm(), "||1");
}

TEST_F(PersonPicker, ALateTreeFillsOnlyItsOwnSegmentAndAClosedPickerStops)
{
    server.hold("getAllMembersOfGroup");
    // Type 6 has no requests behind it. Its segment stays empty, but it must not keep type 4 after
    // it from loading, nor leave a refresh spinning.
    open("0;6;4");
    app.tap("班级(0)");
    release("getAllMembersOfGroup");
    EXPECT_TRUE(app.shows("未知(0)") && app.shows("一年级") && app.lacks("校长室"));
    server.forgetRequests();
    app.press(Qt::Key_F5);
    EXPECT_FALSE(app.visible<TreeTableView>().first()->isRefreshing());
    app.tap("返回");

    server.hold("doGetAllSchMaster");
    open("5;3");
    // The trees load one after another, so closing the picker during type 5 has to keep type 3
    // from being asked for at all.
    app.tap("返回");
    release("doGetAllSchMaster");
    EXPECT_EQ(server.count("doGetGroup"), 0);
}

TEST_F(PersonPicker, ARefetchKeepsThoseWhoAreStillThere)
{
    smallDepartments();
    open("0");
    app.tap("选择A");
    // Covering the picker and going back makes it appear again, by which time its tree is one
    // millisecond too old and is fetched anew.
    app.open<Screen>();
    Clock::sharedInstance().jump(TWELVE_HOURS * 1000 + 1);
    // a1 has moved from A to B and keeps its choice, both is gone and drops out, and new starts
    // switched off, which leaves B off as well.
    answer("getAllMembersOfGroup", {"a1 1 11", "new 2 11"});
    app.tap("返回");
    app.tap("B");
    EXPECT_EQ(ticked(), "a1");
    EXPECT_EQ(confirm(), "1|a1|1");
}

TEST_F(PersonPicker, AGroupShowsOnOrOffWhenAllBelowItAgree)
{
    // The cast is not checked, so the name given must belong to a switch that is on screen.
    const auto isOn = [&](const QString &row) { return static_cast<Switch *>(app.find("选择" + row))->isOn(); };
    open("1");
    app.tap("一年级");
    app.tap("选择所有教师");
    EXPECT_TRUE(isOn("一年级")) << "its teachers are all on through 所有教师";
    // Both groups are mixed now and fall back on their own state. 所有教师 was switched on itself,
    // while 一年级 just looked on through its members.
    app.tap("选择安秀英");
    EXPECT_FALSE(isOn("一年级"));
    EXPECT_TRUE(isOn("所有教师")) << "a group of mixed members keeps its own state";
    app.tap("选择安秀英");
    EXPECT_TRUE(isOn("一年级"));
    app.tap("选择所有教师");
    EXPECT_FALSE(isOn("一年级"));
    EXPECT_EQ(confirm(), "||1");
}

TEST_F(PersonPicker, ThoseHandedInStayUntilATreeOfThisOpeningHoldsThem)
{
    smallDepartments();
    open("0;4");
    app.tap("返回");
    // The first opening stored the tree; ageing it makes the second opening fetch again, and the
    // hold keeps that reply back.
    Clock::sharedInstance().jump(TWELVE_HOURS * 1000 + 1);
    server.hold("getAllMembersOfGroup");
    open("0;4", "7,99,1");
    KNPersonSelectController &picker = *app.top<KNPersonSelectController>();
    EXPECT_EQ(answerOf(picker), "7,99,1|both,,a1|1") << "with the names stored before";
    // No tree of this opening holds the three ids yet, so they are answered under the kind of
    // whichever segment is in view.
    app.tap("班级(0)");
    EXPECT_EQ(answerOf(picker), "7,99,1|both,,a1|2");

    app.tap("部门人员(0)");
    // The tree holds 7 and 1, which now come first in its order, and 99 follows without a name.
    // From here a1 can be switched off, and clearing also removes 99, which has no row.
    release("getAllMembersOfGroup");
    EXPECT_EQ(answerOf(picker), "7,1,99|both,a1,|1");
    app.tap("A");
    app.tap("选择a1");
    EXPECT_EQ(answerOf(picker), "7,99|both,|1");
    app.tap("清空");
    app.tap("确定");
    EXPECT_EQ(confirm(), "||1");
}
