/*
 * Checks selection in trees of groups and persons, where the same number can stand for a group in
 * one place and a person in another. save() stores a node and returns it for use as the start of a
 * cascade, and selected() reads the marked names straight from the table in row order. Type
 * separates the trees, and parent and depth together tell which group a node lies under.
 */
#include "Dao/KNSelectNodeDao.h"

#include "support/TestRoot.h"

namespace {

class SelectNodeTable : public testing::Test, public TestRoot {
protected:
    SelectNodeTable() { selectIdentity("1"); }

    KNSelectNode save(const QString &type, const QString &name, qint64 id, qint64 parent, qint64 depth, bool member)
    {
        const KNSelectNode node{.parentID = parent,
                                .nodeID = id,
                                .name = name,
                                .depth = depth,
                                .type = type,
                                .dataType = member ? "1" : "0"};
        // dataType is what tells a person, "1", from a group, "0", when both have the same nodeID.
        EXPECT_TRUE(dao.saveNode(node));
        return node;
    }
    QString selected() const
    {
        return rows("SELECT name FROM selectpersonnode WHERE selected='true' ORDER BY id").join(' ');
    }

    KNSelectNodeDao &dao = KNSelectNodeDao::sharedInstance();
};

} // namespace

TEST_F(SelectNodeTable, OnlyGroupsCascadeHoweverIdsCoincide)
{
    // The ids collide on purpose: 3 is both a grade at depth 0 and a class at depth 1, and 31 is
    // both a pupil and a class. A cascade that followed parent ids alone would enter the wrong
    // branch.
    const auto grade = save("2", "grade", 3, -1, 0, false);
    save("2", "classA", 30, 3, 1, false);
    const auto pupil = save("2", "pupil31", 31, 30, 2, true);
    save("2", "otherGrade", 4, -1, 0, false);
    save("2", "class31", 31, 4, 1, false);
    save("2", "inClass31", 50, 31, 2, true);
    const auto namesake = save("2", "class3", 3, 4, 1, false);
    save("2", "pupil31Again", 31, 3, 2, true);
    save("2", "inClass3", 51, 3, 2, true);
    save("3", "otherTree", 31, 9, 1, true);

    // A person is marked wherever they appear in the tree, so two rows count as one person. The
    // class numbered 31 and its member stay unmarked.
    dao.setSelectedWithChildren(pupil, true);
    EXPECT_EQ(selected(), "pupil31 pupil31Again");
    EXPECT_EQ(dao.countSelectedPersons("2"), 1);
    EXPECT_EQ(dao.findSelectedNodes("2").size(), 2);
    // From grade 3 at depth 0 the cascade reaches classA at depth 1 and then pupil31. inClass3
    // also has parent 3, but at depth 2, so it belongs to class3 and is left out.
    dao.setSelectedWithChildren(grade, true);
    EXPECT_EQ(selected(), "grade classA pupil31 pupil31Again");
    // Clearing class3 clears pupil31Again and with it the same pupil under classA. The groups
    // above that pupil stay selected.
    dao.setSelectedWithChildren(namesake, false);
    EXPECT_EQ(selected(), "grade classA");

    dao.clearSelection();
    // Without a type the person is marked in other trees as well, but the class numbered 31 still
    // isn't.
    dao.setSelected("31", true);
    EXPECT_EQ(selected(), "pupil31 pupil31Again otherTree");
    dao.setExpand("2", "31", true);
    EXPECT_EQ(rows("SELECT name FROM selectpersonnode WHERE expand='true'"), QStringList{"class31"});
}

TEST_F(SelectNodeTable, TheRootOfAllTeachersIsSelectedOnlyWithAllOfThem)
{
    EXPECT_TRUE(dao.findNodesOfType("1").isEmpty());
    save("1", "grade", 21, -1, 0, false);
    save("1", "inGrade", 7, 21, 1, true);
    // Read anew at each call, because the root is no row of the table: its selected state is
    // worked out from the teachers when the nodes are read.
    const auto root = [&] { return dao.findNodesOfType("1").first(); };
    EXPECT_EQ(root().name, "所有教师");
    EXPECT_FALSE(root().selected);

    save("1", "a", 7, 0, 1, true);
    save("1", "b", 8, 0, 1, true);
    // One of the two teachers under parent 0 is not enough to select the root.
    dao.setSelected("8", true);
    EXPECT_FALSE(root().selected);
    dao.setSelectedWithChildren(root(), true);
    EXPECT_TRUE(root().selected);
    // inGrade is marked too, as it has the same id 7 as a.
    EXPECT_EQ(selected(), "inGrade a b");
}

TEST_F(SelectNodeTable, KeepsOneRowAPlaceInSavingOrderForEachOwner)
{
    save("0", "first", 9, 1, 1, true);
    save("0", "second", 2, 1, 1, true);
    // Same parent and id as "first", so it renames row 1 and keeps its place ahead of "second".
    save("0", "renamed", 9, 1, 1, true);
    save("0", "unreadable", 3, 1, 1, true);
    save("3", "otherTree", 5, 1, 1, true);
    // A depth that is not a number makes the row unreadable; reading skips it and still returns
    // the other two.
    execute({"UPDATE selectpersonnode SET depth='x' WHERE name='unreadable'"});
    dao.setSelected("9", true);

    selectIdentity("2");
    // Row 1 exists but belongs to identity 1. The clearing and deleting below must likewise leave
    // that owner's rows alone.
    EXPECT_FALSE(dao.findNode(1));
    dao.clearSelection();
    dao.deleteNodesOfType("0");
    selectIdentity("1");
    dao.deleteNodesOfType("3");
    const QList<KNSelectNode> nodes = dao.findNodesOfType("0");
    ASSERT_EQ(nodes.size(), 2);
    EXPECT_EQ(nodes[0].name + ' ' + nodes[1].name, "renamed second");
    EXPECT_TRUE(dao.findNode(1).value().selected);
    EXPECT_FALSE(dao.hasNodesOfType("3"));
}
