/*
 * Pins down the text helpers by exact input and output: digests, percent coding, query strings and
 * counting by visible character.
 */
#include "Common/Text.h"
#include "support/TestRoot.h"

TEST(Text, Digests)
{
    EXPECT_EQ(md5Hex("123456"), "e10adc3949ba59abbe56e057f20f883e");
    EXPECT_EQ(md5Base64("123456"), "4QrcOUm6Wau+VuBX8g+IPg==");
}

TEST(Text, PercentCoding)
{
    EXPECT_EQ(urlEncoded("a b&=+/@#%?中"), "a%20b&=+/@%23%25%3F%E4%B8%AD");
    EXPECT_EQ(urlDecoded("a+b%e4%B8%AD%25中"), "a+b中%中");
    // The last two are well-formed escapes but bad UTF-8: a sequence cut short and an overlong
    // slash.
    for (const char *malformed : {"%", "%4", "%zz", "%E4", "%C0%AF"})
        EXPECT_EQ(urlDecoded(malformed), std::nullopt) << malformed;
    EXPECT_EQ(decodeStarPath("ab:**host%2Apath"), "ab://host/path");
    EXPECT_EQ(decodeStarPath("*%"), std::nullopt);
}

TEST(Text, Queries)
{
    // The last duplicate wins, values stay undecoded, and parts without exactly one equals sign
    // are dropped.
    EXPECT_EQ(queryParameters("a=1&b=%32&a=3&c&d=1=2&e=&=f"),
              (QMap<QString, QString>{{"a", "3"}, {"b", "%32"}, {"e", ""}, {"", "f"}}));
    EXPECT_EQ(withQueryItem("http://h/p", "k", "v"), "http://h/p?k=v");
    EXPECT_EQ(withQueryItem("http://h/p?a=1", "k", "v"), "http://h/p?a=1&k=v");
    // The item goes before the fragment, whose own question mark does not count as a query.
    EXPECT_EQ(withQueryItem("http://h/p#x?y", "k", "v"), "http://h/p?k=v#x?y");
}

TEST(Text, CountsWhatAReaderSees)
{
    const QString text = "好👨‍👩‍👧e\u0301";
    EXPECT_EQ(graphemeCount(text), 3);
    EXPECT_EQ(leftGraphemes(text, 2), "好👨‍👩‍👧");
    EXPECT_EQ(leftGraphemes(text, 9), text);
}
