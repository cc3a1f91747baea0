/*
 * Drives the two contact singletons directly, with no contact screen open, and checks what they
 * deliver, what lands in the contact table and how many requests go out. The helpers turn the
 * callback style into plain return values: they start the call, settle the app and then read what
 * the callback captured. The server is scripted before the load that should meet the reply, so the
 * order of those lines decides what a load sees.
 */
#include "Controllers/ContactController/ContactFixture.h"
#include "Platform/Clock.h"
#include "Platform/Defaults.h"
#include "Service/KNContactService.h"
#include "Service/KNPartlyContactService.h"

namespace {

class ContactServices : public ContactFixture {
protected:
    /// How many contacts the one completion delivered.
    qsizetype load(bool force)
    {
        // A list and not a number, so a completion that runs twice or not at all fails the size
        // check. value(0) then gives 0 on an empty list instead of reading past its end.
        QList<qsizetype> sizes;
        service.loadContacts(force, [&](bool, const QList<ContactPtr> &contacts) { sizes << contacts.size(); });
        app.settle();
        EXPECT_EQ(sizes.size(), 1);
        return sizes.value(0);
    }
    bool fetchDetail(const QString &id)
    {
        bool success = false;
        service.getContactDetail(id, CONTACT_TYPE_1, true, [&](bool ok, const ContactPtr &) { success = ok; });
        app.settle();
        return success;
    }

    KNContactService &service = KNContactService::sharedInstance();
    KNPartlyContactService &friends = KNPartlyContactService::sharedInstance();
};

} // namespace

TEST_F(ContactServices, FetchesTheListOnceInTwelveHours)
{
    EXPECT_GT(load(false), 200);
    EXPECT_EQ(server.last("getContactList").param("userid"), "1001");
    // At twelve hours to the millisecond the list still counts as fresh; the jump of 1 after it
    // makes it stale and brings the second request.
    Clock::sharedInstance().jump(TWELVE_HOURS * 1000);
    load(false);
    EXPECT_EQ(server.count("getContactList"), 1);
    Clock::sharedInstance().jump(1);
    load(false);
    EXPECT_EQ(server.count("getContactList"), 2);
}

TEST_F(ContactServices, OnlyAWholeArrayReplacesTheList)
{
    const qsizetype all = load(true);
    ASSERT_TRUE(service.getContact("1002"));
    // The reply with status 500 carries a valid empty array, so the status has to be looked at
    // before the body.
    for (const sandbox::Reply &reply : {sandbox::Reply::result("501"), sandbox::Reply::html("<p>"), sandbox::Reply{200},
                                        sandbox::Reply{500, "[]"}, sandbox::Reply::broken()}) {
        server.replace("getContactList", reply);
        EXPECT_EQ(load(true), all) << reply.body.toStdString();
    }
    // The trigger lets identity 1 in and aborts on identity 2, halfway through the replacement.
    // The old count can come back only if the first insert and the clearing of the old rows are
    // undone too.
    app.execute({"CREATE TRIGGER sabotage BEFORE INSERT ON contact WHEN new.contactIdentityId='2' BEGIN SELECT "
                 "RAISE(ABORT, 'full'); END"});
    server.answer("getContactList", R"([{"userIdenId":1},{"userIdenId":2}])");
    EXPECT_EQ(load(true), all);

    server.answer("getContactList", "[]");
    EXPECT_EQ(load(true), 0);
    EXPECT_FALSE(service.getContact("1002"));
}

TEST_F(ContactServices, NothingCrossesToAnotherIdentity)
{
    ASSERT_TRUE(fetchDetail("1002"));
    server.hold("getContactList");
    std::optional<bool> hasRows;
    service.loadContacts(true, [&](bool any, const QList<ContactPtr> &) { hasRows = any; });
    // The identity changes while the reply is held, so the list asked for by 1001 arrives under
    // another owner. The completion still has to run, with false, and the row stored for 1001
    // stays as it was.
    Defaults::setText(UD_IDENTITY_ID, sandbox::parentId);
    release("getContactList");
    EXPECT_EQ(hasRows, false);
    EXPECT_FALSE(service.getContact("1002"));
    EXPECT_EQ(app.rows("SELECT dataOwner, contactIdentityId, contactType FROM contact"), QStringList{"1001|1002|1"});
}

TEST_F(ContactServices, DetailsFillTheSharedRecordButAnErrorDoesNot)
{
    load(true);
    // Without force the loaded record is enough and no request is sent. The pointer is kept to
    // show below that a later fetch changes this same object.
    const ContactPtr held = service.getContactDetail("1002", CONTACT_TYPE_1, false, [](bool, const ContactPtr &) {});
    app.settle();
    EXPECT_EQ(server.count("getHomePage"), 0);

    server.answer("getHomePage", R"({"name":"新名","selfIntro":"新介绍","imgPath":"http://h/new"})");
    EXPECT_TRUE(fetchDetail("1002"));
    server.replace("getHomePage", sandbox::Reply::result("501"));
    EXPECT_FALSE(fetchDetail("1002"));
    // The new name 新名 and the photo flag 1 join to 新名1. The stored row takes the new introduction
    // but keeps the name from the list.
    EXPECT_EQ(held->contactName + held->needUpdatePhoto, "新名1");
    EXPECT_EQ(app.rows("SELECT contactName, selfIntro FROM contact WHERE contactIdentityId='1002'"),
              QStringList{"李建国|新介绍"});
}

TEST_F(ContactServices, AnEmptyAnswerIsAnEmptyListButAnErrorIsNot)
{
    for (const auto &[body, expected] :
         {std::pair{"", true}, {"null", true}, {"[]", true}, {R"({"resultCode":"501"})", false}, {"<p>", false}}) {
        server.answer("getRequestList", body);
        // Left unset until the callback runs, so a completion that never comes differs from true
        // and from false.
        std::optional<bool> success;
        friends.getRequestList([&](bool ok, const QList<PartlyContactPtr> &people) {
            success = ok;
            EXPECT_TRUE(people.isEmpty());
        });
        app.settle();
        EXPECT_EQ(success, expected) << body;
    }
}
