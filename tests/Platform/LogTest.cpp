/*
 * Writes lines through Log and checks that the last one logged has *** in place of its secrets,
 * found by the name before them or by a registered value.
 */
#include "Platform/Log.h"
#include "support/TestRoot.h"

TEST(Log, MasksSecretsByNameAndByValue)
{
    TestRoot root;
    // Must come before the lines are written. One registration has to mask both the plain form and
    // the percent-encoded p%2Bss%2Fword.
    Log::addSecret("p+ss/word");
    const std::pair<const char *, const char *> cases[] = {
        {"http://h/a?access_token=abc-1&x=1", "http://h/a?access_token=***&x=1"},
        {"save?access_koken=abc", "save?access_koken=***"},
        {R"({"access_token":"a\"b","name":"王"})", R"({"access_token":"***","name":"王"})"},
        {R"({"signed_order":"partner=\"1\"&sign=\"x\""})", R"({"signed_order":"***"})"},
        {R"(<applePush token="ab12" os="Linux"/>)", R"(<applePush token=*** os="Linux"/>)"},
        {R"(total="1"&sign="c2ln")", R"(total="1"&sign=***)"},
        {"norved://Pay_AcceptReq?ReqBody=a=1&b=2", "norved://Pay_AcceptReq?ReqBody=***"},
        {"said p+ss/word and p%2Bss%2Fword", "said *** and ***"},
        {R"(saveNewPassword={"resultCode":"2"})", R"(saveNewPassword={"resultCode":"2"})"},
    };
    for (const auto &[line, expected] : cases) {
        Log::write(line);
        EXPECT_EQ(root.log.last(), expected);
    }
}
