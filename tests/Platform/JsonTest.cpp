/*
 * Runs JSON literals through Json::parse and checks the text and the integer that come out, each
 * literal both as an object's member and bare. Broken input is checked for being invalid and for
 * still taking lookups.
 */
#include "Platform/Json.h"
#include "support/TestRoot.h"

TEST(Json, ReadsTextAndIntegers)
{
    const struct {
        const char *json;
        QString text;
        // Empty where integer() must refuse. 1e6 is whole and gives 1000000, but 0.5, a leading
        // space and 9223372036854775808, one past INT64_MAX, give nothing.
        std::optional<qint64> integer;
    } cases[] = {
        {R"("007")", "007", 7},
        {"1000000", "1000000", 1'000'000},
        {"9223372036854775807", "9223372036854775807", INT64_MAX},
        {"-12", "-12", -12},
        {"0", "0", 0},
        {"1e6", "1000000", 1'000'000},
        {"0.5", "0.5", {}},
        {R"("+3")", "+3", 3},
        {R"(" 3")", " 3", {}},
        {R"("9223372036854775808")", "9223372036854775808", {}},
        {R"("-")", "-", {}},
        {"true", "true", {}},
        {"null", "", {}},
        {"[1]", "", {}},
        {R"({"a":1})", "", {}},
    };
    for (const auto &each : cases) {
        const Json value = Json::parse(QByteArray("{\"k\":") + each.json + '}')["k"];
        EXPECT_EQ(value.text(), each.text) << each.json;
        EXPECT_EQ(value.integer(), each.integer) << each.json;
        EXPECT_EQ(Json::parse(each.json).text(), each.text) << "bare " << each.json;
    }
}

TEST(Json, TellsNullFromWhatDoesNotParse)
{
    EXPECT_TRUE(Json::parse("null").isValid());
    for (const char *broken : {"", "<html>", "[1,", "1,2", "1],[2"}) {
        EXPECT_FALSE(Json::parse(broken).isValid()) << broken;
        // Chained lookups on an invalid value end in an empty list.
        EXPECT_TRUE(Json::parse(broken)["a"]["b"].at(3).elements().isEmpty());
    }
}
