/*
 * Feeds hand-written replies to the static functions with which the services judge them. One table
 * maps a short rule name to such a function, its result brought to text; the other gives the rule,
 * the status, the body and the text expected. A new case takes one row, but a new kind of request
 * needs its entry among the rules first.
 */
#include "Service/KNAlbumService.h"
#include "Service/KNMessageService.h"
#include "Service/KNPartlyContactService.h"
#include "Service/KNPasswordService.h"
#include "Service/KNPayService.h"
#include "Service/KNSSQMessagePlService.h"
#include "Service/KNSSQMessageZanService.h"

#include <gtest/gtest.h>

namespace {

using Rule = std::function<QString(const PlatformReply &)>;

QString yesNo(bool value)
{
    return value ? "yes" : "no";
}

QString sendResultName(KNSSQMessageService::SendResult result)
{
    using enum KNSSQMessageService::SendResult;
    // There is no default, so a compiler that warns of unhandled enumerators points here when one
    // is added.
    switch (result) {
    case Failed:
        return "failed";
    case NoVerdict:
        return "no verdict";
    case Sent:
        return "sent";
    case AwaitsReview:
        return "awaits review";
    case Barred:
        return "barred";
    }
    // Reached only by a value outside the enumerators; no case of the two post rules expects an
    // empty text, so it would fail there.
    return {};
}

QString dumped(const std::optional<Json> &result)
{
    // Keeps a refused order, "none", apart from an accepted one, whose result is dumped as JSON,
    // such as "[1]".
    return result ? result->dump() : "none";
}

} // namespace

// Each request has its own rule for the same reply: the codes that succeed, whether the status counts and whether a
// code may come as a number.
TEST(ReplyRules, EachRequestReadsTheReplyByItsOwnRule)
{
    // The lambdas turn booleans, numbers, enumerators and optional JSON into text, so that one
    // comparison serves all rules.
    const std::map<QString, Rule> rules = {
        {"like", [](const auto &reply) { return QString::number(KNSSQMessageZanService::likedId(reply)); }},
        {"unlike", [](const auto &reply) { return yesNo(KNSSQMessageZanService::isUnliked(reply)); }},
        {"comment", &KNSSQMessagePlService::commentedId},
        {"uncomment", [](const auto &reply) { return yesNo(KNSSQMessagePlService::isCommentDeleted(reply)); }},
        {"post", [](const auto &reply) { return sendResultName(KNSSQMessageService::sentPostResult(reply)); }},
        {"picture post",
         [](const auto &reply) { return sendResultName(KNSSQMessageService::uploadedPostResult(reply)); }},
        {"album", &KNAlbumService::uploadedPage},
        {"user id", &KNPasswordService::userIDOf},
        {"friend", [](const auto &reply) { return yesNo(KNPartlyContactService::isAccepted(reply)); }},
        {"requests", [](const auto &reply) { return QString::number(KNPartlyContactService::requestCountOf(reply)); }},
        {"order", [](const auto &reply) { return dumped(KNPayService::orderResultOf(reply)); }},
        {"history", [](const auto &reply) { return yesNo(KNMessageService::isHistoryAnswered(reply)); }},
    };
    // Many rows differ from another in one respect, to pin down one rule. With status 500 and code
    // "200", a post has failed but a picture post is sent. A code of 0 as a number is accepted for
    // an order but not for the history, which wants "0" as a string. For a picture post an empty
    // code is no verdict, while null is a failure.
    const struct {
        const char *rule;
        int status;
        // A refusal reads differently by rule: -1 for a like or a comment, 0 for the count of
        // requests, an empty text for an album page or a user id.
        const char *body, *expected;
    } cases[] = {
        {"like", 200, R"({"resultCode":"500","msg":"4411"})", "4411"},
        {"like", 200, R"({"resultCode":"200","msg":"好"})", "-1"},
        {"like", 500, R"({"resultCode":"200","msg":"4411"})", "-1"},
        {"unlike", 200, R"({"resultCode":200})", "yes"},
        {"unlike", 200, R"({"resultCode":"201"})", "no"},
        {"comment", 200, R"({"resultCode":"201","msg":"9921"})", "9921"},
        {"comment", 200, R"({"resultCode":"501","msg":"9921"})", "-1"},
        {"comment", 500, R"({"resultCode":"200","msg":"9921"})", "-1"},
        {"uncomment", 200, R"({"resultCode":"201"})", "no"},
        {"post", 500, R"({"resultCode":"200","msg":"1"})", "failed"},
        {"post", 200, R"({"resultCode":"201"})", "awaits review"},
        {"picture post", 500, R"({"resultCode":"200"})", "sent"},
        {"picture post", 200, R"({"resultCode":"501"})", "barred"},
        {"picture post", 200, R"({"resultCode":""})", "no verdict"},
        {"picture post", 200, R"({"resultCode":null})", "failed"},
        {"album", 500, R"({"resultCode":200,"msg":"page?a=1"})", "page?a=1"},
        {"album", 200, R"({"resultCode":"201","msg":"page?a=1"})", ""},
        {"user id", 200, R"({"resultCode":"200","msg":"7"})", "7"},
        {"user id", 500, R"({"resultCode":"200","msg":"7"})", ""},
        {"friend", 200, R"({"resultCode":"501"})", "no"},
        {"requests", 200, R"({"resultCode":"200","msg":"3"})", "3"},
        {"requests", 200, R"({"resultCode":"500","msg":"3"})", "0"},
        {"order", 200, R"({"code":0,"result":[1]})", "[1]"},
        {"order", 500, R"({"code":"0","result":[1]})", "none"},
        {"history", 200, R"({"code":0})", "no"},
        {"history", 200, R"({"code":"0"})", "yes"},
        {"history", 200, "<html>", "no"},
    };
    for (const auto &each : cases) {
        const PlatformReply reply = PlatformReply::read({each.status, each.body});
        // at() throws for a name that the rules lack, so a misspelt rule fails the test.
        EXPECT_EQ(rules.at(each.rule)(reply), QString(each.expected))
            << each.rule << ' ' << each.status << ' ' << each.body;
    }
}
