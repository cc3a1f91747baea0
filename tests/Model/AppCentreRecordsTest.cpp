/*
 * Checks that two record types fill their text fields from the keys of a JSON reply. Both tests
 * hand expectRead a table that pairs a key with a member pointer, the JSON to send and the text to
 * expect. It writes the whole table into one object and reads that, then reads a second object
 * that has none of the keys. The object is put together as text, so a table's JSON must be a
 * complete value by itself.
 */
#include "Model/KNAppInfo.h"
#include "Model/KNAppInfoGroup.h"
#include "support/TestRoot.h"

namespace {

template <class Record>
struct Key {
    const char *key;
    // A member pointer lets one loop check the fields of either record type.
    QString Record::*field;
    /// How the key's value is written in the reply, and what the field then holds.
    const char *json, *text;
};

template <class Record>
void expectRead(const std::vector<Key<Record>> &keys)
{
    // Keys outside the record's table are passed over, whatever they hold.
    QByteArray members = R"("appList":[{"id":9}],"other":"x")";
    // The leading comma is valid because members already holds two pairs.
    for (const auto &each : keys)
        members += QByteArray(",\"") + each.key + "\":" + each.json;
    const Record read = Record::initWithJson(Json::parse('{' + members + '}'));
    const Record blank = Record::initWithJson(Json::parse(R"({"appList":[]})"));
    for (const auto &each : keys) {
        EXPECT_EQ(read.*each.field, each.text) << each.key;
        EXPECT_EQ(blank.*each.field, "") << each.key;
    }
    // A picture comes only from the app centre or the store.
    EXPECT_EQ(read.headPhoto.name(), "appinfo_icon");
    // Both tables send an "id", which lands in remoteId; the record's own id stays unset.
    EXPECT_FALSE(read.id);
}

} // namespace

TEST(AppCentreRecords, AnAppReadsEveryKeyOfItsTableAsText)
{
    const TestRoot root;
    // Numbers and booleans keep their JSON spelling as text, while null, a list and an object all
    // read as empty.
    expectRead<KNAppInfo>({
        {"id", &KNAppInfo::remoteId, "2001", "2001"},
        {"type", &KNAppInfo::type, "2", "2"},
        {"url", &KNAppInfo::url, R"("http://h/a?b=1")", "http://h/a?b=1"},
        {"remark", &KNAppInfo::remark, R"("备注")", "备注"},
        {"imgPath", &KNAppInfo::headPhotoUrl, R"("http://h/i.png")", "http://h/i.png"},
        {"className", &KNAppInfo::className, R"("KNAppViewController")", "KNAppViewController"},
        {"params", &KNAppInfo::params, "null", ""},
        {"sort", &KNAppInfo::sort, "10", "10"},
        {"name", &KNAppInfo::name, R"("通知公告")", "通知公告"},
        {"shortcutFlag", &KNAppInfo::shortcutFlag, "8501", "8501"},
        {"code", &KNAppInfo::code, R"(["c"])", ""},
        {"packageName", &KNAppInfo::packageName, R"({"p":1})", ""},
        {"platformId", &KNAppInfo::platformId, "false", "false"},
        {"recommendFlag", &KNAppInfo::recommendFlag, "true", "true"},
    });
    const KNAppInfo app = KNAppInfo::initWithJson(Json::parse(R"({"id":1,"remoteAppInfoGroupId":"7"})"));
    EXPECT_EQ(app.remoteAppInfoGroupId, "") << "only the app list names the group";
}

TEST(AppCentreRecords, AGroupReadsEveryKeyOfItsTableAsText)
{
    const TestRoot root;
    // The sort comes quoted here and bare in the app's table; both give plain digits.
    expectRead<KNAppInfoGroup>({
        {"id", &KNAppInfoGroup::remoteId, "31", "31"},
        {"name", &KNAppInfoGroup::name, R"("班级管理")", "班级管理"},
        {"sort", &KNAppInfoGroup::sort, R"("2")", "2"},
        {"imgPath", &KNAppInfoGroup::headPhotoUrl, R"("http://h/g.png")", "http://h/g.png"},
    });
}
